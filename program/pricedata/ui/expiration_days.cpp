/*
 * Edits a table with one expiration day per month, counted from January of ZDate::kFirstYear, by
 * showing one year of it on twelve month calendars. ZExpDays works on its own copy, m_days, while
 * each calendar holds its month's choice until storeCalendars writes it into that copy. The year
 * buttons all go through ShowYear, which stores the calendars before refilling them, and accept
 * stores them once more before the document gets the table. Months appended to the table start out
 * as third Fridays.
 */
#include "expiration_days.h"

#include "flex_grid.h"
#include "quorin_doc.h"
#include "res_text.h"
#include "strings_price_entry.h"
#include "resource_module.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace {

using res_ids::IDD_CALMONTH;
using res_ids::IDD_EXPDAYS;

// ZDlgCalMonth: the grid and the month name.
constexpr unsigned kMonthGrid = 1853, kMonthName = 1854;
// Label numbers count up from these: the weekday names take 1 to 7, Monday first, and the month
// names 11 to 22.
constexpr unsigned kFirstWeekdayLabel = 1, kFirstMonthLabel = 11;
// The rows match the results of WeekdayRow. Six week columns are enough for the longest spread:
// when a month of 31 days starts on a Sunday, the 1st sits alone in column 1 and the other 30 days
// end in column 6.
constexpr int kSaturdayRow = 5, kSundayRow = 6, kWeeks = 6;
const QColor kWeekendColor(255, 255, 192);
const QColor kChosenColor(255, 0, 0);
const QColor kChosenText(255, 255, 255);

// ZExpDays controls and labels.
constexpr unsigned kYearText = 1855, kPrevYear = 1311, kNextYear = 1312, kAddYear = 1313;
enum Label : unsigned { kPrevYearTip = 1, kNextYearTip, kHint };
constexpr int kDefaultDay = 21;  // a year the table does not cover yet
constexpr int kYearPointSize = 14;

// 0 Monday to 6 Sunday.
int WeekdayRow(int year, int month, int day)
{
    using namespace std::chrono;
    const weekday wd{sys_days{std::chrono::year{year} / unsigned(month) / unsigned(day)}};
    // c_encoding counts from Sunday as 0, so adding 6 modulo 7 turns Sunday into 6 and Monday (1)
    // into 0.
    return int((wd.c_encoding() + 6) % 7);
}

// Leap years are covered by the calendar library: February gives 29 in 2024 and 28 in 2025.
int DaysInMonth(int year, int month)
{
    using namespace std::chrono;
    return int(unsigned(year_month_day_last{std::chrono::year{year} / month_day_last{std::chrono::month(unsigned(month))}}.day()));
}

}  // namespace

int ThirdFriday(int year, int month)
{
    constexpr int kFridayRow = 4;
    // The remainder is the number of days from the 1st to the first Friday; adding 7 keeps it from
    // going negative. A month starting on a Saturday (row 5) gives 6, so the first Friday is the
    // 7th and the third the 21st. One starting on a Friday gives 0 and the 15th, so results stay
    // within 15 to 21.
    const int firstFriday = 1 + (kFridayRow - WeekdayRow(year, month, 1) + 7) % 7;
    return firstFriday + 14;
}

// Only appends: existing entries keep their days, and a length at or below the present size
// changes nothing. Index 14, for example, is March of the second year, as 14 / 12 is 1 and 14 % 12
// + 1 is 3.
void ExtendExpirationDays(std::vector<std::int16_t>* days, std::size_t length)
{
    for (std::size_t index = days->size(); index < length; ++index) {
        const int year = ZDate::kFirstYear + int(index / 12);
        days->push_back(static_cast<std::int16_t>(ThirdFriday(year, int(index % 12) + 1)));
    }
}

// ---- ZDlgCalMonth -----------------------------------------------------------

ZDlgCalMonth::ZDlgCalMonth(QWidget* parent) : QWidget(parent)
{
    m_grid = new CvsFlexGrid(this);
    m_grid->setObjectName(QStringLiteral("ctl_%1").arg(kMonthGrid));
    m_grid->SetCols(1 + kWeeks);
    m_grid->SetRows(7);
    m_grid->SetFixedRows(0);
    m_grid->SetFixedCols(0);
    m_grid->SetEditable(false);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    // SetDate fixes the widget's size to the sum of its cells, so there is nothing to scroll to.
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setFocusPolicy(Qt::NoFocus);
    for (int row = 0; row < 7; ++row) {
        m_grid->SetTextMatrix(row, 0, LoadResString(DialogLabelId(IDD_CALMONTH, kFirstWeekdayLabel + unsigned(row))));
        m_grid->SetCellBackColor(row, 0, palette().color(QPalette::Button));
    }
    connect(m_grid, &CvsFlexGrid::CellDoubleClicked, this, &ZDlgCalMonth::PickDay);
    m_monthName = new QLabel(this);
    m_monthName->setObjectName(QStringLiteral("ctl_%1").arg(kMonthName));
    m_monthName->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_monthName);
    layout->addWidget(m_grid);
}

// Sets text colour and flood in both cases, so the same call also takes a mark off again: a
// weekend cell returns to its weekend colour, a weekday to a flood of 0 percent.
void ZDlgCalMonth::markChosen(int row, int col, bool chosen)
{
    const bool weekend = row == kSaturdayRow || row == kSundayRow;
    m_grid->SetCellForeColor(row, col, chosen ? kChosenText : m_grid->palette().color(QPalette::Text));
    m_grid->SetCellFlood(row, col, chosen ? kChosenColor : kWeekendColor, chosen || weekend ? 100 : 0);
}

void ZDlgCalMonth::SetDate(ZDate date)
{
    m_grid->SetRedraw(false);
    // The month shown before may have used other cells, so all day cells are emptied and unmarked
    // first. Column 0 keeps the weekday names.
    for (int row = 0; row < 7; ++row) {
        for (int col = 1; col <= kWeeks; ++col) {
            m_grid->SetTextMatrix(row, col, {});
            markChosen(row, col, false);
        }
    }
    const int year = date.Year();
    const int month = date.Month();
    const int length = DaysInMonth(year, month);
    // Clamping comes first because the weekday needs a day that exists: 31 in a month of 30 days
    // becomes 30, and if the 30th is a Sunday, 29.
    int day = std::clamp(date.Day(), 1, length);
    if (WeekdayRow(year, month, day) == kSundayRow)
        day = day > 2 ? day - 1 : day + 1;
    // Date() returns this adjusted day, so it is what gets stored even when the user picks
    // nothing.
    m_date = ZDate().Set(year, month, day, false);
    m_monthName->setText(ResText(DialogLabelId(IDD_CALMONTH, kFirstMonthLabel + unsigned(month - 1))));

    int col = 1;
    // Days run down the rows and a Sunday closes the column. If the 1st is a Wednesday it stands
    // in row 2 of column 1, Sunday the 5th in row 6, and the 6th in row 0 of column 2. The day
    // lies within the month, so the loop always finds the chosen cell.
    for (int d = 1; d <= length; ++d) {
        const int row = WeekdayRow(year, month, d);
        m_grid->SetTextMatrix(row, col, std::to_string(d));
        if (d == day) {
            m_chosenRow = row;
            m_chosenCol = col;
        }
        if (row == kSundayRow)
            ++col;
    }
    markChosen(m_chosenRow, m_chosenCol, true);
    m_grid->AutoSize(0, kWeeks);
    m_grid->SetRedraw(true);
    // Measured only after AutoSize, since the column widths depend on the texts just written.
    int width = 2 * m_grid->frameWidth();
    for (int c = 0; c <= kWeeks; ++c)
        width += m_grid->columnWidth(c);
    int height = 2 * m_grid->frameWidth();
    for (int row = 0; row < 7; ++row)
        height += m_grid->rowHeight(row);
    m_grid->setFixedSize(width, height);
}

void ZDlgCalMonth::PickDay(int row, int col)
{
    if (row == kSaturdayRow || row == kSundayRow || col < 1 || (row == m_chosenRow && col == m_chosenCol))
        return;
    // Cells outside the month are empty, for which atoi gives 0.
    const int day = std::atoi(m_grid->GetTextMatrix(row, col).c_str());
    if (day <= 0)
        return;
    // The old cell must be unmarked while m_chosenRow and m_chosenCol still point to it.
    markChosen(m_chosenRow, m_chosenCol, false);
    markChosen(row, col, true);
    m_chosenRow = row;
    m_chosenCol = col;
    m_date = ZDate().Set(m_date.Year(), m_date.Month(), day, false);
}

// ---- ZExpDays ---------------------------------------------------------------

ZExpDays::ZExpDays(CQuorinDoc* document, QWidget* owner)
    : ZDialog(IDD_EXPDAYS, owner), m_document(document), m_days(document->expirationDays)
{
    QPushButton* previous = Button(kPrevYear);
    previous->setToolTip(LabelText(kPrevYearTip));
    QPushButton* next = Button(kNextYear);
    next->setToolTip(LabelText(kNextYearTip));
    m_addYear = Button(kAddYear);
    // Push buttons in a Qt dialog are auto-default, so Enter could otherwise press a year button.
    for (QPushButton* button : {previous, next, m_addYear})
        button->setAutoDefault(false);
    connect(previous, &QPushButton::clicked, this, &ZExpDays::OnPrevYear);
    connect(next, &QPushButton::clicked, this, &ZExpDays::OnNextYear);
    connect(m_addYear, &QPushButton::clicked, this, &ZExpDays::OnAddYear);
    m_yearText = Control(new QLabel, kYearText);
    QFont large = m_yearText->font();
    large.setPointSize(kYearPointSize);
    large.setBold(true);
    m_yearText->setFont(large);
    m_yearText->setAlignment(Qt::AlignCenter);
    m_yearText->setMinimumWidth(m_yearText->fontMetrics().horizontalAdvance(QStringLiteral("00000")));

    auto* top = new QHBoxLayout;
    top->addWidget(previous);
    top->addWidget(m_yearText);
    top->addWidget(next);
    top->addStretch();
    top->addWidget(m_addYear);

    auto* months = new QGridLayout;
    months->setHorizontalSpacing(16);
    months->setVerticalSpacing(10);
    m_year = ZCalendar::Today().Year();
    const bool covered = covers(m_year);
    for (int i = 0; i < 12; ++i) {
        auto* calendar = new ZDlgCalMonth(this);
        m_calendars[std::size_t(i)] = calendar;
        const int day = covered ? m_days[ExpirationIndex(m_year, i + 1)] : kDefaultDay;
        calendar->SetDate(ZDate().Set(m_year, i + 1, std::clamp(day, 1, 31), false));
        months->addWidget(calendar, i / 3, i % 3);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(months);
    layout->addWidget(new QLabel(LabelText(kHint)));
    layout->addWidget(ButtonRow({kOkControl, kCancelControl}));
    // Keeps the dialog fitted to its contents when the calendars change size with another year.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    showLabels();
}

// The index of the next January equals the number of entries needed up to this December: the first
// year needs 12, the second 24.
bool ZExpDays::covers(int year) const
{
    return m_days.size() >= ExpirationIndex(year + 1, 1);
}

// Rounds up to whole years: 24 entries give the third year, and so do 14, where the second year is
// incomplete.
int ZExpDays::NextYearToAdd() const
{
    // A table cut off within a year is completed along with the year to add.
    return ZDate::kFirstYear + int((m_days.size() + 11) / 12);
}

// Depends on the size of m_days as well as on m_year, so it has to run after either changes.
void ZExpDays::showLabels()
{
    m_yearText->setText(QString::number(m_year));
    m_addYear->setText(ControlText(kAddYear).arg(NextYearToAdd()));
    m_addYear->setEnabled(NextYearToAdd() <= ZDate::kLastYear);
}

// The year comes from each calendar's date and not from m_year, which the year buttons have
// already changed when ShowYear calls this.
void ZExpDays::storeCalendars()
{
    for (int i = 0; i < 12; ++i) {
        const ZDate date = m_calendars[std::size_t(i)]->Date();
        if (date.IsNull())
            continue;
        const std::size_t index = ExpirationIndex(date.Year(), i + 1);
        // Months between the table's end and this year would stay unset.
        ExtendExpirationDays(&m_days, index + 1);
        m_days[index] = static_cast<std::int16_t>(date.Day());
    }
}

void ZExpDays::ShowYear()
{
    // Must come before the loop, because SetDate overwrites the days picked for the year being
    // left.
    storeCalendars();
    for (int i = 0; i < 12; ++i) {
        const std::size_t index = ExpirationIndex(m_year, i + 1);
        const int day = index < m_days.size() ? m_days[index] : ThirdFriday(m_year, i + 1);
        m_calendars[std::size_t(i)]->SetDate(ZDate().Set(m_year, i + 1, std::clamp(day, 1, 31), false));
    }
    showLabels();
}

void ZExpDays::OnPrevYear()
{
    if (m_year <= ZDate::kFirstYear)
        return;
    --m_year;
    ShowYear();
}

// Moves only within years the table fully covers; going beyond them is left to OnAddYear.
void ZExpDays::OnNextYear()
{
    if (!covers(m_year + 1))
        return;
    ++m_year;
    ShowYear();
}

void ZExpDays::OnAddYear()
{
    const int year = NextYearToAdd();
    if (year > ZDate::kLastYear)
        return;
    // The table grows before ShowYear reads it, so the new year's third Fridays are already there
    // to show.
    ExtendExpirationDays(&m_days, ExpirationIndex(year + 1, 1));
    m_year = year;
    ShowYear();
}

void ZExpDays::accept()
{
    // Picks made in the shown year are still only in the calendars at this point and would be lost
    // without this.
    storeCalendars();
    m_document->expirationDays = m_days;
    m_document->NotifyChanged(nullptr, false);
    ZDialog::accept();
}
