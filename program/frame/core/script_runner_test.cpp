/*
 * Drives a runner against a fake host without a real timer: each call of RunScriptLine stands for
 * one tick, and the checks read what the runner asked of the host. The fake answers from values
 * set before the tick and keeps document commands, timer starts, reports and program starts in the
 * order they came. Each timer entry means that the runner asked for another tick. A text or file
 * has to be loaded before ticking, and the end of a script takes a tick of its own after the last
 * line.
 */
#include "script_runner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

// The defaulted comparison lets a whole list of calls be checked at once, so an extra, missing or
// reordered command fails the check as well as a wrong argument.
struct Call {
    ScriptDocKind kind;
    std::size_t index;
    int command;
    std::string argument;
    bool operator==(const Call&) const = default;
};

// Records what the runner asks; documents answer from a queue per kind.
class FakeHost : public ScriptHost {
public:
    std::map<ScriptDocKind, std::vector<std::string>> titles;
    std::map<ScriptDocKind, std::vector<int>> busyAnswers;  // answers to busy checks, then 0
    std::map<ScriptDocKind, int> commandAnswer;
    std::vector<Call> calls;
    std::vector<int> timers;
    std::string shown;
    std::vector<std::pair<ScriptMessage, std::vector<std::string>>> reports;
    std::vector<std::vector<std::string>> started;
    int now = 0;
    std::optional<std::string> startFailure;

    std::vector<std::string> DocumentTitles(ScriptDocKind kind) override { return titles[kind]; }
    int RunDocumentCommand(ScriptDocKind kind, std::size_t index, int command, const std::string& argument) override
    {
        // Busy checks are answered here and never reach calls, so the expected lists hold only the
        // commands themselves, however often the runner asks whether a document is busy.
        if (command == script_command::kBusyCheck) {
            auto& answers = busyAnswers[kind];
            if (answers.empty())
                return 0;
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        }
        calls.push_back({kind, index, command, argument});
        // A kind without a set answer gets a new map entry of 0, which equals kDone, so commands
        // succeed unless a test says otherwise.
        return commandAnswer[kind];
    }
    void StartTimer(int milliseconds) override { timers.push_back(milliseconds); }
    void ShowHistory(const std::string& history) override { shown = history; }
    void Report(ScriptMessage message, const std::vector<std::string>& arguments) override
    {
        reports.emplace_back(message, arguments);
    }
    int SecondsOfDay() override { return now; }
    std::optional<std::string> StartProgram(const std::string& program, const std::vector<std::string>& arguments) override
    {
        // The program becomes word 0 of the stored list, so one comparison covers the whole split.
        // The attempt is stored even when startFailure makes it fail.
        std::vector<std::string> words{program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        started.push_back(words);
        return startFailure;
    }
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    FakeHost host;
    // Declared after host because it keeps a reference to it: the host is built first and
    // destroyed last.
    ScriptRunner runner{host};

    // Runs ticks until the script stops starting the timer (at most limit).
    void runAll(int limit = 20)
    {
        // The limit keeps a script that never ends, such as one whose document stays busy, from
        // hanging the test run.
        for (int i = 0; i < limit && runner.IsRunning(); ++i)
            runner.RunScriptLine();
    }
};

TEST_F(ScriptRunnerTest, CommentsAndEmptyLinesLeadToTheFirstCommandOnTheFirstTick)
{
    host.titles[ScriptDocKind::Price] = {"sample.qrd"};
    runner.LoadText("# nightly run\n\n/import=sample,dag.txt\n");
    // Loading starts the timer by itself, before any line has run.
    EXPECT_EQ(host.timers, std::vector<int>{1000});
    runner.RunScriptLine();
    EXPECT_EQ(host.calls, (std::vector<Call>{{ScriptDocKind::Price, 0, script_command::kImport, "dag.txt"}}));
    // After this tick the history shows the comment's text; the empty line adds nothing to it, not
    // even a separator.
    EXPECT_EQ(host.shown, "# nightly run");
    EXPECT_EQ(host.timers.back(), 1000);
    runAll();
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(ScriptRunnerTest, HistoryJoinsLinesAndKeepsTheLast30Characters)
{
    host.titles[ScriptDocKind::Price] = {"Koers"};
    runner.LoadText("/SAVE=Koers\n/SAVE=Koers\n");
    runner.RunScriptLine();
    EXPECT_EQ(host.shown, "/SAVE=Koers");
    runner.RunScriptLine();
    EXPECT_EQ(host.shown, "/SAVE=Koers | /SAVE=Koers");
    runner.RunScriptLine();
    // The joined text has 11 + 3 + 11 + 3 + 13 = 41 characters. Dropping the first 11 leaves 30,
    // so the kept part begins with the separator and not with a command.
    EXPECT_EQ(host.shown, std::string("/SAVE=Koers | /SAVE=Koers | End Of Script").substr(11));
    EXPECT_EQ(host.shown.size(), ScriptRunner::kHistoryLength);
}

TEST_F(ScriptRunnerTest, ParsesTimesOfDay)
{
    EXPECT_EQ(ScriptRunner::ParseScriptTime("00:01:30"), 90);
    EXPECT_EQ(ScriptRunner::ParseScriptTime("23:59:59"), 86399);
    // Each text breaks one rule: two digits per field, hours below 24, minutes and seconds below
    // 60, colons as separators, nothing after the seconds, digits only, not empty.
    for (const char* bad : {"1:30:00", "24:00:00", "00:60:00", "00:00:60", "00-01-30", "00:01:300", "0a:01:30", ""})
        EXPECT_EQ(ScriptRunner::ParseScriptTime(bad), std::nullopt) << bad;
}

TEST_F(ScriptRunnerTest, SleepsWaitOrStopTheScript)
{
    runner.LoadText("/RELSLEEP=00:01:30\n/relsleep=1:30:00\n/SAVE=never\n");
    runner.RunScriptLine();
    // One minute and 30 seconds are 90 s, given to the timer as 90000 ms.
    EXPECT_EQ(host.timers.back(), 90000);
    const std::size_t timers = host.timers.size();
    runner.RunScriptLine();
    // The one-digit hour makes the time invalid. No timer is started and nothing is reported, so
    // the script ends silently and its save line is never reached.
    EXPECT_EQ(host.timers.size(), timers);
    EXPECT_FALSE(runner.IsRunning());
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(ScriptRunnerTest, AbsoluteSleepWaitsUntilTheTimeOfDay)
{
    const int target = 12 * 3600;
    EXPECT_EQ(ScriptRunner::SecondsUntil(target, target - 60), 60);
    // Five seconds past the target is within the 10 s allowance, so the wait is 1 s and not almost
    // a day.
    EXPECT_EQ(ScriptRunner::SecondsUntil(target, target + 5), 1);
    EXPECT_EQ(ScriptRunner::SecondsUntil(target, target + 3600), 86400 - 3600);

    host.now = target + 5;
    runner.LoadText("/ABSSLEEP=12:00:00\n");
    runner.RunScriptLine();
    EXPECT_EQ(host.timers.back(), 1000);
    host.now = target + 3600;
    // The first script has run its line but not yet its end, so this text is added behind it and
    // its line is the next to run.
    runner.LoadText("/absSleep=12:00:00\n");
    runner.RunScriptLine();
    // An hour too late means waiting 82800 s, or 82800000 ms, which still fits in an int.
    EXPECT_EQ(host.timers.back(), (86400 - 3600) * 1000);
}

TEST_F(ScriptRunnerTest, MatchesTheExactTitleFirstAndOnlyAnUnambiguousPrefix)
{
    const auto price = ScriptDocKind::Price;
    const std::vector<std::string> titles{"Koers2", "Koers", "Fondsen.qrd", "Fonds99"};
    // "Koers2" comes first and also begins with the name, yet the exact title at index 1 wins.
    EXPECT_EQ(ScriptRunner::MatchDocument("Koers", titles, price), 1u);
    // Case is ignored and the extension is dropped from the name, although the title has none.
    EXPECT_EQ(ScriptRunner::MatchDocument("koers.QRD", titles, price), 1u);
    EXPECT_EQ(ScriptRunner::MatchDocument("Fondsen", titles, price), 2u);
    EXPECT_EQ(ScriptRunner::MatchDocument("Fondsen.qrd", titles, price), 2u);
    EXPECT_EQ(ScriptRunner::MatchDocument("Fonds9", titles, price), 3u);
    // Both "Fondsen.qrd" and "Fonds99" begin with this name, so no document is chosen; one more
    // character, as in "Fonds9", settles it.
    EXPECT_EQ(ScriptRunner::MatchDocument("Fonds", titles, price), std::nullopt);
    EXPECT_EQ(ScriptRunner::MatchDocument("Aandelen", titles, price), std::nullopt);
    // A module's extension is not a price document's.
    EXPECT_EQ(ScriptRunner::MatchDocument("Trend.mdl", {"Trend"}, ScriptDocKind::Module), 0u);
    // For a price document ".mdl" stays part of the name, which is then longer than the title and
    // cannot be a prefix of it.
    EXPECT_EQ(ScriptRunner::MatchDocument("Trend.mdl", {"Trend"}, price), std::nullopt);
}

TEST_F(ScriptRunnerTest, MissingPriceDocumentIsReportedAndTheScriptGoesOn)
{
    host.titles[ScriptDocKind::Price] = {"Koers2", "Koers"};
    runner.LoadText("/IMPORT=Elders,x.txt\n/SAVE=Koers\n");
    runner.RunScriptLine();
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].first, ScriptMessage::DocumentNotFound);
    // The name ends at the comma, while the first argument keeps the line as it was written.
    EXPECT_EQ(host.reports[0].second, (std::vector<std::string>{"/IMPORT=Elders,x.txt", "Elders"}));
    runner.RunScriptLine();
    EXPECT_EQ(host.calls, (std::vector<Call>{{ScriptDocKind::Price, 1, script_command::kSave, ""}}));
}

TEST_F(ScriptRunnerTest, BusyModuleKeepsTheLineUntilIdle)
{
    host.titles[ScriptDocKind::Module] = {"Trend.mdl"};
    // Ticks one and two each use up one busy answer and send nothing. Tick three finds the queue
    // empty, is told 0 and sends the command.
    host.busyAnswers[ScriptDocKind::Module] = {1, 1};
    // A document that answers busy to the command itself gets the line again.
    host.commandAnswer[ScriptDocKind::Module] = script_command::kBusy;
    runner.LoadText("/OPT=Trend|Top|Sub\n");
    runner.RunScriptLine();
    runner.RunScriptLine();
    EXPECT_TRUE(host.calls.empty());
    runner.RunScriptLine();
    // Only the first '|' separates the document from its argument; later ones are passed on
    // unchanged.
    EXPECT_EQ(host.calls, (std::vector<Call>{{ScriptDocKind::Module, 0, script_command::kOptimise, "Top|Sub"}}));
    runner.RunScriptLine();
    EXPECT_EQ(host.calls.size(), 2u);
    host.commandAnswer[ScriptDocKind::Module] = script_command::kDone;
    runner.RunScriptLine();
    EXPECT_EQ(host.calls.size(), 3u);
    // One start comes from loading and five from the ticks. A retry waits the same 1000 ms as a
    // normal step.
    EXPECT_EQ(host.timers, std::vector<int>(6, 1000));
    runAll();
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(ScriptRunnerTest, ModuleCommandFallsBackToTheSectorDocument)
{
    host.titles[ScriptDocKind::Module] = {"Trend"};
    host.titles[ScriptDocKind::Sector] = {"Rotatie.asr"};
    runner.LoadText("/ADV=Rotatie,advies.txt\n/adv=Onbekend|x\n/SAVE=nooit\n");
    runner.RunScriptLine();
    // Without '|' the whole rest of the line names the document.
    EXPECT_TRUE(host.calls.empty());
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].first, ScriptMessage::CommandFailed);
    EXPECT_FALSE(runner.IsRunning());

    host.reports.clear();
    // The failed command ended the previous script, so this text replaces it and the two lines
    // left over there are not run.
    runner.LoadText("/ADV=Rotatie|Sector1,advies.txt\n/adv=Onbekend|x\n/SAVE=nooit\n");
    runner.RunScriptLine();
    // No module title matches, so the sector document gets the command. The comma has no meaning
    // here and stays in the argument.
    EXPECT_EQ(host.calls, (std::vector<Call>{{ScriptDocKind::Sector, 0, script_command::kAdvise, "Sector1,advies.txt"}}));
    runner.RunScriptLine();
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].second, std::vector<std::string>{"/adv=Onbekend|x"});
    EXPECT_FALSE(runner.IsRunning());
}

TEST_F(ScriptRunnerTest, UnknownCommandStopsTheScript)
{
    runner.LoadText("/FOO=bar\n/SAVE=x\n");
    runner.RunScriptLine();
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].first, ScriptMessage::UnknownCommand);
    EXPECT_FALSE(runner.IsRunning());
}

TEST_F(ScriptRunnerTest, ExecuteStartsTheProgramWithoutAShell)
{
    runner.LoadText("/EXECUTE=\"/opt/my tools/mark\" --out \"a b.txt\" ; rm -rf x\n/execute=/bin/false\n");
    runner.RunScriptLine();
    ASSERT_EQ(host.started.size(), 1u);
    // Quotes group words and are removed. With no shell involved, the semicolon is an ordinary
    // word and what follows it is just more arguments to the same program.
    EXPECT_EQ(host.started[0], (std::vector<std::string>{"/opt/my tools/mark", "--out", "a b.txt", ";", "rm", "-rf", "x"}));
    EXPECT_EQ(host.timers.back(), 1000);
    host.startFailure = "No such file";
    runner.RunScriptLine();
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].first, ScriptMessage::CannotStart);
    EXPECT_TRUE(runner.IsRunning());  // a program that did not start does not stop the script
}

TEST_F(ScriptRunnerTest, ReadsWholeLinesAndTheLastLineWithoutLineEnd)
{
    host.titles[ScriptDocKind::Price] = {"Koers"};
    // Long enough to show that a line is not cut or split at some small buffer size.
    const std::string longFile = std::string(1500, 'a') + ".txt";
    const std::string path = ::testing::TempDir() + "script_runner_test.txt";
    {
        // Binary mode writes the CR LF exactly as given, so the runner itself must remove the CR
        // from the file name.
        std::ofstream file(path, std::ios::binary);
        file << "/IMPORT=Koers," << longFile << "\r\n/SAVE=Koers";
    }
    ASSERT_TRUE(runner.LoadScript(path));
    runAll();
    EXPECT_EQ(host.calls, (std::vector<Call>{{ScriptDocKind::Price, 0, script_command::kImport, longFile},
                                             {ScriptDocKind::Price, 0, script_command::kSave, ""}}));
    EXPECT_TRUE(host.reports.empty());

    EXPECT_FALSE(runner.LoadScript(path + ".missing"));
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].first, ScriptMessage::CannotOpen);
}

TEST_F(ScriptRunnerTest, OnlyARegularFileOfAScriptsSizeIsRead)
{
    const std::string folder = ::testing::TempDir() + "script_runner_kinds";
    std::filesystem::create_directories(folder);
    const std::string fifo = folder + "/fifo";
    // mkfifo fails when the path exists, so a pipe left by an earlier run has to go first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = folder + "/large.txt";
    {
        std::ofstream file(large, std::ios::binary);
        file << "/SAVE=Koers\n";
    }
    // Growing the file to 1048577 bytes puts it one byte over the bound, though it begins with a
    // valid command.
    std::filesystem::resize_file(large, ScriptRunner::kMaxScriptBytes + 1);
    // Opening a pipe without a writer can block and /dev/zero never ends, so a runner that read
    // before checking the kind of file would hang here.
    for (const std::string& path : {fifo, std::string("/dev/zero"), folder, large}) {
        SCOPED_TRACE(path);
        host.reports.clear();
        EXPECT_FALSE(runner.LoadScript(path));
        ASSERT_EQ(host.reports.size(), 1u);
        EXPECT_EQ(host.reports[0].first, ScriptMessage::NotAScript);
        EXPECT_FALSE(runner.IsRunning());
    }
}

TEST_F(ScriptRunnerTest, ALaterScriptFollowsARunningOneAndReplacesAnEndedOne)
{
    host.titles[ScriptDocKind::Price] = {"Koers"};
    runner.LoadText("/SAVE=Koers\n");
    // The first script has not run yet, so this one queues behind it. Without a comma the import
    // gets an empty argument.
    runner.LoadText("/IMPORT=Koers\n");
    runAll();
    runner.LoadText("/IMPORT=Koers,dag.txt\n");
    runAll();
    EXPECT_EQ(host.calls, (std::vector<Call>{{ScriptDocKind::Price, 0, script_command::kSave, ""},
                                             {ScriptDocKind::Price, 0, script_command::kImport, ""},
                                             {ScriptDocKind::Price, 0, script_command::kImport, "dag.txt"}}));
}

} // namespace
