/*
 * Runs a download script one line at a time. RunFile cuts the file into lines and RunLine picks
 * the command by its prefix, which either goes to the control or, for file output, to the writers
 * in script_output. The commands share m_quoteDate: DirectValue and SetDate set it, Options and
 * RemoveFile use it, so a script sets the date before those two. The date outlives RunFile, so a
 * second run on the same interpreter starts with the last one.
 */
#include "script_interpreter.h"

#include "netserv_interfaces.h"
#include "quote_texts.h"
#include "text_format.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace quoteserv {
namespace {

// Longest piece handed to RunLine: a line of 2000 characters runs as pieces of 999, 999 and 2, and
// each piece counts as a line in message numbers.
constexpr std::size_t kLinePiece = 999;

bool StartsWith(const std::string& line, std::string_view prefix)
{
    // compare clamps to the length of line, so a line shorter than the prefix is simply unequal.
    return line.compare(0, prefix.size(), prefix) == 0;
}

// The number at text[at] as atol reads it; at moves past the digits.
int ReadNumber(const std::string& text, std::size_t* at)
{
    // Without digits strtol gives 0, so "T3RC0" reads as row 0.
    const int value = static_cast<int>(std::strtol(text.c_str() + *at, nullptr, 10));
    std::size_t p = *at;
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t'))
        ++p;
    if (p < text.size() && (text[p] == '+' || text[p] == '-'))
        ++p;
    while (p < text.size() && text[p] >= '0' && text[p] <= '9')
        ++p;
    *at = p;
    return value;
}

// Reads exactly count digits. ok is only ever cleared, so a caller sets it to true once and may
// test it after several calls. A count of 0 gives 0 and leaves ok alone when at lies within text,
// which is why ParseDate also checks for an empty day.
int Digits(const std::string& text, std::size_t at, std::size_t count, bool* ok)
{
    if (at + count > text.size()) {
        *ok = false;
        return 0;
    }
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            *ok = false;
            return 0;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

// Text after the column number is ignored, which lets SetDate pass its whole argument with the
// format still behind the reference.
ZCellRef ParseCellRef(const std::string& text)
{
    ZCellRef ref;
    if (text.empty() || text[0] != 'T')
        return ref;
    std::size_t at = 1;
    ref.table = ReadNumber(text, &at);
    // ref already holds a table number here, so a fresh -1 triple is returned to mark the form as
    // wrong.
    if (at >= text.size() || text[at] != 'R')
        return {-1, -1, -1};
    ++at;
    ref.row = ReadNumber(text, &at);
    if (at >= text.size() || text[at] != 'C')
        return {-1, -1, -1};
    ++at;
    ref.column = ReadNumber(text, &at);
    return ref;
}

std::optional<ZQuoteDate> ParseDate(const std::string& text, const std::string& format, std::time_t now)
{
    ZQuoteDate date = ZQuoteDate::Local(now);
    // Zero is invalid for each of these, so a part that the format lacks, or that is never
    // reached, makes IsValid fail below.
    date.year = date.month = date.day = 0;
    bool ok = true;
    // One index walks both text and format, so the parts must line up by position: "05-Mar-2024"
    // fits "dd-MMM-yyyy", while "5-Mar-2024" needs "d-MMM-yyyy".
    for (std::size_t i = 0; i < format.size() && ok;) {
        const char f = format[i];
        if (f == 'M') {
            // Text that is too short gets 13, the same value MonthNumber gives for an unknown
            // name; IsValid rejects it.
            date.month = i + 3 <= text.size() ? MonthNumber(std::string_view(text).substr(i, 3)) : 13;
            i += 3;
        } else if (f == 'd') {
            std::size_t end = i;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9')
                ++end;
            date.day = Digits(text, i, end - i, &ok);
            ok = ok && end > i;
            while (i < format.size() && format[i] == 'd')
                ++i;
        } else if (f == 'y') {
            if (format.compare(i, 4, "yyyy") == 0) {
                date.year = Digits(text, i, 4, &ok);
                i += 4;
            } else {
                const int year = Digits(text, i, 2, &ok);
                // Two-digit years pivot at 96: "96" becomes 1996 and "95" becomes 2095.
                date.year = year + (year >= 96 ? 1900 : 2000);
                i += 2;
            }
        } else if (i < text.size() && text[i] == f) {
            ++i;
        } else {
            // A mismatch ends the reading without clearing ok; the date still counts if day, month
            // and year were read before it.
            break;
        }
    }
    if (!ok || !date.IsValid())
        return std::nullopt;
    return date;
}

bool ZScriptInterpreter::RunFile(const std::string& path, const std::string& outputFolder,
                                 const std::function<bool()>& stop)
{
    // Binary mode leaves any '\r' in place; it is stripped from the piece below.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        m_host.AddMessage(FormatString(QuoteText(IdsCannotOpen).c_str(), path.c_str()));
        return false;
    }
    m_outputFolder = outputFolder;
    ZScriptLine where{std::filesystem::path(path).filename().string(), 0};
    std::string line;
    while (std::getline(in, line)) {
        // Long lines run in pieces, as a fixed line buffer reads them.
        for (std::size_t at = 0; at == 0 || at < line.size(); at += kLinePiece) {
            // A stop still returns true, because false is kept for a file that cannot be opened.
            if (stop && stop())
                return true;
            ++where.number;
            std::string piece = line.substr(at, kLinePiece);
            while (!piece.empty() && (piece.back() == '\r' || piece.back() == '\n'))
                piece.pop_back();
            RunLine(piece, where);
        }
    }
    return true;
}

void ZScriptInterpreter::RunLine(const std::string& line, const ZScriptLine& where)
{
    if (line.empty() || line[0] == '#')
        return;
    // The prefix given here must be the one that was matched, since its length decides where the
    // argument begins.
    const auto argument = [&](std::string_view prefix) { return line.substr(prefix.size()); };
    const ZOutputContext context{m_control, m_outputFolder, where};
    if (StartsWith(line, "Connect ")) {
        m_control->Connect(argument("Connect "));
    } else if (StartsWith(line, "DirectValue ")) {
        // m_quoteDate changes even when the command then reports a bad argument or a missing
        // value.
        Report(WriteDirectValue(context, argument("DirectValue "), m_host.Now(), &m_quoteDate));
    } else if (StartsWith(line, "ExtractTables")) {
        int count = 0;
        m_control->ExtractTables(&count);
    } else if (StartsWith(line, "Load ")) {
        m_control->Load(InOutputFolder(argument("Load ")));
    } else if (StartsWith(line, "Message ")) {
        m_host.AddMessage(argument("Message "));
    } else if (StartsWith(line, "Open")) {
        m_control->Open(m_host.NotifyWindow());
    } else if (StartsWith(line, "Options ")) {
        Report(ExtractOptions(context, argument("Options "), m_quoteDate));
    } else if (StartsWith(line, "RemoveFile")) {
        // Options appends to this same file, so a RemoveFile ahead of the Options lines starts the
        // day's file anew.
        RemoveOptionFile(m_outputFolder, m_quoteDate);
    } else if (StartsWith(line, "Request ")) {
        m_control->Request(argument("Request "));
    } else if (StartsWith(line, "Save ")) {
        m_control->Save(InOutputFolder(argument("Save ")));
    } else if (StartsWith(line, "SetDate ")) {
        SetDate(argument("SetDate "), where);
    }
}

// Takes an argument such as T3R12C0 F"dd-MMM-yyyy" and reads the date from that table cell. Each
// failure adds one message and returns early, leaving m_quoteDate as it was.
void ZScriptInterpreter::SetDate(const std::string& argument, const ZScriptLine& where)
{
    const auto lineMessage = [&](unsigned id) {
        return FormatString(QuoteText(id).c_str(), where.script.c_str(), where.number);
    };
    const std::size_t formatAt = argument.find("F\"");
    if (formatAt == std::string::npos) {
        m_host.AddMessage(lineMessage(IdsFormatMissing));
        return;
    }
    const ZCellRef ref = ParseCellRef(argument);
    if (ref.table < 0) {
        m_host.AddMessage(lineMessage(IdsBadCellRef));
        return;
    }
    const std::vector<std::string>* cells = nullptr;
    // The row number goes to GetRow unchecked, and the column is checked here before it indexes
    // the cells.
    if (FAILED(m_control->GetRow(ref.table, ref.row, &cells)) || !cells || ref.column < 0 ||
        static_cast<std::size_t>(ref.column) >= cells->size()) {
        m_host.AddMessage(FormatString(QuoteText(IdsNoCell).c_str(), where.script.c_str(), where.number, ref.table,
                                       ref.row, ref.column));
        return;
    }
    const std::string& cell = (*cells)[static_cast<std::size_t>(ref.column)];
    std::string format = argument.substr(formatAt + 2);
    // The closing quote is optional.
    if (!format.empty() && format.back() == '"')
        format.pop_back();
    const auto date = ParseDate(cell, format, m_host.Now());
    if (!date) {
        m_host.AddMessage(FormatString(QuoteText(IdsBadDate).c_str(), where.script.c_str(), where.number,
                                       cell.c_str(), format.c_str()));
        return;
    }
    ZQuoteDate quoteDate = *date;
    // Weekend dates go back to Friday: Sunday 10 March 2024 becomes 8 March. The hour, taken from
    // the host's clock by ParseDate, is looked at only for the other days.
    const int weekday = quoteDate.Weekday();
    if (weekday == 6)
        quoteDate = quoteDate.AddDays(-1);
    else if (weekday == 0)
        quoteDate = quoteDate.AddDays(-2);
    else if (quoteDate.hour < 6)
        quoteDate = quoteDate.AddDays(-1);
    m_quoteDate = quoteDate;
}

std::string ZScriptInterpreter::InOutputFolder(const std::string& path) const
{
    if (path.empty() || path[0] == '/')
        return path;
    // Plain joining adds no separator, so the output folder must end with one.
    return m_outputFolder + path;
}

void ZScriptInterpreter::Report(const std::vector<std::string>& messages)
{
    for (const std::string& message : messages)
        m_host.AddMessage(message);
}

} // namespace quoteserv
