#pragma once
// Shared pieces of the application's tests (each test starts the application
// at most once: the component runtime's security is set once per process,
// and CTest runs every test in a process of its own): a fresh profile per test, a
// document type whose views note the hints they receive, and the calendar's
// clock fixed to a chosen day.
#include "clock.h"
#include "date.h"
#include "document.h"
#include "mdi_child.h"
#include "profile.h"
#include "quorin_app.h"
#include "test_calendar.h"
#include "view.h"

#include "test_support.h"

#include <QApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace app_testing {

class HintDoc : public CDocument {
public:
    const char* GetRuntimeClassName() const override { return "HintDoc"; }
    void Serialize(Archive&) override {}
};

class HintView : public CView {
public:
    void OnUpdate(DocumentView*, long hint, void*) override { hints.push_back(hint); }
    std::vector<long> hints;
};

// One template of the test document under the id (its resources give it its file type).
inline TemplateCatalog HintTemplates(unsigned id)
{
    return {{id, TemplateParts{[] { return std::make_unique<HintDoc>(); }, [] { return new CMDIChildWnd; },
                               [] { return new HintView; }}}};
}

inline HintView* FirstView(CDocument* doc)
{
    return doc ? dynamic_cast<HintView*>(doc->GetViews().front()) : nullptr;
}

// Settings of this test only; the intro dialog stays away unless a test wants it.
inline void FreshProfile(bool showIntro = false)
{
    quorin::testing::freshSettings();
    SetRegistryKey("Vendrel");
    SetProfileName("Quorin");
    WriteProfileInt("Settings", "SuppressIntro", showIntro ? 0 : 1);
    WriteProfileString("Data", "Directory", quorin::testing::makeTempDir("data").c_str());
}

// Today of the calendar on the tests' manual clock.
inline void SetToday(int year, int month, int day)
{
    ZCalendar::UseClock(pricedata_testing::TestClock());
    pricedata_testing::TestClock().SetNow(pricedata_testing::LocalTime(year, month, day, 14, 35));
    ZCalendar::Init();
}

inline void ProcessEventsFor(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Processes events until done() or about two seconds have passed.
inline void ProcessEventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A test on the bundled sample data, on the last day of its prices.
class SampleDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FreshProfile();
        SetToday(2026, 12, 17);
    }
    void TearDown() override { ZCalendar::StopRollover(); }

    static std::filesystem::path samples() { return quorin::testing::sampleData(); }
};

// The whole content of the file at path; empty when it cannot be read.
inline std::string FileContents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

}  // namespace app_testing
