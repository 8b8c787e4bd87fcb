// Shows the print component at work on a text, a masked grid, a matrix of
// grids and a picture: in its print dialog, or straight into a PDF file.
//   printserv_demo            the print dialog with its preview
//   printserv_demo out.pdf    prints at once into out.pdf
//   printserv_demo --english  the dialog with the English texts
//   printserv_demo --layout   the layout editor on the same report, grid selected
#include "adapt_dialog.h"
#include "com_application.h"
#include "com_ptr.h"
#include "com_resources.h"
#include "com_runtime.h"
#include "create_component.h"
#include "flex_grid.h"
#include "interfaces/language.h"
#include "message_box_ui.h"
#include "print_job.h"
#include "print_texts.h"
#include "printserv_interfaces.h"
#include "registry_helpers.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Supplies the language that the command line sets before the component is created.
class DemoApplication final : public ZComApplication {
public:
    int language = kLanguageDutch;
    int ComponentLanguage() const override { return language; }
};

// Builds a grid with one title row above the given number of data rows. The cells are computed
// from the seed, so each run shows the same figures: seed 1, row 12, first column gives (37 + 156)
// % 1000 = 193 and the text "193.20".
std::unique_ptr<CvsFlexGrid> makeGrid(const char* title, int rows, int cols, int seed)
{
    auto grid = std::make_unique<CvsFlexGrid>();
    grid->SetCols(cols);
    grid->SetRows(rows + 1);
    grid->SetFixedRows(1);
    for (int c = 0; c < cols; ++c) {
        grid->SetTextMatrix(0, c, std::string(title) + " " + std::to_string(c + 1));
        for (int r = 1; r <= rows; ++r)
            grid->SetTextMatrix(r, c, std::to_string((seed * 37 + r * 13 + c * 7) % 1000) + "." + std::to_string(r % 10) + "0");
    }
    return grid;
}

std::string writePicture(const QTemporaryDir& folder)
{
    QImage image(600, 300, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::darkBlue, 3));
    QPointF last(0, 250);
    // Draws the curve as 60 short lines. The sine swings by 100 around a middle that rises from
    // 150 by x / 8, which keeps all points inside the height of 300.
    for (int x = 10; x <= 600; x += 10) {
        const QPointF next(x, 150 + 100 * std::sin(x / 60.0) - x / 8.0);
        painter.drawLine(last, next);
        last = next;
    }
    // Painting must be finished before the image is saved.
    painter.end();
    const QString path = folder.filePath(QStringLiteral("demo.bmp"));
    image.save(path, "BMP");
    return path.toStdString();
}

} // namespace

// Prepares the Qt application, the message boxes and the language, registers the component library
// and builds the report's contents. It then opens the layout editor on a job of its own or prints
// through the component.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    InstallQtMessageBoxes();
    DemoApplication demo;
    std::string pdf;
    bool layoutEditor = false;
    // Any argument that isn't one of the two options is taken as the PDF name, and the last one
    // wins.
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--english")
            demo.language = kLanguageEnglish;
        else if (argument == "--layout")
            layoutEditor = true;
        else
            pdf = argument;
    }
    std::string error;
    const std::string server = QCoreApplication::applicationDirPath().toStdString() + "/libPrintserv.so";
    if (FAILED(RegisterServerLibrary(server, &error))) {
        std::fprintf(stderr, "printserv_demo: %s\n", error.c_str());
        return 1;
    }

    // The folder and the picture in it are deleted when this object goes away, so it must live
    // until printing or editing is over.
    QTemporaryDir temporary;
    const std::string picture = writePicture(temporary);
    auto prices = makeGrid("Koers", 25, 6, 1);
    std::vector<std::unique_ptr<CvsFlexGrid>> matrix;
    // These are bare pointers; the grids belong to the matrix vector, which has to outlive their
    // use.
    std::vector<CvsFlexGrid*> cells;
    for (int i = 0; i < 6; ++i) {
        // The first three grids are titled Jaar and the next three Maand. Taken two per table over
        // three columns, each Jaar grid is paired with the Maand grid three places further on.
        matrix.push_back(makeGrid(i < 3 ? "Jaar" : "Maand", 6, 3, i + 2));
        cells.push_back(matrix.back().get());
    }
    // The demo's grid prints without its second and fourth columns.
    RegWriteString("QuorinDemo", "Printserv\\Demo\\I3", "Mask", "10");

    // This way in bypasses the component and fills a job directly. The grid is again the second
    // item, so the mask stored under I3 applies here too.
    if (layoutEditor) {
        ZPrintJob job;
        job.layout.SetNames("QuorinDemo", "Demo");
        job.header = "Quorin|Demonstratie|Printserv";
        job.footer = "|20260101|";
        job.Add(ZPrintItem::Text("Een regel tekst"));
        job.Add(ZPrintItem::Grid(prices.get()));
        job.Add(ZPrintItem::GridMatrix(cells.data(), 6, 3, 2));
        job.Add(ZPrintItem::Picture(picture));
        // The editor runs in this program here, so it takes the component's texts itself.
        ResourceModule builtin("Printserv", printserv::printservBuiltinResources());
        // Declared outside the if so that the loaded module lives as long as the editor. When
        // loading fails the pointer is null and the Dutch texts are used.
        std::unique_ptr<ResourceModule> english;
        if (demo.language == kLanguageEnglish)
            english = ResourceModule::Load(EnglishLibraryFor(server), error);
        SetResourceHandle(english ? english.get() : &builtin);
        ZAdapt editor(job);
        editor.Entries()->setCurrentRow(2);
        editor.DoModal();
        return 0;
    }

    // Both pointers are declared after the grids and the application objects, so they are released
    // first when main ends.
    ZComPtr<IUnknown> object;
    ZComPtr<IPrintserv> print;
    if (FAILED(CreateComponent(CLSID_Printserv, IID_IPrintserv, object.put(), print.putVoid())))
        return 1;
    print->Init("QuorinDemo", "Demo");
    print->SetHeader("Quorin|Demonstratie|Printserv");
    print->SetFooter("|20260101|");
    print->AddText("Een regel tekst boven een tabel waarvan twee kolommen niet worden afgedrukt.");
    print->AddGrid(prices.get());
    print->AddText("Een matrix van zes tabellen in drie kolommen, twee per tabel:");
    print->AddGridMatrix(cells.data(), 6, 3, 2);
    print->AddPicture(picture);
    // A relative name is resolved against the current folder of this program before it is handed
    // over.
    if (!pdf.empty())
        print->SetDevice(QDir::current().absoluteFilePath(QString::fromStdString(pdf)).toStdString());
    const HRESULT hr = print->Print(pdf.empty() ? 0 : 1);
    // Closing the dialog without printing gives S_FALSE, which FAILED doesn't count as an error,
    // so the demo then ends with 0.
    if (FAILED(hr)) {
        std::fprintf(stderr, "printserv_demo: printing failed (%08x)\n", static_cast<unsigned>(hr));
        return 1;
    }
    return 0;
}
