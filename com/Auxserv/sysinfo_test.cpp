#include "host_info.h"
#include "message_box.h"
#include "sysinfo_dialog.h"
#include "sysinfo_report.h"
#include "system_facts.h"

#include "qt_test_print.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace auxserv;
using quorin::testing::makeTempDir;

namespace {

QString qpath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

QString writeFile(const std::filesystem::path& path, const QByteArray& bytes)
{
    // Lets a test name a file in a folder that does not exist yet.
    std::filesystem::create_directories(path.parent_path());
    QFile file(qpath(path));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The file is closed, and its bytes flushed, when it goes out of scope on return, so callers
    // can read it at once.
    return file.fileName();
}

QString versionedFixture()
{
    return builtFile("libauxtest_versioned_host.so");
}

struct SampleMachine {
    std::filesystem::path dir = makeTempDir("machine");
    ZSysFactFiles files;

    SampleMachine()
    {
        files.osRelease = writeFile(dir / "os-release",
                                    "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
        // Just the path is set and no file is written, so the report has to show its failure line
        // for the machine id.
        files.machineId = qpath(dir / "machine-id");
        // MemFree and MemAvailable differ on purpose, so that a test can tell which of them is
        // used as free memory.
        files.meminfo = writeFile(dir / "meminfo",
                                  "MemTotal:       16384000 kB\nMemFree:         1000000 kB\n"
                                  "MemAvailable:    4096000 kB\n");
        // The second processor has another model name, which must not turn up in the result: the
        // first one counts.
        files.cpuinfo = writeFile(dir / "cpuinfo",
                                  "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel\t\t: 85\n"
                                  "model name\t: Intel(R) Xeon(R) CPU @ 2.00GHz\nstepping\t: 7\n\nprocessor\t: 1\n"
                                  "model name\t: second\n");
        files.processStatus = writeFile(dir / "status", "Name:\ttest\nVmSize:\t  1048576 kB\n");
        // None of these mappings is a shared library: a program, the stack and a kernel page.
        files.processMaps = writeFile(dir / "maps",
                                      "55d0c0000000-55d0c0001000 r--p 00000000 08:01 1 /bin/x\n"
                                      "7ffd1c000000-7ffd1c021000 rw-p 00000000 00:00 0 [stack]\n"
                                      "ffffffffff600000-ffffffffff601000 --xp 00000000 00:00 0 [vsyscall]\n");
    }
};

TEST(SystemFacts, ReadsTheSystemsFiles)
{
    SampleMachine machine;
    EXPECT_EQ(osName(machine.files.osRelease), "Debian GNU/Linux 12 (bookworm)");
    // Without PRETTY_NAME the name is put together from NAME and VERSION, with the quotes taken
    // off.
    EXPECT_EQ(osName(writeFile(machine.dir / "plain", "NAME=Fedora\nVERSION=\"39 (Workstation)\"\n")),
              "Fedora 39 (Workstation)");
    EXPECT_FALSE(machineId(machine.files.machineId).has_value());
    EXPECT_EQ(machineId(writeFile(machine.dir / "id", "0123456789abcdef0123456789abcdef\n")),
              "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(processorText(machine.files.cpuinfo), "Intel(R) Xeon(R) CPU @ 2.00GHz Model 85 Stepping 7");
    // Some ARM boards give no "model name" but a "Model" line, which is then used alone.
    EXPECT_EQ(processorText(writeFile(machine.dir / "arm", "Model\t: Raspberry Pi 4\n")), "Raspberry Pi 4");
    EXPECT_EQ(processorText(machine.files.meminfo), "");

    const auto memory = memoryStatus(machine.files);
    ASSERT_TRUE(memory.has_value());
    EXPECT_EQ(memory->totalPhysical, 16384000LL * 1024);
    EXPECT_EQ(memory->freePhysical, 4096000LL * 1024);
    // In use is 16384000 - 4096000 = 12288000 kB, which is 75 % of the total.
    EXPECT_EQ(memory->loadPercent, 75);
    EXPECT_GT(memory->totalVirtual, 0);
    // The free part is the total less the process's VmSize of 1048576 kB, which is 1 GiB.
    EXPECT_EQ(memory->freeVirtual, memory->totalVirtual - 1048576LL * 1024);
}

TEST(SystemFacts, LoadedLibrariesIncludeQt)
{
    // This reads the test process itself, which uses Qt and so has its core library loaded.
    const QStringList loaded = loadedLibraries();
    EXPECT_TRUE(std::any_of(loaded.begin(), loaded.end(), [](const QString& p) { return p.contains("libQt6Core"); }));
    EXPECT_FALSE(systemLibraryFolder().isEmpty());
}

class ReportTest : public ::testing::Test {
protected:
    // Runs before each test, so registry values written by one test do not show up in the next.
    void SetUp() override { quorin::testing::freshSettings(); }
    SampleMachine machine;
    std::filesystem::path folders = makeTempDir("folders");
    ZHostInfo host{versionedFixture()};

    // The folders are named but not created; a test makes the ones it needs, and the others serve
    // as folders that do not exist.
    ZSysFolders sampleFolders(const QString& searchPath)
    {
        return {qpath(folders / "module"), qpath(folders / "current"), qpath(folders / "system"),
                qpath(folders / "config"), searchPath};
    }
};

TEST_F(ReportTest, FileSearchSkipsUnversionedCopiesAndStopsAtAnEmptyPathEntry)
{
    const QString first = qpath(folders / "p1");
    const QString second = qpath(folders / "p2");
    // The double colon puts an empty entry between the two folders.
    ZSysInfoReport report(host, sampleFolders(first + "::" + second));
    // The module folder is searched first, but its copy has no version, so the answer must come
    // from the system folder.
    writeFile(folders / "module" / "libfoo.so", "no version here");
    std::filesystem::create_directories(folders / "system");
    QFile::copy(versionedFixture(), qpath(folders / "system" / "libfoo.so"));
    EXPECT_EQ(report.FileLine("libfoo.so"), qpath(folders / "system" / "libfoo.so") + ": 7.1.0.3");

    std::filesystem::create_directories(folders / "p2");
    QFile::copy(versionedFixture(), qpath(folders / "p2" / "libbar.so"));
    // The file does exist in p2, but that folder lies behind the empty entry, where the search has
    // already ended.
    EXPECT_EQ(report.FileLine("libbar.so"), "libbar.so niet gevonden.");
    EXPECT_EQ(report.PathEntry(0), first);
    EXPECT_EQ(report.PathEntry(1), "");
    EXPECT_EQ(report.PathEntry(2), second);
    EXPECT_EQ(report.PathEntry(3), "");

    // With a single colon the same file is found. The folder p1 was not created, which shows that
    // a missing folder is passed over.
    ZSysInfoReport throughPath(host, sampleFolders(first + ":" + second));
    EXPECT_EQ(throughPath.FileLine("libbar.so"), second + "/libbar.so: 7.1.0.3");
    // An empty file has no version block, so the version can come just from its name.
    writeFile(folders / "current" / "libz.so.1.2.13", "");
    EXPECT_EQ(throughPath.FileLine("libz.so.1.2.13"), qpath(folders / "current" / "libz.so.1.2.13") + ": 1.2.13");
}

TEST_F(ReportTest, LinesComeInTheirOrder)
{
    ZSysInfoReport report(host, sampleFolders("/usr/bin:/bin"), machine.files);
    const QStringList lines = report.build();
    // An ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_GT(lines.size(), 24);
    // Each check moves on by one line, so a line added to the report needs its check at the same
    // place here.
    int i = 0;
    EXPECT_EQ(lines[i++], "Quorin Test 7.1.0.3");
    EXPECT_TRUE(lines[i++].startsWith("Debian GNU/Linux 12 (bookworm)  Kernel="));
    EXPECT_EQ(lines[i++], "GetMachineId/Read " + machine.files.machineId + " failed");
    EXPECT_TRUE(QRegularExpression("^Huidige datum en tijd: \\d{8}  \\d\\d:\\d\\d:\\d\\d$").match(lines[i++]).hasMatch());
    EXPECT_EQ(lines[i++], "Geheugenbeslag: 75%");
    // 16384000 kB times 1024 is 16777216000 bytes; dividing by 1024 twice gives 16384000 KB and
    // 16000 MB.
    EXPECT_EQ(lines[i++], "Totaal fysiek geheugen: 16777216000 bytes (16384000 KB) (16000 MB)");
    EXPECT_EQ(lines[i++], "Vrij fysiek geheugen: 4194304000 bytes (4096000 KB) (4000 MB)");
    EXPECT_TRUE(lines[i++].startsWith("Totaal virtueel geheugen: "));
    EXPECT_TRUE(lines[i++].startsWith("Vrij virtueel geheugen: "));
    EXPECT_EQ(lines[i++], "Processor: Intel(R) Xeon(R) CPU @ 2.00GHz Model 85 Stepping 7");
    EXPECT_TRUE(QRegularExpression("^Resolutie: \\d+x\\d+x\\d+x1$").match(lines[i++]).hasMatch());
    EXPECT_TRUE(lines[i++].startsWith("Webbrowser: "));
    EXPECT_TRUE(lines[i++].startsWith("libQt6Widgets.so.6: Versie 6."));
    // Checks the label alone, as this library need not be loaded and its version may be missing.
    EXPECT_TRUE(lines[i++].startsWith("libQt6PrintSupport.so.6: "));
    EXPECT_EQ(lines[i++], "ModuleDirectory=" + qpath(folders / "module"));
    EXPECT_EQ(lines[i++], "CurrentDirectory=" + qpath(folders / "current"));
    EXPECT_EQ(lines[i++], "SystemDirectory=" + qpath(folders / "system"));
    EXPECT_EQ(lines[i++], "ConfigDirectory=" + qpath(folders / "config"));
    EXPECT_EQ(lines[i++], "PATH=/usr/bin:/bin");
    EXPECT_TRUE(lines.contains("Systeembestanden"));
    // The lines of loaded libraries have no fixed place, so the list is searched for one that ends
    // in a full version.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
        return QRegularExpression("/libQt6Core\\.so\\.6: 6\\.\\d+\\.\\d+$").match(line).hasMatch();
    }));
    EXPECT_EQ(lines[lines.indexOf("Registry") - 1], " ");
}

// Writes a value under HKEY root\path, creating the key.
void setValue(HKEY root, const std::string& path, const char* name, DWORD type, const void* data, DWORD size)
{
    HKEY key = nullptr;
    // A failed ASSERT leaves this helper and not the test that called it; the test is marked as
    // failed but goes on.
    ASSERT_EQ(RegCreateKeyEx(root, path.c_str(), 0, KEY_ALL_ACCESS, &key, nullptr), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(key, name, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
}

void setText(HKEY root, const std::string& path, const char* name, const std::string& text)
{
    // One more than the length, because the terminating null is stored with the text: "Vries"
    // takes six bytes.
    setValue(root, path, name, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}

TEST_F(ReportTest, RegistryListsSubkeysFirstThenValues)
{
    // The key belongs to the host by its title, the same "Quorin Test" that begins the report.
    const std::string root = "Software\\Vendrel\\Quorin Test";
    const DWORD four = 4;
    const unsigned char bytes[] = {1, 2, 3};
    setText(HKEY_CURRENT_USER, root, "Naam", "Vries");
    setValue(HKEY_CURRENT_USER, root, "Teller", REG_DWORD, &four, sizeof four);
    // A type the report does not print, to see that it yields a line with the type number and does
    // not end the listing.
    setValue(HKEY_CURRENT_USER, root, "Ruw", REG_BINARY, bytes, sizeof bytes);
    setText(HKEY_CURRENT_USER, root + "\\General", "Autoload", "1");
    setText(HKEY_CURRENT_USER, root + "\\General\\Diep", "X", "y");

    const QStringList lines = ZSysInfoReport(host, sampleFolders({}), machine.files).build();
    const QStringList registry = lines.mid(lines.indexOf("Registry") + 1);
    // Deepest key first, then its parent, then the host's own values. These come as Naam, Ruw,
    // Teller, though Teller was written before Ruw.
    EXPECT_EQ(registry, (QStringList{"\\\\General\\Diep\\X=y", "\\\\General\\Autoload=1", "\\\\Naam=Vries",
                                     "Unknown type 3", "\\\\Teller=4"}));
}

TEST_F(ReportTest, HostWithoutAKeyEndsWithTheRegistryLine)
{
    // SetUp has cleared the settings and nothing is written here, so the host has no key to list.
    const QStringList lines = ZSysInfoReport(host, sampleFolders({}), machine.files).build();
    EXPECT_EQ(lines.back(), "Registry");
}

TEST_F(ReportTest, ComponentLineFollowsTheRegistration)
{
    const std::string classKey = "CLSID\\{00000000-1111-2222-3333-444444444444}";
    // The ProgID leads to a class id, but that class has no server key yet. The steps below add
    // what is missing one by one, and the same report object sees each change because the registry
    // is read on every call.
    setText(HKEY_CLASSES_ROOT, "Vendrel.Proef\\CLSID", nullptr, "{00000000-1111-2222-3333-444444444444}");
    ZSysInfoReport report(host, sampleFolders({}));
    EXPECT_EQ(report.ComponentLine("libProef.so", "Vendrel.Proef"), "libProef.so: GUID niet gevonden.");

    const DWORD one = 1;
    // Writing a named value creates the server key while its default text stays absent, which is
    // the case of an unreadable path.
    setValue(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", "ThreadingModel", REG_DWORD, &one, sizeof one);
    EXPECT_EQ(report.ComponentLine("libProef.so", "Vendrel.Proef"), "libProef.so: kan registerwaarde niet opvragen.");

    const std::filesystem::path copy = folders / "libProef.so";
    QFile::copy(versionedFixture(), qpath(copy));
    setText(HKEY_CLASSES_ROOT, classKey + "\\InprocServer32", nullptr, copy.string());
    EXPECT_EQ(report.ComponentLine("libProef.so", "Vendrel.Proef"), "libProef.so: Versie 7.1.0.3");

    // The registration stays while the file goes, so the message is about the file and not the
    // class.
    std::filesystem::remove(copy);
    EXPECT_EQ(report.ComponentLine("libProef.so", "Vendrel.Proef"), "libProef.so: bestand is niet aanwezig !!");
    EXPECT_EQ(report.ComponentLine("libZipserv.so", "Vendrel.Onbekend"), "libZipserv.so: GUID niet gevonden.");
}

TEST_F(ReportTest, SavingAddsTxtUnlessPresentAndReportsWhereItWent)
{
    // Made before the dialog saves, so that the message boxes are recorded and can be compared
    // below.
    MessageCapture capture;
    ZSysInfo dialog(host, {});
    const std::filesystem::path dir = makeTempDir("save");
    EXPECT_EQ(dialog.saveTo(qpath(dir / "report.txt")), qpath(dir / "report.txt"));
    EXPECT_EQ(dialog.saveTo(qpath(dir / "report")), qpath(dir / "report.TXT"));
    // The folder "missing" does not exist, so the write fails; the name is returned all the same,
    // and the message alone tells the difference.
    EXPECT_EQ(dialog.saveTo(qpath(dir / "missing" / "r.txt")), qpath(dir / "missing" / "r.txt"));

    QFile saved(qpath(dir / "report.TXT"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file holds the rows of the list, each ended by a newline, the last one too.
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), dialog.lines().join('\n') + '\n');
    QStringList messages;
    for (const auto& message : capture.messages())
        messages << QString::fromStdString(message.caption + "|" + message.text);
    // One message per save, in the order of the calls, each under the host's title.
    EXPECT_EQ(messages, (QStringList{"Quorin Test|Gegevens zijn opgeslagen in " + qpath(dir / "report.txt") + ".",
                                     "Quorin Test|Gegevens zijn opgeslagen in " + qpath(dir / "report.TXT") + ".",
                                     "Quorin Test|Kan het bestand " + qpath(dir / "missing" / "r.txt") +
                                         " niet openen."}));
}

TEST_F(ReportTest, HelpGoesToTheHost)
{
    // Declared before the dialog because the callback keeps a reference to it.
    QList<int> asked;
    ZSysInfo dialog(host, [&](int context) { asked << context; });
    // Finds the button by its object name and clicks it, so that the connection made in the
    // constructor is tested as well.
    dialog.findChild<QPushButton*>("ctl_225")->click();
    EXPECT_EQ(asked, QList<int>{720008});
}

} // namespace
