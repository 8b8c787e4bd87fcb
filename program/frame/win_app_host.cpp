#include "win_app_host.h"

#include "file_utils.h"
#include "log_file.h"
#include "message_box.h"
#include "open_documents.h"
#include "resource_module.h"
#include "strings_new_user.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include <filesystem>

namespace {
// Once per run of the program: a new application object starts untold.
bool helpMissingTold = false;
}  // namespace

ZWinApp::ZWinApp(std::string appName) : CWinApp(std::move(appName))
{
    helpMissingTold = false;
    MapCommand(command_ids::ID_APP_ABOUT, [this] { ShowAbout(); });
}

ZWinApp::~ZWinApp() = default;

std::unique_ptr<ZArray<CDocument*>> ZWinApp::GetOpenDocuments(const char* className) const
{
    return ::GetOpenDocuments(GetDocTemplates(), className);
}

void ZWinApp::ShowHelp(int /*contextId*/)
{
    // The desktop's viewers open a help file at its start; they know no contexts.
    std::filesystem::path help = ProgramPath();
    help.replace_extension(".hlp");
    OpenHelpFile(help.string());
}

void ZWinApp::ShowAbout()
{
    ZComponentHost::ShowAbout(ProgramPath());
}

bool ZWinApp::HelpMissingTold()
{
    return helpMissingTold;
}

void ZWinApp::OpenHelpFile(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // Where the program looked is for the log; the user hears once that help is not there.
        Log("Help file %s not found", path.c_str());
        if (!helpMissingTold) {
            helpMissingTold = true;
            Alert("%s", LoadResString(res_ids::IDS_HELP_NOT_INSTALLED).c_str());
        }
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path))))
        Alert("%s", QString::fromStdString(LoadResString(res_ids::IDS_HELP_NO_VIEWER))
                        .arg(QString::fromStdString(std::filesystem::path(path).filename().string()))
                        .toStdString()
                        .c_str());
}

std::string ZWinApp::ProgramPath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath().toStdString();
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

void ShowApplicationHelp(int contextId)
{
    if (auto* app = dynamic_cast<ZWinApp*>(AfxGetApp()))
        app->ShowHelp(contextId);
}
