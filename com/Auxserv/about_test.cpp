/*
 * Checks how a host's version block is read, how its title and version follow from it, and what
 * the about box makes of both. Built fixture libraries play hosts with different blocks, and files
 * in a temporary folder play hosts that are plain, cut short or absent. The dialog tests reach
 * controls by object name, "ctl_" and the control id, so they hold the template's numbering fixed.
 */
#include "about_dialog.h"
#include "host_info.h"
#include "version_info.h"

#include "qt_test_print.h"
#include "test_support.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace auxserv;
using quorin::testing::makeTempDir;

namespace {

QString fixture(const char* name)
{
    return builtFile(QStringLiteral("libauxtest_%1.so").arg(QLatin1String(name)));
}

QString writeFile(const std::filesystem::path& path, const QByteArray& bytes)
{
    // The destructor closes the file on return, so the bytes are written out before a test reads
    // the path.
    QFile file(QString::fromStdString(path.string()));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

TEST(VersionInfo, ReadsTheBlockOfABuiltLibrary)
{
    const ZVersionInfo info = ZVersionInfo::read(fixture("versioned_host"));
    ASSERT_TRUE(info.hasFileVersion());
    EXPECT_EQ(info.fileVersionText(), "7.1.0.3");
    EXPECT_EQ(info.value("InternalName"), "quorin");
    EXPECT_EQ(info.value("LegalCopyright"), "Copyright (C) 2024 Vendrel");
    EXPECT_EQ(info.value("Missing"), "");
}

TEST(VersionInfo, FileVersionTextAndFailureCodes)
{
    const auto dir = makeTempDir();
    // Truncates a copy, since the built fixture serves other tests too.
    QFile::copy(fixture("versioned_host"), QString::fromStdString((dir / "cut.so").string()));
    QFile cut(QString::fromStdString((dir / "cut.so").string()));
    ASSERT_TRUE(cut.resize(200));

    // A negative text is a failure code in place of a version: -1 for a path that is absent or a
    // file that is no library, even one holding the words FileVersion=1.2, and -2 for a library
    // cut to 200 bytes.
    const struct {
        QString path;
        const char* text;
    } cases[] = {
        {fixture("round_version_host"), "7.1"},
        {fixture("bare_block_host"), "-3"},
        {writeFile(dir / "plain.txt", "FileVersion=1.2\n"), "-1"},
        {QString::fromStdString((dir / "absent").string()), "-1"},
        {cut.fileName(), "-2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZVersionInfo::read(c.path).fileVersionText(), c.text) << c.path.toStdString();
}

// The version is what follows ".so.", provided it is numeric: libz.so.1.2.13 gives 1.2.13, while
// notes.so.txt gives nothing.
TEST(VersionInfo, VersionFromALibraryFileName)
{
    EXPECT_EQ(versionFromFileName("/usr/lib/libz.so.1.2.13"), "1.2.13");
    EXPECT_EQ(versionFromFileName("libc.so.6"), "6");
    EXPECT_EQ(versionFromFileName("/opt/libAuxserv.so"), "");
    EXPECT_EQ(versionFromFileName("/opt/notes.so.txt"), "");
}

TEST(HostInfo, TitleFromTheBlockOrTheFileName)
{
    EXPECT_EQ(ZHostInfo(fixture("versioned_host")).GetTitle(), "Quorin Test");
    EXPECT_EQ(ZHostInfo(fixture("round_version_host")).GetTitle(), "libauxtest_round_version_host");

    const auto dir = makeTempDir();
    // Only the last suffix goes, so Host.beta.exe becomes Host.beta and not Host.
    ZHostInfo beta(writeFile(dir / "Host.beta.exe", "MZ"));
    EXPECT_EQ(beta.GetTitle(), "Host.beta");
    EXPECT_EQ(ZHostInfo("quorin").GetTitle(), "") << "a bare name without a folder";
}

TEST(HostInfo, MissingHostHasNoIconNoTitleAndVersionMinusOne)
{
    ZHostInfo host(QString::fromStdString((makeTempDir() / "gone").string()));
    EXPECT_TRUE(host.icon().isNull());
    EXPECT_EQ(host.GetTitle(), "");
    EXPECT_EQ(host.GetFileVersion(), "-1");
    EXPECT_EQ(host.GetVersionString("LegalCopyright"), "");
}

QString textOf(QWidget* dialog, int id)
{
    // The function returns a value, so it can't use ASSERT_NE; a missing label is reported and
    // then read as empty text.
    auto* label = dialog->findChild<QLabel*>(QStringLiteral("ctl_%1").arg(id));
    EXPECT_NE(label, nullptr) << id;
    return label ? label->text() : QString();
}

void click(QWidget* dialog, int id)
{
    auto* button = dialog->findChild<QPushButton*>(QStringLiteral("ctl_%1").arg(id));
    ASSERT_NE(button, nullptr) << id;
    button->click();
}

TEST(AboutDialog, ShowsTheHostAndSendsHelpBack)
{
    // Declared before the dialog so that it outlives it: the help callback writes here by
    // reference.
    QList<int> helpAsked;
    ZAboutHost host{[](int id) { return QStringLiteral("tekst %1").arg(id); },
                    [&](int context) { helpAsked << context; }};
    ZDlgAbout dialog(fixture("versioned_host"), host, {"www.vendrel.example", "vendrel.example"});
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), "Informatie");
    EXPECT_EQ(textOf(&dialog, 201), "tekst 53000");
    EXPECT_EQ(textOf(&dialog, 202), "tekst 53001");
    EXPECT_EQ(textOf(&dialog, 203), "tekst 53002");
    EXPECT_EQ(textOf(&dialog, 204), "Versie 7.1.0.3");
    EXPECT_EQ(textOf(&dialog, 205), "Copyright (C) 2024 Vendrel");
    EXPECT_EQ(textOf(&dialog, 213), "www.vendrel.example/quorin");
    EXPECT_EQ(textOf(&dialog, 214), "quorin@vendrel.example");
    EXPECT_TRUE(dialog.findChild<QLabel*>("ctl_201")->font().bold());

    click(&dialog, 219);
    click(&dialog, 222);
    click(&dialog, 216);
    // F1 asks for the same context as the Help button, 720007, hence that number twice at the end
    // of the list.
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(helpAsked, (QList<int>{720005, 720006, 720007, 720007}));

    click(&dialog, 1);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(AboutDialog, WithoutAHostSinkTheLinesStayEmpty)
{
    // Both callbacks are empty here, and calling an empty std::function throws, so the dialog must
    // test each before use.
    ZDlgAbout dialog(fixture("round_version_host"), {}, {"web", "mail"});
    EXPECT_EQ(textOf(&dialog, 201), "");
    EXPECT_EQ(textOf(&dialog, 204), "Versie 7.1");
    EXPECT_EQ(textOf(&dialog, 205), "");
    click(&dialog, 216);  // nobody to ask: nothing happens
}

} // namespace
