// The import run reading the lines of a delimited price file.
#include "import_run.h"

#include "import_run_file.h"
#include "message_text.h"
#include "quorin_doc.h"
#include "text_format.h"

using namespace import_run;

namespace {

// Lines read in one step before the window gets its turn again.
constexpr int kLinesPerStep = 2000;

// Looks up a series by expiry and strike plus an offset in cents. The offset lets a strike of
// 12.51 in a file find the existing series 12.50.
ZOptionSeries* FindSeries(ZList<ZOptionSeries>* list, const ZOptionSeries& parsed, int strikeOffset)
{
    if (!list)
        return nullptr;
    const ZOptionSeries key(parsed.expiry, parsed.strike + strikeOffset);
    return list->Find(&key);
}

}  // namespace

// Reads at most kLinesPerStep lines and returns with the step unchanged, so that the next call
// goes on at nextLine. A line passes the parser, then the checks on stock and date, and ends in
// ImportStockLine or ImportOptionLine. These may change the step, which the loop sees before it
// takes another line.
void ImportRun::ImportLines()
{
    OpenFile& f = *m_file;
    const ZList<ZStock>* stocks = m_document->stocks.get();
    for (int n = 0; n < kLinesPerStep; ++n) {
        if (f.step != kReadLines)
            return;
        if (f.nextLine >= f.lines.size()) {
            f.step = kCloseFile;
            return;
        }
        const std::string_view line = f.lines[f.nextLine++];
        if (line.empty())
            continue;
        const int result = f.parser->ParseLine(line, stocks, &f.currentStock, &f.optionType, &f.option, &f.lineDate,
                                               &f.value, &f.volume);
        if (f.lastStock != f.currentStock)
            f.stockShown = false;
        if (result != kRecord) {
            // A history file may hold lines without a date, such as a header, so they are only
            // counted and the first is kept. A date that is too early gets a flag of its own.
            if (result == kNoDate && f.history) {
                if (f.parser->DateTooEarly()) {
                    f.ignoredEarly = true;
                } else if (f.undatedLines++ == 0) {
                    f.firstUndatedLine = line;
                }
            } else if (result == kNoStock || result == kZeroPrice || result == kNoStrikeWithUnderlying ||
                       (result == kNoOptionType && f.optionType == -2)) {
            } else {
                // The results in the empty branch above are passed over in silence; the others let
                // the user stop this file.
                const std::string question =
                    MessageText(res_ids::IDS_IMP_LINE_ERROR_ASK_STOP, {DataResultText(result), line});
                if (Ask(question, false)) {
                    f.step = kCloseFile;
                    return;
                }
            }
            continue;
        }
        if (!f.currentStock ||
            std::find(m_stocksToImport.begin(), m_stocksToImport.end(), f.currentStock->name) == m_stocksToImport.end())
            continue;
        if (f.lineDate != WorkingDate()) {
            // Completion mode does not move the working date: a record of another day closes the
            // file.
            if (completion) {
                Tell(MessageText(res_ids::IDS_IMP_DATE_NOT_WORKING_DATE));
                f.step = kCloseFile;
                return;
            }
            if (f.history) {
                SetWorkingDate(f.lineDate);
            } else {
                const std::string question = 
                    MessageText(res_ids::IDS_IMP_DATE_NOT_WORKING_DATE_ASK, {f.lineDate.Format()});
                if (Ask(question, true)) {
                    SetWorkingDate(f.lineDate);
                } else {
                    // Refusing the date leaves a choice between ending the whole run and closing
                    // only this file.
                    f.step = Ask(MessageText(res_ids::IDS_IMP_ASK_INTERRUPT), false) ? kEndRun : kCloseFile;
                    return;
                }
            }
        }
        if (f.option) {
            // With "stock prices only" an option line is no close of its stock.
            if (!f.stockOnly)
                ImportOptionLine();
            f.option.reset();
        } else {
            ImportStockLine();
        }
    }
}

// Turns the user's answer into m_answerFile. kOverwrite and kKeep hold for one conflict, since the
// storing methods ask again unless the value is one of the two lasting ones. Handle kAskStop
// before calling: here it would fall into the default and count as keep.
void ImportRun::SettleAnswer(int code)
{
    switch (code) {
    case kAskOverwrite:
        m_answerFile = kOverwrite;
        break;
    case kAskOverwriteAlways:
        m_answerFile = kOverwriteAlways;
        break;
    case kAskKeepAlways:
        m_answerFile = kKeepAlways;
        break;
    default:
        m_answerFile = kKeep;
        break;
    }
}

void ImportRun::ImportStockLine()
{
    OpenFile& f = *m_file;
    ZStock* stock = f.currentStock;
    const int old = stock->prices->GetValueAt(f.lineDate);
    if (old >= 0 && old != f.value) {
        // Outside history, a different price for the stock stored last is dropped without a
        // question: 1250 followed by 1260 leaves 1250.
        if (!f.history && stock == f.lastStock)
            return;
        if (m_answerFile != kOverwriteAlways && m_answerFile != kKeepAlways) {
            const int code = m_questions->AskCurrent(stock->name, f.lineDate, old / 100.0, f.value / 100.0);
            if (code == kAskStop) {
                f.step = kCloseFile;
                return;
            }
            SettleAnswer(code);
        }
    }
    if (old < 0 || (old != f.value && (m_answerFile == kOverwrite || m_answerFile == kOverwriteAlways))) {
        stock->SetPriceAt(f.lineDate, f.value);
        ++m_storedTotal;
    }
    if (!f.stockShown) {
        ShowStockDone(stock);
        f.stockShown = true;
    }
    // Counts equal and kept prices too, unlike m_storedTotal, which rises only when a price is
    // written.
    ++f.importedCount;
    f.lastStock = stock;
}

// Applies the settings on traded options and on the number of series. Unless series is 0, the
// stock's close on the line's date must be stored already, so it has to come before the options.
// With a close of 1250, a strike step of 50 and seriesHalf 2.0, strikes from 1150 up to and
// including 1350 pass.
bool ImportRun::Accepts(ZStock* stock, int strike)
{
    OpenFile& f = *m_file;
    if (f.tradedOnly && f.volume == 0)
        return false;
    if (f.series == 0)
        return true;
    const int underlying = stock->prices->GetValueAt(f.lineDate);
    if (underlying <= 0) {
        const std::string question = MessageText(res_ids::IDS_IMP_NO_UNDERLYING_ASK_STOP, {stock->name});
        if (Ask(question, false))
            f.step = kCloseFile;
        return false;
    }
    const double reach = stock->strikeStep * f.seriesHalf;
    return underlying - reach <= strike && strike <= underlying + reach;
}

// Gives a text such as "Polderbank cMRT12.00-2004", with the strike turned from cents into a
// price.
std::string ImportRun::SeriesName(const ZStock* stock, const ZOptionSeries& series, bool call)
{
    return FormatString("%s %c%s%1.2f-%04d", stock->name.c_str(), call ? 'c' : 'p',
                        MonthName(MonthNames::DutchShort, series.expiry.Month()), series.strike / 100.0,
                        series.expiry.Year());
}

void ImportRun::ImportOptionLine()
{
    OpenFile& f = *m_file;
    // Sends calls that follow puts to the partner. Take stock A with partner B: a put makes A the
    // last stock, and the first call then switches to B. The next call arrives as A again, whose
    // partner is the last stock, so it becomes B; as the last type is now 1, it is not switched
    // once more.
    if (f.orderDependent) {
        if (f.currentStock == f.skipStock)
            return;
        f.skipStock = nullptr;
        if (f.lastStock && FindPartner(f.currentStock) == f.lastStock)
            f.currentStock = f.lastStock;
        if (f.currentStock == f.lastStock && f.lastOptionType == 0 && f.optionType == 1) {
            ZStock* partner = FindPartner(f.currentStock);
            if (!partner) {
                // Without a partner the calls have no place to go, so lines of this stock are
                // dropped until another stock comes.
                f.skipStock = f.currentStock;
                return;
            }
            f.currentStock = partner;
        }
        f.lastStock = f.currentStock;
        f.lastOptionType = f.optionType;
    }
    ZStock* stock = f.currentStock;
    const bool call = f.optionType != 0;
    // Refers to the stock's own pointer, so a list made below stays with the stock.
    std::unique_ptr<ZList<ZOptionSeries>>& list = call ? stock->calls : stock->puts;
    const ZOptionSeries& parsed = *f.option;
    ZOptionSeries* series = FindSeries(list.get(), parsed, 0);
    if (!series)
        series = FindSeries(list.get(), parsed, -1);
    if (!series)
        series = FindSeries(list.get(), parsed, 1);
    if (!Accepts(stock, parsed.strike))
        return;
    // Has to come before a series is added, so that completion leaves the option lists as they
    // were.
    if (completion) {
        completion(stock, parsed, call, f.value);
        return;
    }
    if (!series) {
        if (!list)
            list = std::make_unique<ZList<ZOptionSeries>>();
        list->Add(new ZOptionSeries(parsed.expiry, parsed.strike));
        series = FindSeries(list.get(), parsed, 0);
        if (!series) {
            Tell(MessageText(res_ids::IDS_IMP_CANNOT_ADD_OPTION));
            return;
        }
    }
    const int old = series->prices.GetValueAt(f.lineDate);
    if (old >= 0 && old != f.value && m_answerFile != kOverwriteAlways && m_answerFile != kKeepAlways) {
        const int code =
            m_questions->AskCurrent(SeriesName(stock, *series, call), f.lineDate, old / 100.0, f.value / 100.0);
        if (code == kAskStop) {
            f.step = kCloseFile;
            return;
        }
        SettleAnswer(code);
    }
    if (old < 0 || (old != f.value && (m_answerFile == kOverwrite || m_answerFile == kOverwriteAlways))) {
        series->SetPriceAt(f.lineDate, f.value);
        ++m_storedTotal;
    }
    if (!f.stockShown) {
        ShowStockDone(stock);
        f.stockShown = true;
    }
    ++f.importedCount;
}
