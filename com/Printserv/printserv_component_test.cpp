// The print component as its callers see it: registered, created through
// CreateComponent and printed to a PDF file through IPrintserv.
#include "co_print.h"
#include "com_application.h"
#include "com_runtime.h"
#include "create_component.h"
#include "flex_grid.h"
#include "interfaces/aux_sink.h"
#include "interfaces/language.h"
#include "message_box_ui.h"
#include "modal_test_helper.h"
#include "printserv_interfaces.h"
#include "printserv_test_support.h"
#include "registry_helpers.h"
#include "test_support.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using namespace printserv_test;

namespace {

// The language is looked up at every call, so a test can change the member after construction, as
// the English test does before it creates its component.
class TestApplication final : public ZComApplication {
public:
    int language = kLanguageDutch;
    int ComponentLanguage() const override { return language; }
};

// Owns one component through two references, one to the object and one to its print interface. It
// must not be copied, as both copies would release the same references.
struct Printer {
    IUnknown* object = nullptr;
    IPrintserv* print = nullptr;

    // Uses EXPECT because a fatal ASSERT returns from the function, which a constructor doesn't
    // allow.
    Printer() { EXPECT_EQ(CreateComponent(CLSID_Printserv, IID_IPrintserv, &object, reinterpret_cast<void**>(&print)), S_OK); }
    // Each pointer is checked on its own, since a failed creation can leave them null.
    ~Printer()
    {
        if (print)
            print->Release();
        if (object)
            object->Release();
    }
    IPrintserv* operator->() const { return print; }
};

// Splits the text of a PDF into lines, which lets a test check that two tables stand side by side.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Counts every position where the part begins, including overlapping ones, because the search goes
// on one character after each hit.
std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class PrintservComponent : public ::testing::Test {
protected:
    // Runs once before the tests of the suite. CreateComponent can find the print component only
    // after its library has been registered.
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_EQ(RegisterServerLibrary(quorin::testing::binDir() / "libPrintserv.so", &error), S_OK) << error;
    }

    std::filesystem::path pdf(const std::string& name) { return m_folder / name; }

    TestApplication app;
    std::filesystem::path m_folder = quorin::testing::makeTempDir("print");
};

TEST_F(PrintservComponent, PrintsEverythingAtOnceToAPdfAndGivesTheGridBack)
{
    auto grid = MakeGrid("G", 3, 5);
    std::vector<int> widths;
    for (int c = 0; c < 5; ++c) {
        grid->SetColWidth(c, 50 + 10 * c);
        // Remembers the width the grid reports, not the one asked for, so the comparison after
        // printing doesn't depend on how the grid stores widths.
        widths.push_back(grid->GetColWidth(c));
    }
    std::vector<std::unique_ptr<CvsFlexGrid>> matrix;
    std::vector<CvsFlexGrid*> cells;
    for (int i = 0; i < 6; ++i) {
        matrix.push_back(MakeGrid("M" + std::to_string(i), 2, 2));
        cells.push_back(matrix.back().get());
    }
    // The grid is the second item added, with index 1 and therefore key I3. Mask 5 is 4 + 1, so
    // bits 0 and 2 hide the first and third column. It has to be stored before Print.
    RegWriteString("Quorin", "Printserv\\Report\\I3", "Mask", "5");

    Printer printer;
    ASSERT_EQ(printer->Init("Quorin", "Report"), S_OK);
    printer->SetHeader("Links|Midden|Rechts");
    printer->SetFooter("|Voet|");
    EXPECT_EQ(printer->AddText("Eerste regel"), S_OK);
    EXPECT_EQ(printer->AddGrid(grid.get()), S_OK);
    EXPECT_EQ(printer->AddText("Tweede regel"), S_OK);
    EXPECT_EQ(printer->AddGridMatrix(cells.data(), 6, 3, 2), S_OK);
    printer->SetDevice(pdf("report.pdf").string());
    // The argument 1 prints at once, while 0 opens the dialog.
    ASSERT_EQ(printer->Print(1), S_OK);

    const std::string text = PdfText(pdf("report.pdf"));
    const int pages = PdfPages(pdf("report.pdf"));
    ASSERT_GE(pages, 1);
    // The bars split the header and footer into left, middle and right parts, and each part must
    // occur exactly once on every page.
    for (const char* part : {"Links", "Midden", "Rechts", "Voet"})
        EXPECT_EQ(count(text, part), std::size_t(pages)) << part;
    const std::size_t first = text.find("Eerste regel");
    const std::size_t table = text.find("GH1");
    const std::size_t second = text.find("Tweede regel");
    ASSERT_NE(first, std::string::npos);
    // Positions in the extracted text stand for the order on paper: first text, grid, second text.
    EXPECT_LT(first, table);
    EXPECT_LT(table, second);
    EXPECT_EQ(text.find("GH0"), std::string::npos);
    EXPECT_EQ(text.find("GH2"), std::string::npos);
    EXPECT_NE(text.find("GH3"), std::string::npos);

    // Three tables, each of one matrix column's two grids side by side.
    int tables = 0;
    for (const std::string& line : lines(text)) {
        for (int t = 0; t < 3; ++t) {
            // With three matrix columns and two grids per table, grid t is joined by grid t + 3,
            // so the line with M0H0 must also hold M3H0.
            if (line.find("M" + std::to_string(t) + "H0") != std::string::npos) {
                EXPECT_NE(line.find("M" + std::to_string(t + 3) + "H0"), std::string::npos) << line;
                ++tables;
            }
        }
    }
    EXPECT_EQ(tables, 3);

    // The component printed from this very grid, so hidden columns and changed widths would show
    // up on the caller's screen if they weren't undone.
    for (int c = 0; c < 5; ++c) {
        EXPECT_FALSE(grid->GetColHidden(c)) << c;
        EXPECT_EQ(grid->GetColWidth(c), widths[std::size_t(c)]) << c;
    }
}

TEST_F(PrintservComponent, TheHundredAndFirstItemHasNoPlace)
{
    Printer printer;
    printer->Init("Quorin", "Full");
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(printer->AddText("regel " + std::to_string(i)), S_OK) << i;
    // Texts and pictures share the one limit of 100 items, and a refused item is reported by the
    // return value.
    EXPECT_EQ(printer->AddText("te veel"), E_OUTOFMEMORY);
    EXPECT_EQ(printer->AddPicture("/nonexistent.bmp"), E_OUTOFMEMORY);
}

TEST_F(PrintservComponent, FirstPrintUsesDefaultsAndStoresEveryPageValue)
{
    // The two arrays run in parallel: the default at each index belongs to the name at the same
    // index, so a new value must go into both at the same place.
    const char* names[] = {"MarginTop", "MarginLeft", "MarginBottom", "MarginRight", "WindowX",  "WindowY",
                           "WindowCX",  "WindowCY",   "Zoom",         "ZoomStep",    "Format", "Orientation"};
    const char* defaults[] = {"1080", "300", "1080", "300", "30", "30", "550", "435", "120", "20", "9", "0"};
    std::string value;
    // A non-zero result means the value is absent. Without this check, values left from an earlier
    // run could pass for stored defaults.
    for (const char* name : names)
        EXPECT_NE(RegReadString("Quorin", "Printserv\\Fresh", name, &value), 0) << name;

    Printer printer;
    printer->Init("Quorin", "Fresh");
    printer->AddText("Alleen tekst");
    printer->SetDevice(pdf("fresh.pdf").string());
    ASSERT_EQ(printer->Print(1), S_OK);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        ASSERT_EQ(RegReadString("Quorin", "Printserv\\Fresh", names[i], &value), 0) << names[i];
        EXPECT_EQ(value, defaults[i]) << names[i];
    }
    EXPECT_EQ(PdfPages(pdf("fresh.pdf")), 1);
}

TEST_F(PrintservComponent, AnEmptyDeviceKeepsTheChosenOneAndTheSinkCanConnect)
{
    Printer printer;
    printer->Init("Quorin", "Device");
    printer->AddText("Tekst");
    printer->SetDevice(pdf("chosen.pdf").string());
    // An empty name is ignored instead of clearing the device, so the PDF still goes to
    // chosen.pdf.
    printer->SetDevice("");
    ASSERT_EQ(printer->Print(1), S_OK);
    EXPECT_EQ(PdfPages(pdf("chosen.pdf")), 1);

    IConnectionPointContainer* container = nullptr;
    // Both the container and the connection point come back with a reference of their own, so each
    // is released below in addition to what Printer holds.
    ASSERT_EQ(printer.object->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container)), S_OK);
    IConnectionPoint* point = nullptr;
    EXPECT_EQ(container->FindConnectionPoint(IID_IAuxSink, &point), S_OK);
    ASSERT_NE(point, nullptr);
    point->Release();
    container->Release();
}

TEST_F(PrintservComponent, PresentOtherThanOneDropsAnItemButNotTheHeader)
{
    // A value of the same name directly under the document key must have no effect on the items.
    RegWriteString("Quorin", "Printserv\\Present", "Present", "x");
    // I2 is the first text. Its value 2 differs from 1, so that text is left out, while the second
    // text has no setting and is printed.
    RegWriteString("Quorin", "Printserv\\Present\\I2", "Present", "2");
    RegWriteString("Quorin", "Printserv\\Present\\I1", "Present", "2");
    Printer printer;
    printer->Init("Quorin", "Present");
    printer->SetHeader("|Kop|");
    printer->AddText("Weggelaten");
    printer->AddText("Gedrukt");
    printer->SetDevice(pdf("present.pdf").string());
    ASSERT_EQ(printer->Print(1), S_OK);
    const std::string text = PdfText(pdf("present.pdf"));
    EXPECT_EQ(text.find("Weggelaten"), std::string::npos);
    EXPECT_NE(text.find("Gedrukt"), std::string::npos);
    EXPECT_NE(text.find("Kop"), std::string::npos);
}

TEST_F(PrintservComponent, AFailedDeviceIsAFailureAndStoresNothing)
{
    Printer printer;
    printer->Init("Quorin", "Broken");
    printer->AddText("Tekst");
    printer->SetDevice((m_folder / "missing" / "folder" / "out.pdf").string());
    // The component shows its message through the host's message boxes, real ones here.
    const MessageBoxHandler hostBoxes = SetMessageBoxHandler(&ShowQtMessageBox);
    QString message;
    // Has to be arranged before Print, which doesn't return while the message box is open. The
    // text is copied first, because the box is closed right after it.
    whenModal([&](QWidget* box) {
        message = static_cast<QMessageBox*>(box)->text();
        static_cast<QDialog*>(box)->done(0);
    });
    EXPECT_EQ(printer->Print(1), E_FAIL);
    // The handler is shared by the whole process, so the previous one goes back before the next
    // test.
    SetMessageBoxHandler(hostBoxes);
    EXPECT_TRUE(message.contains("out.pdf")) << message.toStdString();
    std::string value;
    // Page values are written only after a successful print, so MarginTop must still be absent.
    EXPECT_NE(RegReadString("Quorin", "Printserv\\Broken", "MarginTop", &value), 0);
}

TEST_F(PrintservComponent, ClosingTheDialogWithoutPrintingIsNoSuccessAndTheEnglishModuleNamesIt)
{
    app.language = kLanguageEnglish;
    Printer printer;
    printer->Init("Quorin", "English");
    printer->AddText("Tekst");
    QString caption;
    QString printButton;
    // Controls are found by "ctl_" and their number in the dialog: 2003 is the print button and 2
    // the close button, the same numbers as in the text table.
    whenModal([&](QWidget* dialog) {
        caption = dialog->windowTitle();
        printButton = dialog->findChild<QPushButton*>("ctl_2003")->text();
        dialog->findChild<QPushButton*>("ctl_2")->click();
    });
    // S_FALSE passes the SUCCEEDED macro, so a caller who needs to know whether anything was
    // printed must compare with S_OK.
    EXPECT_EQ(printer->Print(0), S_FALSE);
    EXPECT_EQ(caption, "Print");
    EXPECT_EQ(printButton, "&Print");
}

// The handle swap acts on the resources of the module that runs Init; here
// that is the test itself, which holds the object's code.
TEST(PrintservObject, ResourceHandleComesBackWithTheLastReleaseOfIPrintserv)
{
    ZComModule module;
    ResourceModule own("own", ZComponentApp::kNoResources);
    ResourceModule caller("caller", ZComponentApp::kNoResources);
    module.instance = &own;
    // Makes the caller's module current and keeps the handle found here, which the last line of
    // the test puts back.
    const HINSTANCE before = SetResourceHandle(&caller);

    auto* object = new CoPrint(nullptr, &module);
    IUnknown* unknown = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    IPrintserv* print = nullptr;
    ASSERT_EQ(unknown->QueryInterface(IID_IPrintserv, reinterpret_cast<void**>(&print)), S_OK);
    IPrintserv* second = nullptr;
    ASSERT_EQ(unknown->QueryInterface(IID_IPrintserv, reinterpret_cast<void**>(&second)), S_OK);
    // Init switches the current resources to the module's own instance.
    print->Init("Quorin", "Handle");
    EXPECT_EQ(GetResourceHandle(), &own);
    print->Release();
    EXPECT_EQ(GetResourceHandle(), &own);  // one IPrintserv reference is left
    second->Release();
    // The second of the two IPrintserv references is gone, so the caller's handle returns although
    // the IUnknown reference still keeps the object alive.
    EXPECT_EQ(GetResourceHandle(), &caller);
    unknown->Release();
    SetResourceHandle(before);
}

} // namespace
