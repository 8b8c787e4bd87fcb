#pragma once
// The dialogs at the end of a pass: ZDlgBlanks lists the pages that failed
// or came in incomplete, shows the start of the text that did arrive and
// counts down to another pass; ZDlgDisconnect counts down to hanging up a
// dial-up connection.
#include "dialog.h"
#include "quote_clock.h"
#include "url_list.h"

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QProgressBar;

namespace quoteserv {

class ZDlgBlanks final : public ZDialog {
    Q_OBJECT
public:
    // Without limitPassed the countdown of Retry seconds ends the dialog with
    // OK by itself.
    ZDlgBlanks(const std::vector<ZUrlEntry>& failed, bool limitPassed, ZQuoteClock& clock, QWidget* owner);
    ~ZDlgBlanks() override;

    void OnStopTimer();
    void OnSelectUrl();
    // The first 50 non-empty lines of a page text, without control
    // characters at their ends.
    static std::vector<std::string> PreviewLines(const std::string& textPath);

private:
    void Tick();

    const std::vector<ZUrlEntry>& m_failed;
    ZQuoteClock& m_clock;
    int m_length = 20;
    QListWidget* m_urls = nullptr;
    QListWidget* m_preview = nullptr;
    QProgressBar* m_bar = nullptr;
};

// A dial-up connection as the disconnect dialog sees it.
struct ZDialupConnection {
    std::string entryName;
    std::string deviceName;
    std::function<void()> hangUp;
};

class ZDlgDisconnect final : public ZDialog {
    Q_OBJECT
public:
    ZDlgDisconnect(ZDialupConnection* connection, ZQuoteClock& clock, QWidget* owner);
    ~ZDlgDisconnect() override;

    // IDCANCEL at once (the user has been told) without a connection.
    int Run();
    int SecondsLeft() const { return m_secondsLeft; }

private:
    void Tick();

    ZDialupConnection* m_connection;
    ZQuoteClock& m_clock;
    int m_secondsLeft = 10;
    QLabel* m_seconds = nullptr;
};

} // namespace quoteserv
