#include "win_app_host.h"

#include "file_utils.h"
#include "message_box.h"
#include "open_documents.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

#include <filesystem>

ZWinApp::ZWinApp(std::string appName) : CWinApp(std::move(appName))
{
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

void ZWinApp::OpenHelpFile(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Alert("Het helpbestand %s is niet gevonden.", path.c_str());
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path))))
        Alert("Er is geen programma om het helpbestand %s te tonen.", path.c_str());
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
