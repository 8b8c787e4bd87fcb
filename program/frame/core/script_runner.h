#pragma once
// ScriptRunner: the batch script named by /SCRIPT=, run one line per tick of
// the main frame's script timer so that the program stays responsive. The
// runner itself owns no window, timer or clock: its host starts the next
// tick, tells the time of day, finds and drives the open documents, starts
// programs and shows what the script does. A running script never stops at a
// message box: its messages go to the host's report (the log and the status
// bar), and it goes on or stops as the command's failure asks.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The documents a script line names.
enum class ScriptDocKind { Price, Module, Sector };

// The commands that documents carry out for a script.
namespace script_command {
inline constexpr int kOptimise = 1;  // module and sector documents
inline constexpr int kAdvise = 2;    // module and sector documents
inline constexpr int kImport = 3;    // price documents
inline constexpr int kBusyCheck = 4; // module and sector documents
inline constexpr int kSave = 5;      // price documents
// Answers of module and sector documents; any other is an error.
inline constexpr int kDone = 0;
inline constexpr int kBusy = 1;
} // namespace script_command

// What the runner reports; the host words it in the user's language.
enum class ScriptMessage {
    CannotOpen,        // argument: the script file
    NotAScript,        // arguments: the script file, the size bound in kB
    CommandFailed,     // argument: the line
    DocumentNotFound,  // arguments: the line, the price document's name
    UnknownCommand,    // argument: the line
    CannotStart,       // arguments: the line, the system's reason
};

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // The titles of the open documents of a kind, in the program's order.
    virtual std::vector<std::string> DocumentTitles(ScriptDocKind kind) = 0;
    // Runs command on the document at index of DocumentTitles(kind); its answer.
    virtual int RunDocumentCommand(ScriptDocKind kind, std::size_t index, int command,
                                   const std::string& argument) = 0;
    // The next line runs after milliseconds.
    virtual void StartTimer(int milliseconds) = 0;
    // The last characters of the script's history, for the status bar.
    virtual void ShowHistory(const std::string& history) = 0;
    virtual void Report(ScriptMessage message, const std::vector<std::string>& arguments) = 0;
    // The local time of day, in seconds since midnight.
    virtual int SecondsOfDay() = 0;
    // Starts program with arguments, detached and without a shell; the
    // system's reason when it could not be started.
    virtual std::optional<std::string> StartProgram(const std::string& program,
                                                    const std::vector<std::string>& arguments) = 0;
};

class ScriptRunner {
public:
    static constexpr int kTickMs = 1000;
    static constexpr std::size_t kHistoryLength = 30;
    static constexpr const char* kEndOfScript = "End Of Script";
    // A script is a short list of commands; a larger file is not one.
    static constexpr long kMaxScriptBytes = 1 << 20;

    explicit ScriptRunner(ScriptHost& host) : m_host(host) {}

    // Reads the script at path (whole lines, CR LF or LF) and starts it; a
    // script loaded while another runs follows it.
    bool LoadScript(const std::string& path);
    // The same from the script's text.
    void LoadText(std::string_view text);
    // Runs the next line; the host's timer calls it.
    void RunScriptLine();

    bool IsRunning() const { return m_next.has_value(); }
    const std::string& History() const { return m_history; }
    // The command line that runs now or ran last.
    const std::string& CurrentLine() const { return m_currentLine; }

    // "hh:mm:ss" exactly; nullopt when it is no valid time of day.
    static std::optional<int> ParseScriptTime(std::string_view text);
    // The index of the document that name means among titles: an exact title
    // (either side without its kind's extension) first, else the one title
    // that begins with it; nullopt when there is none or more than one.
    static std::optional<std::size_t> MatchDocument(std::string_view name, const std::vector<std::string>& titles,
                                                    ScriptDocKind kind);
    // Seconds until the time of day target: later today, 1 when it has just
    // passed (within 10 s), else the same time tomorrow.
    static int SecondsUntil(int target, int now);
    // A command line split into program and arguments as the program's own
    // command line is split, without the quote characters.
    static std::vector<std::string> SplitProgramLine(std::string_view commandLine);

private:
    void AddHistory(const std::string& text);
    void Retry(std::size_t line);
    bool IsIdle();
    // 0 done, 1 the document failed, 2 no such document, 3 the document was busy.
    int DocumentCommand(ScriptDocKind kind, int command, const std::string& line);
    void PriceCommand(int command, const std::string& line, std::size_t index);
    void Sleep(std::string_view time, bool absolute);
    void Execute(const std::string& line);

    ScriptHost& m_host;
    std::vector<std::string> m_lines;
    std::optional<std::size_t> m_next;
    std::string m_history;
    std::string m_currentLine;
};
