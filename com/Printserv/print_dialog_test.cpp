// The print dialog driven without its modal loop, on a stand-in device list.
#include "cvs_printer.h"
#include "flex_grid.h"
#include "message_box.h"
#include "page_preview.h"
#include "print_devices.h"
#include "print_dialog.h"
#include "print_job.h"
#include "printserv_test_support.h"
#include "test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace printserv_test;

namespace {

// A printer without Tabloid paper, and the PDF file entry.
class StandInDevices : public ZPrintDevices {
public:
    explicit StandInDevices(std::string pdf) : m_pdf(std::move(pdf)) {}
    // Setting m_empty takes the PDF entry away together with the printer, so the dialog is left
    // without any device to offer.
    std::vector<std::string> Names() const override { return m_empty ? std::vector<std::string>{} : std::vector<std::string>{"Stand-in", m_pdf}; }
    std::string DefaultName() const override { return "Stand-in"; }
    bool SupportsPaper(const std::string& device, int format) const override { return device != "Stand-in" || format != 3; }
    bool SupportsOrientation(const std::string&, int orientation) const override { return orientation == 0 || orientation == 1; }
    bool m_empty = false;

private:
    std::string m_pdf;
};

class PrintDialog : public ::testing::Test {
protected:
    // The running test's own name goes into the layout's names, so that no two tests of this
    // fixture use the same pair.
    PrintDialog() { job.layout.SetNames("Quorin", ::testing::UnitTest::GetInstance()->current_test_info()->name()); }

    // Enough lines for three pages between wide margins.
    void threePages(ZPrintDlg& dialog)
    {
        // The lines go into the job first, because the margin edits below are what rebuilds the
        // preview. A4 is 16840 twips high, so margins of 6000 leave 4840; with lines of about 230
        // twips that is 21 lines a page, and 50 lines fall into 21, 21 and 8.
        for (int i = 0; i < 50; ++i)
            job.Add(ZPrintItem::Text("Regel " + std::to_string(i + 1)));
        dialog.SetValue(ZPrintDlg::RowMarginTop, "6000");
        dialog.SetValue(ZPrintDlg::RowMarginBottom, "6000");
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(dialog.Preview()->PageCount(), 3);
    }

    // Members are built in this order: pdf needs folder, and devices needs pdf. The dialog holds
    // references to devices and job, which as fixture members outlive a dialog local to a test.
    std::filesystem::path folder = quorin::testing::makeTempDir("dialog");
    std::string pdf = (folder / "out.pdf").string();
    StandInDevices devices{pdf};
    ZPrintJob job;
};

TEST_F(PrintDialog, FirstUseShowsTheDefaultsAndTheDefaultPrinter)
{
    ZPrintDlg dialog(job, devices);
    ASSERT_TRUE(dialog.Initialise());
    // Row 0 holds the headings, so row 1 is compared with expected[0]. The 16 texts follow the Row
    // enum, and a row added there needs its text at the same place here.
    const char* expected[] = {"1080", "300", "1080", "300", "30", "30", "550", "435", "120", "20", "9", "0",
                              "1/1", "1-", "Alles", "Stand-in"};
    for (int row = ZPrintDlg::RowMarginTop; row < ZPrintDlg::RowCount; ++row)
        EXPECT_EQ(dialog.Value(row), expected[row - 1]) << row;
    EXPECT_EQ(dialog.Grid()->GetTextMatrix(ZPrintDlg::RowFormat, 0), "Formaat");
    EXPECT_EQ(dialog.Grid()->GetTextMatrix(0, 1), "Waarde");
}

TEST_F(PrintDialog, CallersChoicesWinOverTheStoredLayout)
{
    job.layout.WriteLayoutValue("Format", "9 A4, 210 x 297 mm");
    job.paperFormat = 5;
    job.device = pdf;
    ZPrintDlg dialog(job, devices);
    ASSERT_TRUE(dialog.Initialise());
    EXPECT_EQ(dialog.Value(ZPrintDlg::RowFormat), "5");
    EXPECT_EQ(dialog.Preview()->Setup().paperFormat, 5);
    EXPECT_EQ(dialog.Value(ZPrintDlg::RowDevice), pdf);
}

TEST_F(PrintDialog, RangeAndFilterChooseThePagesThatPrint)
{
    ZPrintDlg dialog(job, devices);
    ASSERT_TRUE(dialog.Initialise());
    dialog.SetValue(ZPrintDlg::RowDevice, pdf);
    threePages(dialog);

    // The filter goes by the page's number in the document, not its place in the range: 2-3 with
    // Oneven leaves page 3. A reversed range keeps its first page, and a text without a number
    // gives page 1.
    const struct {
        const char* range;
        const char* filter;
        std::vector<int> pages;
    } cases[] = {
        {"1-", "Alles", {1, 2, 3}}, {"2-3", "Oneven", {3}}, {"2-3", "Even", {2}}, {"2", "Alles", {2}},
        {"3-1", "Alles", {3}},      {"x", "Alles", {1}},
    };
    for (const auto& c : cases) {
        dialog.SetValue(ZPrintDlg::RowRange, c.range);
        dialog.SetValue(ZPrintDlg::RowEvenOdd, c.filter);
        EXPECT_EQ(dialog.ChosenPages(), c.pages) << c.range << " " << c.filter;
    }

    dialog.SetValue(ZPrintDlg::RowRange, "2-3");
    dialog.SetValue(ZPrintDlg::RowEvenOdd, "Oneven");
    ASSERT_TRUE(dialog.PrintDocument());
    EXPECT_EQ(PdfPages(pdf), 1);
    // The last line of the job stands on page 3, so finding it shows that the one printed page is
    // the right one.
    EXPECT_NE(PdfText(pdf).find("Regel 50"), std::string::npos);

    // An upper bound beyond the document is cut to its last page.
    dialog.SetValue(ZPrintDlg::RowRange, "2-99");
    EXPECT_EQ(dialog.Value(ZPrintDlg::RowRange), "2-3");
    dialog.SetValue(ZPrintDlg::RowEvenOdd, "Alles");
    ASSERT_TRUE(dialog.PrintDocument());
    // Two pages and not three: the second print replaces the file of the first instead of adding
    // to it.
    EXPECT_EQ(PdfPages(pdf), 2);
    EXPECT_EQ(job.layout.ReadLayoutValue("MarginTop", ""), "6000");
}

TEST_F(PrintDialog, UnsupportedPaperIsRefusedAndThePreviousNumberComesBack)
{
    ZPrintDlg dialog(job, devices);
    ASSERT_TRUE(dialog.Initialise());
    MessageCapture capture;
    dialog.SetValue(ZPrintDlg::RowFormat, "3 Tabloid, 11 x 17 in.");
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].text, "Formaat 3 wordt niet ondersteund door de huidige printer");
    // The cell returns to the bare number and the preview's setup agrees with it, so a refusal
    // leaves both as they were.
    EXPECT_EQ(dialog.Value(ZPrintDlg::RowFormat), "9");
    EXPECT_EQ(dialog.Preview()->Setup().paperFormat, 9);

    // The PDF file takes any paper; the device change applies it again.
    dialog.SetValue(ZPrintDlg::RowDevice, pdf);
    dialog.SetValue(ZPrintDlg::RowFormat, "3 Tabloid, 11 x 17 in.");
    // This is still the one message of the refusal above; neither the change of device nor the
    // second choice of format 3 adds another.
    EXPECT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(dialog.Preview()->Setup().paperFormat, 3);
    dialog.SetValue(ZPrintDlg::RowOrientation, "1 Landscape");
    EXPECT_EQ(dialog.Preview()->Setup().orientation, 1);
    // Landscape swaps the sides: Tabloid is 15840 by 24480 twips upright, so the page is now 24480
    // wide.
    EXPECT_GT(dialog.Preview()->Document().PageWidth(), dialog.Preview()->Document().PageHeight());
}

TEST_F(PrintDialog, NoDeviceAtAllIsToldAndNothingIsShown)
{
    devices.m_empty = true;
    ZPrintDlg dialog(job, devices);
    MessageCapture capture;
    EXPECT_FALSE(dialog.Initialise());
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].text, "Er zijn geen printer drivers geïnstalleerd.");
}

TEST_F(PrintDialog, PageRowAndChoiceListsFollowTheDocument)
{
    ZPrintDlg dialog(job, devices);
    ASSERT_TRUE(dialog.Initialise());
    threePages(dialog);
    EXPECT_EQ(dialog.Value(ZPrintDlg::RowPage), "1/3");
    dialog.SetValue(ZPrintDlg::RowPage, "2");
    EXPECT_EQ(dialog.Value(ZPrintDlg::RowPage), "2/3");
    EXPECT_EQ(dialog.Preview()->PreviewPage(), 2);
    // A page beyond the document falls back to page 1, not to the last page or the one shown
    // before.
    dialog.SetValue(ZPrintDlg::RowPage, "7");
    EXPECT_EQ(dialog.Value(ZPrintDlg::RowPage), "1/3");

    dialog.show();
    dialog.Grid()->EditCell(ZPrintDlg::RowEvenOdd, 1);
    auto* combo = dialog.Grid()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    combo->setCurrentIndex(2);
    CvsFlexGrid* grid = dialog.Grid();
    // Handing the combo to the delegate commits the choice without keyboard or mouse. The model
    // leaves out the heading row, so grid row 15 is model row 14, while the column number is the
    // same in both.
    grid->itemDelegate()->setModelData(combo, grid->model(), grid->model()->index(ZPrintDlg::RowEvenOdd - 1, 1));
    EXPECT_EQ(dialog.Value(ZPrintDlg::RowEvenOdd), "Oneven");

    // The window rows follow the dialog, and the dialog the rows.
    dialog.SetValue(ZPrintDlg::RowWindowCX, "700");
    EXPECT_EQ(dialog.width(), 700);
    dialog.resize(640, 500);
    EXPECT_EQ(dialog.Value(ZPrintDlg::RowWindowCX), "640");
}

TEST_F(PrintDialog, ThePreviewDrawsOnlyThePageItShowsAtItsZoom)
{
    ZPrintDlg dialog(job, devices);
    ASSERT_TRUE(dialog.Initialise());
    threePages(dialog);
    dialog.show();
    CvsPrinter& preview = *dialog.Preview();
    const ZPagePreview& pages = preview.PageView();
    // Taken after show, so that the later counts measure only what follows.
    const int before = pages.PagesDrawn();
    const QImage first = preview.grab().toImage();
    EXPECT_EQ(pages.PagesDrawn(), before + 1) << "one page, not the document";
    // PageView counts pages from 0, SetPreviewPage from 1.
    EXPECT_EQ(pages.Page(), 0);

    // The page holds its lines: dark pixels on the white paper.
    QWidget* sheet = pages.widget();
    const QImage paper = sheet->grab().toImage();
    int dark = 0;
    for (int y = 0; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x)
            dark += qGray(paper.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, 50);

    preview.SetZoom(100);
    const QSize atHundred = sheet->size();
    // A4 is 210 mm or 8.27 inches wide, about 794 pixels at 96 dots per inch.
    EXPECT_NEAR(atHundred.width(), sheet->logicalDpiX() * 8.27, 2) << "A4 at its own size";
    preview.SetZoom(50);
    EXPECT_NEAR(sheet->width(), atHundred.width() / 2, 1);
    EXPECT_NEAR(sheet->height(), atHundred.height() / 2, 1);
    preview.SetPreviewPage(3);
    preview.grab();
    EXPECT_EQ(pages.Page(), 2);
    // One of the two drawings belongs to the first grab. The sheet's own grab, both zooms and the
    // page change together account for just one more, so a setter that drew at once would fail
    // here.
    EXPECT_EQ(pages.PagesDrawn(), before + 2) << "the zoom and the page change draw the shown page once";
}

} // namespace
