#pragma once
// The file-name editor (a path with a browse button for a file or a folder),
// the host-list editor (a button that asks the host for names to choose
// from) and the list dialog that it shows.
#include "item_editor.h"

#include "dialog.h"
#include <QFont>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace prefserv {

class CoSettings;

// The settings of a file-name item.
struct ZFileChoice {
    QString baseFolder; // where the chooser starts while the field is empty
    QString extension;  // without dot
    QString title;      // of the chooser
    int open = 1;       // low 16 bits nonzero: an open dialog, else a save dialog
    int folder = 0;     // nonzero: choose a folder
};

// The folder a chooser starts in for the field's text: the field's folder,
// or the base folder while the field is empty. A folder in Windows form
// ("c:\", "d:\prices") names nothing here and becomes empty, which the
// choosers open as the home folder.
QString initialFolderFor(const QString& fieldText, const QString& baseFolder);

class ZDlgFilename : public ZItemEditor {
    Q_OBJECT
public:
    ZDlgFilename(int itemId, const QString& label, const QFont& font, ZFileChoice choice, QWidget* parent);
    void SetText(const QString& text) override;
    QString GetText() override;
    void TabNext(int fromId) override;
    void TabPrev(int fromId) override;

    int GetLabelWidth() const { return m_labelTextWidth + 15; }
    int GetFieldTop() const;
    void SetLabelWidth(int width);

    // The browse button: the file or folder chooser.
    void browse();

protected:
    QWidget* firstControl() override;
    QWidget* lastControl() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_label;
    QLineEdit* m_path;
    QToolButton* m_browse;
    ZFileChoice m_choice;
    int m_labelTextWidth;
};

// A sorted multi-selection list of names; the selection travels as the
// chosen names joined by ','.
class ZDlgList : public ZDialog {
    Q_OBJECT
public:
    // entries: the names joined by '|'.
    ZDlgList(const QString& title, const QString& entries, const QString& selection, QWidget* owner = nullptr);
    QString selection() const { return m_selection; }
    void accept() override;

private:
    QListWidget* m_list;
    QString m_selection;
};

class ZDlgSelList : public ZItemEditor {
    Q_OBJECT
public:
    // Runs the list dialog; the selection it returns, or nothing when cancelled.
    using ListRunner = std::function<bool(ZDlgList& list)>;

    ZDlgSelList(int itemId, const QString& caption, CoSettings* settings, int sinkId, const QString& header,
                QWidget* parent);
    void SetText(const QString& text) override { m_value = text; }
    QString GetText() override { return m_value; }

    // The button: asks the host for its list and lets the user choose.
    void choose();
    void setListRunner(ListRunner runner) { m_runList = std::move(runner); }

protected:
    QWidget* firstControl() override;

private:
    QPushButton* m_button;
    CoSettings* m_settings;
    int m_sinkId;
    QString m_header;
    QString m_value;
    ListRunner m_runList;
};

} // namespace prefserv
