/*
 * Exercises the path from a folder of plug-in files to a catalogue of strategies: which files earn
 * entries, how a strategy key resolves to a descriptor, where the folder is looked for, and what
 * becomes of plug-ins that crash or hang. Test plug-ins are copied into temporary folders, a
 * catalogue is built on them, and its parallel lists are compared with the expected entries.
 * MessageCapture collects the alerts, so a test can also prove that nothing was reported. The
 * profile settings and the working directory are shared by the whole process, so tests that change
 * them set them again before they end.
 */
#include "busy_work.h"
#include "english_resources.h"
#include "profile.h"
#include "strategy_catalog.h"
#include "strategy_test_support.h"
#include "sy_binding.h"
#include "sy_probe.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <chrono>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Works on copies, so a test may add, replace or delete files without touching the built plug-ins.
// A missing test plug-in makes copy_file throw, which fails the test at once.
fs::path folderWith(const std::vector<std::string>& plugins)
{
    const fs::path dir = quorin::testing::makeTempDir("sy");
    for (const std::string& name : plugins)
        fs::copy_file(testPlugin(name), dir / (name + ".sy"));
    return dir;
}

TEST(StrategyCatalog, OneEntryPerSpecificationOfEveryUsableFile)
{
    // Only the first two yield entries; the other three must be left out without spoiling the
    // scan.
    const fs::path dir = folderWith({"sy_test_specs", "sy_test_valid", "sy_test_unversioned",
                                     "sy_test_unnamed", "sy_test_v6"});
    // A file without the .sy extension must give neither an entry nor an alert.
    writeBytes(dir / "readme.txt", "not a plug-in");
    MessageCapture alerts;
    const ZStrategyCatalog catalog(dir);

    const std::string specs = (dir / "sy_test_specs.sy").string();
    const std::string valid = (dir / "sy_test_valid.sy").string();
    // Position i describes the same entry in all four lists. The three specifications of one file
    // repeat its path, so position 1 is the specs file with "Test Middel", "TestSpecs" and
    // "Middel".
    EXPECT_EQ(catalog.Paths(), (std::vector<std::string>{specs, specs, specs, valid}));
    EXPECT_EQ(catalog.DisplayNames(),
              (std::vector<std::string>{"Test Kort", "Test Middel", "Test Lang", "Test"}));
    EXPECT_EQ(catalog.InternalNames(),
              (std::vector<std::string>{"TestSpecs", "TestSpecs", "TestSpecs", "TestValid"}));
    // The last entry has an empty specification and the plain display name "Test", although
    // ListStrategies shows "Enkel" for the same plug-in.
    EXPECT_EQ(catalog.Specifications(), (std::vector<std::string>{"Kort", "Middel", "Lang", ""}));
    EXPECT_TRUE(catalog.Notice().empty());
    // Files without version information are passed over in silence; an
    // outdated one says so when it is bound.
    ASSERT_EQ(alerts.texts().size(), 1u);
    EXPECT_NE(alerts.texts()[0].find("verouderde versie"), std::string::npos);
}

TEST(StrategyCatalog, FindDescriptorResolvesKeys)
{
    const fs::path dir = folderWith({"sy_test_specs", "sy_test_valid"});
    const ZStrategyCatalog catalog(dir);
    const std::string specs = (dir / "sy_test_specs.sy").string();
    const std::string valid = (dir / "sy_test_valid.sy").string();
    // A key is a display name, a dash and one letter; the descriptor is path|letter|specification.
    // The last two characters are taken off as the suffix without a look at what they are, and a
    // key too short to have one resolves to nothing.
    const std::pair<std::string, std::string> cases[] = {
        {"Test Middel-O", specs + "|O|Middel"},
        {"Test-A", valid + "|A|"},
        {"Test-S", valid + "|S|"},
        {"Onbekend-A", ""},
        {"Test Middel", ""},  // no suffix: "Test Mid" + "el"
        {"", ""},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(catalog.FindDescriptor(key), expected) << key;

    // The round trip: a strategy built from the descriptor reports the key that the descriptor was
    // found with.
    ZSy rebound(nullptr, catalog.FindDescriptor("Test Lang-P"));
    EXPECT_EQ(rebound.GetName(), "Test Lang-P");
}

TEST(StrategyCatalog, StartUpCatalogueScansTheDirectorySetting)
{
    const fs::path dir = folderWith({"sy_test_valid"});
    const fs::path data = quorin::testing::makeTempDir("data");
    // This holds only while no Loc setting is left over from another test, which is why the
    // setting is cleared at the end.
    EXPECT_EQ(ZStrategyCatalog::ForStartUp(data, true)->Count(), 0u);
    ASSERT_TRUE(WriteProfileString("Strategy", "Loc", dir.c_str()));
    // An absolute setting is used as it stands; the data directory plays no part in it.
    EXPECT_EQ(StrategyDirectory(data), dir);
    const auto catalog = ZStrategyCatalog::ForStartUp(data, true);
    EXPECT_EQ(catalog->DisplayNames(), std::vector<std::string>{"Test"});
    fs::copy_file(testPlugin("sy_test_specs"), dir / "sy_test_specs.sy");
    // Scan has to replace the old entries: 1 for the valid file and 3 for the specs file make 4,
    // where appending to the first scan would give 5.
    catalog->Scan();
    EXPECT_EQ(catalog->Count(), 4u);

    // The start switch that loads no plug-ins at all.
    const auto without = ZStrategyCatalog::ForStartUp(data, false);
    // The folder still holds two usable plug-ins, so the zero comes from the switch alone, and the
    // notice has to explain the empty list.
    EXPECT_EQ(without->Count(), 0u);
    EXPECT_FALSE(without->Notice().empty());
    WriteProfileString("Strategy", "Loc", nullptr);
}

TEST(StrategyCatalog, ARelativeFolderLiesInTheDataDirectoryNeverInTheCurrentFolder)
{
    // Both the folder the program runs in and the data directory hold a
    // "plugins" folder; only the data directory's counts.
    const fs::path current = quorin::testing::makeTempDir("cwd");
    const fs::path data = quorin::testing::makeTempDir("data");
    fs::create_directories(current / "plugins");
    // The two folders get different plug-ins under different names, so the resulting path shows
    // which folder was scanned.
    fs::copy_file(testPlugin("sy_test_specs"), current / "plugins" / "specs.sy");
    fs::create_directories(data / "plugins");
    fs::copy_file(testPlugin("sy_test_valid"), data / "plugins" / "valid.sy");
    ASSERT_TRUE(WriteProfileString("Strategy", "Loc", "plugins"));
    const fs::path previous = fs::current_path();
    // The working directory belongs to the whole process. It is put back before the checks, so a
    // failing one cannot leave later tests in the wrong folder.
    fs::current_path(current);
    MessageCapture alerts;
    const auto catalog = ZStrategyCatalog::ForStartUp(data, true);
    std::string refusal;
    // A data directory that is itself relative cannot anchor a relative setting. The result is
    // then an empty path, with the reason in refusal.
    const fs::path unplaced = StrategyDirectory("relative/data", &refusal);
    const auto refused = ZStrategyCatalog::ForStartUp("relative/data", true);
    fs::current_path(previous);
    WriteProfileString("Strategy", "Loc", nullptr);

    EXPECT_EQ(catalog->Paths(), std::vector<std::string>{(data / "plugins" / "valid.sy").string()});
    EXPECT_TRUE(unplaced.empty());
    EXPECT_EQ(refused->Count(), 0u);
    EXPECT_EQ(refused->Notice(), refusal);
    // The two refused calls together may raise just one alert, with the same text as the notice.
    EXPECT_EQ(alerts.texts(), std::vector<std::string>{refusal});
}

TEST(StrategyCatalog, APluginThatCrashesOrHangsWhenLoadedIsLeftOutWithAMessage)
{
    // Time enough for a crash to end the child even when a sanitizer reports it first.
    WriteProfileInt("Strategy", "ProbeSeconds", 60);
    const fs::path dir = folderWith({"sy_test_crash", "sy_test_valid"});
    MessageCapture alerts;
    // AdmitPlugin decides for each file whether the catalogue may load it. The crash happens in a
    // child process, so this process survives and still lists the valid plug-in.
    const ZStrategyCatalog catalog(dir, &AdmitPlugin);
    const std::string valid = (dir / "sy_test_valid.sy").string();
    EXPECT_EQ(catalog.Paths(), std::vector<std::string>{valid});
    ASSERT_EQ(alerts.texts().size(), 1u);
    EXPECT_NE(alerts.texts()[0].find((dir / "sy_test_crash.sy").string() + " liep vast bij het laden"),
              std::string::npos)
        << alerts.texts()[0];

    // A plug-in that passed is tried again once its file changed.
    // (A new file, as installing one makes: the loaded one may still be mapped.)
    alerts.clear();
    // The old file has to go first, because copy_file without options throws when its target
    // exists.
    fs::remove(valid);
    fs::copy_file(testPlugin("sy_test_crash"), valid);
    // A second catalogue on the same folder shows that verdicts outlive the catalogue that asked
    // for them, but not a change of the file.
    const ZStrategyCatalog changed(dir, &AdmitPlugin);
    EXPECT_EQ(changed.Count(), 0u);
    // The crashing one, unchanged, is left out without a new message.
    ASSERT_EQ(alerts.texts().size(), 1u);
    EXPECT_NE(alerts.texts()[0].find(valid + " liep vast"), std::string::npos) << alerts.texts()[0];

    // The hanging plug-in uses up the whole limit, so one second keeps this part short.
    WriteProfileInt("Strategy", "ProbeSeconds", 1);
    alerts.clear();
    const fs::path hanging = folderWith({"sy_test_hang"});
    EXPECT_EQ(ZStrategyCatalog(hanging, &AdmitPlugin).Count(), 0u);
    ASSERT_EQ(alerts.texts().size(), 1u);
    EXPECT_NE(alerts.texts()[0].find((hanging / "sy_test_hang.sy").string() + " reageerde niet"), std::string::npos)
        << alerts.texts()[0];
    // The next start costs no wait and tells nothing new.
    alerts.clear();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ZStrategyCatalog(hanging, &AdmitPlugin).Count(), 0u);
    // The bound lies under the one-second limit, so a second probe of the hanging plug-in could
    // not pass unnoticed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_TRUE(alerts.texts().empty());
    WriteProfileInt("Strategy", "ProbeSeconds", 10);
}

TEST(StrategyCatalog, AHangingPluginIsProbedWhileTheGuiThreadKeepsHandlingEvents)
{
    WriteProfileInt("Strategy", "ProbeSeconds", 1);
    const fs::path hanging = folderWith({"sy_test_hang"});
    MessageCapture alerts;
    int ticks = 0;
    int busyTicks = 0;
    QTimer timer;
    // The timer lives on this thread and fires only while its events are handled, so the ticks
    // show that AdmitPlugin keeps the event loop going during its wait.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        ++ticks;
        busyTicks += BusyWork::Active() ? 1 : 0;
    });
    timer.start(20);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(AdmitPlugin(hanging / "sy_test_hang.sy"));
    const auto waited = std::chrono::steady_clock::now() - start;
    timer.stop();

    EXPECT_GE(waited, std::chrono::milliseconds(900)) << "the probe waited for the plug-in";
    EXPECT_LT(waited, std::chrono::seconds(5)) << "and gave up on it";
    // About fifty ticks in the second; a frozen thread would have none.
    EXPECT_GE(ticks, 10);
    // Every tick has to fall inside the busy period, and the check after it shows that the period
    // ends with the probe.
    EXPECT_EQ(busyTicks, ticks) << "no other work starts meanwhile";
    EXPECT_FALSE(BusyWork::Active());
    ASSERT_EQ(alerts.texts().size(), 1u);
    EXPECT_NE(alerts.texts()[0].find("reageerde niet"), std::string::npos) << alerts.texts()[0];
    WriteProfileInt("Strategy", "ProbeSeconds", 10);
}

TEST(StrategyCatalog, WithoutDirectoryNothingIsScanned)
{
    // The folder the program runs in holds a plug-in; it must not be picked up.
    const fs::path dir = folderWith({"sy_test_valid"});
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    // The braces matter: with parentheses this line would declare a function instead of a
    // catalogue.
    const ZStrategyCatalog catalog{fs::path()};
    fs::current_path(previous);
    EXPECT_EQ(catalog.Count(), 0u);
    EXPECT_FALSE(catalog.Notice().empty());
    EXPECT_TRUE(ListStrategies(fs::path(), true).empty());

    // A folder that is set but does not exist gives an empty catalogue as well, with a notice that
    // names the folder.
    const ZStrategyCatalog missing(dir / "absent");
    EXPECT_EQ(missing.Count(), 0u);
    EXPECT_NE(missing.Notice().find("absent"), std::string::npos);
}

TEST(StrategyCatalog, NoticesFollowTheLanguage)
{
    const quorin::testing::EnglishResources english;
    ASSERT_TRUE(english.Loaded());
    EXPECT_EQ(ZStrategyCatalog{fs::path()}.Notice(), "No strategy folder is set; no strategies were loaded.");
    const fs::path absent = quorin::testing::makeTempDir("sy") / "absent";
    EXPECT_EQ(ZStrategyCatalog{absent}.Notice(), "The strategy folder " + absent.string() + " does not exist.");
    EXPECT_EQ(ZStrategyCatalog::ForStartUp(absent, false)->Notice(),
              "The program was started without strategy plug-ins.");
}

TEST(StrategyCatalog, EngineMessagesFollowTheLanguage)
{
    // The second, third and fourth values are the lower bound, upper bound and step. This one has
    // step 0; the next has step 1, so that it gets past the step check and fails on its bounds 9
    // and 1.
    const ZStratParam zeroStep{5, 1, 9, 0, 0, "Lengte"};
    const ZStratParam crossed{5, 9, 1, 1, 0, "Lengte"};
    const std::string missing = (quorin::testing::makeTempDir("sy") / "absent.sy").string();
    // A lambda, because the texts have to be made anew after the language changes; strings built
    // once would stay Dutch.
    const auto messages = [&] {
        SyLibrary library;
        return std::vector<std::string>{ZStrategy::CheckParameter(zeroStep), ZStrategy::CheckParameter(crossed),
                                        library.Load(missing)};
    };
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Parameter \"Lengte\" heeft stapgrootte 0.",
                              "Parameter \"Lengte\" heeft een ondergrens (9) boven de bovengrens (1).",
                              "Laden van " + missing + " mislukt.",
                          }));
    // Loaded only after the Dutch check, so the same calls are seen in both languages.
    const quorin::testing::EnglishResources english;
    ASSERT_TRUE(english.Loaded());
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "Parameter \"Lengte\" has step size 0.",
                              "Parameter \"Lengte\" has a lower bound (9) above its upper bound (1).",
                              "Loading " + missing + " failed.",
                          }));
}

TEST(StrategyCatalog, ListStrategiesNamesFilesAndSpecifications)
{
    const fs::path dir = folderWith({"sy_test_info", "sy_test_specs", "sy_test_unnamed", "sy_test_valid"});
    const std::string info = (dir / "sy_test_info.sy").string();
    const std::string specs = (dir / "sy_test_specs.sy").string();
    const std::string valid = (dir / "sy_test_valid.sy").string();
    // Without details there is one internal name per file, however many specifications it has;
    // sy_test_unnamed appears in neither list.
    EXPECT_EQ(ListStrategies(dir, false),
              (std::vector<std::string>{"TestInfo", "TestSpecs", "TestValid"}));
    // With details there is one line per specification, "name, specification|path". The comma part
    // falls away for a plug-in without specifications, as with TestInfo.
    EXPECT_EQ(ListStrategies(dir, true),
              (std::vector<std::string>{"TestInfo|" + info, "TestSpecs, Kort|" + specs,
                                        "TestSpecs, Middel|" + specs, "TestSpecs, Lang|" + specs,
                                        "TestValid, Enkel|" + valid}));
}

TEST(StrategyCatalog, ExampleStrategiesAreOffered)
{
    MessageCapture alerts;
    const ZStrategyCatalog catalog(fs::path(SY_EXAMPLE_PLUGIN_DIR));
    // The checks look names up instead of comparing the whole list, so further examples in the
    // folder do not break them.
    const auto& names = catalog.DisplayNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "Gemiddelden aandelen"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Gemiddelden opties"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "Uitbraak"), names.end());
    EXPECT_TRUE(alerts.texts().empty());
    EXPECT_EQ(catalog.FindDescriptor("Gemiddelden opties-O"),
              examplePlugin("ma_crossover").string() + "|O|Opties");
}

} // namespace
