#pragma once
// The about box for a host program: its icon, three lines of text that the
// host supplies, its version and legal notice, the maker's web and mail
// addresses, help buttons that go back to the host, and the system report.
#include "host_info.h"

#include "dialog.h"

#include <functional>
#include <memory>

namespace auxserv {

// What the about box asks of its host.
struct ZAboutHost {
    // A text of the host by number (53000 to 53002); empty when it has none.
    std::function<QString(int textId)> text;
    // Opens the host's help at a context number.
    std::function<void(int contextId)> showHelp;
};

// The maker's addresses that the box shows with the host's internal name.
struct ZMakerAddresses {
    QString webHost;
    QString mailDomain;
};

enum ZAboutHelp : int {
    HelpSoftware = 720005,
    HelpFaq = 720006,
    HelpAbout = 720007,
    HelpSystemReport = 720008,
};

class ZDlgAbout : public ZDialog {
    Q_OBJECT
public:
    ZDlgAbout(const QString& hostPath, ZAboutHost host, const ZMakerAddresses& maker, QWidget* parent = nullptr);
    ~ZDlgAbout() override;

    // "Systeem&informatie": runs the system report modally.
    void showSystemReport();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void askHelp(int contextId) const;

    std::unique_ptr<ZHostInfo> m_hostInfo;
    ZAboutHost m_host;
};

} // namespace auxserv
