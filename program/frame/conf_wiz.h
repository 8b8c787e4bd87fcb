#pragma once
// ZConfWiz: the configuration wizard. It sets the three folders the program
// needs before anything else works (data, auto-info files, strategy
// plug-ins), takes them over from the older profile "Velmar" on a fresh
// installation, and can open the settings dialog when it is done.
#include "wizard_dialog.h"

#include <filesystem>
#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;

// The three folders as the folder page shows them.
struct ZConfFolders {
    std::string data;
    std::string autoInfo;
    std::string strategy;
    // The data folder is the home folder only because no existing one was named.
    bool dataIsFallback = false;
};

// The program's folders, or the older profile's when the program's profile
// names none; a folder that does not exist becomes the home folder (the
// strategy folder excepted), and without any strategy folder the example
// strategies beside the program are proposed.
ZConfFolders ReadConfFolders(const std::filesystem::path& programFolder);

// What the wizard needs of the running program.
struct ZConfWizHost {
    // Moves the Data\Directory setting (offering to copy the old folder's files).
    std::function<bool(const std::string&)> changeDataDirectory;
    // The folder relative document names resolve against from now on.
    std::function<void(const std::string&)> enterDataFolder;
    // Opens the settings dialog once the wizard has closed.
    std::function<void()> showSettings;
    std::filesystem::path programFolder;
    std::string helpFile;
    // The data folder this run uses (one named at start-up included): proposed
    // rather than the setting's.
    std::string dataFolderInUse;
};

class ZConfWiz;

class ZcwIntro : public QWidget {
    Q_OBJECT
public:
    ZcwIntro();
};

class ZcwOne : public QWidget {
    Q_OBJECT
public:
    enum Control { kData = 1329, kAutoInfo = 1330, kStrategy = 1331 };

    explicit ZcwOne(ZConfWiz& wizard);
    // Reads the folders and shows them; nothing is written before Finish.
    void OnSetActive();
    // The folders in the fields.
    ZConfFolders Folders() const;

private:
    void browse(QLineEdit* field, unsigned titleLabel);
    void onTimer();

    ZConfWiz& m_wizard;
    QLineEdit* m_fields[3] = {};
};

class ZcwFinish : public QWidget {
    Q_OBJECT
public:
    ZcwFinish();
    bool ShowSettings() const;

private:
    QCheckBox* m_showSettings;
};

class ZConfWiz : public ZWizardDialog {
    Q_OBJECT
public:
    enum PageId { kIntro = 0, kFolders = 1, kFinish = 2 };

    // owner: the window whose command opens the wizard.
    ZConfWiz(ZConfWizHost host, QWidget* owner);

    const ZConfWizHost& Host() const { return m_host; }
    ZcwOne& FolderPage() const { return *m_folders; }
    ZcwFinish& FinishPage() const { return *m_finish; }
    void OpenHelp() const;

    // Finish: the folders are written, the settings dialog asked for.
    void accept() override;

protected:
    void PageShown(int page) override;

private:
    ZConfWizHost m_host;
    ZcwOne* m_folders;
    ZcwFinish* m_finish;
};
