#pragma once
// ImportRun: the import of a work list into the price document, stepped one
// piece at a time so that a window can show progress between steps. No
// widgets: questions to the user go through ImportQuestions, which an
// unattended run does not have; it settles every question by the default
// and writes the text into its messages instead.
#include "data_input.h"
#include "import_files.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CQuorinDoc;
class ImportIni;
struct TeletextOption;
struct HtmlColumns;

// The user's answer memory for price conflicts.
enum ZConflictAnswer : int {
    kAsk = 0,
    kIgnore = 1,
    kOverwrite = 2,
    kOverwriteAlways = 3,
    kStopFile = 4,
    kKeep = 5,
    kKeepAlways = 6,
};

// Codes of the conflict question.
enum ZAskCurrentCode : int {
    kAskOverwrite = 100,
    kAskOverwriteAlways = 101,
    kAskStop = 102,
    kAskKeep = 103,
    kAskKeepAlways = 104,
};

// The settings a run reads: AutoInput\Current, Previous, What and the
// answers of the import question (Import\StockOnly, Volume, Series).
struct ImportSettings {
    int current = 1;
    int previous = 2;
    int what = 1;
    int stockOnly = 0;
    int tradedOnly = 1;
    int series = 3;
    static ImportSettings Read();
};

class ImportQuestions {
public:
    virtual ~ImportQuestions() = default;
    // The conflict question; one of ZAskCurrentCode, anything else keeps the price.
    virtual int AskCurrent(const std::string& name, const ZDate& date, double current, double next) = 0;
    // The import question; true after OK (the answers are then in the settings).
    virtual bool AskImport() = 0;
    // A yes/no question; true for yes.
    virtual bool AskYesNo(const std::string& text) = 0;
    // A message that needs to be seen at once.
    virtual void Alert(const std::string& text) = 0;
    // Asked when a file names no stock; null: none.
    virtual ZStock* AskStock(const std::string& fileName) = 0;
};

class ImportRun {
public:
    // questions null: an unattended run.
    ImportRun(CQuorinDoc* document, const ImportIni& ini, ImportQuestions* questions);
    ~ImportRun();
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    // Prepares a run over the items for the stocks marked for import and not excluded.
    void Start(std::vector<WorkItem> items, const std::vector<std::string>& excluded, bool history);
    // One step: opens the next file or reads a piece of the open one. False
    // when the run is over (complete, ended by the user, or stopped).
    bool Step();
    // Ends the run at once; the open file is closed, nothing more is stored.
    void Stop();
    // Steps until the run is over.
    void RunToEnd();

    bool IsRunning() const { return m_running; }
    const std::vector<std::string>& StocksToImport() const { return m_stocksToImport; }
    // The messages of the run; at its end they include the stocks without prices.
    const std::vector<std::string>& Messages() const { return m_messages; }
    int StoredCount() const { return m_storedTotal; }

    // Progress of the file in row (0-based) and a stock that received a price.
    std::function<void(std::size_t file, int percent)> onFileProgress;
    std::function<void(std::size_t stock)> onStockDone;
    // A stock joined the stocks to import during the run (at the given index).
    std::function<void(std::size_t stock)> onStockAdded;
    // Completion mode: an accepted option price goes here instead of the document.
    std::function<void(ZStock* stock, const ZOptionSeries& series, bool call, int cents)> completion;

    // The import question's text for an option series, "%s %c%s%1.2f-%04d".
    static std::string SeriesName(const ZStock* stock, const ZOptionSeries& series, bool call);

private:
    struct OpenFile;

    void OpenNextFile();
    bool OpenSpreadsheet(const WorkItem& item);
    void CloseFile();
    void Finish();
    bool FindHistoryFileDate(const std::string& path);
    int StepSpreadsheet();
    bool FindHeaderDate(const std::string& line);
    void ImportLines();
    void ImportStockLine();
    void ImportOptionLine();
    bool Accepts(ZStock* stock, int strike);
    void ShowStockDone(ZStock* stock);
    void BuildPartnerTable();
    ZStock* FindPartner(ZStock* stock) const;
    void SettleAnswer(int code);
    // Teletext pages: the whole page in one step.
    void ImportTeletextPage(const WorkItem& item);
    int ImportTeletextStock(ZStock* stock, const std::vector<std::string>& lines);
    int ImportTeletextOptions(ZStock* stock, const std::vector<std::string>& lines, std::size_t next,
                              const std::string& name, const std::string& tag);
    void StoreTeletextOption(ZStock* stock, bool call, const TeletextOption& option, const ZDate& expiry);
    bool AskTeletextConflict(const std::string& name, const ZDate& date, int old, int value, int* answer);
    bool IsToImport(const ZStock* stock) const;
    // The user's answer to the stock question of a file: a stock not marked for
    // automatic import gets the offer to mark it, so that the file reaches it.
    ZStock* AdmitChosenStock(ZStock* stock, const std::string& path);
    // HTML pages: the whole page in one step.
    void ImportHtmlFile(const WorkItem& item);
    bool ImportHtmlOptionRow(const std::vector<std::string>& cells, ZDataInput* parsers[2]);
    void ImportHtmlStockRow(const std::vector<std::string>& cells, const HtmlColumns& columns);
    bool StoreHtmlClose(ZStock* stock, const ZDate& date, int value);

    bool Ask(const std::string& text, bool unattendedAnswer);
    void Tell(const std::string& text);

    CQuorinDoc* m_document;
    const ImportIni& m_ini;
    ImportQuestions* m_questions;
    ImportSettings m_settings;

    std::vector<WorkItem> m_items;
    std::vector<std::string> m_stocksToImport;
    std::vector<bool> m_stockDone;
    // A file without a stock column concerns only the stock it names; while
    // every file is such a file, the stocks without prices are those named.
    int m_singleStockFiles = 0;
    bool m_otherFiles = false;
    std::vector<std::string> m_namedStocks;
    std::vector<std::string> m_messages;
    std::size_t m_fileIndex = 0;
    bool m_running = false;
    bool m_history = false;
    bool m_importQuestionAsked = false;
    bool m_answerSet = false;
    int m_answerFile = kAsk;
    ZDate m_runDate;
    int m_storedTotal = 0;
    // The answer memories of the teletext and HTML methods (ZConflictAnswer).
    int m_answerCurrent = kAsk;
    int m_answerPrevious = kAsk;
    int m_askPreviousDate = 1;
    int m_singleValueChoice = 0;
    ZDate m_previousDate;

    std::unique_ptr<OpenFile> m_file;
    std::vector<std::pair<ZStock*, ZStock*>> m_partners;
};

// Appends the messages to the import log, one line each. When the log cannot
// be written the program's log and standard error say so; false then.
bool AppendImportLog(const std::string& path, const std::vector<std::string>& messages);
