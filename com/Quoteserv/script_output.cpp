/*
 * Turns control values and table rows into comma-separated lines and stores them in the output
 * folder. WriteDirectValue writes a single value and ExtractOptions a line per usable table row;
 * both hand their text to WriteOutput and return messages for the caller to show, an empty list
 * meaning there is nothing to report. The date type supplies the calendar steps behind the quote
 * date. ExtractOptions and RemoveOptionFile reach the same file only when given the same quote
 * date, since the name is built from it.
 */
#include "script_output.h"

#include "netserv_interfaces.h"
#include "quote_texts.h"
#include "safe_save.h"
#include "text_format.h"

#include <array>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

namespace quoteserv {
namespace {

// tm counts years from 1900 and months from 0; ZQuoteDate holds the calendar numbers, so March
// 2024 goes from 124 and 2 to 2024 and 3.
ZQuoteDate FromTm(const std::tm& parts)
{
    return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

// Two decimals with '.', whatever the locale: the files are read by the import.
std::string Fixed2(double value)
{
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    // to_chars fails when the digits do not fit the 64 characters; the field then becomes "0.00"
    // rather than a cut number.
    return ec == std::errc() ? std::string(text, end) : std::string("0.00");
}

// The text behind id must take the script name and then the line number, in that order.
std::string LineMessage(unsigned id, const ZScriptLine& line)
{
    return FormatString(QuoteText(id).c_str(), line.script.c_str(), line.number);
}

// A decimal number after leading blanks, '.' as the decimal point, whatever
// the locale; 0 when there is none.
double LeadingNumber(std::string_view text)
{
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return 0;
    // from_chars accepts a minus sign but no plus sign, so a leading '+' is stepped over: "+12.5"
    // gives 12.5. Text after the number is ignored.
    std::size_t at = start + (text[start] == '+' ? 1 : 0);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    return ec == std::errc() ? value : 0;
}

// The numbers right after key, each followed by one separating character.
std::optional<std::vector<int>> KeyNumbers(const std::string& argument, const char* key, int count)
{
    std::size_t at = argument.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    at += std::strlen(key);
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
        int value = 0;
        const auto [end, ec] = std::from_chars(argument.data() + at, argument.data() + argument.size(), value);
        if (ec != std::errc())
            return std::nullopt;
        numbers.push_back(value);
        at = static_cast<std::size_t>(end - argument.data()) + 1;
    }
    return numbers;
}

// Cuts a piece out of one cell: "Mar 24" with start 4 and length 2 gives "24". A negative length
// means the rest of the cell, and a length past the end is cut short. A column or start outside
// the data gives nothing, while a start exactly at the end gives an empty string.
std::optional<std::string> Part(const std::vector<std::string>& cells, int column, int start, int length)
{
    if (column < 0 || start < 0 || static_cast<std::size_t>(column) >= cells.size())
        return std::nullopt;
    const std::string& cell = cells[static_cast<std::size_t>(column)];
    if (static_cast<std::size_t>(start) > cell.size())
        return std::nullopt;
    return length < 0 ? cell.substr(static_cast<std::size_t>(start))
                      : cell.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

} // namespace

ZQuoteDate ZQuoteDate::Local(std::time_t t)
{
    std::tm parts{};
    localtime_r(&t, &parts);
    return FromTm(parts);
}

ZQuoteDate ZQuoteDate::Utc(std::time_t t)
{
    std::tm parts{};
    gmtime_r(&t, &parts);
    return FromTm(parts);
}

// Gives 0 for Sunday up to 6 for Saturday. The trip through timegm and gmtime_r stays in UTC, so
// the local time zone cannot shift the day.
int ZQuoteDate::Weekday() const
{
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = 12;
    const std::time_t t = timegm(&parts);
    std::tm out{};
    gmtime_r(&t, &out);
    return out.tm_wday;
}

ZQuoteDate ZQuoteDate::AddDays(int days) const
{
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    // The sum may leave the month, because timegm normalises it: 1 March 2024 with -1 is day 0 of
    // March, which becomes 29 February.
    parts.tm_mday = day + days;
    parts.tm_hour = 12;
    const std::time_t t = timegm(&parts);
    ZQuoteDate moved = Utc(t);
    // Noon served only for the calculation; the original time of day is put back because callers
    // still test the hour.
    moved.hour = hour;
    moved.minute = minute;
    moved.second = second;
    return moved;
}

// Checks the calendar date only, not the time of day.
bool ZQuoteDate::IsValid() const
{
    // The month must be proven to lie in 1 to 12 before it indexes kDays below.
    if (year < 1900 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table holds 29 for February, so only non-leap years need the exception: 2000 has 29 days
    // there, 1900 has 28.
    return day <= (month == 2 && !leap ? 28 : kDays[month - 1]);
}

// Matches three letters exactly, case included: "Maa" and "Mar" both give 3, but "MAR" gives 13.
// Callers rely on 13 being above 12 to reject an unknown month.
int MonthNumber(std::string_view text)
{
    static constexpr std::array<std::string_view, 12> kDutch = {"Jan", "Feb", "Maa", "Apr", "Mei", "Jun",
                                                                "Jul", "Aug", "Sep", "Okt", "Nov", "Dec"};
    static constexpr std::array<std::string_view, 12> kEnglish = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int i = 0; i < 12; ++i)
        if (text == kDutch[static_cast<std::size_t>(i)] || text == kEnglish[static_cast<std::size_t>(i)])
            return i + 1;
    return 13;
}

// A call on XYZ for March 2024 with strike 45 and price 1.2, quoted on 8 March 2024, gives "XYZ
// MAR24 C 45.00,XYZ MAR24 C 45.00,03/08/24,0.00,0.00,0.00,1.20,1,1". The month is written in
// English whichever language it was read in; expiryMonth must be at least 1.
std::string ZOption::ToLine() const
{
    static constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                              "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const char* month = kMonths[(expiryMonth - 1) % 12];
    const char kind = call ? 'C' : 'P';
    const int year = expiryYear % 100;
    const std::string strikeText = Fixed2(strike);
    return FormatString("%s %s%02d %c %s,%s %s%02d %c %s,%02d/%02d/%02d,0.00,0.00,0.00,%s,1,1", underlying.c_str(),
                        month, year, kind, strikeText.c_str(), underlying.c_str(), month, year, kind,
                        strikeText.c_str(), m_quoteDate.month, m_quoteDate.day, m_quoteDate.year % 100,
                        Fixed2(price).c_str());
}

// 8 March 2024 gives "240308o.csv", so the options of one quote date share a file.
std::string OptionFileName(const ZQuoteDate& quoteDate)
{
    return FormatString("%02d%02d%02do.csv", quoteDate.year % 100, quoteDate.month, quoteDate.day);
}

// Returns the error text, or an empty string on success. Appending means reading the old contents
// and saving old and new text together as a whole file.
std::string WriteOutput(const std::string& path, const std::string& text, bool replace)
{
    std::string bytes;
    if (!replace) {
        std::ifstream in(path, std::ios::binary);
        // A file that does not exist yet yields no bytes, so the first append creates it.
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bytes += text;
    const SafeSaveResult saved =
        SaveFileSafely(path, {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    return saved ? std::string() : saved.error;
}

// The argument is "file|name", with "|w" behind it to replace the file instead of appending:
// "idx|Index|w" rewrites idx.csv with a line for Index. quoteDate is set before any check, so it
// changes even when a message is returned.
std::vector<std::string> WriteDirectValue(const ZOutputContext& context, const std::string& argument,
                                          std::time_t nowUtc, ZQuoteDate* quoteDate)
{
    ZQuoteDate date = ZQuoteDate::Utc(nowUtc);
    // Before 08:00 UTC the value belongs to the previous day. This comes ahead of the weekend
    // loop, which then corrects the result: Monday 11 March 2024 at 07:30 becomes Sunday and ends
    // on Friday 8 March.
    if (date.hour < 8)
        date = date.AddDays(-1);
    while (date.Weekday() == 0 || date.Weekday() == 6)
        date = date.AddDays(-1);
    *quoteDate = date;

    const std::size_t bar = argument.find('|');
    // Both the file and the name must be non-empty.
    if (bar == std::string::npos || bar == 0 || bar + 1 >= argument.size())
        return {LineMessage(IdsBadDirectValue, context.line)};
    const std::string file = argument.substr(0, bar);
    std::string name = argument.substr(bar + 1);
    const std::size_t mode = name.find("|w");
    const bool replace = mode != std::string::npos && mode > 0;
    if (replace)
        name.resize(mode);

    double value = 0;
    // A value of exactly 0 counts as no value, so no line is written for it.
    if (!context.control || FAILED(context.control->GetValue(&value)) || value == 0)
        return {LineMessage(IdsNoValue, context.line)};
    const std::string path = context.outputFolder + file + ".csv";
    const std::string line =
        FormatString("%04d%02d%02d,%s,%s\n", date.year, date.month, date.day, name.c_str(), Fixed2(value).c_str());
    if (std::string error = WriteOutput(path, line, replace); !error.empty())
        return {FormatString(QuoteText(IdsCannotWriteOutput).c_str(), path.c_str(), error.c_str())};
    return {};
}

// With "N=XYZ T=3 R=1 C=C M=0,0,3 Y=0,4,2 S=1,0 V=5", table 3 is read from row 1: a cell 0 of "Mar
// 24" gives month "Mar" and year "24", cell 1 holds the strike and cell 5 the price. Rows that do
// not yield a complete option are skipped without a message.
std::vector<std::string> ExtractOptions(const ZOutputContext& context, const std::string& argument,
                                        const ZQuoteDate& quoteDate)
{
    const std::size_t nameAt = argument.find("N=");
    // The name ends at a blank, so N= cannot be the last key.
    const std::size_t nameEnd = nameAt == std::string::npos ? nameAt : argument.find(' ', nameAt);
    const std::size_t callAt = argument.find("C=");
    const auto table = KeyNumbers(argument, "T=", 1);
    const auto first = KeyNumbers(argument, "R=", 1);
    const auto month = KeyNumbers(argument, "M=", 3);
    const auto year = KeyNumbers(argument, "Y=", 3);
    const auto strike = KeyNumbers(argument, "S=", 2);
    const auto value = KeyNumbers(argument, "V=", 1);
    if (nameEnd == std::string::npos || callAt == std::string::npos || callAt + 2 >= argument.size() || !table ||
        !first || !month || !year || !strike || !value)
        return {LineMessage(IdsBadOptionKeys, context.line)};

    ZOption option(quoteDate);
    option.underlying = argument.substr(nameAt + 2, nameEnd - nameAt - 2);
    // Anything other than 'C' or 'c' makes the option a put.
    option.call = argument[callAt + 2] == 'C' || argument[callAt + 2] == 'c';

    const int tableNo = (*table)[0];
    int rows = 0;
    if (!context.control || FAILED(context.control->GetRowCount(tableNo, &rows)))
        return {FormatString(QuoteText(IdsNoTable).c_str(), context.line.script.c_str(), context.line.number,
                             tableNo)};
    std::string lines;
    for (int row = (*first)[0]; row < rows; ++row) {
        const std::vector<std::string>* cells = nullptr;
        if (FAILED(context.control->GetRow(tableNo, row, &cells)) || !cells)
            continue;
        const auto priceText = Part(*cells, (*value)[0], 0, -1);
        if (!priceText)
            continue;
        option.price = LeadingNumber(*priceText);
        // A cell without a number, such as "-", reads as 0 and drops out here along with prices
        // below one hundredth.
        if (option.price < 0.01)
            continue;
        const auto monthText = Part(*cells, (*month)[0], (*month)[1], (*month)[2]);
        const auto yearText = Part(*cells, (*year)[0], (*year)[1], (*year)[2]);
        const auto strikeText = Part(*cells, (*strike)[0], (*strike)[1], -1);
        if (!monthText || !yearText || !strikeText)
            continue;
        const int monthNo = MonthNumber(*monthText);
        // from_chars leaves this untouched when it finds no number, so -1 survives and the range
        // test rejects the row. A four-digit "2024" fails too; the Y= key has to select two
        // digits.
        int yearNo = -1;
        std::from_chars(yearText->data(), yearText->data() + yearText->size(), yearNo);
        if (monthNo > 12 || yearNo < 0 || yearNo > 99)
            continue;
        option.expiryMonth = monthNo;
        option.expiryYear = 2000 + yearNo;
        option.strike = LeadingNumber(*strikeText);
        lines += option.ToLine() + '\n';
    }
    // With no usable rows the file is neither created nor touched.
    if (lines.empty())
        return {};
    const std::string path = context.outputFolder + OptionFileName(quoteDate);
    // Appends, so separate Options lines for calls and puts can fill one file; running the same
    // line twice stores its rows twice.
    if (std::string error = WriteOutput(path, lines, false); !error.empty())
        return {FormatString(QuoteText(IdsCannotWriteOutput).c_str(), path.c_str(), error.c_str())};
    return {};
}

void RemoveOptionFile(const std::string& outputFolder, const ZQuoteDate& quoteDate)
{
    std::error_code ec;
    // The overload with ec reports a failure there instead of throwing, and a file that is already
    // gone is no error.
    std::filesystem::remove(outputFolder + OptionFileName(quoteDate), ec);
}

} // namespace quoteserv
