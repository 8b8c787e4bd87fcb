#pragma once
// ZExpDays: the price document's expiration-day table, one year at a time on
// twelve month calendars (ZDlgCalMonth), with further years appended as third
// Fridays. The dialog edits a copy; OK writes it back.
#include "date.h"
#include "dialog.h"

#include <array>
#include <cstdint>
#include <vector>

class CQuorinDoc;
class CvsFlexGrid;
class QLabel;
class QPushButton;

// The day of the month of its third Friday.
int ThirdFriday(int year, int month);
// Index of a month in the expiration-day table.
inline std::size_t ExpirationIndex(int year, int month)
{
    return std::size_t(year - ZDate::kFirstYear) * 12 + std::size_t(month - 1);
}
// Grows the table to length entries, each new month expiring on its third
// Friday, so that no month before a written one is left unset.
void ExtendExpirationDays(std::vector<std::int16_t>* days, std::size_t length);

// One month in a grid of weekday rows (Monday first) and week columns; a
// double click on a weekday picks it as the month's expiration day.
class ZDlgCalMonth : public QWidget {
    Q_OBJECT
public:
    explicit ZDlgCalMonth(QWidget* parent);

    // Shows the date's month with its day chosen; a Sunday moves to the
    // Saturday before (to the Monday after on the 1st or 2nd), a day past the
    // month's end to its last day.
    void SetDate(ZDate date);
    ZDate Date() const { return m_date; }
    // The grid cell picked by the user; weekends, empty cells and the chosen day change nothing.
    void PickDay(int row, int col);

    CvsFlexGrid* Grid() const { return m_grid; }

private:
    void markChosen(int row, int col, bool chosen);

    CvsFlexGrid* m_grid;
    QLabel* m_monthName;
    ZDate m_date;
    int m_chosenRow = -1;
    int m_chosenCol = -1;
};

class ZExpDays : public ZDialog {
    Q_OBJECT
public:
    explicit ZExpDays(CQuorinDoc* document, QWidget* owner);

    void accept() override;

    void OnPrevYear();
    void OnNextYear();
    void OnAddYear();
    // Stores the shown year's chosen days, then shows the year of the year text.
    void ShowYear();

    int ShownYear() const { return m_year; }
    // The year the add-year button appends.
    int NextYearToAdd() const;
    const std::vector<std::int16_t>& Days() const { return m_days; }
    ZDlgCalMonth* Calendar(int month) const { return m_calendars[std::size_t(month - 1)]; }

private:
    void storeCalendars();
    void showLabels();
    bool covers(int year) const;

    CQuorinDoc* m_document;
    std::vector<std::int16_t> m_days;
    std::array<ZDlgCalMonth*, 12> m_calendars{};
    int m_year = 0;
    QLabel* m_yearText;
    QPushButton* m_addYear;
};
