/*
 * Runs the whole application on copies of the sample files in a temporary folder and checks what a
 * module or sector document yields without any user input. The parameterised test drives a
 * start-up script through the event loop and reads the advice file once the application is gone.
 * The other test opens a module file from the command line and inspects the graph it holds. Both
 * set up a fresh profile, a fixed day and the strategy folder before the application starts, since
 * start-up depends on them.
 */
#include "app_test_support.h"

#include "log_file.h"
#include "message_box.h"
#include "module_doc.h"
#include "profile.h"
#include "program_templates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace app_testing;
namespace fs = std::filesystem;

namespace {

// One run of the script test. The name becomes the suffix of the generated test name, so it may
// hold only letters, digits and underscores; advicePrefix is the text the advice file must begin
// with.
struct ScriptCase {
    const char* name;
    const char* openSwitch;
    const char* script;
    const char* advicePrefix;
};

// GoogleTest finds this by argument lookup and prints the case by name; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const ScriptCase& scriptCase, std::ostream* out)
{
    *out << scriptCase.name;
}

class OptimiseThenAdvise : public ::testing::TestWithParam<ScriptCase> {};

// The sample module or sector file opened at start-up, optimised by /OPT and
// asked for its advice by /ADV, unattended: the /ADV line closes the running
// optimisation dialog, then writes the advice once into the data folder.
TEST_P(OptimiseThenAdvise, TheAdviceLineEndsTheOptimisationAndWritesOnce)
{
    const ScriptCase& scriptCase = GetParam();
    FreshProfile();
    SetToday(2026, 12, 17);
    const fs::path source = quorin::testing::sourceDir();
    const fs::path data = quorin::testing::makeTempDir("optimise-then-advise");
    // The run works on copies because it writes its advice into the data folder.
    for (const char* file : {"sample.qrd", "sample.mdl", "sample.asr", "sample.pfd"})
        fs::copy_file(source / "samples" / file, data / file);
    WriteProfileString("Strategy", "Loc", (quorin::testing::binDir() / "plugins").c_str());
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the application reads it.
    std::ofstream(data / "run.txt") << scriptCase.script;
    MessageCapture messages;
    {
        CQuorinApp app(ProgramTemplates());
        ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + data.string() + "\" /QRD=sample.qrd " +
                                     scriptCase.openSwitch + " /SCRIPT=run.txt"));
        QElapsedTimer clock;
        clock.start();
        // The script's lines run from a timer of the main frame, so they advance only while events
        // are processed. A script that hangs is given up after 60 seconds and fails the check
        // below.
        while (app.IsScriptRunning() && clock.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_FALSE(app.IsScriptRunning());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the optimisation dialog was closed";
    }
    const std::string advice = FileContents(data / "advies.txt");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the file begins with the prefix.
    EXPECT_EQ(advice.rfind(scriptCase.advicePrefix, 0), 0u) << advice << "\nlog: " << FileContents(LogFilePath());
    // The search starts at 1 to skip the heading at position 0; any further hit would be a second
    // advice.
    EXPECT_EQ(advice.find("Quorin advies", 1), std::string::npos) << "written once";
    ZCalendar::StopRollover();
}

// The module heading repeats everything after the last bar of its /ADV line,
// "Voorbeeld,advies.txt" included, while the sector heading names the portfolio file sample.pfd.
INSTANTIATE_TEST_SUITE_P(
    Script, OptimiseThenAdvise,
    ::testing::Values(ScriptCase{"Module", "/MDL=sample.mdl",
                                 "/OPT=sample.mdl|Voorbeeldmodule|Gemiddelden\n/ADV=sample.mdl|Voorbeeld,advies.txt\n",
                                 "Quorin advies voor Voorbeeld,advies.txt op "},
                      ScriptCase{"Sector", "/ASR=sample.asr", "/OPT=sample.asr|Financieel\n/ADV=sample.asr|Algemeen|Rotatie,advies.txt\n",
                                 "Quorin advies voor sample.pfd op "}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

// A module window that opens shows the graph of its first stock row at once,
// not an empty chart until the user picks a row.
TEST(ModuleWindowApp, OpensWithTheFirstRowsGraph)
{
    FreshProfile();
    SetToday(2026, 12, 17);
    const fs::path source = quorin::testing::sourceDir();
    const fs::path data = quorin::testing::makeTempDir("module-graph");
    for (const char* file : {"sample.qrd", "sample.mdl"})
        fs::copy_file(source / "samples" / file, data / file);
    WriteProfileString("Strategy", "Loc", (quorin::testing::binDir() / "plugins").c_str());
    MessageCapture messages;
    {
        CQuorinApp app(ProgramTemplates());
        ASSERT_TRUE(app.InitInstance("quorin /DATA=\"" + data.string() + "\" /QRD=sample.qrd /MDL=sample.mdl"));
        QApplication::processEvents();
        const auto modules = app.GetOpenDocuments("ZModuleDoc");
        ASSERT_EQ(modules->GetSize(), 1);
        auto* module = dynamic_cast<ZModuleDoc*>(modules->GetAt(0));
        ASSERT_NE(module, nullptr);
        // No row has been selected here, so a strategy in the graph can only come from opening the
        // window.
        EXPECT_NE(module->Graph().strategy.get(), nullptr) << "log: " << FileContents(LogFilePath());
        EXPECT_EQ(module->Graph().kind, 0) << "buys and sells, the stored kind by default";
        EXPECT_TRUE(messages.texts().empty());
    }
    ZCalendar::StopRollover();
}

}  // namespace
