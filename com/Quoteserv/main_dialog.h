#pragma once
// ZMain: the download dialog that IQuotefetch::Run shows. It names the
// output folder, fetches the pages of the user's list (ZFetchLoop) while its
// script thread runs the list's scripts, shows the messages of both, and
// opens the list editors, the settings page, the test mode and the about box.
#include "fetch_loop.h"
#include "sink_dialog.h"

#include <memory>
#include <string>

class QLabel;
class QListWidget;
class QProgressBar;

namespace quoteserv {

class ZScriptThread;
struct ZScriptSession;

class ZMain final : public ZSinkDialog, private ZFetchView {
public:
    // What the dialog works with; empty members take the real ones (the
    // internet component, the wall clock).
    struct Services {
        std::unique_ptr<ZQuoteClock> clock;
        std::unique_ptr<ZPageFetcher> fetcher;
        std::function<std::unique_ptr<ZScriptSession>()> makeSession;
    };

    // result receives the output folder of each fetch.
    ZMain(int autoStart, std::string* result, Services services = {});
    ~ZMain() override;

    // Creates the download object and starts the script thread; false (the
    // user has been told) when the internet component cannot be used.
    bool Initialise();
    // Initialise, then the modal dialog; IDCANCEL when it cannot start.
    int Run();

    void OnFetch();
    void OnFiles();
    void OnScripts();
    void OnSettings();
    void OnAbout();
    void OnTestMode();
    void OnDialupCheck();

    int GetVersion() const override { return 0; }
    int GetVersionDate() const override { return 20070101; }
    std::string GetDirectory(int id) const override;

    const ZFetchLoop& Loop() const { return *m_loop; }
    QListWidget* Messages() const { return m_messages; }

protected:
    bool event(QEvent* event) override;

private:
    // ZFetchView
    void AddMessage(const std::string& text) override;
    void SetStatus(const std::string& text) override;
    void SetProgressRange(int count) override;
    void StepProgress() override;
    void SetProgress(int position) override;
    bool AskRedownload(const std::vector<ZUrlEntry>& failed, bool limitPassed) override;
    void EndDialog() override;
    void DialupCheck() override;
    void SetResult(const std::string& folder) override;

    void BuildControls();
    void ShowFolder();
    std::unique_ptr<ZScriptSession> MakeSession();

    int m_autoStart;
    std::string* m_result;
    std::string m_folder;
    Services m_services;
    std::unique_ptr<ZFetchLoop> m_loop;
    std::unique_ptr<ZScriptThread> m_scripts;

    QLabel* m_folderLabel = nullptr;
    QListWidget* m_messages = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
};

} // namespace quoteserv
