/*
 * Wires the price document's menu. The constructor maps the commands and, New Stock and Save As
 * apart, an update rule that is worked out afresh whenever the menu asks. Some commands act right
 * here; the others look up a handler in one table shared by all documents, which SetPriceDocDialog
 * fills and empties. Commands that change the stock list or the chart tell the views afterwards.
 * The factory functions at the end hand the template its document, frame and view.
 */
#include "price_doc_commands.h"

#include "mdi_frame.h"
#include "message_box.h"
#include "price_frame.h"
#include "profile.h"
#include "quorin_view.h"
#include "resource_ids.h"
#include "sel_stock.h"
#include "stock_sheet.h"
#include "vmean_dialog.h"
#include "win_app.h"

#include <filesystem>
#include <map>

namespace {

// A function-local static is built on first use, so a handler can be installed however early in
// the program's start.
std::map<unsigned, CQuorinDocUi::DialogHandler>& DialogHandlers()
{
    static std::map<unsigned, CQuorinDocUi::DialogHandler> handlers;
    return handlers;
}

// The window a document's dialogs belong to: the main window (a document has
// no window of its own and the active window may be any, even a dying one).
QWidget* DialogParent()
{
    CWinApp* app = AfxGetApp();
    return app ? app->GetMainWnd() : nullptr;
}

}  // namespace

CQuorinDocUi::CQuorinDocUi()
{
    mapOwnCommands();
    mapDialogCommands();
}

// An empty handler is erased, not stored: the update rule asks contains(), so a stored empty one
// would enable a command that throws when called.
void CQuorinDocUi::SetPriceDocDialog(unsigned command, DialogHandler handler)
{
    if (handler)
        DialogHandlers()[command] = std::move(handler);
    else
        DialogHandlers().erase(command);
}

void CQuorinDocUi::mapOwnCommands()
{
    MapCommand(kSelectStock, [this] { onSelectStock(); });
    MapUpdateUI(kSelectStock, [this](CCmdUI* ui) { ui->Enable(HasList()); });
    MapCommand(kNewStock, [this] { onNewStock(); });

    const std::pair<unsigned, int> steps[] = {{kNext, 1}, {kPrevious, -1}, {kFirst, -1000}, {kLast, 1000}};
    for (const auto& [command, step] : steps) {
        // The step is copied into the lambda, because the array ends with this function while the
        // mapping stays.
        MapCommand(command, [this, step] { StepStock(step); });
        MapUpdateUI(command, [this](CCmdUI* ui) { ui->Enable(HasList()); });
    }

    MapCommand(kChartPrices, [this] { onChartMode(0); });
    MapUpdateUI(kChartPrices, [this](CCmdUI* ui) { ui->SetCheck(chartMode == 0); });
    MapCommand(kChartPercent, [this] { onChartMode(1); });
    MapUpdateUI(kChartPercent, [this](CCmdUI* ui) { ui->SetCheck(chartMode == 1); });

    // The views are redrawn on OK alone; after Cancel there is nothing new to show.
    MapCommand(kMovingAverages, [this] {
        ZVMean dialog(DialogParent());
        if (dialog.DoModal() == IDOK)
            UpdateAllViews(nullptr, 0);
    });
    MapUpdateUI(kMovingAverages, [this](CCmdUI* ui) { ui->Enable(HasList() && currentStock); });

    MapCommand(kSaveAs, [this] { onSaveAs(); });
}

void CQuorinDocUi::mapDialogCommands()
{
    // The enabling rule of each command whose dialog comes from elsewhere.
    auto always = [](const CQuorinDocUi&) { return true; };
    auto hasList = [](const CQuorinDocUi& d) { return d.HasList(); };
    auto hasStocks = [](const CQuorinDocUi& d) { return d.HasStocks(); };
    auto hasCurrent = [](const CQuorinDocUi& d) { return d.HasList() && d.currentStock; };
    auto options = [](const CQuorinDocUi& d) { return d.HasStocks() && d.currentStock; };
    auto currentOnly = [](const CQuorinDocUi& d) { return d.currentStock != nullptr; };
    const std::pair<unsigned, std::function<bool(const CQuorinDocUi&)>> commands[] = {
        {kEditStock, hasCurrent},      {kDeleteStocks, hasList},    {kNavigationOrder, always},
        {kCategories, always},         {kMargins, hasList},         {kTariffs, always},
        {kExpirationDays, always},     {kDividends, always},        {kSplits, always},
        {kManualEntry, currentOnly},   {kManualEntryAgain, always}, {kAutomaticEntry, hasStocks},
        {kUpdatePrices, hasStocks},    {kImportDefinitions, always}, {kAutoInfo, always},
        {kOptions, options},           {kDeletePrices, hasList},    {kDeleteOptions, hasList},
        {kMerge, hasList},             {kStrategy, always},         {kBlackScholes, always},
        {kCorrelation, always},        {kStatistics, always},       {kCompare, always},
        {kConstruction, always},       {kMoneyGenerator, always},   {kStraddle, always},
        {kDogsOfDow, always},
    };
    for (const auto& [command, rule] : commands) {
        const unsigned id = command;
        MapCommand(id, [this, id] {
            // Looked up when the command runs, so a handler installed after this document was
            // built counts, and without one the command does nothing.
            const auto handler = DialogHandlers().find(id);
            if (handler == DialogHandlers().end())
                return;
            // Deleting options rewrites the price file: the user confirms first.
            if (id == kDeleteOptions && !AskYesNo("%s", LoadResString(res_ids::IDS_CHANGES_PRICE_FILE).c_str()))
                return;
            handler->second(*this);
        });
        // Both must hold: kStraddle has the rule "always" yet stays grey without a handler, and
        // kOptions with a handler stays grey until a stock is current.
        MapUpdateUI(id, [this, id, rule](CCmdUI* ui) { ui->Enable(rule(*this) && DialogHandlers().contains(id)); });
    }
}

void CQuorinDocUi::onSelectStock()
{
    // The name alone decides, not the dialog's result: left as it was, it selects the current
    // stock again, and left empty it selects nothing.
    std::string name = currentStock ? currentStock->name : std::string();
    ZSelStock dialog(this, &name, DialogParent());
    dialog.DoModal();
    if (!name.empty())
        SelectStock(name);
}

void CQuorinDocUi::onNewStock()
{
    ZStock* created = nullptr;
    ZSetStock sheet(&created, this, DialogParent());
    const int result = sheet.DoModal();
    // Owned from here on, so a stock made before a Cancel is deleted on return.
    std::unique_ptr<ZStock> stock(created);
    if (result != IDOK || !stock)
        return;
    // Copied before release(), after which this function no longer owns the stock.
    const std::string name = stock->name;
    AddStock(stock.release());
    // Next and Previous reach the new stock too: it joins the end of an order the user set.
    if (!navigationOrder.empty())
        navigationOrder.push_back(name);
    // By now the stock is in the list and in the order, so views that redraw and SelectStock,
    // which goes by name, can find it.
    NotifyChanged(nullptr, false);
    SelectStock(name);
}

void CQuorinDocUi::onChartMode(int mode)
{
    // Choosing the mode already shown costs no redraw.
    if (chartMode == mode)
        return;
    chartMode = mode;
    UpdateAllViews(nullptr, 0);
}

void CQuorinDocUi::onSaveAs()
{
    // An untitled document's dialog starts in the data folder.
    if (CWinApp* app = AfxGetApp())
        app->SetDocumentFolder(GetProfileString("Data", "Directory", "c:"));
    DoSave({});
}

std::unique_ptr<CDocument> NewPriceDocument()
{
    return std::make_unique<CQuorinDocUi>();
}

CMDIChildWnd* NewPriceFrame()
{
    return new ZTGFrame;
}

CView* NewPriceView()
{
    return new CQuorinView;
}
