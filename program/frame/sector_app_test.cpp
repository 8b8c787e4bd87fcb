/*
 * Runs a sector script in a complete application and checks the advice text it writes. The helper
 * prepares the folder and profile, pumps events until the script ends and returns the advice
 * together with the log.
 */
#include "app_test_support.h"

#include "log_file.h"
#include "message_box.h"
#include "profile.h"
#include "program_templates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace app_testing;
namespace fs = std::filesystem;

namespace {

// The sample sector file opened at start-up and run by a script, unattended;
// the advice file lands in the data folder.
std::string runSectorScript(const std::string& name, const std::string& script)
{
    FreshProfile();
    SetToday(2026, 12, 17);
    const fs::path source = quorin::testing::sourceDir();
    const fs::path data = quorin::testing::makeTempDir(name);
    for (const char* file : {"sample.qrd", "sample.asr", "sample.pfd"})
        fs::copy_file(source / "samples" / file, data / file);
    // Set before the application starts, because InitInstance builds the strategy catalogue from
    // this folder.
    WriteProfileString("Strategy", "Loc", (quorin::testing::binDir() / "plugins").c_str());
    std::ofstream(data / "run.txt") << script;
    MessageCapture messages;
    {
        CQuorinApp app(ProgramTemplates());
        EXPECT_TRUE(app.InitInstance("quorin /DATA=\"" + data.string() +
                                     "\" /QRD=sample.qrd /ASR=sample.asr /SCRIPT=run.txt"));
        QElapsedTimer clock;
        clock.start();
        // Script lines run on a timer, so events must be pumped; after a minute the check below
        // fails.
        while (app.IsScriptRunning() && clock.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_FALSE(app.IsScriptRunning());
    }
    ZCalendar::StopRollover();
    // The log is appended so that a failed check also prints what the script reported.
    return FileContents(data / "advies.txt") + "\nlog: " + FileContents(LogFilePath());
}

TEST(SectorScript, AdvWritesTheAdviceOfTheNamedSystem)
{
    const std::string advice = runSectorScript("sector-adv", "/ADV=sample|Algemeen|Rotatie,advies.txt\n");
    // rfind from position 0 can match only at the very start, so this tests the text's opening
    // words.
    EXPECT_EQ(advice.rfind("Quorin advies voor ", 0), 0u) << advice;
    EXPECT_NE(advice.find("sample.pfd op "), std::string::npos) << advice;
    EXPECT_NE(advice.find("\n\nFonds, Actie, Aantal, Koers, Kosten\n"), std::string::npos) << advice;
}

}  // namespace
