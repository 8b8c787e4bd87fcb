// Shows one of the price file's entry dialogs (manual entry, dividends, option
// series, expiration days) on a price file, with settings in a throwaway
// folder: for looking at the dialogs while the program around them is built.
#include "dividend_dialog.h"
#include "expiration_days.h"
#include "manual_entry.h"
#include "option_series_dialog.h"
#include "price_doc_commands.h"

#include "price_demo.h"
#include "quorin_doc_host.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: price_entry_demo entry|dividends|options|expiry FILE.qrd [STOCK] [YYYYMMDD]\n";
        return EXIT_FAILURE;
    }
    const ZPriceDemoSession session(argc, argv);

    CQuorinDocUi doc;
    if (!doc.OnOpenDocument(argv[2]))
        return EXIT_FAILURE;
    if (argc > 3)
        doc.SelectStock(argv[3]);
    if (const ZStock* first = ZListIter<ZStock>(doc.stocks.get()).First(); first && !doc.currentStock)
        doc.SelectStock(first->name);
    if (argc > 4)
        GetQuorinDocHost().SetWorkingDate(ZDate().Parse(argv[4]));
    if (GetQuorinDocHost().GetWorkingDate().IsNull())
        GetQuorinDocHost().SetWorkingDate(ZCalendar::Today());

    const std::string which = argv[1];
    if (which == "entry" && doc.currentStock)
        ZAddData(GetQuorinDocHost().GetWorkingDate(), &doc, nullptr).DoModal();
    else if (which == "dividends")
        ZDividend(&doc, nullptr).DoModal();
    else if (which == "options" && doc.currentStock)
        ZDlgOptions(&doc, doc.currentStock, nullptr).DoModal();
    else if (which == "expiry")
        ZExpDays(&doc, nullptr).DoModal();
    else
        return EXIT_FAILURE;
    return EXIT_SUCCESS;
}
