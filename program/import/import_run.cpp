#include "import_run.h"

#include "html_table_reader.h"
#include "import_ini.h"
#include "log_file.h"
#include "message_text.h"
#include "profile.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "text_encoding.h"
#include "text_format.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <initializer_list>
#include <unordered_map>
#include <cstdlib>
#include <cstring>
#include <iostream>

namespace {

// Lines read in one step before the window gets its turn again.
constexpr int kLinesPerStep = 2000;

enum FileStep { kClosed = 0, kHeaderDate, kImportQuestion, kPrepare, kReadLines, kCloseFile, kEndRun };

const ZDate kFirstDate = ZDate().Set(1996, 3, 1, false);

ZDate WorkingDate()
{
    return GetQuorinDocHost().GetWorkingDate();
}

void SetWorkingDate(const ZDate& date)
{
    GetQuorinDocHost().SetWorkingDate(date);
}

ZOptionSeries* FindSeries(ZList<ZOptionSeries>* list, const ZOptionSeries& parsed, int strikeOffset)
{
    if (!list)
        return nullptr;
    const ZOptionSeries key(parsed.expiry, parsed.strike + strikeOffset);
    return list->Find(&key);
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

ImportSettings ImportSettings::Read()
{
    ImportSettings s;
    s.current = GetProfileInt("AutoInput", "Current", 1);
    s.previous = GetProfileInt("AutoInput", "Previous", 2);
    s.what = GetProfileInt("AutoInput", "What", 1);
    s.stockOnly = GetProfileInt("Import", "StockOnly", 0);
    s.tradedOnly = GetProfileInt("Import", "Volume", 1);
    s.series = GetProfileInt("Import", "Series", 3);
    return s;
}

struct ImportRun::OpenFile {
    WorkItem item;
    int step = kClosed;
    std::string text;
    std::vector<std::string_view> lines;
    std::vector<std::size_t> offsets;
    std::size_t nextLine = 0;
    std::string format;
    int history = 0;
    int orderDependent = 0;
    std::unique_ptr<ZDataInput> parser;

    ZStock* currentStock = nullptr;
    int optionType = -1;
    std::unique_ptr<ZOptionSeries> option;
    ZDate lineDate;
    int value = 0;
    int volume = 0;

    bool ignoredEarly = false;
    ZStock* lastStock = nullptr;
    int lastOptionType = -1;
    ZStock* skipStock = nullptr;
    bool stockShown = false;
    int importedCount = 0;
    int stockOnly = 1;
    int tradedOnly = 1;
    int series = 3;
    double seriesHalf = 2.0;
};

ImportRun::ImportRun(CQuorinDoc* document, const ImportIni& ini, ImportQuestions* questions)
    : m_document(document), m_ini(ini), m_questions(questions)
{
}

ImportRun::~ImportRun() = default;

bool ImportRun::Ask(const std::string& text, bool unattendedAnswer)
{
    if (m_questions)
        return m_questions->AskYesNo(text);
    m_messages.push_back(text +
                         MessageText(unattendedAnswer ? res_ids::IDS_IMP_ANSWER_YES : res_ids::IDS_IMP_ANSWER_NO));
    return unattendedAnswer;
}

void ImportRun::Tell(const std::string& text)
{
    if (m_questions)
        m_questions->Alert(text);
    else
        m_messages.push_back(text);
}

void ImportRun::Start(std::vector<WorkItem> items, const std::vector<std::string>& excluded, bool history)
{
    m_file.reset();
    m_items = std::move(items);
    m_history = history;
    m_settings = ImportSettings::Read();
    m_importQuestionAsked = false;
    m_answerSet = false;
    m_messages.clear();
    m_stocksToImport.clear();
    m_storedTotal = 0;
    const auto answer = [this](int setting, std::initializer_list<int> codes) {
        if (m_history || !m_questions)
            return int(kOverwriteAlways);
        return setting >= 0 && setting < int(codes.size()) ? codes.begin()[setting] : int(kAsk);
    };
    m_answerCurrent = answer(m_settings.current, {kOverwriteAlways, kAsk});
    m_answerPrevious = answer(m_settings.previous, {kIgnore, kOverwriteAlways, kAsk});
    m_askPreviousDate = m_settings.what;
    m_singleValueChoice = 0;
    m_previousDate = ZDate();
    if (m_document) {
        ZListIter<ZStock> it(m_document->stocks.get());
        for (ZStock* stock = it.First(); stock; stock = it.Next())
            if (stock->autoImport && std::find(excluded.begin(), excluded.end(), stock->name) == excluded.end())
                m_stocksToImport.push_back(stock->name);
    }
    m_stockDone.assign(m_stocksToImport.size(), false);
    m_fileIndex = 0;
    m_runDate = history ? kFirstDate : WorkingDate();
    SetWorkingDate(m_runDate);
    // An empty work list or no stock to import: the run is over at once.
    m_running = true;
    if (m_items.empty() || m_stocksToImport.empty())
        Finish();
}

void ImportRun::RunToEnd()
{
    while (Step()) {
    }
}

void ImportRun::Stop()
{
    if (m_file)
        m_file.reset();
    m_running = false;
}

bool ImportRun::Step()
{
    if (!m_running)
        return false;
    if (!m_file) {
        if (m_fileIndex < m_items.size())
            OpenNextFile();
        else
            Finish();
        return m_running;
    }
    if (StepSpreadsheet() != 0) {
        // The user ended the run; what was said so far is still shown or logged.
        CloseFile();
        Finish();
    }
    return m_running;
}

void ImportRun::Finish()
{
    for (std::size_t i = 0; i < m_stocksToImport.size(); ++i)
        if (!m_stockDone[i])
            m_messages.push_back(MessageText(res_ids::IDS_IMP_NO_PRICES_FOR, {m_stocksToImport[i]}));
    m_running = false;
}

void ImportRun::OpenNextFile()
{
    const WorkItem& item = m_items[m_fileIndex];
    if (m_history && !FindHistoryFileDate(item.path)) {
        ++m_fileIndex;
        return;
    }
    if (item.type == kUnknownType || item.type.empty()) {
        m_messages.push_back(MessageText(res_ids::IDS_IMP_TYPE_UNKNOWN, {item.path}));
        ++m_fileIndex;
        return;
    }
    const std::string method = m_ini.ReadKey(item.type, "Method");
    if (method == "Spreadsheet") {
        if (OpenSpreadsheet(item))
            return;
        Tell(MessageText(res_ids::IDS_IMP_CANNOT_OPEN, {item.path}));
    } else if (method == "Teletekst") {
        ImportTeletextPage(item);
        return;
    } else if (method == "HTML") {
        ImportHtmlFile(item);
        return;
    } else {
        Tell(MessageText(res_ids::IDS_IMP_UNKNOWN_METHOD, {method}));
    }
    ++m_fileIndex;
}

bool ImportRun::FindHistoryFileDate(const std::string& path)
{
    auto dated = [&path](const ZDate& day) {
        return path.find(day.Format()) != std::string::npos || path.find(DatedFolder(day)) != std::string::npos;
    };
    const ZDate start = m_runDate;
    while (!dated(m_runDate)) {
        ZDate next = m_runDate;
        bool moved = false;
        while (next.NextDay() == 0) {
            if (next.IsTradingDay()) {
                moved = true;
                break;
            }
        }
        if (!moved) {
            // At today. A file dated before the run's date would land here: skip it.
            for (ZDate day = start; day.PrevDay() == 0;) {
                if (dated(day)) {
                    m_messages.push_back(
                        MessageText(res_ids::IDS_IMP_EARLIER_FILE_SKIPPED, {path, day.Format()}));
                    m_runDate = start;
                    return false;
                }
            }
            m_runDate = next;
            break;
        }
        m_runDate = next;
    }
    SetWorkingDate(m_runDate);
    return true;
}

bool ImportRun::OpenSpreadsheet(const WorkItem& item)
{
    std::string bytes;
    if (!ReadWholeFile(item.path, &bytes))
        return false;
    auto file = std::make_unique<OpenFile>();
    file->item = item;
    file->text = DecodeImportText(bytes);
    file->lines = SplitLines(file->text, &file->offsets);
    file->format = m_ini.ReadKey(item.type, "Format");
    file->history = std::atoi(m_ini.ReadKey(item.type, "History").c_str());
    file->orderDependent = std::atoi(m_ini.ReadKey(item.type, "OrderDependent").c_str());
    ZDataInput::StockQuestion ask;
    if (m_questions)
        ask = [this](const std::string& name) { return m_questions->AskStock(name); };
    file->parser = std::make_unique<ZDataInput>(m_document, item.path, file->format, 0, std::move(ask));
    file->step = kHeaderDate;
    m_file = std::move(file);
    BuildPartnerTable();
    return true;
}

void ImportRun::CloseFile()
{
    m_file.reset();
    ++m_fileIndex;
}

void ImportRun::BuildPartnerTable()
{
    m_partners.clear();
    if (!m_document)
        return;
    ZListIter<ZStock> outer(m_document->stocks.get());
    for (ZStock* p = outer.First(); p && m_partners.size() < 20; p = outer.Next()) {
        for (const std::string& abbreviation : p->abbreviations) {
            if (m_partners.size() >= 20)
                break;
            const std::string extended = abbreviation + (abbreviation == "AEX" ? "L" : "O");
            ZListIter<ZStock> inner(m_document->stocks.get());
            for (ZStock* q = inner.First(); q; q = inner.Next()) {
                if (q != p && std::find(q->abbreviations.begin(), q->abbreviations.end(), extended) !=
                                  q->abbreviations.end()) {
                    m_partners.emplace_back(p, q);
                    break;
                }
            }
        }
    }
}

ZStock* ImportRun::FindPartner(ZStock* stock) const
{
    for (const auto& [first, partner] : m_partners)
        if (first == stock)
            return partner;
    return nullptr;
}

void ImportRun::ShowStockDone(ZStock* stock)
{
    for (std::size_t i = 0; i < m_stocksToImport.size(); ++i) {
        if (m_stocksToImport[i] == stock->name) {
            if (!m_stockDone[i]) {
                m_stockDone[i] = true;
                if (onStockDone)
                    onStockDone(i);
            }
            return;
        }
    }
}

bool ImportRun::FindHeaderDate(const std::string& line)
{
    ZDate day = ZCalendar::Today();
    for (;;) {
        for (int english = 0; english <= 1; ++english) {
            if (line.find(m_file->parser->FormatDate(day, english)) != std::string::npos) {
                m_file->lineDate = day;
                return true;
            }
        }
        if (day.PrevDay() != 0)
            return false;
    }
}

int ImportRun::StepSpreadsheet()
{
    OpenFile& f = *m_file;
    if (onFileProgress) {
        const std::size_t position = f.nextLine < f.offsets.size() ? f.offsets[f.nextLine] : f.text.size();
        onFileProgress(m_fileIndex, f.text.empty() ? 100 : static_cast<int>(position * 100 / f.text.size()));
    }
    switch (f.step) {
    case kHeaderDate:
        if (f.parser->DateInHeader()) {
            const std::string header = f.lines.empty() ? std::string() : std::string(f.lines[0]);
            f.nextLine = 1;
            if (!FindHeaderDate(header)) {
                m_messages.push_back(MessageText(res_ids::IDS_IMP_NO_HEADER_DATE, {header}));
                CloseFile();
                return 0;
            }
            if (f.lineDate != WorkingDate()) {
                const std::string question = 
                    MessageText(res_ids::IDS_IMP_DATE_NOT_WORKING_DATE_ASK, {f.lineDate.Format()});
                if (!Ask(question, true)) {
                    CloseFile();
                    return Ask(MessageText(res_ids::IDS_IMP_ASK_INTERRUPT), false) ? -1 : 0;
                }
                SetWorkingDate(f.lineDate);
            }
        }
        f.step = kImportQuestion;
        return 0;
    case kImportQuestion:
        if (!f.parser->HasOptions()) {
            f.stockOnly = 1, f.tradedOnly = 1, f.series = 3;
        } else {
            if (!m_importQuestionAsked) {
                // Unattended: the stored answers, without a question.
                if (m_questions && !m_questions->AskImport()) {
                    CloseFile();
                    return 0;
                }
                m_importQuestionAsked = true;
                m_settings = ImportSettings::Read();
            }
            f.stockOnly = m_settings.stockOnly, f.tradedOnly = m_settings.tradedOnly, f.series = m_settings.series;
        }
        f.step = kPrepare;
        return 0;
    case kPrepare:
        f.seriesHalf = f.series / 2.0 + 0.5;
        f.importedCount = 0;
        if (!m_answerSet) {
            m_answerFile = kAsk;
            m_answerSet = true;
        }
        if (!m_questions)
            m_answerFile = kOverwriteAlways;
        f.step = kReadLines;
        return 0;
    case kReadLines:
        ImportLines();
        return 0;
    case kCloseFile:
        if (f.importedCount > 0 && !m_history)
            m_messages.push_back(MessageText(res_ids::IDS_IMP_IMPORTED_COUNT, {std::to_string(f.importedCount)}));
        if (f.ignoredEarly)
            m_messages.push_back(MessageText(res_ids::IDS_IMP_EARLY_IGNORED));
        CloseFile();
        return 0;
    default:
        return -1;
    }
}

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
            if (result == kNoDate && f.history) {
                f.ignoredEarly = true;
            } else if (result == kNoStock || result == kZeroPrice || result == kNoStrikeWithUnderlying ||
                       (result == kNoOptionType && f.optionType == -2)) {
            } else {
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
    ++f.importedCount;
    f.lastStock = stock;
}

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

std::string ImportRun::SeriesName(const ZStock* stock, const ZOptionSeries& series, bool call)
{
    return FormatString("%s %c%s%1.2f-%04d", stock->name.c_str(), call ? 'c' : 'p',
                        MonthName(MonthNames::DutchShort, series.expiry.Month()), series.strike / 100.0,
                        series.expiry.Year());
}

void ImportRun::ImportOptionLine()
{
    OpenFile& f = *m_file;
    if (f.orderDependent) {
        if (f.currentStock == f.skipStock)
            return;
        f.skipStock = nullptr;
        if (f.lastStock && FindPartner(f.currentStock) == f.lastStock)
            f.currentStock = f.lastStock;
        if (f.currentStock == f.lastStock && f.lastOptionType == 0 && f.optionType == 1) {
            ZStock* partner = FindPartner(f.currentStock);
            if (!partner) {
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
    std::unique_ptr<ZList<ZOptionSeries>>& list = call ? stock->calls : stock->puts;
    const ZOptionSeries& parsed = *f.option;
    ZOptionSeries* series = FindSeries(list.get(), parsed, 0);
    if (!series)
        series = FindSeries(list.get(), parsed, -1);
    if (!series)
        series = FindSeries(list.get(), parsed, 1);
    if (!Accepts(stock, parsed.strike))
        return;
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
    m_answerFile = m_questions ? kAsk : kOverwriteAlways;
    if ((parsers[0] || parsers[1]) && !m_importQuestionAsked && m_questions && m_questions->AskImport()) {
        m_importQuestionAsked = true;
        m_settings = ImportSettings::Read();
    }
    // Without an answer in this run: the stored answers (their defaults when none).
    f.stockOnly = m_settings.stockOnly, f.tradedOnly = m_settings.tradedOnly, f.series = m_settings.series;
    f.seriesHalf = f.series / 2.0 + 0.5;
    f.lineDate = m_runDate;

    const std::size_t fileRow = m_fileIndex;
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
        f.option.reset();
        const int result = parser->ParseCells(cells, m_document->stocks.get(), &f.currentStock, &f.optionType,
                                              &f.option, &f.lineDate, &f.value, &f.volume);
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
    auto cell = [&cells](int column) {
        return column >= 1 && column <= int(cells.size()) ? cells[std::size_t(column - 1)] : std::string();
    };
    const std::string name = cell(columns.stock);
    const std::string dateText = columns.date != columns.stock ? cell(columns.date) : std::string();
    const std::string valueText =
        columns.value != columns.stock && columns.value != columns.date ? cell(columns.value) : std::string();
    const int value = static_cast<int>(ParseNumber(valueText) * 100 + 0.5);
    if (name.empty() || value < 1)
        return;
    const auto found = columns.stocks.find(name);
    if (found == columns.stocks.end())
        return;
    ZStock* stock = found->second;
    if (columns.date != 0) {
        const auto matches = [&](const ZDate& day) {
            for (int english = 0; english <= 1; ++english)
                if (EqualNoCase(day.FormatPattern(columns.dateFormat.c_str(), english), dateText))
                    return true;
            return false;
        };
        if (!matches(m_runDate)) {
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
            SetWorkingDate(day);
            m_runDate = day;
        }
    }
    if (StoreHtmlClose(stock, m_runDate, value))
        ShowStockDone(stock);
}

bool AppendImportLog(const std::string& path, const std::vector<std::string>& messages)
{
    if (messages.empty())
        return true;
    std::FILE* log = std::fopen(path.c_str(), "a");
    if (!log) {
        const std::string reason = std::strerror(errno);
        Log("Importlog %s kan niet worden geopend (%s); %zu meldingen gaan verloren", path.c_str(), reason.c_str(),
            messages.size());
        std::cerr << "Importlog " << path << " kan niet worden geopend (" << reason << "):\n";
        for (const std::string& message : messages)
            std::cerr << message << '\n';
        return false;
    }
    for (const std::string& message : messages)
        std::fprintf(log, "%s\n", message.c_str());
    const bool written = std::fclose(log) == 0;
    if (!written)
        Log("Importlog %s kan niet volledig worden geschreven", path.c_str());
    return written;
}
