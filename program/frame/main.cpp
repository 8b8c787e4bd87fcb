// The program: one application object on the Qt event loop.
#include "command_line.h"
#include "message_box_ui.h"
#include "pool.h"
#include "program_templates.h"
#include "quorin_app.h"

#include <QApplication>

#include <clocale>
#include <string>
#include <vector>

// The program's version information, which the about box reads from this file.
[[gnu::used, gnu::section(".qversion")]] static const char kVersionBlock[] =
    "FileVersion=1.0.0.0\nTitle=Quorin\nInternalName=quorin\nLegalCopyright=Copyright (C) Vendrel\n";

int main(int argc, char** argv)
{
    // The program's list and iterator objects live in the block pool; before any exists.
    ZPool::InstallForContainers();
    QApplication qt(argc, argv);  // takes Qt's own options out of argv
    // Qt has set the C runtime to the user's locale; numbers in files, settings,
    // import lines and on screen keep the '.' under a Dutch or German desktop.
    std::setlocale(LC_NUMERIC, "C");
    InstallQtMessageBoxes();
    CQuorinApp app(ProgramTemplates());
    if (!app.InitInstance(JoinCommandLine(std::vector<std::string>(argv, argv + argc))))
        return app.ExitCode();
    return QApplication::exec();
}
