/*
 * Edits two settings that are each kept as one text: a name, a line feed and fields separated by
 * commas. Each constructor sets defaults first and then lays the stored fields over them; each
 * accept checks the input, writes the caller's text and only then closes through ZDialog::accept.
 * An empty name offers to clear the whole text. The caller's string is held by pointer, so it must
 * outlive the dialog.
 */
#include "mdl_advice_dialogs.h"

#include "advice_lines.h"
#include "message_box.h"
#include "module_tree.h"
#include "module_window_text.h"
#include "text_format.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Gives one part more than there are separators, empty ones included: "a,,b" gives "a", "" and
// "b". An empty text gives one empty part, so callers can read fields[0] without a size test.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        // Moved on before the loop's next find, which starts its search from here.
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}

// A whole number as the field shows it; false for any other text.
bool ReadWhole(const QLineEdit* edit, long* value)
{
    // Conversion fails for an empty field, for other characters and for a number too large for a
    // long; the value is then 0.
    bool ok = false;
    *value = edit->text().trimmed().toLong(&ok);
    return ok;
}

}  // namespace

ZMdlAdvMethod::ZMdlAdvMethod(const ZModule& root, std::string* text, QWidget* owner)
    : ZDialog(kTemplateId, owner), m_text(text), m_name(Control(new QLineEdit(this), 1533)),
      m_label(Control(new QComboBox(this), 1534)), m_minimum(Control(new QLineEdit(this), 1537)),
      m_best(Control(new QRadioButton(ControlText(1540), this), 1540)),
      m_combined(Control(new QRadioButton(ControlText(1541), this), 1541)),
      m_fixed(Control(new QRadioButton(ControlText(1542), this), 1542)),
      m_weighted(Control(new QRadioButton(ControlText(1543), this), 1543))
{
    setWindowTitle(CaptionText());
    // The validator lets unfinished input such as an empty field or a lone "-" stand, which is why
    // accept reads the number again with ReadWhole.
    m_minimum->setValidator(new QIntValidator(m_minimum));
    auto* form = new QFormLayout;
    form->addRow(LabelText(1), m_name);
    form->addRow(LabelText(2), m_label);
    form->addRow(LabelText(3), m_minimum);
    // All four radio buttons share one parent and would exclude each other; two groups make them
    // two independent choices.
    auto* selection = new QButtonGroup(this);
    selection->addButton(m_best);
    selection->addButton(m_combined);
    auto* ratio = new QButtonGroup(this);
    ratio->addButton(m_fixed);
    ratio->addButton(m_weighted);
    auto* radios = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(m_best);
    left->addWidget(m_combined);
    auto* right = new QVBoxLayout;
    right->addWidget(m_fixed);
    right->addWidget(m_weighted);
    radios->addLayout(left);
    radios->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(radios);
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
    // One connection is enough: m_combined is in the same exclusive group, so choosing it also
    // toggles m_best.
    connect(m_best, &QRadioButton::toggled, this, [this] { updateRatios(); });

    // The combo box must be filled before the stored label is looked up in it.
    fillLabels(root);
    // Defaults that stay in force where the stored text is missing or has too few fields.
    m_combined->setChecked(true);
    m_fixed->setChecked(true);
    m_minimum->setText("0");
    const std::size_t lf = m_text->find('\n');
    if (lf != std::string::npos) {
        m_name->setText(ToQt(m_text->substr(0, lf)));
        const std::vector<std::string> fields = Split(m_text->substr(lf + 1), ',');
        // A combo box selects its first item by itself when it is filled; -1 makes "no label
        // found" visible to accept.
        m_label->setCurrentIndex(-1);
        // The stored label may be a beginning of the item, in any case. The items are sorted, so
        // for "alpha" the item "Alpha" comes before "AlphaB" and is taken.
        for (int i = 0; i < m_label->count() && !fields[0].empty(); ++i)
            if (m_label->itemText(i).startsWith(ToQt(fields[0]), Qt::CaseInsensitive)) {
                m_label->setCurrentIndex(i);
                break;
            }
        if (fields.size() > 1)
            m_minimum->setText(QString::number(std::atol(fields[1].c_str())));
        // A stored text without its letters keeps the defaults.
        if (fields.size() > 2 && !fields[2].empty()) {
            // The first letter picks best ('A') or combined (anything else). Only for combined is
            // the second read: "CF" gives fixed, while "CV" or a lone "C" gives weighted.
            const std::string& letters = fields[2];
            (letters[0] == 'A' ? m_best : m_combined)->setChecked(true);
            if (letters[0] != 'A')
                (letters.size() > 1 && letters[1] == 'F' ? m_fixed : m_weighted)->setChecked(true);
        }
    } else {
        m_label->setCurrentIndex(-1);
    }
    // The toggled signal fires only on a change, so the state is also set once directly.
    updateRatios();
}

// Collects the distinct labels of the submodules below node, ignoring case. When two differ only
// in case, the spelling met first is kept.
void ZMdlAdvMethod::fillLabels(const ZModule& node)
{
    std::vector<std::string> labels;
    // A std::function rather than a plain lambda, because the body calls itself by name.
    const std::function<void(const ZModule&)> walk = [&](const ZModule& parent) {
        for (const auto& child : parent.GetChildren()) {
            if (child->Type() != kSubModule)
                continue;
            const std::string& label = child->GetProperty(module_props::kPortfolioLabel);
            const bool known = std::any_of(labels.begin(), labels.end(), [&](const std::string& l) {
                return strcasecmp(l.c_str(), label.c_str()) == 0;
            });
            if (!label.empty() && !known)
                labels.push_back(label);
            // Goes deeper even when this child's label is empty or already known.
            walk(*child);
        }
    };
    walk(node);
    std::sort(labels.begin(), labels.end(),
              [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
    for (const std::string& label : labels)
        m_label->addItem(ToQt(label));
}

// Disabling leaves the checked button as it is, so accept still writes a ratio letter when best is
// chosen.
void ZMdlAdvMethod::updateRatios()
{
    m_fixed->setEnabled(!m_best->isChecked());
    m_weighted->setEnabled(!m_best->isChecked());
}

// Returning without ZDialog::accept keeps the dialog open for correction. Name "Basis", label
// "Funds", minimum 5, combined and weighted are stored as "Basis", a line feed and "Funds,5,CV".
void ZMdlAdvMethod::accept()
{
    const std::string name = m_name->text().toStdString();
    // Tested first, so the setting can be cleared without a label or a valid minimum.
    if (name.empty()) {
        if (AskYesNo("%s", ModuleWindowText(res_ids::IDS_MDW_ASK_CLEAR).c_str())) {
            m_text->clear();
            ZDialog::accept();
        } else {
            Alert("%s", ModuleWindowText(res_ids::IDS_MDW_METHOD_NEEDS_NAME).c_str());
        }
        return;
    }
    if (m_label->currentIndex() < 0) {
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_METHOD_NEEDS_MODULE).c_str());
        return;
    }
    long minimum = 0;
    if (!ReadWhole(m_minimum, &minimum)) {
        Alert("%s", ModuleWindowText(res_ids::IDS_MDW_WHOLE_NUMBER).c_str());
        return;
    }
    *m_text = name + "\n" + m_label->currentText().toStdString() +
              FormatString(",%ld,%c%c", minimum, m_best->isChecked() ? 'A' : 'C', m_fixed->isChecked() ? 'F' : 'V');
    ZDialog::accept();
}

ZMdlCombiSig::ZMdlCombiSig(std::string* text, QWidget* owner)
    : ZDialog(kTemplateId, owner), m_text(text), m_name(Control(new QLineEdit(this), 1551)), m_thresholds{}
{
    setWindowTitle(CaptionText());
    for (int i = 0; i < 6; ++i) {
        // The control numbers run on from 1552 to 1557 in the same order as the stored fields, so
        // the index links control, field and default.
        m_thresholds[i] = Control(new QLineEdit(this), 1552 + static_cast<unsigned>(i));
        m_thresholds[i]->setValidator(new QIntValidator(m_thresholds[i]));
        m_thresholds[i]->setText("0");
    }
    // The first two thresholds belong to this group and the other four to the next; label texts 4
    // and 5 serve in both.
    auto* shares = new QGroupBox(LabelText(2), this);
    auto* sharesForm = new QFormLayout(shares);
    sharesForm->addRow(LabelText(4), m_thresholds[0]);
    sharesForm->addRow(LabelText(5), m_thresholds[1]);
    auto* options = new QGroupBox(LabelText(3), this);
    auto* optionsForm = new QFormLayout(options);
    optionsForm->addRow(LabelText(4), m_thresholds[2]);
    optionsForm->addRow(LabelText(5), m_thresholds[3]);
    optionsForm->addRow(LabelText(6), m_thresholds[4]);
    optionsForm->addRow(LabelText(7), m_thresholds[5]);
    auto* form = new QFormLayout;
    form->addRow(LabelText(1), m_name);
    auto* groups = new QHBoxLayout;
    groups->addWidget(shares);
    groups->addWidget(options);
    QPushButton* defaults = Button(1311);
    connect(defaults, &QPushButton::clicked, this, [this] { setDefaults(); });
    auto* buttons = ButtonRow({kOkControl, kCancelControl});
    // With the reset role a click fills in the defaults and leaves the dialog open.
    buttons->addButton(defaults, QDialogButtonBox::ResetRole);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(groups);
    layout->addWidget(buttons);

    const std::size_t lf = m_text->find('\n');
    if (lf != std::string::npos) {
        m_name->setText(ToQt(m_text->substr(0, lf)));
        const std::vector<std::string> fields = Split(m_text->substr(lf + 1), ',');
        // Fields beyond the sixth are ignored and missing ones keep 0. Text that is no number
        // becomes 0 as well: "5,x" gives 5, 0 and four untouched zeros.
        for (std::size_t i = 0; i < fields.size() && i < 6; ++i)
            m_thresholds[i]->setText(QString::number(std::atoi(fields[i].c_str())));
    }
}

// Changes only the fields on screen; the caller's text follows on OK.
void ZMdlCombiSig::setDefaults()
{
    for (std::size_t i = 0; i < 6; ++i)
        m_thresholds[i]->setText(QString::number(ZSignalThresholds::kDefaults[i]));
}

void ZMdlCombiSig::accept()
{
    // All six are read before anything is written, so a wrong field leaves the caller's text as it
    // was. The numbers are checked before the name, so they must be valid even when the text is to
    // be cleared.
    long values[6];
    for (int i = 0; i < 6; ++i) {
        if (!ReadWhole(m_thresholds[i], &values[i])) {
            // Puts the cursor in the first field that fails.
            m_thresholds[i]->setFocus();
            Alert("%s", ModuleWindowText(res_ids::IDS_MDW_WHOLE_NUMBER).c_str());
            return;
        }
    }
    const std::string name = m_name->text().toStdString();
    if (name.empty()) {
        if (AskYesNo("%s", ModuleWindowText(res_ids::IDS_MDW_ASK_CLEAR).c_str())) {
            m_text->clear();
            ZDialog::accept();
        } else {
            Alert("%s", ModuleWindowText(res_ids::IDS_MDW_SIGNALS_NEED_NAME).c_str());
        }
        return;
    }
    *m_text = name + FormatString("\n%ld,%ld,%ld,%ld,%ld,%ld", values[0], values[1], values[2], values[3], values[4],
                                  values[5]);
    ZDialog::accept();
}
