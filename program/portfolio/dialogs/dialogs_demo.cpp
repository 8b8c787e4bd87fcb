// Shows one portfolio dialog on the sample files, with settings in a
// throwaway folder: for looking at a dialog without clicking through the
// program. Usage: portfolio_dialogs_demo add|close|change|delete|split|tariffs|tariff
// [samples folder]
#include "pf_add_dialog.h"
#include "pf_delete_dialog.h"
#include "pf_doc.h"
#include "pf_doc_host.h"
#include "portfolio.h"
#include "program_resources.h"
#include "quorin_doc.h"
#include "split_dialog.h"
#include "tariff_dialogs.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// Answers the portfolio code with the one sample price document. The pointer is not owned, so the
// document must outlive the host.
class DemoHost : public PfDocHost {
public:
    explicit DemoHost(CQuorinDoc* price) : m_price(price) {}
    std::vector<CQuorinDoc*> OpenPriceDocuments() override { return {m_price}; }
    std::string DataPath(const std::string& name) override { return name; }

private:
    CQuorinDoc* m_price;
};

// Gives the first transaction of that kind in list order, or null when there is none.
const ZTransaction* FirstOf(const ZList<ZTransaction>* list, int action)
{
    ZListIter<ZTransaction> it(list);
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        if (t->action == action)
            return t;
    return nullptr;
}

}  // namespace

// A first argument that matches no name below, like "add" itself, ends at the dialog for a new
// transaction. The exit status is the dialog's result, or 1 when a sample cannot be used.
int main(int argc, char** argv)
{
    QTemporaryDir settings;
    // Set before QApplication exists, so that settings looked up later go to the temporary folder.
    // That folder is removed when settings goes out of scope at the end of main.
    setenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit().constData(), 1);
    QApplication qt(argc, argv);
    ZCalendar::Init();
    SetResourceModule(&BuiltInResources());
    const std::string which = argc > 1 ? argv[1] : "add";
    const std::string samples = argc > 2 ? argv[2] : "samples";

    CQuorinDoc price;
    if (!price.OnOpenDocument(samples + "/sample.qrd")) {
        std::cerr << "cannot open " << samples << "/sample.qrd\n";
        return 1;
    }
    DemoHost host(&price);
    // The host is in place before the portfolio is opened, so its price document can already be
    // asked for during the load.
    SetPfDocHost(&host);
    CPfDoc portfolio;
    if (!portfolio.OnOpenDocument(samples + "/sample.pfd")) {
        std::cerr << "cannot open " << samples << "/sample.pfd\n";
        return 1;
    }
    ZPortfolio* engine = portfolio.Engine();
    if (which == "tariffs")
        return ZDlgShowTariffs(&price, nullptr).DoModal();
    if (which == "tariff")
        return ZDlgTariff2({}, price.defaultTariff, nullptr).DoModal();
    if (which == "delete")
        return ZPfDelete(&portfolio, nullptr).DoModal();
    if (which == "split") {
        // The split dialog gets the addresses of these locals; they only have to live until
        // DoModal returns.
        ZStock* stock = nullptr;
        ZDate date;
        double factor = 0;
        return ZSplit(&price, &stock, &date, &factor, nullptr).DoModal();
    }
    if (which == "close" || which == "change") {
        const bool change = which == "change";
        // A change may pick from all recorded transactions, but only a position still held can be
        // closed.
        const ZTransaction* row =
            change ? FirstOf(engine->transactions.get(), kBuyStock) : FirstOf(engine->positions.get(), kBuyStock);
        if (!row) {
            std::cerr << "the sample portfolio has no share transaction\n";
            return 1;
        }
        // The dialog looks the transaction up in the engine again; the text only serves its
        // message when that fails.
        const ZPfSelection selection{row->GetText(), *row};
        return ZPfAdd(&portfolio, selection, change, nullptr).DoModal();
    }
    return ZPfAdd(&portfolio, nullptr).DoModal();
}
