// The component as the price download reaches it: registered, created by
// class identifier through the runtime, and driven through IQuotefetch.
#include "com_ptr.h"
#include "com_runtime.h"
#include "interfaces/language.h"
#include "iquotefetch.h"
#include "quote_settings.h"
#include "quoteserv_test_support.h"
#include "registry_helpers.h"
#include "test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace quoteserv;
using namespace quoteserv_test;
namespace fs = std::filesystem;

namespace {

// Goes through the registered class instead of the dialog's own types, so the tests see the
// component only through IQuotefetch, its stored settings and the widgets Qt shows.
class QuoteservComponent : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        // A failed registration ends the set-up here, with the reason that came back in error as
        // the message.
        ASSERT_EQ(RegisterServerLibrary(NETSERV_LIBRARY, &error), S_OK) << error;
        ASSERT_EQ(RegisterServerLibrary(QUOTESERV_LIBRARY, &error), S_OK) << error;
    }

    static ZComPtr<IQuotefetch> Create()
    {
        IQuotefetch* fetch = nullptr;
        EXPECT_EQ(CoCreateInstance(CLSID_Quoteserv, nullptr, CLSCTX_INPROC_SERVER, IID_IQuotefetch,
                                   reinterpret_cast<void**>(&fetch)),
                  S_OK);
        // Adopt takes over the reference that CoCreateInstance already counted. If creation
        // failed, the pointer is still null and the returned ZComPtr is empty.
        return ZComPtr<IQuotefetch>::Adopt(fetch);
    }

    // Acts on the component's main dialog once it shows.
    static void WhenMainDialogShows(std::function<void(QWidget*)> act)
    {
        // Call this before Run: Run does not return until the dialog closes, so the timer has to
        // be waiting already and fires every 20 ms inside the dialog's event loop.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->isVisible() && widget->findChild<QAbstractButton*>(QStringLiteral("ctl_7001"))) {
                    // Stopped before act runs, so that act is called once even if it lets events
                    // through. The timer is in the middle of its own signal here, hence
                    // deleteLater and not delete.
                    timer->stop();
                    timer->deleteLater();
                    act(widget);
                    return;
                }
            }
        });
        timer->start(20);
    }
};

} // namespace

TEST_F(QuoteservComponent, TakesTheIniOverOnceAndRunsAFetchOnItsOwn)
{
    WriteFile(fs::path(UserFolder()) / "quotefetch.ini", "[Settings]\nTimeout=45\nStop=1\n");
    const fs::path out = quorin::testing::makeTempDir("result");
    {
        ZComPtr<IQuotefetch> fetch = Create();
        ASSERT_TRUE(fetch);
        EXPECT_EQ(ReadSettingInt("Timeout", 0), 45);
        // Creating the component has already taken the file over; FirstRun at 0 records that.
        EXPECT_EQ(ReadSettingInt("FirstRun", 1), 0);
        void* container = nullptr;
        EXPECT_EQ(fetch->QueryInterface(IID_IConnectionPointContainer, &container), E_NOINTERFACE);
        // Filled beforehand, so that the empty string below proves GetResult wrote its answer.
        std::string result = "before";
        EXPECT_EQ(fetch->GetResult(&result), S_OK);
        EXPECT_EQ(result, "");

        // Started at once with an empty list, the dialog closes itself after the pass.
        RegWriteString(kSettingsApp, kSettingsSection, "Result", out.string());
        RegWriteInt(kSettingsApp, kSettingsSection, "DateArchive", 0);
        // With no pages to fetch, Run(1) can end without a server. DateArchive at 0 keeps the
        // result equal to the plain folder plus a slash.
        WriteFile(UrlListPath(), "");
        EXPECT_EQ(fetch->Run(1), S_OK);
        EXPECT_EQ(fetch->GetResult(&result), S_OK);
        EXPECT_EQ(result, out.string() + "/");

        // Closed by the user without a fetch: no folder, not the one before.
        RegWriteInt(kSettingsApp, kSettingsSection, "Stop", 0);
        WhenMainDialogShows([](QWidget* dialog) { dialog->close(); });
        EXPECT_EQ(fetch->Run(0), S_OK);
        fetch->GetResult(&result);
        EXPECT_EQ(result, "");
    }
    WriteFile(fs::path(UserFolder()) / "quotefetch.ini", "[Settings]\nTimeout=99\n");
    ZComPtr<IQuotefetch> again = Create();
    // The file now says 99, but FirstRun is 0, so a second component leaves the stored 45 alone.
    EXPECT_EQ(ReadSettingInt("Timeout", 0), 45) << "taken over once";
}

TEST_F(QuoteservComponent, SpeaksEnglishAfterTheSwitch)
{
    ZComPtr<IQuotefetch> fetch = Create();
    ILanguage* language = nullptr;
    ASSERT_EQ(fetch->QueryInterface(IID_ILanguage, reinterpret_cast<void**>(&language)), S_OK);
    // Set before Run, so that the dialog which Run opens is already in English.
    language->SetLanguage(3);
    language->Release();
    RegWriteInt(kSettingsApp, kSettingsSection, "Start", 0);
    QString fetchText;
    QString caption;
    WhenMainDialogShows([&](QWidget* dialog) {
        // The texts are copied while the dialog is open, because its buttons need not exist any
        // more once Run returns.
        fetchText = dialog->findChild<QAbstractButton*>(QStringLiteral("ctl_7001"))->text();
        caption = dialog->findChild<QAbstractButton*>(QStringLiteral("ctl_7002"))->text();
        dialog->close();
    });
    fetch->Run(0);
    EXPECT_EQ(fetchText, QStringLiteral("&Fetch"));
    EXPECT_EQ(caption, QStringLiteral("F&iles"));
}
