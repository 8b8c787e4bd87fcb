#include "host_test_support.h"
#include "com_runtime.h"
#include "testcomp.h"

#include "message_box.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

TEST(ComponentHostTest, GetInfoAnswersByKindWithinTheBuffer)
{
    TestHost host;
    char buffer[32];
    std::memset(buffer, 'x', sizeof buffer);
    host.GetInfo(ZInfoText, 4711, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Text 4711 unknown");

    std::int32_t number = 0;
    host.GetInfo(ZInfoVersion, 0, buffer, sizeof buffer);
    std::memcpy(&number, buffer, 4);
    EXPECT_EQ(number, 65);
    host.GetInfo(ZInfoVersionDate, 0, buffer, sizeof buffer);
    std::memcpy(&number, buffer, 4);
    EXPECT_EQ(number, 20070701);
    host.GetInfo(ZInfoDirectory, 1, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "/data/strategies/");
    host.GetInfo(ZInfoList, 706, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "AEX|KPN|Philips");

    std::strcpy(buffer, "untouched");
    host.GetInfo(ZInfoList, 615, buffer, sizeof buffer); // no such list
    host.GetInfo(9, 0, buffer, sizeof buffer);           // no such kind
    EXPECT_STREQ(buffer, "untouched");

    // Nothing is written beyond the size given.
    char small[8];
    std::memset(small, 'x', sizeof small);
    host.GetInfo(ZInfoText, 4711, small, 5);
    EXPECT_STREQ(small, "Text");
    EXPECT_EQ(small[5], 'x');
    host.GetInfo(ZInfoVersion, 0, small, 3); // an int32 does not fit: nothing written
    EXPECT_STREQ(small, "Text");
}

TEST(ComponentHostTest, AWorkerGetsNothingThatReadsTheProgramsState)
{
    TestHost host;
    char text[32] = "untouched";
    std::int32_t version = 0;
    std::thread([&] {
        host.GetInfo(ZInfoList, 706, text, sizeof text);
        host.GetInfo(ZInfoText, 4711, text, sizeof text);
        host.GetInfo(ZInfoDirectory, 1, text, sizeof text);
        host.GetInfo(ZInfoVersion, 0, reinterpret_cast<char*>(&version), sizeof version);
    }).join();
    EXPECT_STREQ(text, "untouched");
    EXPECT_EQ(version, 65);
}

TEST(ComponentHostTest, InitComReportsWhichStepFailed)
{
    MessageCapture messages;
    std::thread([&messages] {
        TestHost host;
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK); // this thread is taken already
        EXPECT_EQ(host.InitCom(), 1);
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Unable to initialize COM"});
        CoUninitialize();
    }).join();
    messages.clear();
    TestHost host;
    EXPECT_EQ(host.InitCom(), 0);
    // Security is set once per process: a second application object of the
    // same process (as in a test run) finds it set, which is no failure.
    EXPECT_EQ(host.InitCom(), 0);
    EXPECT_TRUE(messages.texts().empty());
}

TEST(ComponentHostTest, TheSinkAnswersForTheHostAndPostsCopies)
{
    TestHost host;
    IAuxSink* sink = host.Sink();
    void* object = nullptr;
    EXPECT_EQ(sink->QueryInterface(IID_IConnectionPoint, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(sink->QueryInterface(IID_IAuxSink, &object), S_OK);
    EXPECT_EQ(object, sink);

    sink->ShowHelp(720006);
    EXPECT_EQ(host.helps, std::vector<int>{720006});
    char buffer[16] = {};
    sink->GetInfo(ZInfoDirectory, 0, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "/");

    TextWindow window;
    char text[32] = "Downloaden";
    EXPECT_EQ(sink->PostStatus(&window, text), S_OK);
    EXPECT_EQ(sink->PostProgress(nullptr, text), S_OK); // no window: nothing posted
    std::strcpy(text, "overwritten");
    EXPECT_EQ(window.delivered(), std::vector<std::string>{"Downloaden"});
    sink->Release();
}

TEST(ComponentHostTest, WithoutTheProgressComponentProgressIsQuiet)
{
    useFreshRegistry();
    TestHost host;
    ZHostProgressLevel* handle = host.BeginProgress("Koersen laden");
    EXPECT_EQ(handle, nullptr);
    EXPECT_FALSE(host.StepProgress(handle, 1, 10));
    host.EndProgress(handle);
    host.ShowAbout("/usr/bin/quorin"); // not registered: nothing happens
}

TEST(ComponentHostTest, ProgressLevelsNestAndStopReachesEveryLevel)
{
    useFreshRegistry();
    ASSERT_EQ(runRegcomp(testcompLibrary().string()), 0);
    TestHost host;
    auto now = std::chrono::steady_clock::time_point();
    host.SetProgressClock([&now] { return now += std::chrono::seconds(1); }); // long work
    ZHostProgressLevel* outer = host.BeginProgress("Herberekening");
    ASSERT_NE(outer, nullptr);
    ZHostProgressLevel* inner = host.BeginProgress("Signalen berekenen");
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(host.StepProgress(inner, 1, 10));
    EXPECT_FALSE(host.StepProgress(outer, 1, 10));
    EXPECT_TRUE(host.StepProgress(inner, 11, 10)); // the test object's Stop
    host.EndProgress(inner);
    EXPECT_TRUE(host.StepProgress(outer, 2, 10)); // Stop holds for the outer level
    host.EndProgress(outer);

    ZHostProgressLevel* again = host.BeginProgress("Portefeuille Laden");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(host.StepProgress(again, 1, 10)); // the window closed with its last level
    host.EndProgress(again);
    host.ReleaseProgressComponent();
}

// Quick work shows no window: the component is reached (here seen through
// its Stop on a step past the total) only once the outermost level has run
// for the delay, and then with every level still open.
TEST(ComponentHostTest, TheProgressWindowWaitsUntilTheWorkHasRunForTheDelay)
{
    using namespace std::chrono_literals;
    useFreshRegistry();
    ASSERT_EQ(runRegcomp(testcompLibrary().string()), 0);
    TestHost host;
    auto now = std::chrono::steady_clock::time_point();
    host.SetProgressClock([&now] { return now; });
    ZHostProgressLevel* outer = host.BeginProgress("Herberekening");
    ASSERT_NE(outer, nullptr);
    now += 300ms;
    ZHostProgressLevel* inner = host.BeginProgress("Signalen berekenen");
    ASSERT_NE(inner, nullptr);
    now = std::chrono::steady_clock::time_point() + ZComponentHost::kProgressDelay - 1ms;
    EXPECT_FALSE(host.StepProgress(inner, 11, 10)) << "no window yet";
    now += 1ms;  // timed from the outermost level's start
    EXPECT_TRUE(host.StepProgress(inner, 11, 10));
    host.EndProgress(inner);
    EXPECT_TRUE(host.StepProgress(outer, 2, 10)) << "the outer level was shown with the inner one";
    host.EndProgress(outer);

    ZHostProgressLevel* next = host.BeginProgress("Portefeuille Laden");
    now += ZComponentHost::kProgressDelay - 1ms;
    EXPECT_FALSE(host.StepProgress(next, 11, 10)) << "a new outermost level waits again";
    host.EndProgress(next);
    host.ReleaseProgressComponent();
}

// Most work ends within the delay: the progress component's library is not
// even loaded for it, only once a window is due.
TEST(ComponentHostTest, TheProgressComponentLoadsOnlyWhenItsWindowIsDue)
{
    using namespace std::chrono_literals;
    useFreshRegistry();
    // A copy under a name of its own, loaded by no earlier test.
    const std::filesystem::path library = quorin::testing::makeTempDir("lazy") / "libLazyprogress.so";
    std::filesystem::copy_file(testcompLibrary(), library);
    ASSERT_EQ(runRegcomp(library.string()), 0);
    const auto loaded = [&library] {
        void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    };
    TestHost host;
    auto now = std::chrono::steady_clock::time_point();
    host.SetProgressClock([&now] { return now; });
    ZHostProgressLevel* quick = host.BeginProgress("Koersen laden");
    ASSERT_NE(quick, nullptr);
    now += ZComponentHost::kProgressDelay - 1ms;
    EXPECT_FALSE(host.StepProgress(quick, 11, 10));
    host.EndProgress(quick);
    EXPECT_FALSE(loaded());

    ZHostProgressLevel* slow = host.BeginProgress("Herberekening");
    now += ZComponentHost::kProgressDelay;
    EXPECT_TRUE(host.StepProgress(slow, 11, 10)) << "the window shows and its Stop is reached";
    EXPECT_TRUE(loaded());
    host.EndProgress(slow);
    host.ReleaseProgressComponent();
}

TEST(ComponentHostTest, TheAboutBoxReachesTheHostsHelp)
{
    useFreshRegistry();
    ASSERT_EQ(runRegcomp(testcompLibrary().string()), 0);
    TestHost host;
    host.ShowAbout("/opt/quorin/quorin");
    EXPECT_EQ(host.helps, std::vector<int>{720007});
    EXPECT_EQ(host.LastCookie(), 1447u);
}

TEST(ComponentHostTest, ASecondAdviseReplacesTheFirstConnection)
{
    useFreshRegistry();
    ASSERT_EQ(runRegcomp(testcompLibrary().string()), 0);
    TestHost host;
    ZComPtr<IUnknown> object;
    ASSERT_EQ(CoCreateInstance(CLSID_Testcomp, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, object.putVoid()), S_OK);
    ZAdvise advise = host.AdviseSink(object.get());
    advise = host.AdviseSink(object.get());
    EXPECT_EQ(host.LastCookie(), 1448u);
    ZComPtr<ITestcomp> testcomp;
    ASSERT_EQ(object.QueryInterface(IID_ITestcomp, testcomp), S_OK);
    testcomp->Help(131000);
    EXPECT_EQ(host.helps, std::vector<int>{131000}); // delivered once
    advise.Unadvise();
    testcomp->Help(131001);
    EXPECT_EQ(host.helps, std::vector<int>{131000});

    // A component without a connection point is skipped silently.
    ZComPtr<IUnknown> progress;
    ASSERT_EQ(CoCreateInstance(CLSID_TestProgress, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, progress.putVoid()),
              S_OK);
    EXPECT_FALSE(host.AdviseSink(progress.get()).IsConnected());
    EXPECT_EQ(host.LastCookie(), 1448u);
    EXPECT_FALSE(FindConnectionPointOf(progress.get(), IID_IAuxSink));
}

} // namespace
