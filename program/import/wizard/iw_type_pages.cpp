// The two pages that define a new import type from a sample file: delimited
// or space-columned text, and the tables of an HTML page.
#include "iw_definition_pages.h"

#include "busy_work.h"
#include "file_analysis.h"
#include "flex_grid.h"
#include "html_table_reader.h"
#include "iw_texts.h"
#include "message_box.h"
#include "progress_level.h"
#include "quorin_doc_host.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>

using namespace res_ids;

namespace {

void Say(unsigned id, std::initializer_list<std::string_view> args = {})
{
    // The finished text goes in through "%s", so a percent sign in a file path or a message is
    // printed as it stands and not taken for a format.
    Alert("%s", ResMessage(id, args).c_str());
}

// The list starts out empty, as the columns are known only once a file has been read.
// AdjustToContents lets it widen when FillList puts in the real texts.
QComboBox* ColumnList(unsigned id)
{
    auto* list = NamedControl(new QComboBox, id);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMinimumContentsLength(10);
    return list;
}

// The lists of columns: "Niet aanwezig" at position 0 when it may be chosen,
// then "Kolom n" at position n.
void FillList(QComboBox* list, int columns, unsigned notPresent, unsigned columnText)
{
    // Keeps clearing and refilling from reporting selection changes. Each item carries its column
    // number as data, so a reader of the list need not know whether position 0 is taken by "not
    // present".
    const QSignalBlocker quiet(list);
    list->clear();
    // Three columns give the data 0, 1, 2, 3 with the extra item and 1, 2, 3 without it.
    if (notPresent)
        list->addItem(ResText(notPresent), 0);
    for (int n = 1; n <= columns; ++n)
        list->addItem(QString::fromStdString(ResMessage(columnText, {std::to_string(n)})), n);
    // A QComboBox selects the first item put into an empty list by itself. Undoing that lets
    // TakeColumn tell "nothing chosen yet" (index -1) from a chosen "not present" (data 0).
    list->setCurrentIndex(-1);
}

// Selects by column number, not by position. For a number the list does not hold findData gives
// -1, which clears the selection, as with column 0 in a list filled without "not present".
void Select(QComboBox* list, int column)
{
    list->setCurrentIndex(list->findData(column));
}

// The column number of a column list's selection; false with message when none is selected.
bool TakeColumn(const QComboBox* list, unsigned message, int* column)
{
    // A false return has already told the user, so callers just stop; *column then keeps its old
    // value. "Not present" counts as a selection and yields 0.
    if (list->currentIndex() < 0) {
        Say(message);
        return false;
    }
    *column = list->currentData().toInt();
    return true;
}

// The file's rows under a header row of "Kolom n". progress(row, rows) is
// asked now and then; false stops the filling with the rows so far.
void FillGrid(CvsFlexGrid* grid, const CellRows& rows, unsigned columnText,
              const std::function<bool(std::size_t, std::size_t)>& progress = {})
{
    // Rows may differ in length and the widest one sets the width: rows of 3, 5 and 4 cells make 5
    // columns, and the short rows get no items at their end.
    int columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, static_cast<int>(row.size()));
    grid->SetRedraw(false);
    // The header row first: making a row fixed moves the rows below it.
    grid->SetRows(1);
    // One column stays even without rows, so that AutoSize below gets the range 0 to 0 and not 0
    // to -1.
    grid->SetCols(std::max(columns, 1));
    grid->SetFixedRows(1);
    // The grid's row count includes the header: 10 file rows need 11. SetTextMatrix counts the
    // header as row 0, while setItem counts from the first row below it, so file row 0 is item row
    // 0.
    grid->SetRows(static_cast<int>(rows.size()) + 1);
    for (int c = 0; c < columns; ++c)
        grid->SetTextMatrix(0, c, ResMessage(columnText, {std::to_string(c + 1)}));
    // A large file gives a million cells: the view learns of them once, at the end.
    std::size_t filled = 0;
    {
        QAbstractItemModel* model = grid->model();
        const QSignalBlocker quiet(model);
        for (; filled < rows.size(); ++filled) {
            // Asked before rows 0, 2000, 4000 and so on are filled, so after a stop the counter is
            // exactly the number of complete rows.
            if (filled % 2000 == 0 && progress && !progress(filled, rows.size()))
                break;
            const auto& row = rows[filled];
            for (std::size_t c = 0; c < row.size(); ++c)
                grid->setItem(static_cast<int>(filled), static_cast<int>(c),
                              new QTableWidgetItem(QString::fromStdString(row[c])));
        }
    }
    // Cuts off the rows that a stop left unfilled. A stop at 4000 leaves 4001 rows with the
    // header; Analyse works back from this count.
    grid->SetRows(static_cast<int>(filled) + 1);
    grid->AutoSize(0, std::max(columns, 1) - 1);
    grid->SetRedraw(true);
    // The model was silent during the filling, so the repaint is asked for explicitly.
    grid->viewport()->update();
}

CvsFlexGrid* NewGrid(unsigned id)
{
    auto* grid = NamedControl(new CvsFlexGrid, id);
    grid->SetEditable(false);
    grid->setMinimumHeight(140);
    return grid;
}

QGroupBox* Group(unsigned title, QLayout* layout)
{
    // The box has no parent yet. Once it is in a layout that a page has installed, the page owns
    // it and deletes it.
    auto* group = new QGroupBox(ResText(title));
    group->setLayout(layout);
    return group;
}

QLabel* Buddy(unsigned text, QWidget* control)
{
    auto* label = new QLabel(ResText(text));
    // The buddy link lets the label's mnemonic key move the focus to the control.
    label->setBuddy(control);
    return label;
}

// Rows of a grid: a control with its label beside it, or (label 0) a control across both columns.
QGridLayout* LabelledRows(std::initializer_list<std::pair<unsigned, QWidget*>> rows)
{
    auto* grid = new QGridLayout;
    int row = 0;
    for (const auto& [label, control] : rows) {
        if (label) {
            grid->addWidget(Buddy(label, control), row, 0);
            grid->addWidget(control, row, 1);
        } else {
            grid->addWidget(control, row, 0, 1, 2);
        }
        ++row;
    }
    return grid;
}

// Writes the keys as section name of import.ini in the data folder, then has the sheet load its
// types again so that it knows the new one. After a failure the callers leave the page as it is,
// and the user can try once more.
bool WriteType(ZImpWiz& sheet, const std::string& name, const ImportIni::KeyValues& keys, unsigned failure)
{
    ImportIni ini(sheet.DataPath("import.ini"));
    if (!ini.WriteKeys(name, keys)) {
        Say(failure, {ini.Path()});
        return false;
    }
    sheet.LoadTypes();
    return true;
}

// Date patterns are stored with the Dutch year letter j; the field shows the
// year letter of the user's language and takes j or y alike.
std::string StoredDatePattern(const QLineEdit* edit)
{
    // Both cases of y become a small j: "dd/mm/yyyy" and "dd/mm/YYYY" are stored as "dd/mm/jjjj".
    // A blank field gives an empty pattern, which the pages test for.
    std::string pattern = edit->text().trimmed().toStdString();
    std::replace_if(pattern.begin(), pattern.end(), [](char c) { return c == 'y' || c == 'Y'; }, 'j');
    return pattern;
}

QString ShownDatePattern(const std::string& stored)
{
    // The way back: with y as the year letter, "dd-mm-jj" is shown as "dd-mm-yy", and
    // StoredDatePattern turns that into "dd-mm-jj" again.
    return QString::fromStdString(stored).replace('j', QString::fromStdString(MessageText(res_ids::IDS_DATE_YEAR_LETTER)));
}

// A section name must stay one "[name]" line.
std::string TypeName(const QLineEdit* edit)
{
    // A name with a bracket or line break comes back empty, just like a blank field, so the pages
    // need one test and one message for both: " a]b " gives "".
    const std::string name = edit->text().trimmed().toStdString();
    return name.find_first_of("[]\r\n") == std::string::npos ? name : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------
// Delimited text

namespace {
constexpr unsigned S = IDD_IW_SPREADSHEET;
}

// The numbers do double duty: 1471, for example, is both the object name of a control and the key
// of its text in the dialog, so the two must change together. The controls are made without a
// parent and come under the page when its outer layout takes them in.
ZiwSpreadsheet::ZiwSpreadsheet(ZImpWiz& sheet)
    : ZiwPage(sheet), m_fileLabel(NamedControl(new QLabel, 1467)), m_grid(NewGrid(1468)), m_stock(ColumnList(1470)),
      m_names(NamedControl(new QRadioButton(ResText(DialogTextId(S, 1471))), 1471)),
      m_abbreviations(NamedControl(new QRadioButton(ResText(DialogTextId(S, 1472))), 1472)),
      m_date(ColumnList(1473)), m_datePattern(NamedControl(new QLineEdit, 1474)),
      m_headerDate(NamedControl(new QCheckBox(ResText(DialogTextId(S, 1475))), 1475)), m_price(ColumnList(1476)),
      m_history(NamedControl(new QRadioButton(ResText(DialogTextId(S, 1488))), 1488)),
      m_daily(NamedControl(new QRadioButton(ResText(DialogTextId(S, 1489))), 1489)),
      m_options(NamedControl(new QCheckBox(ResText(DialogTextId(S, 1478))), 1478)),
      m_optionPattern(NamedControl(new QLineEdit, 1480)), m_unit(NamedControl(new QComboBox, 1479)),
      m_volume(ColumnList(1477)), m_optionPrice(ColumnList(1482)),
      m_orderDependent(NamedControl(new QCheckBox(ResText(DialogTextId(S, 1555))), 1555)),
      m_header(NamedControl(new QLabel, 1469)), m_typeName(NamedControl(new QLineEdit, 1481))
{
    m_unit->addItems({QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100")});
    m_unit->setCurrentIndex(-1);
    // Each pair of radio buttons is a choice of its own.
    for (auto [a, b] : {std::pair{m_names, m_abbreviations}, std::pair{m_history, m_daily}}) {
        auto* group = new QButtonGroup(this);
        group->addButton(a);
        group->addButton(b);
    }

    QGridLayout* stock = LabelledRows({{DialogLabelId(S, 24), m_stock}, {0, m_names}, {0, m_abbreviations}});
    QGridLayout* date =
        LabelledRows({{DialogLabelId(S, 25), m_date}, {DialogLabelId(S, 3), m_datePattern}, {0, m_headerDate}});
    QGridLayout* price = LabelledRows({{DialogLabelId(S, 26), m_price}, {0, m_history}, {0, m_daily}});
    auto* options = new QGridLayout;
    options->addWidget(m_options, 0, 0, 1, 2);
    options->addWidget(Buddy(DialogLabelId(S, 3), m_optionPattern), 1, 0);
    options->addWidget(m_optionPattern, 1, 1);
    options->addWidget(Buddy(DialogLabelId(S, 6), m_unit), 2, 0);
    options->addWidget(m_unit, 2, 1);
    options->addWidget(Buddy(DialogLabelId(S, 7), m_volume), 0, 2);
    options->addWidget(m_volume, 0, 3);
    options->addWidget(Buddy(DialogLabelId(S, 8), m_optionPrice), 1, 2);
    options->addWidget(m_optionPrice, 1, 3);

    auto* groups = new QGridLayout;
    groups->addWidget(Group(DialogLabelId(S, 1), stock), 0, 0);
    groups->addWidget(Group(DialogLabelId(S, 2), date), 0, 1);
    groups->addWidget(Group(DialogLabelId(S, 4), price), 0, 2);
    groups->addWidget(Group(DialogLabelId(S, 5), options), 1, 0, 1, 2);
    auto* rest = new QFormLayout;
    rest->addRow(m_orderDependent);
    rest->addRow(ResText(DialogLabelId(S, 9)), m_header);
    rest->addRow(Buddy(DialogLabelId(S, 10), m_typeName), m_typeName);
    groups->addLayout(rest, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fileLabel);
    layout->addWidget(m_grid, 1);
    layout->addLayout(groups);
    // Connected after the controls are set up. Analyse calls both handlers itself as well, so the
    // enabled states do not depend on these signals alone.
    connect(m_options, &QCheckBox::toggled, this, &ZiwSpreadsheet::OnOptionsCheck);
    connect(m_headerDate, &QCheckBox::toggled, this, &ZiwSpreadsheet::OnHeaderDateCheck);
}

void ZiwSpreadsheet::OnSetActive()
{
    // A second activation on the same file soon after the first keeps what the user sees.
    const std::string file = Sheet().workList.empty() ? std::string() : Sheet().workList.front().path;
    if (m_analysed && file == m_file)
        return;
    Sheet().SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    m_file = file;
    m_fileLabel->setText(QString::fromStdString(m_file));
    FillGrid(m_grid, {}, DialogLabelId(S, 12));
    // Without rows FillGrid names no columns but still keeps one, so the header of that one is
    // written here.
    m_grid->SetTextMatrix(0, 0, ResMessage(DialogLabelId(S, 12), {"1"}));
    Analyse();
}

// Reads a sample of the file, shows it and turns the proposal into the first state of the
// controls. The column lists must be filled before Select can find a column in them, and the two
// check handlers come last because they read the boxes set here.
void ZiwSpreadsheet::Analyse()
{
    m_separator = static_cast<unsigned char>(DetectSeparator(m_file));
    DelimitedSample sample = ReadDelimitedSample(m_file, char(m_separator));
    if (!sample.opened) {
        // Only Back stays available, as there is no sample to define a type from.
        Sheet().SetWizardButtons(PSWIZB_BACK);
        Say(DialogLabelId(S, 14), {m_file});
        return;
    }
    m_analysed = true;
    m_header->setText(sample.hasHeader ? QString::fromStdString(sample.header) : ResText(DialogLabelId(S, 11)));
    {
        // Reading is quick; showing a large file in the grid is the long part.
        const BusyWork busy;
        ZProgressLevel progress(GetQuorinDocHost(), LoadResString(DialogLabelId(S, 13)));
        // Step answers true to stop, while FillGrid expects false for that, hence the negation.
        FillGrid(m_grid, sample.rows, DialogLabelId(S, 12),
                 [&progress](std::size_t row, std::size_t rows) { return !progress.Step(row, rows); });
        // Drops the rows that were not shown, so the proposal rests on what the user can see: 4001
        // grid rows leave 4000 sample rows.
        sample.rows.resize(std::size_t(m_grid->GetRows() - 1));
    }
    FillColumnLists(sample.columns);

    const DelimitedProposal proposal = ProposeDelimited(sample);
    Select(m_stock, proposal.stockColumn);
    (proposal.stockNames ? m_names : m_abbreviations)->setChecked(true);
    Select(m_date, proposal.dateColumn);
    m_datePattern->setText(ShownDatePattern(proposal.datePattern));
    m_headerDate->setChecked(proposal.headerDate);
    m_options->setChecked(proposal.options);
    // With options the proposed price is the options' own; the underlying's is left to the user.
    Select(m_price, proposal.options ? 0 : proposal.priceColumn);
    // With a proposed column 5, options give m_price 0 and m_optionPrice 5; without options it is
    // 5 and 0. Column 0 is "not present" in both lists.
    Select(m_optionPrice, proposal.options ? proposal.priceColumn : 0);
    m_orderDependent->setChecked(false);
    // Index 2 is the item "100".
    m_unit->setCurrentIndex(2);
    (proposal.history ? m_history : m_daily)->setChecked(true);
    // The toggled signal comes only when a box changes. If the proposal leaves a box as it was,
    // these direct calls are what brings the dependent controls into line.
    OnOptionsCheck();
    OnHeaderDateCheck();
    // Three seconds later the flag falls, and the next activation reads the file again even if its
    // path is the same.
    StartTimer(1, 3000, [this] { m_analysed = false; });
}

void ZiwSpreadsheet::FillColumnLists(int columns)
{
    const unsigned none = DialogLabelId(S, 11);
    const unsigned column = DialogLabelId(S, 12);
    for (QComboBox* list : {m_stock, m_date, m_price, m_optionPrice})
        FillList(list, columns, none, column);
    // The volume list has no "not present" item, so TakeColumn can only return a real column from
    // it.
    FillList(m_volume, columns, 0, column);
}

void ZiwSpreadsheet::OnOptionsCheck()
{
    const bool on = m_options->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{m_unit, m_optionPattern, m_volume})
        control->setEnabled(on);
}

void ZiwSpreadsheet::OnHeaderDateCheck()
{
    // A date from the header needs no column; OnWizardNext skips the list in the same case.
    m_date->setEnabled(!m_headerDate->isChecked());
}

int ZiwSpreadsheet::OnWizardBack()
{
    Sheet().SetActivePage(ZImpWiz::kStart);
    // By the property sheet convention -1 stops the sheet from moving to a page of its own choice;
    // the line above has already picked the start page.
    return -1;
}

// Checks the input step by step and stops at the first gap with a message. Nothing is written
// until every check has passed, and success also returns -1, since the page picks its successor
// itself.
int ZiwSpreadsheet::OnWizardNext()
{
    DelimitedDefinition d;
    d.separator = m_separator;
    if (!TakeColumn(m_stock, DialogLabelId(S, 15), &d.stockColumn))
        return -1;
    d.stockNames = m_names->isChecked();
    d.headerDate = m_headerDate->isChecked();
    if (!d.headerDate && !TakeColumn(m_date, DialogLabelId(S, 16), &d.dateColumn))
        return -1;
    d.datePattern = StoredDatePattern(m_datePattern);
    // A pattern is needed as soon as there is a date, from a column or from the header. Date
    // column 0 with the header box clear means no date, and then an empty pattern passes.
    if ((d.dateColumn || d.headerDate) && d.datePattern.empty()) {
        Say(DialogLabelId(S, 17));
        return -1;
    }
    if (!TakeColumn(m_price, DialogLabelId(S, 18), &d.priceColumn))
        return -1;
    d.options = m_options->isChecked();
    if (d.options) {
        // With options, m_price holds the underlying's column and m_optionPrice the option's.
        // Choices 3 and 5 give priceColumn 3 at first, copied here to underlyingColumn, after
        // which the last TakeColumn sets priceColumn to 5. The copy must therefore come first.
        d.underlyingColumn = d.priceColumn;
        // Stores the position, not the number: 1, 10 and 100 become 0, 1 and 2. No selection (-1)
        // becomes 0.
        d.strikeUnit = std::max(0, m_unit->currentIndex());
        d.optionPattern = m_optionPattern->text().trimmed().toStdString();
        if (d.optionPattern.empty()) {
            Say(DialogLabelId(S, 19));
            return -1;
        }
        if (!TakeColumn(m_volume, DialogLabelId(S, 20), &d.volumeColumn)
            || !TakeColumn(m_optionPrice, DialogLabelId(S, 21), &d.priceColumn))
            return -1;
    }
    const std::string name = TypeName(m_typeName);
    if (name.empty()) {
        Say(DialogLabelId(S, 22));
        return -1;
    }
    ZImpWiz& sheet = Sheet();
    if (!WriteType(sheet, name, DelimitedKeys(d, m_file, m_history->isChecked(), m_orderDependent->isChecked()),
                   DialogLabelId(S, 23)))
        return -1;
    // The type is written, so the pending timer has no more use; with the flag down the next
    // activation analyses again, even within the three seconds.
    KillTimer(1);
    m_analysed = false;
    sheet.SetActivePage(ZImpWiz::kStart);
    return -1;
}

// ---------------------------------------------------------------------------
// HTML tables

namespace {
constexpr unsigned H = IDD_IW_HTML;
}

ZiwHTML::ZiwHTML(ZImpWiz& sheet)
    : ZiwPage(sheet), m_grid(NewGrid(1493)), m_table(NamedControl(new QComboBox, 1492)), m_stock(ColumnList(1494)),
      m_names(NamedControl(new QRadioButton(ResText(DialogTextId(H, 1497))), 1497)),
      m_abbreviations(NamedControl(new QRadioButton(ResText(DialogTextId(H, 1498))), 1498)),
      m_date(ColumnList(1495)), m_datePattern(NamedControl(new QLineEdit, 1499)), m_price(ColumnList(1496)),
      m_callPattern(NamedControl(new QLineEdit, 1561)), m_callVolume(ColumnList(1562)),
      m_putPattern(NamedControl(new QLineEdit, 1481)), m_putVolume(ColumnList(1478)),
      m_title(NamedControl(new QLabel, 1504)), m_recognition(new QButtonGroup(this)),
      m_typeName(NamedControl(new QLineEdit, 1501))
{
    auto* stockChoice = new QButtonGroup(this);
    stockChoice->addButton(m_names);
    stockChoice->addButton(m_abbreviations);
    const std::pair<unsigned, HtmlRecognition> rules[] = {
        {1505, HtmlRecognition::Filename}, {1506, HtmlRecognition::Title}, {1507, HtmlRecognition::FilenameTitle}};
    auto* recognition = new QHBoxLayout;
    recognition->addWidget(new QLabel(ResText(DialogLabelId(H, 11))));
    for (const auto& [id, rule] : rules) {
        auto* button = NamedControl(new QRadioButton(ResText(DialogTextId(H, id))), id);
        // The button's id is the rule's enum value, so OnWizardNext can cast checkedId() straight
        // back. An id of -1 there means that no button is checked.
        m_recognition->addButton(button, static_cast<int>(rule));
        recognition->addWidget(button);
    }
    recognition->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(Buddy(DialogLabelId(H, 1), m_table));
    top->addWidget(m_table);
    top->addSpacing(16);
    top->addWidget(new QLabel(ResText(DialogLabelId(H, 10))));
    top->addWidget(m_title, 1);

    QGridLayout* stock = LabelledRows({{DialogLabelId(H, 26), m_stock}, {0, m_names}, {0, m_abbreviations}});
    QGridLayout* date = LabelledRows({{DialogLabelId(H, 27), m_date}, {DialogLabelId(H, 5), m_datePattern}});
    QGridLayout* price = LabelledRows({{DialogLabelId(H, 28), m_price}});
    auto optionGroup = [](QLineEdit* pattern, QComboBox* volume) {
        return LabelledRows({{DialogLabelId(H, 5), pattern}, {DialogLabelId(H, 8), volume}});
    };
    auto* groups = new QGridLayout;
    groups->addWidget(Group(DialogLabelId(H, 3), stock), 0, 0);
    groups->addWidget(Group(DialogLabelId(H, 4), date), 0, 1);
    groups->addWidget(Group(DialogLabelId(H, 6), price), 0, 2);
    groups->addWidget(Group(DialogLabelId(H, 7), optionGroup(m_callPattern, m_callVolume)), 1, 0);
    groups->addWidget(Group(DialogLabelId(H, 9), optionGroup(m_putPattern, m_putVolume)), 1, 1);

    auto* name = new QHBoxLayout;
    name->addWidget(Buddy(DialogLabelId(H, 12), m_typeName));
    name->addWidget(m_typeName, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(groups);
    layout->addLayout(recognition);
    layout->addLayout(name);
    // This signal also comes when code changes the selection, which is why OnSetActive blocks it
    // while it fills the list.
    connect(m_table, &QComboBox::currentIndexChanged, this, &ZiwHTML::OnTableChange);
}

// m_reader takes over a std::unique_ptr to ZHtmlTableReader. Destroying such a pointer needs the
// complete class, which html_table_reader.h provides here.
ZiwHTML::~ZiwHTML() = default;

void ZiwHTML::OnSetActive()
{
    ZImpWiz& sheet = Sheet();
    sheet.SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
    FillGrid(m_grid, {}, DialogLabelId(H, 14));
    // The old reader goes before the new file is tested. A file that is not HTML thus leaves
    // m_reader null, and OnWizardNext refuses to go on.
    m_reader.reset();
    m_file = sheet.workList.empty() ? std::string() : sheet.workList.front().path;
    auto reader = std::make_unique<ZHtmlTableReader>(m_file);
    if (!reader->IsHtml()) {
        sheet.SetWizardButtons(PSWIZB_BACK);
        Say(DialogLabelId(H, 15));
        return;
    }
    m_reader = std::move(reader);
    m_title->setText(QString::fromStdString(m_reader->GetTitle()));
    {
        // Without the blocker OnTableChange would run for passing selections during the fill; it
        // is called once below for the final one.
        const QSignalBlocker quiet(m_table);
        m_table->clear();
        for (int table = 0; table < m_reader->GetTableCount(); ++table)
            m_table->addItem(QString::fromStdString(ResMessage(DialogLabelId(H, 2), {std::to_string(table)})), table);
        m_table->setCurrentIndex(ProposeHtmlTable(*m_reader));
    }
    OnTableChange();
    const int table = m_table->currentIndex();
    const CellRows rows = table < 0 ? CellRows() : HtmlTableRows(*m_reader, table);
    // Must follow OnTableChange, which refills the column lists and clears their selections. The
    // proposal looks at the table's first row only.
    if (!rows.empty())
        Select(m_stock, ProposeStockColumn(rows.front()));
    m_names->setChecked(true);
}

void ZiwHTML::OnTableChange()
{
    const int table = m_table->currentIndex();
    // Without a reader or a selected table the rows are empty, so the grid and lists are cleared
    // and do not keep the previous table's columns.
    const CellRows rows = m_reader && table >= 0 ? HtmlTableRows(*m_reader, table) : CellRows();
    FillGrid(m_grid, rows, DialogLabelId(H, 14));
    int columns = 0;
    for (const auto& row : rows)
        columns = std::max(columns, static_cast<int>(row.size()));
    // Refilling drops the column choices made so far, so after a switch to another table the user
    // chooses again.
    FillColumnLists(columns);
}

void ZiwHTML::FillColumnLists(int columns)
{
    // Here the volume lists offer "not present" too, unlike the one on the delimited page.
    for (QComboBox* list : {m_stock, m_date, m_price, m_callVolume, m_putVolume})
        FillList(list, columns, DialogLabelId(H, 13), DialogLabelId(H, 14));
}

int ZiwHTML::OnWizardBack()
{
    m_reader.reset();
    Sheet().SetActivePage(ZImpWiz::kStart);
    return -1;
}

int ZiwHTML::OnWizardNext()
{
    // The reader is null if the file was not HTML; the title needed for the keys below comes from
    // it.
    if (!m_reader || m_table->currentIndex() < 0) {
        Say(DialogLabelId(H, 16));
        return -1;
    }
    HtmlDefinition d;
    if (!TakeColumn(m_stock, DialogLabelId(H, 17), &d.stockColumn)
        || !TakeColumn(m_date, DialogLabelId(H, 18), &d.dateColumn))
        return -1;
    d.stockNames = m_names->isChecked();
    d.datePattern = StoredDatePattern(m_datePattern);
    if (d.dateColumn && d.datePattern.empty()) {
        Say(DialogLabelId(H, 19));
        return -1;
    }
    if (!TakeColumn(m_price, DialogLabelId(H, 20), &d.priceColumn))
        return -1;
    d.callPattern = m_callPattern->text().trimmed().toStdString();
    // An empty pattern means no calls: the volume list is then not consulted and callVolumeColumn
    // keeps its initial value. Puts work the same way.
    if (!d.callPattern.empty() && !TakeColumn(m_callVolume, DialogLabelId(H, 21), &d.callVolumeColumn))
        return -1;
    d.putPattern = m_putPattern->text().trimmed().toStdString();
    if (!d.putPattern.empty() && !TakeColumn(m_putVolume, DialogLabelId(H, 22), &d.putVolumeColumn))
        return -1;
    const std::string name = TypeName(m_typeName);
    if (name.empty()) {
        Say(DialogLabelId(H, 23));
        return -1;
    }
    if (m_recognition->checkedId() < 0) {
        Say(DialogLabelId(H, 24));
        return -1;
    }
    d.recognition = static_cast<HtmlRecognition>(m_recognition->checkedId());
    ZImpWiz& sheet = Sheet();
    if (!WriteType(sheet, name, HtmlKeys(d, m_file, m_reader->GetTitle()), DialogLabelId(H, 25)))
        return -1;
    // Freed only after a successful write. A failed one returns above and keeps the reader, so
    // Next can be pressed again.
    m_reader.reset();
    sheet.SetActivePage(ZImpWiz::kStart);
    return -1;
}
