#pragma once
// ZWinApp: the program's application base. It joins the framework's
// application (templates, open files, recent files, command route) and the
// component host services (sink, questions, about box, progress levels),
// and lists the open documents that every document type searches.
#include "component_host.h"
#include "win_app.h"
#include "zarray.h"

#include <memory>
#include <string>

class ZWinApp : public CWinApp, public ZComponentHost {
public:
    explicit ZWinApp(std::string appName);
    ~ZWinApp() override;

    // The documents of every template, in template order, whose class name is
    // className exactly (every document when null). Never null.
    std::unique_ptr<ZArray<CDocument*>> GetOpenDocuments(const char* className) const;

    // The program's help file (named after the program, ".hlp") at a context.
    void ShowHelp(int contextId) override;
    void ShowAbout();

    // Opens a help file with the desktop's viewer; a clear message when no
    // viewer takes it. A missing help file is told once per run and logged.
    static void OpenHelpFile(const std::string& path);
    // Whether the user has been told this run that help is not installed:
    // the help entries are disabled from then on.
    static bool HelpMissingTold();

    // The full path of the program file.
    static std::string ProgramPath();
};

// The application's help at a context, for dialogs' Help buttons; nothing
// without an application.
void ShowApplicationHelp(int contextId);
