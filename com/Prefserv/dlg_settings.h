#pragma once
// The settings dialog: a tree of pages built from the items' page paths on
// the left, the editors of the selected page's items on the right, and "&OK",
// "&Annuleren", "&Toepassen" and "&Help" below. It keeps the items'
// dependencies current, hands the keyboard focus from editor to editor in item
// order and writes the values to the registry on "&Toepassen" and "&OK".
#include "dialog.h"
#include "editors_simple.h"

#include <QPointer>
#include <QTimer>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace prefserv {

class CoSettings;
class ZItem;

// It may step aside (hide) while it runs, as the location editor's "Teken" does.
class ZDlgSettings : public ZDialog {
    Q_OBJECT
public:
    // owner: null when the host names none; the dialog is then task-modal.
    ZDlgSettings(CoSettings* settings, QWidget* owner);
    ~ZDlgSettings() override;

    QTreeWidget* tree() const { return m_tree; }
    ZDlgDefault* defaultPane() const { return m_defaultPane; }
    int pageLeft() const { return m_pageLeft; }

    // The tip of a tree node: the tooltips of its page's items, else the
    // names of its sub-pages, one a line.
    QString infoTip(const QTreeWidgetItem* node) const;
    // Lines up the fields of neighbouring edit and file-name editors.
    void AlignLabels();
    // "&Toepassen": every item writes its value.
    void OnApply();
    void OnHelp();

    // "&OK" writes every value first.
    void accept() override;

protected:
    bool event(QEvent* event) override;

private:
    void BuildTree();
    void OnSelChanged(QTreeWidgetItem* node);
    void BuildPage(ZItem* first);
    void CloseAllEditors();
    void OnItemChanged(int wParam);
    // False, with the focus put on the tree, when no editor of the page and
    // no pane would keep the focus.
    bool FocusCanStay();
    void OnItemNext(int id);
    void OnItemPrev(int id);
    void OnPageDefaults();
    void OnItemDefault(int wParam);
    void EvaluateAllDependencies();
    // Ends every editor; after a cancel every item reads its stored value
    // again, so that a later dialog starts afresh.
    void EndEditors(bool keepValues);

    CoSettings* m_settings;
    QTreeWidget* m_tree;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_apply;
    QPushButton* m_help;
    int m_pageLeft;
    int m_pageWidth;
    QPointer<ZDlgDefault> m_defaultPane;
    QTimer m_reevaluate;
};

} // namespace prefserv
