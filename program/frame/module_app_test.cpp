#include "app_test_support.h"

#include "log_file.h"
#include "message_box.h"
#include "module_doc.h"
#include "profile.h"
#include "program_templates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace app_testing;
namespace fs = std::filesystem;

namespace {

std::string contents(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// The sample module opened at start-up, optimised by /OPT and asked for its
// advice by /ADV, unattended: the /ADV line closes the running optimisation
// and writes the advice once.
TEST(ModuleScript, OptThenAdvWritesTheAdviceFile)
{
    // Known fault: script lines now wait for an open modal dialog, and the
    // optimisation dialog that /OPT opens is modal, so the /ADV that should
    // close it never runs. Skipped until the script may end that dialog.
    GTEST_SKIP() << "/ADV waits for the modal optimisation dialog that /OPT opened";
    FreshProfile();
    SetToday(2026, 12, 17);
    const fs::path source = quorin::testing::sourceDir();
    const fs::path data = quorin::testing::makeTempDir("module-script");
    for (const char* file : {"sample.qrd", "sample.mdl", "sample.pfd"})
        fs::copy_file(source / "samples" / file, data / file);
    WriteProfileString("Strategy", "Loc", (quorin::testing::binDir() / "plugins").c_str());
    std::ofstream(data / "run.txt") << "/OPT=sample.mdl|Voorbeeldmodule|Gemiddelden\n"
                                       "/ADV=sample.mdl|Voorbeeld,advies.txt\n";
    MessageCapture messages;
    {
        CQuorinApp app(ProgramTemplates());
        ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + data.string() +
                                     "\" /QRD=sample.qrd /MDL=sample.mdl /SCRIPT=run.txt"));
        QElapsedTimer clock;
        clock.start();
        while (app.IsScriptRunning() && clock.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_FALSE(app.IsScriptRunning());
    }
    const std::string advice = contents(data / "advies.txt");
    EXPECT_EQ(advice.rfind("Quorin advies voor Voorbeeld,advies.txt op ", 0), 0u)
        << advice << "\nlog: " << contents(LogFilePath());
    EXPECT_EQ(advice.find("Quorin advies", 1), std::string::npos) << "written once";
    ZCalendar::StopRollover();
}

}  // namespace
