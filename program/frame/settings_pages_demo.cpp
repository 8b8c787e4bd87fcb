// Shows the program's settings pages in the settings component, or the
// configuration wizard, for a main window of its own, to look at them:
//   settings_pages_demo [--english] [page ...]   the tree node to open with ("Algemeen", "Portefeuille"...)
//   settings_pages_demo [--english] --wizard [n] the wizard at page n (0 to 2)
#include "com_advise.h"
#include "com_application.h"
#include "com_runtime.h"
#include "conf_wiz.h"
#include "create_component.h"
#include "interfaces/settings.h"
#include "message_box_ui.h"
#include "open_settings_page.h"
#include "program_resources.h"
#include "settings_pages.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>

#include <cstdio>
#include <cstring>

namespace {

// Reports Dutch as the component language even with --english, which only switches the
// LanguageResources in main().
class DemoApplication final : public ZComApplication {
public:
    int ComponentLanguage() const override { return kLanguageDutch; }
};

int showWizard(int page, QMainWindow& mainWindow)
{
    // Stand-alone host: a change of data directory is accepted without doing anything, and the
    // other callbacks stay empty.
    ZConfWizHost host{.changeDataDirectory = [](const std::string&) { return true; },
                      .enterDataFolder = {},
                      .showSettings = {},
                      .programFolder = ProgramFolder(),
                      .helpFile = {},
                      .dataFolderInUse = {}};
    ZConfWiz wizard(std::move(host), &mainWindow);
    // Steps forward before the wizard is shown, so that it opens at the wanted page. Zero or a
    // negative number leaves it at the first.
    for (int i = 0; i < page; ++i)
        wizard.Next();
    wizard.DoModal();
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to exist before any widget is made.
    QApplication app(argc, argv);
    InstallQtMessageBoxes();
    DemoApplication demo;
    LanguageResources languages;
    languages.UseDutch();
    // Index of the first argument not yet used. --english is recognized only in first place; what
    // follows moves up by one.
    int arg = 1;
    if (arg < argc && !std::strcmp(argv[arg], "--english")) {
        languages.UseEnglish();
        ++arg;
    }

    QMainWindow mainWindow;
    mainWindow.setWindowTitle("Quorin");
    mainWindow.setCentralWidget(new QLabel("Hoofdscherm", &mainWindow));
    mainWindow.setGeometry(40, 40, 700, 500);
    mainWindow.show();

    // Handled before the settings component is registered, so the wizard runs without that
    // library. A missing or non-numeric page counts as 0.
    if (arg < argc && !std::strcmp(argv[arg], "--wizard"))
        return showWizard(arg + 1 < argc ? std::atoi(argv[arg + 1]) : 0, mainWindow);

    std::string error;
    // The library is expected next to the executable. It must be registered before CreateComponent
    // can find the class.
    const std::string server = QCoreApplication::applicationDirPath().toStdString() + "/libPrefserv.so";
    if (FAILED(RegisterServerLibrary(server, &error))) {
        std::fprintf(stderr, "cannot register %s: %s\n", server.c_str(), error.c_str());
        return 1;
    }
    ZComPtr<IUnknown> object;
    ZComPtr<ISettings> settings;
    if (FAILED(CreateComponent(CLSID_Prefserv, IID_ISettings, object.put(), settings.putVoid())))
        return 1;
    // The window's address serves as its handle, so mainWindow has to outlive the dialog. Language
    // keys are shown as they are.
    DeclareSettingsPages(*settings.get(),
                         SettingsContext{.helpFile = {},
                                         .baseFolder = QDir::homePath().toStdString(),
                                         .mainWindow = reinterpret_cast<std::intptr_t>(&mainWindow),
                                         .languageText = [](const char* key) { return std::string(key); },
                                         .fontHeight = mainWindow.fontMetrics().height()});
    // Arranged beforehand, because ShowDialog does not return until the dialog is closed.
    if (arg < argc)
        OpenSettingsPageWhenShown(QString::fromUtf8(argv[arg]));
    settings->ShowDialog();
    return 0;
}
