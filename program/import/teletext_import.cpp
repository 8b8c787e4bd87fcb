// The teletext method of the import run: one captured page per file, every
// stock of the page imported in one step.
#include "import_run.h"

#include "message_text.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "teletext_page.h"
#include "text_encoding.h"
#include "text_format.h"

#include <algorithm>
#include <cctype>

namespace {

// Options that expire before this date are not stored.
const ZDate kFirstDate = ZDate().Set(1996, 3, 1, false);

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Where the prices of a stock's line start: the first digit, or a ',' after
// a space, from pos on; npos when there is none.
std::size_t PriceStart(std::string_view line, std::size_t pos)
{
    // The ',' after a space is a price below one written without its zero, as in " ,85". A comma
    // directly after a letter belongs to the text and is passed over.
    for (; pos < line.size(); ++pos)
        if (IsDigit(line[pos]) || (line[pos] == ',' && pos > 0 && line[pos - 1] == ' '))
            return pos;
    return std::string_view::npos;
}

// The import name that begins the line and is followed by a price or a bracket.
const std::string* FittingName(const ZStock& stock, std::string_view line)
{
    const std::size_t begin = line.find_first_not_of(' ');
    if (begin == std::string_view::npos)
        return nullptr;
    // The first fitting name in the stock's own order wins. The result points into importNames, so
    // it holds only as long as that list is left alone.
    for (const std::string& name : stock.importNames) {
        if (name.empty() || line.substr(begin, name.size()) != name)
            continue;
        std::size_t after = begin + name.size();
        while (after < line.size() && line[after] == ' ')
            ++after;
        // Without this check the name Polder would also fit the line "Polderbank 12,50"; there the
        // next character is a 'b', so it is refused.
        if (after < line.size() && (line[after] == ',' || line[after] == '.' || line[after] == '(' || IsDigit(line[after])))
            return &name;
    }
    return nullptr;
}

// For these load types the price line must also carry an abbreviation in brackets. The test is a
// range, so it depends on the order of the load type constants.
bool HasTag(int loadType)
{
    return loadType >= kLoadStandardOption && loadType <= kLoadOptionHighLowLists;
}

// Every code without a case of its own means keeping this one price. kAskStop does not get here,
// since AskTeletextConflict handles it first.
int MapAnswer(int code)
{
    switch (code) {
    case kAskOverwrite:
        return kOverwrite;
    case kAskOverwriteAlways:
        return kOverwriteAlways;
    case kAskKeepAlways:
        return kKeepAlways;
    default:
        return kKeep;
    }
}

}  // namespace

bool ImportRun::IsToImport(const ZStock* stock) const
{
    return std::find(m_stocksToImport.begin(), m_stocksToImport.end(), stock->name) != m_stocksToImport.end();
}

void ImportRun::ImportTeletextPage(const WorkItem& item)
{
    // Counted before anything can fail, so that a file that cannot be read still takes up its row
    // and the progress of later files lands on the right one.
    ++m_fileIndex;
    std::string bytes;
    if (!ReadWholeFile(item.path, &bytes)) {
        Tell(MessageText(res_ids::IDS_EN_TT_CANNOT_OPEN, {item.path}));
        return;
    }
    const std::string text = DecodeImportText(bytes);
    std::vector<std::string> lines;
    // Empty lines are dropped here, so the line indexes used further on count only the lines that
    // are left.
    for (std::string_view line : SplitLines(text))
        if (!line.empty())
            lines.emplace_back(line);
    const int page = TeletextPageNumber(lines);
    if (page == 0) {
        Tell(MessageText(res_ids::IDS_EN_TT_NOT_A_PAGE, {item.path}));
        return;
    }
    // The stocks are gathered first because the progress needs their number: with four of them it
    // reports 0, 25, 50 and 75, and 100 after the loop.
    std::vector<ZStock*> stocks;
    ZListIter<ZStock> it(m_document->stocks.get());
    for (ZStock* stock = it.First(); stock; stock = it.Next())
        if (stock->teletextPage == page && stock->loadType != kLoadImport && IsToImport(stock))
            stocks.push_back(stock);
    const std::size_t fileRow = m_fileIndex - 1;
    for (std::size_t i = 0; i < stocks.size(); ++i) {
        if (onFileProgress)
            onFileProgress(fileRow, static_cast<int>(i * 100 / stocks.size()));
        ZStock* stock = stocks[i];
        // A stock that fails does not end the page; the next one searches the same lines from the
        // top.
        const int result = ImportTeletextStock(stock, lines);
        std::string message;
        if (m_document->CheckOptionPrices(stock, m_runDate, &message) == 0) {
            const std::string doubt = MessageText(res_ids::IDS_EN_TT_OPTION_DOUBT, {stock->name, message});
            // The same doubt can come up again on a later page of the run, so it is listed once.
            if (std::find(m_messages.begin(), m_messages.end(), doubt) == m_messages.end())
                m_messages.push_back(doubt);
        }
        // Result 3 counts as done too, because the closing price was handled and the calls were
        // read before the put list turned out to be missing.
        if (result == 0 || result == 3)
            ShowStockDone(stock);
    }
    if (onFileProgress)
        onFileProgress(fileRow, 100);
}

bool ImportRun::AskTeletextConflict(const std::string& name, const ZDate& date, int old, int value, int* answer)
{
    // With nobody to ask, the new price wins. Prices are kept in hundredths and shown in whole
    // units, so 1250 is asked about as 12.50. On a stop the answer stays as it was.
    const int code = m_questions ? m_questions->AskCurrent(name, date, old / 100.0, value / 100.0) : kAskOverwrite;
    if (code == kAskStop)
        return false;
    *answer = MapAnswer(code);
    return true;
}

// 0 imported, 1 not found or stopped, 2 a single value refused, 3 the separate
// put list of a stock was not found.
int ImportRun::ImportTeletextStock(ZStock* stock, const std::vector<std::string>& lines)
{
    // The search goes on until a line has the name, the tag where one is needed, and the start of
    // a price. A line that lacks one of them is passed over, so a heading with just the name does
    // no harm.
    const bool tagged = HasTag(stock->loadType);
    std::size_t lineIndex = 0;
    std::size_t pos = std::string_view::npos;
    std::string name;
    std::string tag;
    for (; lineIndex < lines.size(); ++lineIndex) {
        const std::string& line = lines[lineIndex];
        const std::string* fitting = FittingName(*stock, line);
        if (!fitting)
            continue;
        std::size_t start = line.find(*fitting) + fitting->size();
        if (tagged) {
            tag.clear();
            for (const std::string& abbreviation : stock->abbreviations) {
                const std::size_t at = line.find("(" + abbreviation + ")");
                if (at != std::string::npos) {
                    tag = abbreviation;
                    // The price is looked for behind the closing bracket, so a digit in the
                    // abbreviation is not taken for one. With the bracket at 10 and three letters,
                    // the search starts at 15.
                    start = at + abbreviation.size() + 2;
                    break;
                }
            }
            if (tag.empty())
                continue;
        }
        pos = PriceStart(line, start);
        if (pos != std::string_view::npos) {
            name = *fitting;
            break;
        }
    }
    if (pos == std::string_view::npos)
        return 1;
    const std::string_view line = lines[lineIndex];
    // Reading moves pos past the price and the signs behind it, which is where the search for a
    // second value begins.
    const auto first = ReadTeletextPrice(line, pos);
    if (!first) {
        m_messages.push_back(MessageText(res_ids::IDS_EN_TT_LINE_SKIPPED, {name, lines[lineIndex]}));
        return 1;
    }
    // -1 stands for no second value. A load type with a single value skips this whole part.
    int second = -1;
    if (stock->loadType != kLoadSingleValue) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '('))
            ++pos;
        if (pos < line.size() && (IsDigit(line[pos]) || line[pos] == ',')) {
            const auto read = ReadTeletextPrice(line, pos);
            if (!read) {
                m_messages.push_back(MessageText(res_ids::IDS_EN_TT_LINE_SKIPPED, {name, lines[lineIndex]}));
                return 1;
            }
            second = *read;
            // A zero is no price, so it is treated as missing; the message tells the user, and the
            // first value is still imported.
            if (second == 0) {
                second = -1;
                m_messages.push_back(MessageText(res_ids::IDS_EN_TT_SECOND_VALUE_ZERO,
                                                 {name, FormatString("%1.2f", *first / 100.0), m_runDate.Format()}));
            }
        } else if (m_singleValueChoice == 3) {
            // A choice of 3 refuses a line with one value and 2 accepts it without a question.
            // Otherwise the user is asked, and the 1 stored after a yes lets the question come
            // again for the next stock.
            return 2;
        } else if (m_singleValueChoice != 2) {
            const std::string question = MessageText(
                res_ids::IDS_EN_TT_ONE_VALUE_ASK, {name, FormatString("%1.2f", *first / 100.0), m_runDate.Format()});
            if (!Ask(question, true))
                return 2;
            m_singleValueChoice = 1;
        }
    }
    int current = *first;
    int previous = second;
    // For this load type the line gives the previous price first: 12,50 and 12,75 make 1275 the
    // current price and 1250 the previous one. A lone value stays the current price.
    if (stock->loadType == kLoadStandardNoOption && second >= 0)
        std::swap(current, previous);

    const int old = stock->prices->GetValueAt(m_runDate);
    // kOverwrite and kKeep hold for one price, so they lead to a new question; the lasting answers
    // skip it. The limit works on whole hundreds: with 50 stored, 5100 is kept out without asking,
    // while 5099 still gives a question.
    if ((m_answerCurrent == kAsk || m_answerCurrent == kOverwrite || m_answerCurrent == kKeep) && old >= 0 &&
        old != current) {
        // A price over a hundred times the stored one is a misread line.
        if (current / 100 > old)
            m_answerCurrent = kKeep;
        else if (!AskTeletextConflict(stock->name, m_runDate, old, current, &m_answerCurrent))
            return 1;
    }
    // The previous price is only looked at when the run date had no price yet, so importing the
    // same page again leaves the earlier day alone.
    if (old < 0 && previous >= 0 && m_answerPrevious != kIgnore && m_answerPrevious != kKeepAlways) {
        ZDate day = m_runDate;
        int prevOld = -1;
        if (m_askPreviousDate != 0) {
            prevOld = stock->prices->GetValueAtOrBefore(day);
            if (prevOld < 0 && m_questions)
                m_messages.push_back(MessageText(res_ids::IDS_EN_TT_NO_PREVIOUS, {stock->name}));
        }
        // The trading day before the run date is used when no stored price has to be looked for,
        // or when none was found.
        if (m_askPreviousDate == 0 || prevOld < 0) {
            if (m_previousDate.IsNull()) {
                day = m_runDate;
                // The step back comes before the test, so the run date itself is never chosen
                // here. From Monday 8 March 2004 it passes the weekend and reaches Friday 5 March,
                // if that is a trading day.
                while (day.PrevDay() == 0 && !day.IsTradingDay()) {
                }
                // Needed when the walk back could go no further and stopped on a day without
                // trading; the first trading day after it is taken instead.
                while (!day.IsTradingDay() && day.NextDay() == 0) {
                }
                // The trading day before the run date, for the rest of the run.
                m_messages.push_back(MessageText(res_ids::IDS_EN_TT_PREVIOUS_DATE, {stock->name, day.Format()}));
                m_previousDate = day;
            } else {
                day = m_previousDate;
            }
            prevOld = stock->prices->GetValueAt(day);
        }
        // A stored price that is a hundred or more times the new one is left alone: with 50 on the
        // page, 5000 gives 50 < 50 and is skipped, while 4999 goes on.
        if (prevOld != previous && prevOld / 100 < previous) {
            if (m_answerPrevious != kOverwriteAlways &&
                !AskTeletextConflict(stock->name, day, prevOld, previous, &m_answerPrevious))
                return 1;
            if (m_answerPrevious == kOverwrite || m_answerPrevious == kOverwriteAlways) {
                stock->SetPriceAt(day, previous);
                ++m_storedTotal;
            }
        }
    }
    // A free day is always filled. A price that is already there gives way only to a different one
    // and an answer to overwrite.
    if (old < 0 || (old != current && (m_answerCurrent == kOverwrite || m_answerCurrent == kOverwriteAlways))) {
        stock->SetPriceAt(m_runDate, current);
        ++m_storedTotal;
    }
    if (!stock->hasOptions)
        return 0;
    // The options are read from the line below the price. The name and tag go along to find a put
    // list that stands apart.
    return ImportTeletextOptions(stock, lines, lineIndex + 1, name, tag);
}

int ImportRun::ImportTeletextOptions(ZStock* stock, const std::vector<std::string>& lines, std::size_t next,
                                     const std::string& name, const std::string& tag)
{
    // StoreTeletextOption tests the same year. Both must agree, because the suffix it matches on
    // is only filled in when the line is parsed the modern way.
    const bool modern = ZCalendar::Today().Year() >= 1999;
    const ZDate working = GetQuorinDocHost().GetWorkingDate();
    char kind = 0;
    bool done[2] = {false, false};
    // Marks the months the current kind has used or passed. It serves only lines without a year of
    // their own.
    bool months[12] = {};
    int lastMonth = 0;
    for (std::size_t i = next; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const char lineKind = TeletextOptionKind(line);
        if (!lineKind) {
            const std::size_t begin = line.find_first_not_of(' ');
            const bool highLow = stock->loadType == kLoadOptionHighLow || stock->loadType == kLoadOptionHighLowLists;
            if (highLow && begin != std::string::npos && line.compare(begin, 4, "hoog") == 0)
                continue;
            // Here the puts stand under a second heading with the same name and tag. The index is
            // set on that heading, and the loop then moves to the line below it.
            if (stock->loadType == kLoadOptionHighLowLists && kind == 'c') {
                const std::string bracketed = "(" + tag + ")";
                std::size_t j = i + 1;
                while (j < lines.size() &&
                       !(lines[j].find(name) != std::string::npos && lines[j].find(bracketed) != std::string::npos))
                    ++j;
                if (j >= lines.size())
                    return 3;
                i = j;
                continue;
            }
            return 0;
        }
        // The puts start again at their first month, so what the calls used must not count against
        // them.
        if (lineKind != kind) {
            kind = lineKind;
            std::fill(std::begin(months), std::end(months), false);
            lastMonth = 0;
        }
        bool& kindDone = done[kind == 'c' ? 0 : 1];
        if (kindDone)
            continue;
        if (TeletextKindEnds(line)) {
            kindDone = true;
            continue;
        }
        const auto option = ParseTeletextOption(line, modern);
        if (!option)
            continue;
        int year = option->year;
        if (!year) {
            const int m = option->month - 1;
            // A month that was used or passed cannot come back. All months are then marked, so
            // only further lines of the last accepted month get through.
            if (months[m] && option->month != lastMonth) {
                std::fill(std::begin(months), std::end(months), true);
                continue;
            }
            // Marks the months that were skipped, round the end of the year if needed. From
            // October to January this marks October, November and December, and January follows
            // below.
            if (lastMonth)
                for (int k = lastMonth - 1; k != m; k = (k + 1) % 12)
                    months[k] = true;
            months[m] = true;
            lastMonth = option->month;
            // A month before the working month belongs to next year: with a working date in March
            // 2004, JAN becomes 2005 and OKT stays 2004.
            year = working.Year() + (working.Month() > option->month ? 1 : 0);
        }
        ZDate expiry;
        expiry.Set(year, option->month, 1, false);
        if (expiry.IsNull() || expiry < kFirstDate)
            continue;
        StoreTeletextOption(stock, kind == 'c', *option, expiry);
    }
    return 0;
}

void ImportRun::StoreTeletextOption(ZStock* stock, bool call, const TeletextOption& option, const ZDate& expiry)
{
    // A reference to the stock's own pointer, so a list made here stays with the stock.
    std::unique_ptr<ZList<ZOptionSeries>>& list = call ? stock->calls : stock->puts;
    if (!list)
        list = std::make_unique<ZList<ZOptionSeries>>();
    ZOptionSeries* series = nullptr;
    int strike = option.strike;
    // Strikes are in hundredths and the suffix tells the part behind the whole number. For 12, no
    // suffix fits 1200, '-' fits 1225, '*' fits 1250 and '+' fits 1275. The first series that fits
    // is taken.
    if (ZCalendar::Today().Year() >= 1999) {
        const int k = option.strike;
        ZListIter<ZOptionSeries> it(list.get());
        for (ZOptionSeries* s = it.First(); s && !series; s = it.Next()) {
            if (s->expiry.Year() != expiry.Year() || s->expiry.Month() != expiry.Month())
                continue;
            const int sk = s->strike;
            const bool fits = option.suffix == 0     ? sk == k
                              : option.suffix == '-' ? (k < sk && sk < k + 50)
                              : option.suffix == '*' ? sk == k + 50
                                                     : (k + 50 < sk && sk <= k + 99);
            if (fits)
                series = s;
        }
        if (!series) {
            // These suffixes give a range and not an exact strike, so no new series can be made
            // from them and the line is dropped.
            if (option.suffix == '-' || option.suffix == '+')
                return;
            strike = k + (option.suffix == '*' ? 50 : 0);
        }
    } else {
        const ZOptionSeries key(expiry, strike);
        series = list->Find(&key);
    }
    if (!series) {
        list->Add(new ZOptionSeries(expiry, strike));
        // The series is looked up again after it was added, so the price goes into the one the
        // list really holds.
        const ZOptionSeries key(expiry, strike);
        series = list->Find(&key);
        if (!series)
            return;
    }
    const int old = series->prices.GetValueAt(m_runDate);
    // Options share m_answerPrevious with the previous closing price, so a lasting answer to one
    // also settles the other.
    if (old >= 0 && old != option.price && m_answerPrevious != kOverwriteAlways) {
        if (m_answerPrevious == kKeepAlways)
            return;
        const std::string name = FormatString("%s %c%s%04d-%1.2f", stock->name.c_str(), call ? 'c' : 'p',
                                              MonthName(MonthNames::DutchShort, series->expiry.Month()),
                                              series->expiry.Year(), series->strike / 100.0);
        if (!AskTeletextConflict(name, m_runDate, old, option.price, &m_answerPrevious))
            return;
        if (m_answerPrevious != kOverwrite && m_answerPrevious != kOverwriteAlways)
            return;
    }
    // An equal price is not written again and does not raise the total.
    if (old != option.price) {
        series->SetPriceAt(m_runDate, option.price);
        ++m_storedTotal;
    }
}
