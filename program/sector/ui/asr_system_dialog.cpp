/*
 * Edits one system through a form. The constructor builds the controls and copies the system being
 * edited, if there is one, into m_result; Show then fills the form from a ZAsrSystemFields record.
 * While the user types, OnPortfolioFileChanged keeps the file name short and decides whether the
 * start capital may be typed. accept gathers the form back into such a record, creates the
 * portfolio file and then stores into m_result, so a refused OK leaves the result as it was.
 * Prepare is a separate step that the caller runs before showing the dialog.
 */
#include "asr_system_dialog.h"

// Before any Qt header: the strategy records have a member named "signals".
#include "sector_doc.h"

#include "asr_system.h"
#include "asr_system_form.h"

#include "file_dialogs.h"
#include "file_utils.h"
#include "flex_grid.h"
#include "message_box.h"
#include "sector_text.h"
#include "strategy_files.h"
#include "strategy_window_host.h"
#include "text_format.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <optional>
#include <tuple>

using namespace res_ids;
namespace form = asr_system_form;

namespace {

constexpr int kDialogHelpBase = 0x20000;
// Columns 0 and 1 hold the strategy key and the schema; the editing rules in the constructor keep
// those two fixed.
constexpr int kWeightColumn = 2;
// The start capital is stored in cents in a 32-bit field.
constexpr double kMostCapital = INT_MAX / 100.0;

// Strips trailing zeros, then the point itself. The loop stops once the point is gone, so
// "10000.00" becomes "10000" and keeps its own zeros, while "0.2500" becomes "0.25".
QString NumberText(double value, int decimals)
{
    std::string text = FormatFixed(value, decimals);
    while (text.find('.') != std::string::npos && (text.back() == '0' || text.back() == '.'))
        text.pop_back();
    return QString::fromStdString(text);
}

// Takes leading blanks and one minus sign off before ParseTypedNumber sees the text, then puts the
// sign back: "-12,5" is parsed as "12,5" and returned as -12.5.
std::optional<double> ParseSignedTypedNumber(std::string text)
{
    text.erase(0, text.find_first_not_of(" \t"));
    const bool negative = !text.empty() && text.front() == '-';
    const std::optional<double> value = ParseTypedNumber(negative ? text.substr(1) : text);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

}  // namespace

ZDlgAsrSystem::ZDlgAsrSystem(ZSectorDoc& doc, const ZAsrSystem* editing, ZDate working, QWidget* owner)
    : ZDialog(IDD_ASR_SYSTEM, owner), m_doc(doc), m_working(working), m_result(std::make_unique<ZAsrSystem>())
{
    // The work is done on a copy, so the caller's system doesn't change, whether the user cancels
    // or confirms.
    if (editing)
        *m_result = *editing;
    m_name = Control(new QLineEdit, 1798);
    m_group = Control(new QComboBox, 1799);
    m_group->setEditable(true);
    m_group->setInsertPolicy(QComboBox::InsertAlphabetically);
    m_schema = Control(new QComboBox, 1805);
    m_automatic = Control(new QRadioButton(ControlText(1801)), 1801);
    m_manual = Control(new QRadioButton(ControlText(1802)), 1802);
    m_file = Control(new QLineEdit, 1803);
    auto* browse = Control(new QToolButton, 1311);
    browse->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    browse->setToolTip(QString::fromStdString(SectorSystemText(IDS_ASRS_BROWSE_TIP)));
    m_capital = Control(new QLineEdit, 1804);
    m_weights = Control(new CvsFlexGrid, 1806);
    m_weights->setMinimumSize(360, 160);
    m_threshold = Control(new QLineEdit, 1800);
    for (unsigned i = 0; i < 3; ++i)
        m_selection[i] = Control(new QRadioButton(ControlText(1808 + i)), 1808 + i);

    auto* top = new QFormLayout;
    top->addRow(LabelText(1), m_name);
    top->addRow(LabelText(2), m_group);
    top->addRow(LabelText(3), m_schema);

    auto* portfolio = new QGroupBox(LabelText(4));
    auto* portfolioForm = new QFormLayout(portfolio);
    auto* types = new QHBoxLayout;
    types->addWidget(m_automatic);
    types->addWidget(m_manual);
    types->addStretch(1);
    portfolioForm->addRow(LabelText(5), types);
    auto* file = new QHBoxLayout;
    file->addWidget(m_file, 1);
    file->addWidget(browse);
    auto* fileLabel = new QLabel(LabelText(6));
    // QFormLayout makes the label a buddy by itself only when the field is a widget. Here the
    // field is a layout, so the label's shortcut needs the link to m_file set by hand.
    fileLabel->setBuddy(m_file);
    portfolioForm->addRow(fileLabel, file);
    portfolioForm->addRow(LabelText(7), m_capital);

    auto* sectors = new QGroupBox(LabelText(8));
    auto* sectorForm = new QFormLayout(sectors);
    sectorForm->addRow(LabelText(9), m_weights);
    sectorForm->addRow(LabelText(10), m_threshold);

    // Radio buttons exclude each other within one parent. Their own group box keeps these three
    // independent of the automatic/manual pair in the portfolio box.
    auto* stocks = new QGroupBox(LabelText(11));
    auto* stockChoice = new QVBoxLayout(stocks);
    for (QRadioButton* button : m_selection)
        stockChoice->addWidget(button);

    QDialogButtonBox* buttons = ButtonRow({kOkControl, kCancelControl, kHelpControl});
    connect(buttons, &QDialogButtonBox::helpRequested, this,
            [] { GetStrategyWindowHost().ShowHelp(kDialogHelpBase + int(IDD_ASR_SYSTEM)); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(portfolio);
    layout->addWidget(sectors, 1);
    layout->addWidget(stocks);
    layout->addWidget(buttons);

    // Only the weight is typed; two quick presses flip it between 0 and 1.
    m_weights->SetEditable(true);
    // Double click is left out of the edit triggers, because it is taken by OnToggleWeight and
    // must not open an editor as well.
    m_weights->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_weights->UseChoiceLists();
    connect(m_weights, &CvsFlexGrid::BeforeEdit, this, [this](int, int col) {
        if (col != kWeightColumn)
            m_weights->CancelEdit();
    });
    m_weights->SetEditValidator(
        [](int, int col, std::string& text) { return col == kWeightColumn && form::AcceptsWeight(text); });
    // The column is ignored: a double click on a key or a schema flips the weight of that row too.
    connect(m_weights, &CvsFlexGrid::CellDoubleClicked, this, [this](int row, int) { OnToggleWeight(row); });
    connect(m_file, &QLineEdit::textChanged, this, &ZDlgAsrSystem::OnPortfolioFileChanged);
    connect(browse, &QToolButton::clicked, this, &ZDlgAsrSystem::OnBrowse);

    for (const std::string& group : form::Groups(doc))
        m_group->addItem(QString::fromStdString(group));
    // The list is sorted by name, but each item carries its index in doc.schemas, which accept
    // reads back. With "Lang" at 0 and "Kort" at 1, the list shows Kort (1), then Lang (0). Equal
    // names stay in document order.
    std::vector<std::pair<std::string, int>> schemas;
    for (std::size_t i = 0; i < doc.schemas.size(); ++i)
        schemas.emplace_back(doc.schemas[i].name, static_cast<int>(i));
    std::stable_sort(schemas.begin(), schemas.end());
    for (const auto& [name, index] : schemas)
        m_schema->addItem(QString::fromStdString(name), index);
    // Must come after the lists are filled, since Show looks the schema up among the combo box
    // items.
    Show(form::FieldsOf(doc, editing));
}

// Defined here because the header only declares ZAsrSystem, and unique_ptr needs the complete type
// to delete it.
ZDlgAsrSystem::~ZDlgAsrSystem() = default;

// MissingPrerequisite returns 0 or the id of the message to show. The no-sectors message comes
// from the sector window's texts, the others from the sector system's.
bool ZDlgAsrSystem::Prepare()
{
    const unsigned missing = form::MissingPrerequisite(m_doc);
    if (missing == 0)
        return true;
    Alert("%s", (missing == IDS_ASRW_NO_SECTORS ? SectorWindowText(missing) : SectorSystemText(missing)).c_str());
    return false;
}

void ZDlgAsrSystem::Show(const ZAsrSystemFields& fields)
{
    m_name->setText(QString::fromStdString(fields.name));
    m_group->setCurrentText(QString::fromStdString(fields.group));
    // The first schema stays selected when the document has none with the system's id.
    m_schema->setCurrentIndex(0);
    if (const ZStratSchema* schema = m_doc.FindSchema(fields.schemaId))
        if (const int at = m_schema->findText(QString::fromStdString(schema->name)); at >= 0)
            m_schema->setCurrentIndex(at);

    // One resource string holds the column titles, separated by '|', and their number sets the
    // number of columns.
    std::vector<std::string> titles;
    SplitString(SectorSystemText(IDS_ASRS_WEIGHT_COLUMNS), &titles, '|');
    m_weights->SetRows(1);
    m_weights->SetCols(static_cast<int>(titles.size()));
    m_weights->SetFixedRows(1);
    for (int col = 0; col < static_cast<int>(titles.size()); ++col)
        m_weights->SetTextMatrix(0, col, titles[static_cast<std::size_t>(col)]);
    m_weights->SetRows(static_cast<int>(fields.weights.size()) + 1);
    for (std::size_t r = 0; r < fields.weights.size(); ++r) {
        // Row 0 is the heading, so weight r stands in row r + 1; accept starts reading at row 1
        // for the same reason.
        const int row = static_cast<int>(r) + 1;
        m_weights->SetTextMatrix(row, 0, fields.weights[r].key);
        m_weights->SetTextMatrix(row, 1, fields.weights[r].schema);
        m_weights->SetTextMatrix(row, kWeightColumn, fields.weights[r].weight);
    }
    m_weights->SetColAlignment(kWeightColumn, CvsFlexGrid::flexAlignRightCenter);
    m_weights->AutoSize(0, m_weights->GetCols() - 1);

    // Keeps the index inside the three-button array: -1 selects button 0 and 7 selects button 2.
    const int selection = std::clamp(fields.selection, 0, 2);
    m_selection[selection]->setChecked(true);
    m_threshold->setText(NumberText(fields.threshold, 4));
    (fields.automatic ? m_automatic : m_manual)->setChecked(true);
    // The system's own capital goes in first, so that an amount read from the portfolio file can
    // replace it below.
    m_capital->setText(NumberText(fields.startCapital, 2));
    m_file->setText(QString::fromStdString(fields.portfolioFile));
    // setText emits no textChanged when the text stays the same, as with an empty name in a fresh
    // dialog. The direct call makes sure the capital field is set up in that case too.
    OnPortfolioFileChanged();
}

void ZDlgAsrSystem::OnToggleWeight(int row)
{
    if (row < 1 || row >= m_weights->GetRows())
        return;
    m_weights->SetTextMatrix(row, kWeightColumn, form::ToggledWeight(m_weights->GetTextMatrix(row, kWeightColumn)));
}

// Runs on each change of the file name, typed or set by code. It shortens the name to its shown
// form, then locks the capital field if the file itself defines the capital.
void ZDlgAsrSystem::OnPortfolioFileChanged()
{
    const std::string typed = m_file->text().toStdString();
    const std::string shown = form::ShownPortfolioText(typed);
    if (shown != typed) {
        // Without the block, setting the shortened text would enter this method again.
        const QSignalBlocker block(m_file);
        m_file->setText(QString::fromStdString(shown));
    }
    const form::StartCapital capital = form::ReadStartCapital(shown, m_doc.PriceDocument());
    m_capital->setEnabled(!capital.fromFile);
    // A capital of 0 leaves the amount in the field alone.
    if (capital.value != 0)
        m_capital->setText(NumberText(capital.value, 2));
}

void ZDlgAsrSystem::OnBrowse()
{
    const std::vector<std::string> filters{SectorSystemText(IDS_ASRS_CHOOSER_FILTER), "*.pfd"};
    std::string chosen = ChooseFile(SectorSystemText(IDS_ASRS_CHOOSER_TITLE), &filters, StrategyDataPath(""), true);
    if (chosen.empty())
        return;
    // The chosen file gets the portfolio extension whatever it had: "rotatie.txt" becomes
    // "rotatie.pfd".
    ReplaceExtension(&chosen, "pfd");
    m_file->setText(QString::fromStdString(chosen));  // runs OnPortfolioFileChanged
}

// Both limits are allowed values. Text that is no number and a number out of range get the same
// message, which quotes the text, and the focus returns to the field.
std::optional<double> ZDlgAsrSystem::TypedNumber(QLineEdit* field, double lowest, double highest)
{
    const std::string text = field->text().toStdString();
    const std::optional<double> value = ParseSignedTypedNumber(text);
    if (value && *value >= lowest && *value <= highest)
        return value;
    Alert("%s", SectorSystemText(IDS_ASRS_NOT_A_NUMBER, {text}).c_str());
    field->setFocus();
    return std::nullopt;
}

// The checks run from cheap to lasting: empty fields, numbers, the portfolio file, and finally the
// result. Each failure returns before ZDialog::accept, which keeps the dialog open.
void ZDlgAsrSystem::accept()
{
    ZAsrSystemFields fields;
    fields.name = m_name->text().toStdString();
    fields.group = m_group->currentText().toStdString();
    fields.portfolioFile = m_file->text().toStdString();
    // The first tuple spells out its type, which lets the other two convert their widgets to
    // QWidget*. The order decides which message comes first; one OK reports one empty field.
    for (const auto& [empty, message, field] : {std::tuple{fields.name.empty(), IDS_ASRS_NEED_NAME, static_cast<QWidget*>(m_name)},
                                                {fields.group.empty(), IDS_ASRS_NEED_GROUP, m_group},
                                                {fields.portfolioFile.empty(), IDS_ASRS_NEED_PORTFOLIO, m_file}})
        if (empty) {
            Alert("%s", SectorSystemText(message).c_str());
            field->setFocus();
            return;
        }
    const std::optional<double> threshold = TypedNumber(m_threshold, -1e9, 1e9);
    if (!threshold)
        return;
    // A locked field is not parsed, and 0 is passed on, because the existing file defines the
    // capital. A typed amount may run from 0 to 21474836.47.
    const std::optional<double> capital = m_capital->isEnabled() ? TypedNumber(m_capital, 0, kMostCapital) : 0.0;
    if (!capital)
        return;
    fields.threshold = *threshold;
    fields.startCapital = *capital;
    // With an empty list currentData is invalid and toInt gives 0, so the test against the size is
    // what prevents reading a schema that isn't there.
    const int schema = m_schema->currentData().toInt();
    if (schema >= 0 && schema < static_cast<int>(m_doc.schemas.size()))
        fields.schemaId = m_doc.schemas[static_cast<std::size_t>(schema)].guid;
    for (int row = 1; row < m_weights->GetRows(); ++row)
        fields.weights.push_back({m_weights->GetTextMatrix(row, 0), m_weights->GetTextMatrix(row, 1),
                                  m_weights->GetTextMatrix(row, kWeightColumn)});
    fields.selection = m_selection[0]->isChecked() ? kBestChi
                       : m_selection[1]->isChecked() ? kLowestRelative
                                                     : kHighestRelative;
    fields.automatic = m_automatic->isChecked();

    const std::string path = form::PortfolioFilePath(fields.portfolioFile);
    {
        // The full path would otherwise be shortened again at once by OnPortfolioFileChanged.
        const QSignalBlocker block(m_file);
        m_file->setText(QString::fromStdString(path));
    }
    // A file that cannot be created is reported by its save; the user picks another.
    if (!form::CreatePortfolioFile(path, fields.startCapital, m_working, m_doc.PriceDocument())) {
        m_file->setFocus();
        return;
    }
    // Comes after the file has been created, so a failed save leaves m_result untouched. The full
    // path is stored, not the short name from the form.
    form::Store(fields, path, *m_result);
    ZDialog::accept();
}
