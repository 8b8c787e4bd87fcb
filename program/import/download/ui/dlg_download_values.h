#pragma once
// ZDlgDownloadValues: the dialog of "Update koersen". It shows the run's log
// and the internet component's last text, starts and stops the run, opens
// the quote download's own settings and, after a run whose import left
// messages, the import log behind a blinking button. The run itself is
// ZPriceDownload; this window feeds it the timer and the notices.
#include "dialog.h"
#include "price_download.h"

#include <memory>
#include <string>

class CQuorinDoc;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

class ZDlgDownloadValues : public ZDialog, private ZPriceDownloadSite {
    Q_OBJECT
public:
    struct Options {
        std::string dataFolder;
        std::string serverSetting;             // Data\DownloadServer
        ZOneShotScheduler* scheduler = nullptr;  // Qt timers when null
        std::function<ZDate()> today;            // the calendar's today when empty
    };

    // Deletes the import log of the data folder: what it holds afterwards is this run's.
    ZDlgDownloadValues(CQuorinDoc* document, Options options, QWidget* owner);
    ~ZDlgDownloadValues() override;

    ZPriceDownload& Run() { return *m_run; }
    std::string LogFilePath() const;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetTexts();
    void OnStartStop();
    void OpenLog();
    void Blink();

    // The run's view of this window.
    void Log(const std::string& line) override;
    void ShowStatus(const std::string& text) override;
    ZAdvise AdviseSink(IUnknown* component) override;
    void RunImport(const std::string& folder) override;
    void RunFinished(bool logWritten) override;

    CQuorinDoc* m_document;
    std::string m_dataFolder;
    std::unique_ptr<ZOneShotScheduler> m_ownScheduler;
    QListWidget* m_log;
    QLabel* m_status;
    QPushButton* m_start;
    QPushButton* m_quoteFetch;
    QPushButton* m_messages;
    QTimer* m_blink;
    bool m_running = false;  // the button reads "Stop"
    std::unique_ptr<ZPriceDownload> m_run;
};

// Installs the handler of "Update koersen"; dataFolder gives the data folder
// at the time of the command. An empty function removes it.
void InstallPriceDownloadCommand(std::function<std::string()> dataFolder);
