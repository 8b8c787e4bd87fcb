/*
 * Runs a batch script one command at a time, paced by the host's timer. LoadText stores the lines
 * with an end marker behind them and starts the timer; each RunScriptLine call takes the line at
 * m_next, finds its command by prefix and carries it out through the host. A command then either
 * starts the timer for the following line, sets m_next back to repeat its own line, or resets
 * m_next, which ends the run. Optimise, advise, import, save and execute commands wait until no
 * module or sector document is busy.
 */
#include "script_runner.h"

#include "command_line.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace {

// The length is checked first because a string_view need not end in a null character; strncasecmp
// then stays within both texts.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && strncasecmp(text.data(), prefix.data(), prefix.size()) == 0;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool IsSkipped(const std::string& line)
{
    return line.empty() || line.front() == '#';
}

std::string_view Extension(ScriptDocKind kind)
{
    switch (kind) {
    case ScriptDocKind::Price:
        return ".QRD";
    case ScriptDocKind::Module:
        return ".MDL";
    case ScriptDocKind::Sector:
        return ".ASR";
    }
    return {};
}

// A document name without its kind's extension; names shorter than five
// characters are taken as they stand.
std::string_view WithoutExtension(std::string_view name, ScriptDocKind kind)
{
    const std::string_view extension = Extension(kind);
    // Five characters leave at least one before the four-character extension, so a document named
    // just ".QRD" keeps its name.
    if (name.size() >= 5 && EqualNoCase(name.substr(name.size() - extension.size()), extension))
        name.remove_suffix(extension.size());
    return name;
}

// Empty when the separator is missing, whereas UpTo then returns the whole text.
std::string_view After(std::string_view text, char separator)
{
    const std::size_t at = text.find(separator);
    return at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
}

std::string_view UpTo(std::string_view text, char separator)
{
    return text.substr(0, text.find(separator));
}

struct Command {
    const char* prefix;
    enum Kind { Optimise, Advise, Import, RelativeSleep, AbsoluteSleep, Execute, Save, End } kind;
};

// The first matching prefix wins. The end marker goes through the same table, so a script line
// that begins with it also ends the run there.
constexpr Command kCommands[] = {
    {"/OPT=", Command::Optimise},          {"/ADV=", Command::Advise},
    {"/IMPORT=", Command::Import},         {"/RELSLEEP=", Command::RelativeSleep},
    {"/ABSSLEEP=", Command::AbsoluteSleep}, {"/EXECUTE=", Command::Execute},
    {"/SAVE=", Command::Save},             {ScriptRunner::kEndOfScript, Command::End},
};

} // namespace

bool ScriptRunner::LoadScript(const std::string& path)
{
    // Non-blocking, so that a named pipe cannot hold the program up; only a
    // regular file of a script's size is read, so that a device or a huge
    // file cannot fill the memory.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        m_host.Report(ScriptMessage::CannotOpen, {path});
        return false;
    }
    // Closes the descriptor on every way out below, the early returns included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st;
    // Examines the opened descriptor and not the path, so the checks and the reading concern the
    // same file.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxScriptBytes) {
        m_host.Report(ScriptMessage::NotAScript, {path, std::to_string(kMaxScriptBytes / 1024)});
        return false;
    }
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    // read may deliver less than asked for, so it is repeated until the size found above is
    // reached. An interrupted call is retried, and a file that has become shorter ends the loop
    // early.
    while (done < text.size()) {
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            m_host.Report(ScriptMessage::CannotOpen, {path});
            return false;
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    // Cuts off the zero bytes left when fewer bytes arrived than expected.
    text.resize(done);
    LoadText(text);
    return true;
}

void ScriptRunner::LoadText(std::string_view text)
{
    // A script loaded while another runs follows it; an ended one is replaced.
    const bool queued = IsRunning();
    if (queued)
        m_lines.pop_back();  // the running script's end
    else
        m_lines.clear();
    // Lines may end in LF or CRLF. A newline at the very end adds no empty line: "a\n" gives just
    // "a".
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        m_lines.emplace_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    m_lines.emplace_back(kEndOfScript);
    // A running script already has its position and its timer; resetting them would start it again
    // from the first line.
    if (queued)
        return;
    m_next = 0;
    m_host.StartTimer(kTickMs);
}

// Carries out one command. Empty lines and comments before it are passed over in the same call, so
// they cost no tick.
void ScriptRunner::RunScriptLine()
{
    // Hands out the current index and moves m_next on at once. A command that succeeds therefore
    // has nothing to advance; one that must be repeated sets m_next back.
    const auto take = [this]() -> std::optional<std::size_t> {
        if (!m_next || *m_next >= m_lines.size())
            return std::nullopt;
        return (*m_next)++;
    };
    const auto stop = [this] {
        m_next.reset();
        AddHistory({});
    };

    std::optional<std::size_t> index = take();
    while (index && m_lines[*index].empty())
        index = take();
    if (!index) {
        stop();
        return;
    }
    AddHistory(m_lines[*index]);
    // The history shows the first of several comments, not the command after them.
    while (IsSkipped(m_lines[*index])) {
        index = take();
        if (!index) {
            stop();
            return;
        }
    }
    const std::string& line = m_lines[*index];
    m_currentLine = line;

    const Command* command = nullptr;
    for (const Command& candidate : kCommands) {
        if (StartsWithNoCase(line, candidate.prefix)) {
            command = &candidate;
            break;
        }
    }
    // An unknown command ends the script: m_next is cleared and no timer is started.
    if (!command) {
        m_host.Report(ScriptMessage::UnknownCommand, {line});
        m_next.reset();
        return;
    }

    switch (command->kind) {
    case Command::Optimise:
    case Command::Advise: {
        if (!IsIdle()) {
            Retry(*index);
            return;
        }
        const int kind = command->kind == Command::Optimise ? script_command::kOptimise : script_command::kAdvise;
        // The results are 0 for done, 1 for failed, 2 for no matching document and 3 for busy.
        // Only 2 leads on to the sector documents; if none matches there either, the 2 counts as a
        // failure.
        int result = DocumentCommand(ScriptDocKind::Module, kind, line);
        if (result == 2)
            result = DocumentCommand(ScriptDocKind::Sector, kind, line);
        if (result == 3) {
            m_next = *index;  // the document started the next tick
        } else if (result != 0) {
            m_host.Report(ScriptMessage::CommandFailed, {line});
            m_next.reset();
        }
        return;
    }
    case Command::Import:
    case Command::Save:
        if (!IsIdle()) {
            Retry(*index);
            return;
        }
        PriceCommand(command->kind == Command::Import ? script_command::kImport : script_command::kSave, line, *index);
        return;
    case Command::RelativeSleep:
    case Command::AbsoluteSleep:
        // Passes just the time, without the prefix. Sleep starts the timer itself, so the next
        // line runs when the pause is over.
        Sleep(std::string_view(line).substr(std::char_traits<char>::length(command->prefix)),
              command->kind == Command::AbsoluteSleep);
        return;
    case Command::Execute:
        if (!IsIdle()) {
            Retry(*index);
            return;
        }
        Execute(line);
        return;
    case Command::End:
        m_next.reset();
        return;
    }
}

void ScriptRunner::AddHistory(const std::string& text)
{
    if (!m_history.empty())
        m_history += " | ";
    m_history += text;
    // Drops the oldest text from the front so that the latest lines stay visible.
    if (m_history.size() > kHistoryLength)
        m_history.erase(0, m_history.size() - kHistoryLength);
    m_host.ShowHistory(m_history);
}

// Puts the line back to be run again from the start at the next tick, which also records it in the
// history again.
void ScriptRunner::Retry(std::size_t line)
{
    m_next = line;
    m_host.StartTimer(kTickMs);
}

// Asks each open module and sector document; one answer other than kDone means busy. Price
// documents are not asked, and with no documents open the answer is true.
bool ScriptRunner::IsIdle()
{
    for (const ScriptDocKind kind : {ScriptDocKind::Module, ScriptDocKind::Sector}) {
        const std::size_t count = m_host.DocumentTitles(kind).size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_host.RunDocumentCommand(kind, i, script_command::kBusyCheck, {}) != script_command::kDone)
                return false;
        }
    }
    return true;
}

int ScriptRunner::DocumentCommand(ScriptDocKind kind, int command, const std::string& line)
{
    // "/ADV=" is as long as "/OPT=", so one length serves both. "/OPT=abc|x" gives the name abc
    // and the argument x; without a bar the argument is empty.
    const std::string_view name = UpTo(line, '|').substr(std::char_traits<char>::length("/OPT="));
    const std::optional<std::size_t> document = MatchDocument(name, m_host.DocumentTitles(kind), kind);
    if (!document)
        return 2;
    const std::string argument(After(std::string_view(line).substr(5), '|'));
    const int result = m_host.RunDocumentCommand(kind, *document, command, argument);
    // The timer is started for a busy document too, because the caller then repeats the line.
    // Other results start none, and the caller ends the script.
    if (result == script_command::kDone || result == script_command::kBusy) {
        m_host.StartTimer(kTickMs);
        return result == script_command::kDone ? 0 : 3;
    }
    return 1;
}

void ScriptRunner::PriceCommand(int command, const std::string& line, std::size_t index)
{
    // For "/IMPORT=prices,list.txt" the name is prices and the argument list.txt.
    const std::string name(After(UpTo(line, ','), '='));
    int result = 0;
    if (const auto document = MatchDocument(name, m_host.DocumentTitles(ScriptDocKind::Price), ScriptDocKind::Price))
        result = m_host.RunDocumentCommand(ScriptDocKind::Price, *document, command, std::string(After(line, ',')));
    else
        m_host.Report(ScriptMessage::DocumentNotFound, {line, name});
    // A result of 1 repeats this line at the next tick. Otherwise the script goes on, even after a
    // document was not found; that is reported but does not end the run.
    if (result == 1)
        m_next = index;
    m_host.StartTimer(kTickMs);
}

void ScriptRunner::Sleep(std::string_view time, bool absolute)
{
    const std::optional<int> seconds = ParseScriptTime(time);
    if (!seconds) {
        m_next.reset();  // an invalid time ends the script
        return;
    }
    // The timer takes milliseconds: a relative "00:00:05" gives 5000. The longest pause, 23:59:59,
    // gives 86399000, which fits a 32-bit int.
    m_host.StartTimer((absolute ? SecondsUntil(*seconds, m_host.SecondsOfDay()) : *seconds) * 1000);
}

void ScriptRunner::Execute(const std::string& line)
{
    // Skips the nine characters of "/EXECUTE=". With nothing after them no program is started, and
    // the script continues.
    const std::vector<std::string> words = SplitProgramLine(std::string_view(line).substr(9));
    if (!words.empty()) {
        const std::vector<std::string> arguments(words.begin() + 1, words.end());
        if (const std::optional<std::string> failure = m_host.StartProgram(words.front(), arguments))
            m_host.Report(ScriptMessage::CannotStart, {line, *failure});
    }
    m_host.StartTimer(kTickMs);
}

// Accepts exactly HH:MM:SS with two digits in each part, up to 23:59:59. "01:02:03" gives 3600 +
// 120 + 3 = 3723; "1:02:03" and "24:00:00" give nothing.
std::optional<int> ScriptRunner::ParseScriptTime(std::string_view text)
{
    if (text.size() != 8 || text[2] != ':' || text[5] != ':')
        return std::nullopt;
    for (const std::size_t i : {0, 1, 3, 4, 6, 7}) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
    }
    const auto number = [text](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    const int hours = number(0), minutes = number(3), seconds = number(6);
    if (hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    return hours * 3600 + minutes * 60 + seconds;
}

std::optional<std::size_t> ScriptRunner::MatchDocument(std::string_view name, const std::vector<std::string>& titles,
                                                       ScriptDocKind kind)
{
    name = WithoutExtension(name, kind);
    // Full names are tried before beginnings, so with a.qrd and ab.qrd open the name a means the
    // first and is not ambiguous.
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (EqualNoCase(WithoutExtension(titles[i], kind), name))
            return i;
    }
    std::optional<std::size_t> found;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // An empty name begins every title, so it selects the document when exactly one is open.
        if (StartsWithNoCase(titles[i], name)) {
            if (found)
                return std::nullopt;  // more than one: the name does not say which
            found = i;
        }
    }
    return found;
}

// Seconds until the next occurrence of the target time. A target reached less than ten seconds ago
// still counts as due: for target 36000, now 36005 gives 1, while now 36010 gives 86390, the same
// time tomorrow.
int ScriptRunner::SecondsUntil(int target, int now)
{
    constexpr int kJustPassed = 10;
    constexpr int kDay = 86400;
    if (now < target)
        return target - now;
    if (now < target + kJustPassed)
        return 1;
    return target - now + kDay;
}

// SplitCommandLine leaves the quotes in the words; here they are removed. Inside quotes a doubled
// one stands for a single character, so "say ""hi""" becomes say "hi".
std::vector<std::string> ScriptRunner::SplitProgramLine(std::string_view commandLine)
{
    std::vector<std::string> words = SplitCommandLine(commandLine);
    for (std::string& word : words) {
        std::string plain;
        bool quoted = false;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (word[i] != '"') {
                plain += word[i];
            } else if (quoted && i + 1 < word.size() && word[i + 1] == '"') {
                plain += '"';  // a doubled quote inside quotes
                ++i;
            } else {
                quoted = !quoted;
            }
        }
        word = std::move(plain);
    }
    return words;
}
