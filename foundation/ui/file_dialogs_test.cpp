/*
 * Checks how filter lists are turned into Qt's filter text, how the file and folder dialogs are
 * set up, and what the blocking choosers return. The setup tests inspect a dialog that is made but
 * never run. The chooser tests first arm whenModal, which accepts or rejects the dialog from
 * within its event loop, and then make the blocking call.
 */
#include "file_dialogs.h"

#include "modal_test_helper.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>

#include <fstream>

using Filters = std::vector<std::string>;

// The list alternates name and pattern, and each pair becomes "name (pattern)", joined by ";;".
// Semicolons inside a pattern become spaces, so "*.csv;*.txt" gives "(*.csv *.txt)". A name that
// already ends in its pattern does not get it twice, and a last name without a pattern is dropped.
TEST(FileDialogs, FilterList)
{
    EXPECT_EQ(FileDialogFilters({"Koersbestanden", "*.qrd", "Alle bestanden", "*.*"}),
              "Koersbestanden (*.qrd);;Alle bestanden (*.*)");
    EXPECT_EQ(FileDialogFilters({"Tekst", "*.csv;*.txt"}), "Tekst (*.csv *.txt)");
    EXPECT_EQ(FileDialogFilters({"Tekst (*.txt)", "*.txt"}), "Tekst (*.txt)");
    EXPECT_EQ(FileDialogFilters({"Tekst (*.csv;*.txt)", "*.csv;*.txt"}), "Tekst (*.csv *.txt)");
    EXPECT_EQ(FileDialogFilters({"Portefeuilles", "*.pfd", "zonder patroon"}), "Portefeuilles (*.pfd)");
    EXPECT_EQ(FileDialogFilters({}), "");
}

TEST(FileDialogs, OpenDialogConfiguration)
{
    const Filters filters = {"Koersbestanden", "*.qrd", "Alle", "*.*"};
    const auto dir = quorin::testing::makeTempDir("choose");
    const auto dialog = MakeFileDialog("Openen", &filters, dir.string(), true);
    EXPECT_EQ(dialog->windowTitle(), "Openen");
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile) << "no check that the file exists";
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog->directory().absolutePath(), QString::fromStdString(dir.string()));
    EXPECT_EQ(dialog->nameFilters(), QStringList({"Koersbestanden (*.qrd)", "Alle (*.*)"}));
    EXPECT_EQ(dialog->selectedNameFilter(), "Koersbestanden (*.qrd)");
    EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
    EXPECT_EQ(dialog->parentWidget(), nullptr);

    // A null filter list is accepted, and the last argument alone turns the dialog from opening to
    // saving.
    const auto save = MakeFileDialog("Opslaan", nullptr, dir.string(), false);
    EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
}

TEST(FileDialogs, EmptyInitialFolderStartsInTheHomeFolder)
{
    const auto dialog = MakeFileDialog("x", nullptr, "", true);
    EXPECT_EQ(dialog->directory().absolutePath(), QDir::homePath());
}

TEST(FileDialogs, ChooseFileCancelledGivesEmptyText)
{
    // Must be armed before ChooseFile, which does not return until the dialog is closed.
    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(ChooseFile("Openen", nullptr, "", true), "");
}

TEST(FileDialogs, ChooseFileGivesThePathAndNeverAsksToOverwrite)
{
    const auto dir = quorin::testing::makeTempDir("choose");
    const std::string existing = (dir / "prices.qrd").string();
    // The file has to exist, or there would be nothing to overwrite. The temporary stream is
    // closed at the end of this statement.
    std::ofstream(existing) << "x";
    whenModal([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(QString::fromStdString(existing));
        // QFileDialog declares accept() protected, so the call goes through QDialog; being
        // virtual, it still runs the file dialog's own version. whenModal acts only once, so an
        // overwrite question would stay unanswered and ChooseFile would not return.
        static_cast<QDialog*>(dialog)->accept();
    });
    const Filters filters = {"Koersbestanden", "*.qrd"};
    EXPECT_EQ(ChooseFile("Opslaan", &filters, dir.string(), false), existing);
}

TEST(FileDialogs, BrowseFolderStartsInTheInitialFolder)
{
    const auto dir = quorin::testing::makeTempDir("browse");
    const auto dialog = MakeFolderDialog("Map", dir.string());
    EXPECT_EQ(dialog->directory().absolutePath(), QString::fromStdString(dir.string()));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);

    QString shownIn;
    whenModal([&](QWidget* w) {
        auto* chooser = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(chooser, nullptr);
        shownIn = chooser->directory().absolutePath();
        // Nothing is selected before accepting, so the folder returned is the one the dialog
        // started in.
        static_cast<QDialog*>(chooser)->accept();
    });
    EXPECT_EQ(BrowseFolder("Map", 0, dir.string()), dir.string());
    EXPECT_EQ(shownIn, QString::fromStdString(dir.string()));

    // Each whenModal serves one dialog, so the second run needs its own.
    whenModal([](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(BrowseFolder("Map", 0, dir.string()), "");
}
