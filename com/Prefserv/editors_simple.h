#pragma once
// The simple item editors: check box, edit field, caption, radio group and
// drop-down list, and the page's "Standaard" pane.
#include "item_editor.h"

#include <QFont>
#include <QString>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace prefserv {

// An option of a radio group, drop-down list or colour item: its text and value.
struct ZOption {
    QString text;
    int value = 0;
};

// The leading decimal integer of text as atoi reads it (0 when none).
int leadingInt(const QString& text);
// The same, or nothing when the text does not begin with a number.
std::optional<int> leadingNumber(const QString& text);

class ZDlgCheck : public ZItemEditor {
    Q_OBJECT
public:
    ZDlgCheck(int itemId, const QString& label, QWidget* parent);
    void SetText(const QString& text) override;
    QString GetText() override;

protected:
    QWidget* firstControl() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCheckBox* m_check;
};

class ZDlgEdit : public ZItemEditor {
    Q_OBJECT
public:
    ZDlgEdit(int itemId, const QString& label, const QFont& font, QWidget* parent);
    void SetText(const QString& text) override;
    QString GetText() override;

    // The x at which the field begins, the field's top in the parent's
    // coordinates, and moving the field to begin at width.
    int GetLabelWidth() const { return m_labelWidth; }
    int GetFieldTop() const;
    void SetLabelWidth(int width);

protected:
    QWidget* firstControl() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeControls();

    QLabel* m_label;
    QLineEdit* m_edit;
    int m_labelWidth;
};

class ZDlgText : public ZItemEditor {
    Q_OBJECT
public:
    ZDlgText(int itemId, const QString& label, QWidget* parent);
    void SetText(const QString&) override {}
    QString GetText() override { return {}; }

protected:
    QWidget* firstControl() override { return nullptr; }
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_label;
};

class ZDlgRadio : public ZItemEditor {
    Q_OBJECT
public:
    static constexpr int kFirstButton = 5800;

    ZDlgRadio(int itemId, const QString& label, const QFont& font, std::vector<ZOption> options, QWidget* parent);
    // Checks the option whose value the text holds; none when no value matches.
    void SetText(const QString& text) override;
    // The checked option's value; while none is checked (no value matched and
    // the user chose none), the text last shown, so an untouched value stays.
    QString GetText() override;
    void TabNext(int fromId) override;
    void TabPrev(int fromId) override;

    // The height a group of that many options needs.
    static int heightFor(int options) { return 25 * options + 35; }

protected:
    QWidget* firstControl() override;
    QWidget* lastControl() override;
    void OnItemEnable(bool enabled) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QGroupBox* m_group;
    std::vector<ZOption> m_options;
    std::vector<QRadioButton*> m_buttons;
    QString m_shown;
};

class ZDlgDrop : public ZItemEditor {
    Q_OBJECT
public:
    ZDlgDrop(int itemId, const QString& label, const QFont& font, std::vector<ZOption> options, bool freeText,
             QWidget* parent);
    // Without free text selects the entry whose value the text holds (nothing
    // changes when none does); with free text the text itself.
    void SetText(const QString& text) override;
    // Without free text the selected entry's value, or while none is selected
    // the text last shown; with free text the edit text.
    QString GetText() override;

protected:
    QWidget* firstControl() override;
    void OnItemEnable(bool enabled) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QComboBox* combo() const;

    QLabel* m_label;
    QComboBox* m_list;
    QComboBox* m_free;
    bool m_freeText;
    int m_labelTextWidth;
    QString m_shown;
};

// The "Standaard" pane below the last editor of a page that asks for one.
class ZDlgDefault : public ZItemEditor {
    Q_OBJECT
public:
    // The item id the pane reports with: one that no item carries.
    static constexpr int kPaneId = -2147483647;

    explicit ZDlgDefault(QWidget* parent);
    void SetText(const QString&) override {}
    QString GetText() override { return {}; }

protected:
    QWidget* firstControl() override;
    // The pane takes the focus even while hidden or disabled.
    void OnFocusFirst() override;
    void OnFocusLast() override;

private:
    QPushButton* m_button;
};

} // namespace prefserv
