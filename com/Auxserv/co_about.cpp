/*
 * Shows the about box for a host program and lets the box call back into that host while it is
 * open. Init adds the connection point for the host's sink; Show then wraps FireRequest and
 * FireHelp in two callbacks and hands them to the dialog with the maker's addresses.
 */
#include "co_about.h"

#include "about_dialog.h"
#include "boundary_guard.h"
#include "registry_helpers.h"

namespace {

constexpr int kHostTextSize = 1000;

// The maker's addresses, settings of this component with these defaults.
auxserv::ZMakerAddresses makerAddresses()
{
    std::string webHost = "www.vendrel.nl";
    std::string mailDomain = "vendrel.nl";
    std::string stored;
    // Each setting is read on its own: when a read does not return 0, that default stays and the
    // other is unaffected.
    if (RegReadString("Auxserv", "Settings", "WebHost", &stored) == 0)
        webHost = stored;
    if (RegReadString("Auxserv", "Settings", "MailDomain", &stored) == 0)
        mailDomain = stored;
    return {QString::fromStdString(webHost), QString::fromStdString(mailDomain)};
}

} // namespace

CoAbout::CoAbout(IUnknown* outer, ZComModule* module)
    : ZConnectable(outer, module), m_about(this, ControllingUnknown())
{
}

HRESULT CoAbout::Init()
{
    return AddConnectionPoint(IID_IAuxSink);
}

IUnknown* CoAbout::FindInterface(REFIID iid)
{
    if (iid == IID_IAbout)
        return &m_about;
    return ZConnectable::FindInterface(iid);
}

HRESULT CoAbout::ZImpIAbout::Show(const char* hostModulePath)
{
    return GuardedCall("IAbout::Show", [&]() -> HRESULT {
        CoAbout* owner = m_owner;
        auxserv::ZAboutHost host{
            [owner](int id) {
                // Starts empty, so a request that nobody answers gives an empty text.
                char buffer[kHostTextSize] = "";
                owner->FireRequest(1, id, ZInfoText, buffer, kHostTextSize);
                // Ends the text even if the host filled the whole buffer; at most 999 bytes are
                // used.
                buffer[kHostTextSize - 1] = '\0';
                return QString::fromUtf8(buffer);
            },
            [owner](int contextId) { owner->FireHelp(0, contextId); },
        };
        auxserv::ZDlgAbout dialog(QString::fromUtf8(hostModulePath ? hostModulePath : ""), host, makerAddresses());
        dialog.DoModal();
        return S_OK;
    });
}
