/*
 * Runs PrintGrids against the real print library and against none at all. The tests that print
 * register the library first and unregister it at the end, and set up a callback that operates the
 * print dialog, since PrintGrids returns only once that dialog has closed. Results are checked
 * through the text of the PDF, the dialog's position and the captured messages.
 */
#include "grid_print.h"

#include "com_runtime.h"
#include "flex_grid.h"
#include "message_box.h"
#include "message_text.h"
#include "modal_test_helper.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QWindow>

namespace {

// Needs the pdftotext tool; "-" sends its text to standard output. If the tool can't start, the
// result is empty and the text checks fail.
QString PdfText(const std::filesystem::path& pdf)
{
    QProcess process;
    process.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The first row sets the column count and becomes the fixed heading, so cells needs at least one
// row and no row longer than the first.
std::unique_ptr<CvsFlexGrid> Grid(const std::vector<std::vector<std::string>>& cells)
{
    auto grid = std::make_unique<CvsFlexGrid>();
    grid->SetRows(int(cells.size()));
    grid->SetCols(int(cells[0].size()));
    grid->SetFixedRows(1);
    for (int row = 0; row < int(cells.size()); ++row)
        for (int col = 0; col < int(cells[row].size()); ++col)
            grid->SetTextMatrix(row, col, cells[row][col]);
    return grid;
}

}  // namespace

TEST(GridPrint, PrintsEveryGridUnderTheHeaderIntoThePdf)
{
    std::string error;
    ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libPrintserv.so", &error), S_OK) << error;
    const auto first = Grid({{"Fonds", "Koers"}, {"Alfa", "12.50"}, {"Beta", "-0.10"}});
    const auto second = Grid({{"Datum", "Aantal"}, {"20261217", "300"}});
    const auto pdf = quorin::testing::makeTempDir("gridprint") / "grids.pdf";
    // Has to be set up before PrintGrids, which blocks while the dialog is open. The PDF's path
    // goes into column 1 of the last device row before the buttons are clicked.
    whenModal([&pdf](QWidget* dialog) {
        auto* devices = dialog->findChild<QTableWidget*>("ctl_2002");
        ASSERT_NE(devices, nullptr);
        devices->item(devices->rowCount() - 1, 1)->setText(QString::fromStdString(pdf.string()));
        dialog->findChild<QPushButton*>("ctl_2003")->click();
        dialog->findChild<QPushButton*>("ctl_2")->click();
    });
    MessageCapture messages;
    PrintGrids(nullptr, {first.get(), second.get()}, "GridTest", "|Overzicht|");
    EXPECT_TRUE(messages.texts().empty());
    const QString text = PdfText(pdf);
    // The list takes values from both grids as well as the header, so a job that dropped the
    // second grid would fail here.
    for (const char* expected : {"Overzicht", "Alfa", "12.50", "Beta", "-0.10", "20261217", "300"})
        EXPECT_TRUE(text.contains(expected)) << expected << " in\n" << text.toStdString();
    UnregisterServerLibrary(quorin::testing::binDir() / "libPrintserv.so");
}

TEST(GridPrint, ThePrintDialogOpensOverItsOwner)
{
    std::string error;
    ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libPrintserv.so", &error), S_OK) << error;
    QWidget owner;
    owner.setGeometry(120, 90, 400, 300);
    owner.show();
    const auto grid = Grid({{"Fonds"}, {"Alfa"}});
    QWindow* above = nullptr;
    QPoint centre;
    whenModal([&](QWidget* dialog) {
        // Parent and position are read inside the callback, while the dialog still exists, and
        // compared after PrintGrids returns.
        above = dialog->windowHandle()->transientParent();
        centre = dialog->frameGeometry().center();
        dialog->findChild<QPushButton*>("ctl_2")->click();
    });
    MessageCapture messages;
    PrintGrids(&owner, {grid.get()}, "GridOwnerTest", "|Overzicht|");
    EXPECT_EQ(above, owner.windowHandle());
    // Allows 16 pixels in x and y together, so small differences from the window frame don't
    // matter.
    EXPECT_LE((centre - owner.frameGeometry().center()).manhattanLength(), 16)
        << "not at the screen's corner but over its owner";
    UnregisterServerLibrary(quorin::testing::binDir() / "libPrintserv.so");
}

TEST(GridPrint, WithoutThePrintComponentTheUserHearsWhy)
{
    // Makes sure creation fails even if the library was registered before this test.
    UnregisterServerLibrary(quorin::testing::binDir() / "libPrintserv.so");
    const auto grid = Grid({{"Fonds"}, {"Alfa"}});
    MessageCapture messages;
    PrintGrids(nullptr, {grid.get()}, "GridTest", "|Overzicht|");
    // Exactly one message: the missing component is reported, and no print failure follows it.
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], MessageText(res_ids::IDS_PRINT_UNAVAILABLE));
}
