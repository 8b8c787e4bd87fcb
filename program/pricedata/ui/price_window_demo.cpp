// Shows the price window on a price file (or on a few made-up stocks) in a
// main frame of its own, with settings in a throwaway folder: for looking at
// the window while the program around it is being built.
#include "price_demo.h"

#include <QApplication>

#include <cstdlib>

namespace {

void AddMadeUpStocks(CQuorinDoc& doc)
{
    const ZDate today = ZCalendar::Today();
    for (const char* name : {"Aex", "Ahold", "Philips"}) {
        ZStock* stock = NewStock(name);
        ZDate date = today;
        double price = 2000 + 500 * (name[1] % 7);
        for (int i = 0; i < 400; ++i, date.PrevDay()) {
            if (!date.IsTradingDay())
                continue;
            stock->SetPriceAt(date, static_cast<int>(price));
            price *= 1.0 + 0.02 * (((i * 7919 + name[0]) % 21) - 10) / 10.0;
        }
        doc.AddStock(stock);
        doc.navigationOrder.push_back(name);
    }
    doc.SelectStock("Aex");
}

}  // namespace

int main(int argc, char** argv)
{
    const ZPriceDemoSession session(argc, argv);

    ZPriceDemoApp app;
    app.frame.resize(1000, 700);
    app.frame.show();
    CDocument* doc = app.priceTemplate->OpenDocumentFile(argc > 1 ? argv[1] : "");
    if (!doc)
        return EXIT_FAILURE;
    if (argc <= 1)
        AddMadeUpStocks(static_cast<CQuorinDoc&>(*doc));
    if (CMDIChildWnd* child = app.frame.MDIGetActive())
        child->showMaximized();
    return QApplication::exec();
}
