/*
 * Drives an import as a small state machine. Start resets the run and collects the stocks, after
 * which each Step either opens the next item, when m_file is empty, or advances the open
 * spreadsheet by one state: header date, import question, preparation, lines, closing. Teletext
 * and HTML items are handed to their own methods instead of becoming an open file. Messages gather
 * during the run, Finish adds the stocks that got no price, and AppendImportLog can then write
 * them to a log. The working date is shared with the rest of the program and is changed along the
 * way.
 */
#include "import_run.h"

#include "data_input_support.h"
#include "import_run_file.h"

#include "html_table_reader.h"
#include "import_ini.h"
#include "log_file.h"
#include "message_text.h"
#include "strings_import_choices.h"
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


using namespace import_run;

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

// The ini is kept by reference and read whenever a file is opened, so it must outlive the run.
ImportRun::ImportRun(CQuorinDoc* document, const ImportIni& ini, ImportQuestions* questions)
    : m_document(document), m_ini(ini), m_questions(questions)
{
}

// Defined here because the header only declares OpenFile, and the unique_ptr needs the complete
// type to delete it.
ImportRun::~ImportRun() = default;

bool ImportRun::Ask(const std::string& text, bool unattendedAnswer)
{
    if (m_questions)
        return m_questions->AskYesNo(text);
    // The answer taken is added to the text, so that the log shows what was decided as well as
    // what was asked.
    m_messages.push_back(text +
                         MessageText(unattendedAnswer ? res_ids::IDS_IMP_ANSWER_YES : res_ids::IDS_IMP_ANSWER_NO));
    return unattendedAnswer;
}

// In an attended run the text is shown and does not enter m_messages, so it will not be in the log
// either.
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
    m_singleStockFiles = 0;
    m_otherFiles = false;
    m_namedStocks.clear();
    m_storedTotal = 0;
    // Turns a stored setting into a conflict answer by using it as an index. For the previous
    // prices 0 gives kIgnore, 1 kOverwriteAlways and 2 kAsk; a value outside the list, such as 2
    // for the current prices, falls back to kAsk. A history run or an unattended one ignores the
    // setting and overwrites.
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
    // Runs parallel to m_stocksToImport by index; whoever adds a stock must add a flag as well.
    m_stockDone.assign(m_stocksToImport.size(), false);
    m_fileIndex = 0;
    // A history run begins at the first date and moves forward as its files are opened.
    m_runDate = history ? data_input::kFirstDate : WorkingDate();
    SetWorkingDate(m_runDate);
    // An empty work list or no stock to import: the run is over at once. A
    // user can still name a stock for a file, so an attended run reads its files.
    m_running = true;
    // Finish also reports the stocks, so an empty work list still yields a "no prices" message for
    // each stock to import.
    if (m_items.empty() || (m_stocksToImport.empty() && !m_questions))
        Finish();
}

void ImportRun::RunToEnd()
{
    while (Step()) {
    }
}

// Unlike Finish this adds no messages about stocks without prices, since an abandoned run says
// nothing about them.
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
    // Opening takes a step of its own, and so does an item that is skipped. Finish comes one step
    // after the last item, and that step returns false.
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
    // With nothing but single-stock files, silence about other stocks is expected. If ten stocks
    // are to be imported and the one file names A, only A can be reported as missing; one file of
    // another kind brings all ten back into the report.
    const bool onlySingleStockFiles = m_singleStockFiles > 0 && !m_otherFiles;
    const auto concerned = [&](const std::string& name) {
        return !onlySingleStockFiles ||
               std::find(m_namedStocks.begin(), m_namedStocks.end(), name) != m_namedStocks.end();
    };
    for (std::size_t i = 0; i < m_stocksToImport.size(); ++i)
        if (!m_stockDone[i] && concerned(m_stocksToImport[i]))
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
    // Set before the method is checked, so an unknown method also makes the final report cover all
    // stocks.
    if (method != "Spreadsheet")
        m_otherFiles = true;
    if (method == "Spreadsheet") {
        // The index stays on this item while the file is open; CloseFile moves it on.
        if (OpenSpreadsheet(item))
            return;
        Tell(MessageText(res_ids::IDS_IMP_CANNOT_OPEN, {item.path}));
    } else if (method == "Teletekst") {
        // Returns before the increment at the end, so moving m_fileIndex on is left to the page's
        // method; the same holds for HTML.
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

// Moves the run date forward, one trading day at a time, until the path contains that day as a
// date or as a dated folder. From Friday 14 June a path for Monday 17 June is found in one move,
// as the weekend is passed over. The date does not go back for an older file, so the items must be
// in date order. A path without any date takes the last day reached, after which older dated files
// are skipped.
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
                    // The search has already moved the run date to the end; put it back so that
                    // the next file starts from the same day.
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
    // Nothing has been changed yet, so on false the caller can report the file and go on to the
    // next.
    if (!ReadWholeFile(item.path, &bytes))
        return false;
    auto file = std::make_unique<OpenFile>();
    file->item = item;
    file->text = DecodeImportText(bytes);
    // The offsets refer to the decoded text, not to the bytes of the file; the progress percentage
    // compares them with the size of that same text.
    file->lines = SplitLines(file->text, &file->offsets);
    file->format = m_ini.ReadKey(item.type, "Format");
    // An absent key reads as an empty string, which atoi turns into 0.
    file->history = std::atoi(m_ini.ReadKey(item.type, "History").c_str());
    file->orderDependent = std::atoi(m_ini.ReadKey(item.type, "OrderDependent").c_str());
    // Stays empty in an unattended run. The lambda uses m_questions without a check, which holds
    // because it is made only when there is someone to ask.
    ZDataInput::StockQuestion ask;
    if (m_questions)
        ask = [this](const std::string& path) { return AdmitChosenStock(m_questions->AskStock(path), path); };
    file->parser = std::make_unique<ZDataInput>(m_document, item.path, file->format, 0, std::move(ask));
    // Neither a stock column nor options means that the whole file is about one stock, which may
    // still be unknown at this point.
    if (file->parser->StockColumn() != 0 || file->parser->HasOptions()) {
        m_otherFiles = true;
    } else {
        ++m_singleStockFiles;
        if (ZStock* named = file->parser->FileStock())
            m_namedStocks.push_back(named->name);
    }
    file->step = kHeaderDate;
    m_file = std::move(file);
    BuildPartnerTable();
    return true;
}

ZStock* ImportRun::AdmitChosenStock(ZStock* stock, const std::string& path)
{
    if (!stock)
        return nullptr;
    // Noted whether or not the stock gets marked. A name may occur twice here, which does no harm
    // as the list is only searched.
    m_namedStocks.push_back(stock->name);
    if (stock->autoImport)
        return stock;
    if (!m_questions->AskYesNo(MessageTextFrom(program_strings::kImportChoiceStrings,
                                               res_ids::IDS_IMP_ASK_MARK_AUTOMATIC, {stock->name, path}))) {
        m_messages.push_back(
            MessageTextFrom(program_strings::kImportChoiceStrings, res_ids::IDS_IMP_NOT_MARKED, {stock->name, path}));
        return stock;
    }
    // This changes the stock in the document, so the mark outlasts the run.
    stock->autoImport = 1;
    m_stocksToImport.push_back(stock->name);
    m_stockDone.push_back(false);
    if (onStockAdded)
        onStockAdded(m_stocksToImport.size() - 1);
    return stock;
}

void ImportRun::CloseFile()
{
    m_file.reset();
    ++m_fileIndex;
}

// Pairs a stock with the one whose abbreviation is its own plus "O", or plus "L" for AEX: ABC goes
// with ABCO, AEX with AEXL. The table holds at most 20 pairs and is rebuilt for each spreadsheet
// that is opened. A stock with several abbreviations can have several pairs, of which FindPartner
// uses the first.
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

// Called for a stock that received a price. The callback runs the first time only, and a stock
// outside the list is ignored.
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

// Tries each day from today back to the start of the calendar, in both language forms. The most
// recent date therefore wins when the line contains more than one, and a future date is not found.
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

// Does the work of one state and returns 0 to go on or -1 to end the whole run. CloseFile destroys
// the object behind f, so f must not be used after it.
int ImportRun::StepSpreadsheet()
{
    OpenFile& f = *m_file;
    if (onFileProgress) {
        const std::size_t position = f.nextLine < f.offsets.size() ? f.offsets[f.nextLine] : f.text.size();
        // An offset of 500 in a text of 2000 gives 25; an empty text counts as 100, which avoids a
        // division by zero.
        onFileProgress(m_fileIndex, f.text.empty() ? 100 : static_cast<int>(position * 100 / f.text.size()));
    }
    switch (f.step) {
    case kHeaderDate:
        if (f.parser->DateInHeader()) {
            const std::string header = f.lines.empty() ? std::string() : std::string(f.lines[0]);
            // The header is used up here, so reading starts at the second line.
            f.nextLine = 1;
            if (!FindHeaderDate(header)) {
                m_messages.push_back(MessageText(res_ids::IDS_IMP_NO_HEADER_DATE, {header}));
                CloseFile();
                return 0;
            }
            if (f.lineDate != WorkingDate()) {
                const std::string question = 
                    MessageText(res_ids::IDS_IMP_DATE_NOT_WORKING_DATE_ASK, {f.lineDate.Format()});
                // An unattended run answers yes and takes over the file's date. After a no this
                // file is dropped, and the second question decides whether the run ends too.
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
                // The question leaves its answers in the stored settings, so they have to be read
                // again.
                m_settings = ImportSettings::Read();
            }
            f.stockOnly = m_settings.stockOnly, f.tradedOnly = m_settings.tradedOnly, f.series = m_settings.series;
        }
        f.step = kPrepare;
        return 0;
    case kPrepare:
        // A series of 3 gives 2.0, a series of 4 gives 2.5.
        f.seriesHalf = f.series / 2.0 + 0.5;
        f.importedCount = 0;
        // Reset for the first file of a run only, so that an answer left in m_answerFile carries
        // over to the following files.
        if (!m_answerSet) {
            m_answerFile = kAsk;
            m_answerSet = true;
        }
        if (!m_questions)
            m_answerFile = kOverwriteAlways;
        f.step = kReadLines;
        return 0;
    case kReadLines:
        // The state does not change here; the same case runs again until ImportLines sets another
        // step.
        ImportLines();
        return 0;
    case kCloseFile:
        if (f.importedCount > 0 && !m_history)
            m_messages.push_back(MessageText(res_ids::IDS_IMP_IMPORTED_COUNT, {std::to_string(f.importedCount)}));
        if (f.ignoredEarly)
            m_messages.push_back(MessageText(res_ids::IDS_IMP_EARLY_IGNORED));
        if (f.undatedLines == 1)
            m_messages.push_back(MessageTextFrom(program_strings::kImportChoiceStrings, res_ids::IDS_IMP_UNDATED_LINE,
                                                 {f.firstUndatedLine}));
        else if (f.undatedLines > 1)
            m_messages.push_back(MessageTextFrom(program_strings::kImportChoiceStrings, res_ids::IDS_IMP_UNDATED_LINES,
                                                 {std::to_string(f.undatedLines), f.firstUndatedLine}));
        CloseFile();
        return 0;
    default:
        return -1;
    }
}

bool AppendImportLog(const std::string& path, const std::vector<std::string>& messages)
{
    // Returns before opening, so a run without messages does not create a log.
    if (messages.empty())
        return true;
    std::FILE* log = std::fopen(path.c_str(), "a");
    if (!log) {
        // Copied at once, because the calls that follow may change errno.
        const std::string reason = std::strerror(errno);
        Log("%s", MessageText(res_ids::IDS_EN_IMPORT_LOG_NOT_OPENED, {path, reason, std::to_string(messages.size())})
                      .c_str());
        std::cerr << MessageText(res_ids::IDS_EN_IMPORT_LOG_LOST, {path, reason}) << '\n';
        for (const std::string& message : messages)
            std::cerr << message << '\n';
        return false;
    }
    for (const std::string& message : messages)
        std::fprintf(log, "%s\n", message.c_str());
    // Closing flushes what is still buffered, so a full disk may show up only here.
    const bool written = std::fclose(log) == 0;
    if (!written)
        Log("%s", MessageText(res_ids::IDS_EN_IMPORT_LOG_INCOMPLETE, {path}).c_str());
    return written;
}
