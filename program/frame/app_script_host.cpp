/*
 * Runs batch scripts inside the program by linking the script runner to the main frame's timer,
 * the open documents, the log and the status bar. LoadScript hands the file to the runner, which
 * asks for the timer through StartTimer. The frame's script step then calls runLine, which runs
 * one line. Document commands come back through RunDocumentCommand, and messages end in
 * logAndShow.
 */
#include "app_script_host.h"

#include "document.h"
#include "log_file.h"
#include "main_frame.h"
#include "message_box.h"
#include "quorin_app.h"
#include "quorin_doc.h"
#include "resource_ids.h"
#include "resource_module.h"
#include "scoped_message_handler.h"
#include "script_target.h"

#include <QProcess>
#include <QStatusBar>
#include <QTime>

#include <strings.h>

#include <algorithm>
#include <filesystem>

namespace {

unsigned MessageId(ScriptMessage message)
{
    switch (message) {
    case ScriptMessage::CannotOpen:
        return res_ids::IDS_SCRIPT_CANNOT_OPEN;
    case ScriptMessage::NotAScript:
        return res_ids::IDS_SCRIPT_NOT_A_SCRIPT;
    case ScriptMessage::CommandFailed:
        return res_ids::IDS_SCRIPT_COMMAND_FAILED;
    case ScriptMessage::DocumentNotFound:
        return res_ids::IDS_SCRIPT_DOCUMENT_NOT_FOUND;
    case ScriptMessage::UnknownCommand:
        return res_ids::IDS_SCRIPT_UNKNOWN_COMMAND;
    case ScriptMessage::CannotStart:
        return res_ids::IDS_SCRIPT_CANNOT_START;
    }
    return 0;
}

// These names must match the class names that GetOpenDocuments looks for. A new kind needs a case
// here, or it yields null.
const char* ClassName(ScriptDocKind kind)
{
    switch (kind) {
    case ScriptDocKind::Price:
        return "CQuorinDoc";
    case ScriptDocKind::Module:
        return "ZModuleDoc";
    case ScriptDocKind::Sector:
        return "ZSectorDoc";
    }
    return nullptr;
}

} // namespace

ZAppScriptHost::ZAppScriptHost(CQuorinApp& app) : m_app(app)
{
    // The frame must exist by now, as the step is set only here. Without it no script line is run
    // by the timer.
    if (CMainFrame* frame = m_app.MainFrame())
        frame->SetScriptStep([this] { runLine(); });
}

ZAppScriptHost::~ZAppScriptHost()
{
    if (CMainFrame* frame = m_app.MainFrame()) {
        // The timer stops before the step is removed, and both happen before m_runner is
        // destroyed, since the step captures this host.
        frame->KillTimer(CMainFrame::kTimerScriptLine);
        frame->SetScriptStep({});
    }
}

void ZAppScriptHost::LoadScript(const std::string& path)
{
    // A relative name means a script in the data folder, as every file name does.
    const std::string resolved = std::filesystem::path(path).is_absolute() ? path : m_app.GetDataPath(path);
    Log("Script %s started", resolved.c_str());
    m_runner.LoadScript(resolved);
}

void ZAppScriptHost::runLine()
{
    // The commands' own message boxes must not hold up an unattended run.
    {
        // The handler answers each message box with 0 and lasts only for this block, so boxes
        // outside a script line are shown as usual.
        const ScopedMessageBoxHandler logged([this](MessageBoxKind, const std::string&, const std::string& text) {
            logAndShow(text);
            return 0;
        });
        m_runner.RunScriptLine();
    }
    // Checked after the line has run, because that line may have been the last one.
    if (!m_runner.IsRunning())
        Log("Script ended");
}

std::vector<CDocument*> ZAppScriptHost::documents(ScriptDocKind kind) const
{
    std::vector<CDocument*> result;
    // The order matters: the index given to RunDocumentCommand is a position in this list, the
    // same one DocumentTitles reports. It holds only as long as the set of open documents stays
    // the same.
    const auto open = m_app.GetOpenDocuments(ClassName(kind));
    for (int i = 0; i < open->GetSize(); ++i)
        result.push_back(open->GetAt(i));
    return result;
}

std::vector<std::string> ZAppScriptHost::DocumentTitles(ScriptDocKind kind)
{
    std::vector<std::string> titles;
    for (const CDocument* document : documents(kind))
        titles.push_back(document->GetTitle());
    return titles;
}

int ZAppScriptHost::RunDocumentCommand(ScriptDocKind kind, std::size_t index, int command,
                                       const std::string& argument)
{
    constexpr int kMissing = -1;
    const std::vector<CDocument*> open = documents(kind);
    // The list is fetched anew, so an index from earlier titles may be past its end. That gives
    // -1, as does a document of the wrong type.
    if (index >= open.size())
        return kMissing;
    // Price documents have their own command entry, and their import file names are resolved
    // first. Other kinds are reached through IScriptTarget and get the argument unchanged.
    if (kind == ScriptDocKind::Price) {
        auto* document = dynamic_cast<CQuorinDoc*>(open[index]);
        return document ? document->RunScriptCommand(command, importPath(command, argument).c_str()) : kMissing;
    }
    auto* target = dynamic_cast<IScriptTarget*>(open[index]);
    return target ? target->RunScriptCommand(command, argument) : kMissing;
}

// Only the import command's argument is changed. "new.txt" becomes a path in the data folder,
// while "/tmp/new.txt" and "autocurdate" in either case pass as they are.
std::string ZAppScriptHost::importPath(int command, const std::string& argument) const
{
    // Relative import files lie in the data folder, as every relative name
    // does; empty and "AUTOCURDATE" keep their meaning for the import.
    if (command != script_command::kImport || argument.empty() || strcasecmp(argument.c_str(), "AUTOCURDATE") == 0 ||
        std::filesystem::path(argument).is_absolute())
        return argument;
    return m_app.GetDataPath(argument);
}

void ZAppScriptHost::StartTimer(int milliseconds)
{
    if (CMainFrame* frame = m_app.MainFrame())
        frame->SetTimer(CMainFrame::kTimerScriptLine, milliseconds);
}

void ZAppScriptHost::ShowHistory(const std::string& history)
{
    if (CMainFrame* frame = m_app.MainFrame())
        frame->SetScriptText(history);
}

void ZAppScriptHost::Report(ScriptMessage message, const std::vector<std::string>& arguments)
{
    const std::string pattern = LoadResString(MessageId(message));
    std::string text;
    // The argument count selects the call, since the values are passed as a braced list of fixed
    // length. With a count other than 1 or 2 the pattern is shown unformatted.
    switch (arguments.size()) {
    case 1:
        text = FormatResourceMessage(pattern, {arguments[0]});
        break;
    case 2:
        text = FormatResourceMessage(pattern, {arguments[0], arguments[1]});
        break;
    default:
        text = pattern;
        break;
    }
    logAndShow(text);
}

void ZAppScriptHost::logAndShow(const std::string& text)
{
    std::string oneLine = text;
    // Each line break becomes a space, so a message takes one line in the log and fits the status
    // bar.
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    Log("Script line \"%s\": %s", m_runner.CurrentLine().c_str(), oneLine.c_str());
    if (CMainFrame* frame = m_app.MainFrame())
        frame->statusBar()->showMessage(QString::fromStdString(oneLine));
}

int ZAppScriptHost::SecondsOfDay()
{
    // Whole seconds since midnight, from 0 to 86399; 01:00:30 gives 3630. The value starts again
    // at 0 at midnight.
    return QTime::currentTime().msecsSinceStartOfDay() / 1000;
}

std::optional<std::string> ZAppScriptHost::StartProgram(const std::string& program,
                                                        const std::vector<std::string>& arguments)
{
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    QStringList list;
    for (const std::string& argument : arguments)
        list.append(QString::fromStdString(argument));
    // The arguments go over as a list without a shell, so one with spaces stays a single argument
    // and needs no quotes.
    process.setArguments(list);
    process.setWorkingDirectory(QString::fromStdString(m_app.DataDirectory()));
    // A program that reads its input meets the end at once instead of waiting for someone to type.
    process.setStandardInputFile(QProcess::nullDevice());
    // The program runs on by itself after process is destroyed. An empty result means only that it
    // started; its exit code is not awaited. A failed start returns the error text.
    if (process.startDetached())
        return std::nullopt;
    return process.errorString().toStdString();
}
