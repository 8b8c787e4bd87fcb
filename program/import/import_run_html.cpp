// The import run reading the rows of an HTML table.
#include "import_run.h"

#include "html_table_reader.h"
#include "import_ini.h"
#include "import_run_file.h"
#include "message_text.h"
#include "quorin_doc.h"
#include "text_format.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

using namespace import_run;

namespace {

// std::equal gets the ends of both texts, so texts of different length are unequal and neither is
// read past its end. The casts are needed because tolower is undefined for a negative char, such
// as a byte of UTF-8 text.
bool EqualNoCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}


}  // namespace

// The columns of an HTML type's stock rows (1-based, 0 none) and the stocks
// to import by the key of their name cell.
struct HtmlColumns {
    int stock = 0;
    bool byName = false;
    int date = 0;
    int value = 0;
    std::string dateFormat;
    std::unordered_map<std::string, ZStock*> stocks;
};

// Reads the whole file in one call, unlike ImportLines, which works in portions. m_file is set up
// before the first row because the row methods keep their state there, and it is dropped at the
// end. A row is offered to the option formats first and then to the stock columns. Both ways out
// advance m_fileIndex; without that the same file would stay current.
void ImportRun::ImportHtmlFile(const WorkItem& item)
{
    ZHtmlTableReader reader(item.path);
    if (!reader.IsHtml()) {
        Tell(MessageText(res_ids::IDS_IMP_CANNOT_OPEN, {item.path}));
        ++m_fileIndex;
        return;
    }
    const auto number = [&](const char* key) { return std::atoi(m_ini.ReadKey(item.type, key).c_str()); };
    HtmlColumns columns;
    columns.stock = number("Scol");
    columns.byName = number("Slong") != 0;
    columns.date = number("Dcol");
    columns.value = number("Vcol");
    columns.dateFormat = m_ini.ReadKey(item.type, "DFormat");
    ZListIter<ZStock> it(m_document->stocks.get());
    for (ZStock* stock = it.First(); stock; stock = it.Next())
        if (stock->autoImport && IsToImport(stock))
            for (const std::string& key : columns.byName ? stock->importNames : stock->abbreviations)
                columns.stocks.emplace(key, stock);  // the first stock in list order keeps a key
    // A slot stays null when its format key is empty. The order matters: the index serves as the
    // option type when a format yields none.
    std::unique_ptr<ZDataInput> owned[2];
    const char* const formatKeys[2][2] = {{"OPFormat", "OPcol"}, {"OCFormat", "OCcol"}};
    for (int kind = 0; kind < 2; ++kind) {
        const std::string format = m_ini.ReadKey(item.type, formatKeys[kind][0]);
        if (!format.empty())
            owned[kind] = std::make_unique<ZDataInput>(
                m_document, item.path, FormatString("2#%s#%d", format.c_str(), number(formatKeys[kind][1])), 1);
    }
    ZDataInput* parsers[2] = {owned[0].get(), owned[1].get()};

    auto file = std::make_unique<OpenFile>();
    file->item = item;
    file->step = kReadLines;
    m_file = std::move(file);
    OpenFile& f = *m_file;
    // StoreHtmlClose uses m_questions without a check; kOverwriteAlways keeps it from getting
    // there when there is none.
    m_answerFile = m_questions ? kAsk : kOverwriteAlways;
    if ((parsers[0] || parsers[1]) && !m_importQuestionAsked && m_questions && m_questions->AskImport()) {
        m_importQuestionAsked = true;
        m_settings = ImportSettings::Read();
    }
    // Without an answer in this run: the stored answers (their defaults when none).
    f.stockOnly = m_settings.stockOnly, f.tradedOnly = m_settings.tradedOnly, f.series = m_settings.series;
    // With 3 series this is 3 / 2.0 + 0.5 = 2.0; Accepts multiplies it by the stock's strike step.
    f.seriesHalf = f.series / 2.0 + 0.5;
    f.lineDate = m_runDate;

    const std::size_t fileRow = m_fileIndex;
    // A stop answer changes the step, which ends both loops and leaves the rest of the tables
    // unread.
    for (int t = 0; t < reader.GetTableCount() && f.step == kReadLines; ++t) {
        const int rows = reader.GetRowCount(t);
        for (int r = 0; r < rows && f.step == kReadLines; ++r) {
            if (onFileProgress)
                onFileProgress(fileRow, r * 100 / rows);
            const auto row = reader.GetRow(t, r);
            if (!row || ImportHtmlOptionRow(*row, parsers))
                continue;
            ImportHtmlStockRow(*row, columns);
        }
    }
    if (onFileProgress)
        onFileProgress(fileRow, 100);
    m_file.reset();
    ++m_fileIndex;
}

// Stores a close in cents unless it conflicts with an older one that is to be kept. A negative old
// value means there is no price yet, so the new one goes in without a question; an equal one is
// neither asked about nor written. False comes back only when the user stops; a kept price still
// gives true.
bool ImportRun::StoreHtmlClose(ZStock* stock, const ZDate& date, int value)
{
    const int old = stock->prices->GetValueAt(date);
    if (old >= 0 && old != value && m_answerFile != kOverwriteAlways && m_answerFile != kKeepAlways) {
        const int code = m_questions->AskCurrent(stock->name, date, old / 100.0, value / 100.0);
        if (code == kAskStop) {
            m_file->step = kCloseFile;
            return false;
        }
        SettleAnswer(code);
    }
    if (old < 0 || (old != value && (m_answerFile == kOverwrite || m_answerFile == kOverwriteAlways))) {
        stock->SetPriceAt(date, value);
        ++m_storedTotal;
    }
    return true;
}

// True when the row is done; false: it goes on as a stock row.
bool ImportRun::ImportHtmlOptionRow(const std::vector<std::string>& cells, ZDataInput* parsers[2])
{
    OpenFile& f = *m_file;
    for (int kind = 0; kind < 2; ++kind) {
        ZDataInput* parser = parsers[kind];
        if (!parser)
            continue;
        // Drops the series of the previous parse, so that a row without one is not taken for an
        // option below.
        f.option.reset();
        const int result = parser->ParseCells(cells, m_document->stocks.get(), &f.currentStock, &f.optionType,
                                              &f.option, &f.lineDate, &f.value, &f.volume);
        // The slot is only the fallback: a format that reads the type itself can give both puts
        // and calls.
        if (f.optionType == -1)
            f.optionType = kind;
        if (result != kRecord || !f.currentStock || !IsToImport(f.currentStock))
            continue;
        if (f.lineDate != WorkingDate()) {
            if (completion) {
                Tell(MessageText(res_ids::IDS_IMP_DATE_NOT_WORKING_DATE));
                return false;
            }
            const std::string question = 
                MessageText(res_ids::IDS_IMP_DATE_NOT_WORKING_DATE_ASK, {f.lineDate.Format()});
            if (!Ask(question, true))
                return true;
            SetWorkingDate(f.lineDate);
        }
        if (!f.option) {
            if (!StoreHtmlClose(f.currentStock, f.lineDate, f.value))
                return true;
            ++f.importedCount;
            continue;
        }
        // With "stock prices only" an option row is no close of its stock.
        if (!f.stockOnly)
            ImportOptionLine();
        f.option.reset();
        if (f.step != kReadLines)
            return true;
    }
    return false;
}

void ImportRun::ImportHtmlStockRow(const std::vector<std::string>& cells, const HtmlColumns& columns)
{
    // A column of 0 or beyond the end of the row gives an empty text, so a row without a name cell
    // is dropped below.
    auto cell = [&cells](int column) {
        return column >= 1 && column <= int(cells.size()) ? cells[std::size_t(column - 1)] : std::string();
    };
    const std::string name = cell(columns.stock);
    const std::string dateText = columns.date != columns.stock ? cell(columns.date) : std::string();
    const std::string valueText =
        columns.value != columns.stock && columns.value != columns.date ? cell(columns.value) : std::string();
    // Rounds to whole cents: 12.50 becomes 1250.5 and is cut to 1250. A price of 0.00 gives 0 and
    // drops the row.
    const int value = static_cast<int>(ParseNumber(valueText) * 100 + 0.5);
    if (name.empty() || value < 1)
        return;
    const auto found = columns.stocks.find(name);
    if (found == columns.stocks.end())
        return;
    ZStock* stock = found->second;
    if (columns.date != 0) {
        // The cell is not parsed: a day is formatted with the pattern, with the english flag off
        // and on, and compared with the text.
        const auto matches = [&](const ZDate& day) {
            for (int english = 0; english <= 1; ++english)
                if (EqualNoCase(day.FormatPattern(columns.dateFormat.c_str(), english), dateText))
                    return true;
            return false;
        };
        if (!matches(m_runDate)) {
            // Tries the days after the run date first, then those before it. The order counts for
            // a pattern without a year, where several days can match: a later day then wins over
            // an earlier one.
            ZDate day = m_runDate;
            bool found = false;
            while (!found && day.NextDay() == 0)
                found = matches(day);
            if (!found) {
                day = m_runDate;
                while (!found && day.PrevDay() == 0)
                    found = matches(day);
            }
            if (!found)
                return;
            const std::string question =
                MessageText(res_ids::IDS_IMP_ASK_CHANGE_DATE, {name, day.Format(), m_runDate.Format(),
                                                               FormatString("%1.2f", value / 100.0)});
            if (!Ask(question, true))
                return;
            // Both dates must move: later rows are compared with m_runDate and stored under it,
            // while the option rows look at the working date.
            SetWorkingDate(day);
            m_runDate = day;
        }
    }
    if (StoreHtmlClose(stock, m_runDate, value))
        ShowStockDone(stock);
}
