/*
 * Holds one portfolio as a document: it loads and saves the engine, runs the dialog commands and
 * gives the views the portfolio or its history at a date. The engine is tied to a price document,
 * which must be bound before an engine is made. New, opened and assigned portfolios all pass
 * through replaceEngine, which keeps the file object and both caches in step with the engine.
 * Changes then reach this document's views, and the price document's views where they show
 * transactions.
 */
#include "pf_doc.h"

#include "archive.h"
#include "clock.h"
#include "message_box.h"
#include "message_text.h"
#include "period_setting.h"
#include "pf_doc_host.h"
#include "portfolio.h"
#include "portfolio_storage.h"
#include "profile.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"

#include <filesystem>
#include <map>

namespace {

constexpr int kCacheSeconds = 3;

// One table for all portfolio documents. Being a local static it is created on first use, so
// handlers can be registered at any moment, even during static initialisation.
std::map<unsigned, CPfDoc::DialogHandler>& DialogHandlers()
{
    static std::map<unsigned, CPfDoc::DialogHandler> handlers;
    return handlers;
}

bool HasHandler(unsigned command)
{
    return DialogHandlers().contains(command);
}

std::int64_t ClockSeconds()
{
    return static_cast<std::int64_t>(ZCalendar::Clock().Now());
}

}  // namespace

// An empty handler removes the entry, which also disables the command at its next menu update.
void CPfDoc::SetPfDocDialog(unsigned command, DialogHandler handler)
{
    if (handler)
        DialogHandlers()[command] = std::move(handler);
    else
        DialogHandlers().erase(command);
}

CPfDoc::CPfDoc() : graphKind(GetProfileInt("Depot", "Viewtype", 0))
{
    mapCommands();
}

CPfDoc::~CPfDoc()
{
    // The file object refers to the engine, so it goes first. The price document is told last,
    // when the engine is already gone.
    file.reset();
    cachedEngine.reset();
    engine.reset();
    // The price chart drops this portfolio's transaction strokes.
    if (priceDocument)
        priceDocument->UpdateAllViews(nullptr, kHintSettings);
}

void CPfDoc::mapCommands()
{
    for (int kind = 0; kind < kGraphKindCount; ++kind) {
        MapCommand(kGraphKindCommands[kind], [this, kind] { SetGraphKind(kind); });
        MapUpdateUI(kGraphKindCommands[kind], [this, kind](CCmdUI* ui) { ui->SetCheck(graphKind == kind); });
    }
    auto hasEngine = [](const CPfDoc& doc) { return doc.engine != nullptr; };
    auto always = [](const CPfDoc&) { return true; };
    for (unsigned command : {kAdd, kDelete, kClosePosition, kChange, kMissingValues, kSplit, kExport, kConsolidate,
                             kPrint})
        mapDialogCommand(command, hasEngine);
    mapDialogCommand(kPeriod, always);
    MapCommand(kSaveAs, [this] { onSaveAs(); });
}

void CPfDoc::mapDialogCommand(unsigned command, std::function<bool(const CPfDoc&)> rule)
{
    MapCommand(command, [this, command] { runDialog(command); });
    // Handler and rule are both looked at on each menu update, so a handler registered after the
    // document was made still enables its command.
    MapUpdateUI(command, [this, command, rule](CCmdUI* ui) { ui->Enable(rule(*this) && HasHandler(command)); });
}

// Runs the registered dialog for a command and passes on what it changed. Closing and changing
// need a selected row from their own view; without one the user gets a message and the handler is
// not called. Other commands get a null selection.
void CPfDoc::runDialog(unsigned command)
{
    const auto handler = DialogHandlers().find(command);
    if (handler == DialogHandlers().end())
        return;
    const ZPfSelection* selection = nullptr;
    if (command == kClosePosition || command == kChange) {
        // The current view is the first of the window, the history view the second.
        const std::size_t index = command == kClosePosition ? 0 : 1;
        const auto* source = GetViews().size() > index ? dynamic_cast<const ZPfRowSource*>(GetViews()[index]) : nullptr;
        selection = source ? source->SelectedRow() : nullptr;
        if (!selection) {
            Alert("%s", MessageText(res_ids::IDS_PF_SELECT_TRANSACTION).c_str());
            return;
        }
    }
    const DialogHandler run = handler->second;  // the handler may replace itself
    const bool changed = run(*this, selection);
    switch (command) {
    case kAdd:
    case kDelete:
    case kClosePosition:
    case kChange:
    case kConsolidate:
        if (changed) {
            SetModifiedFlag(true);
            UpdateAllViews(nullptr, 0);
        }
        // Runs whatever the handler returned, for every command in this group but consolidate.
        if (command != kConsolidate)
            TransactionsChanged();
        break;
    // The period is a setting and not part of the portfolio, so a change redraws the views without
    // marking the document as modified.
    case kPeriod:
        if (changed)
            UpdateAllViews(nullptr, 0);
        break;
    default:
        break;
    }
}

// Returns 0 when bound and 1 when no price document was chosen; in that case an earlier binding
// stays.
short CPfDoc::BindPriceDocument()
{
    CQuorinDoc* chosen = ChooseBindingPriceDocument();
    if (!chosen)
        return 1;
    priceDocument = chosen;
    return 0;
}

// The caches go first: they are checked against the engine's address, and a new engine could get
// the address of the old one. The file object is dropped before the engine it refers to and made
// anew for the replacement, so it exists exactly when an engine does.
void CPfDoc::replaceEngine(std::unique_ptr<ZPortfolio> replacement)
{
    dropCachedEngine();
    dropCachedHistory();
    file.reset();
    engine = std::move(replacement);
    if (engine)
        file = std::make_unique<ZPortfolioFile>(*engine);
}

void CPfDoc::dropCachedEngine()
{
    cachedEngine.reset();
    cachedDate = ZDate();
    cachedTime = 0;
    cachedSource = nullptr;
}

bool CPfDoc::OnNewDocument()
{
    if (BindPriceDocument() != 0)
        return false;
    replaceEngine(std::make_unique<ZPortfolio>(priceDocument));
    return CDocument::OnNewDocument();
}

bool CPfDoc::OnOpenDocument(const std::string& path)
{
    const std::string fullPath =
        std::filesystem::path(path).is_relative() ? GetPfDocHost().DataPath(path) : path;
    changedWhileLoading = false;
    // Binding comes first, so a refused binding leaves no file claimed. Once claimed, a failed
    // load must release the file again.
    if (BindPriceDocument() != 0 || !ClaimFile(fullPath))
        return false;
    try {
        // The lambda captures this and not the file object, because loadCollectingMessages
        // replaces that object before it calls the lambda.
        loadCollectingMessages([this, &fullPath] { return file->Load(fullPath, false); });
    } catch (const std::exception& error) {
        // Discards whatever was read before the failure and leaves an empty portfolio.
        replaceEngine(std::make_unique<ZPortfolio>(priceDocument));
        ReportSaveLoadException(fullPath, error, false);
        ReleaseFile();
        return false;
    }
    SetPathName(fullPath);
    SetModifiedFlag(changedWhileLoading);
    return true;
}

void CPfDoc::Serialize(Archive& ar)
{
    if (ar.IsStoring()) {
        if (engine)
            engine->Serialize(ar, true);
        return;
    }
    // The engine is used only inside the lambda, after a new one has been made, so loading also
    // works when there was none.
    loadCollectingMessages([this, &ar] { return engine->Serialize(ar, false); });
}

void CPfDoc::loadCollectingMessages(const std::function<int()>& read)
{
    replaceEngine(std::make_unique<ZPortfolio>(priceDocument));
    // The engine's messages are shown together after the load, not one by one.
    std::vector<std::string> messages;
    // Points to a local vector, so it must be cleared on every way out, also when the read throws.
    engine->errors = &messages;
    int result = 0;
    try {
        result = read();
    } catch (...) {
        engine->errors = nullptr;
        throw;
    }
    engine->errors = nullptr;
    // After messages the flag keeps its value, so opening a file that gave messages does not mark
    // it as modified by itself.
    if (!messages.empty())
        GetPfDocHost().ShowErrors(messages);
    else
        changedWhileLoading = result != 0;
    if (priceDocument) {
        // The caches are reset before the redraw, so the views do not draw from values of the
        // previous portfolio.
        priceDocument->ResetStockCaches();
        priceDocument->UpdateAllViews(nullptr, kHintSettings);
    }
}

bool CPfDoc::OnSaveDocument(const std::string& path)
{
    if (!engine || !file->Save(path))
        return false;
    SetModifiedFlag(false);
    return true;
}

void CPfDoc::onSaveAs()
{
    // The chooser starts in the data folder (the application's document folder),
    // without moving the process's current folder under every relative path.
    DoSave({});
}

void CPfDoc::SaveAndClose()
{
    // A failed save keeps the document open with its changes.
    if (IsModified() && !DoFileSave())
        return;
    OnCloseDocument();
}

void CPfDoc::SetPortfolio(CQuorinDoc* priceDoc, const ZPortfolio* portfolio)
{
    priceDocument = priceDoc;
    // The copy is complete before replaceEngine drops the old engine, so even this document's own
    // portfolio can be passed in.
    replaceEngine(portfolio ? std::make_unique<ZPortfolio>(*portfolio) : std::make_unique<ZPortfolio>(priceDoc));
    if (priceDocument)
        priceDocument->ResetStockCaches();
    UpdateAllViews(nullptr, 0);
}

// Gives the portfolio as of a date. Without transactions, or for today, that is the engine itself,
// which may be null; otherwise it is a copy rebuilt from the transactions. The document keeps
// ownership, and a later call or change can destroy the copy, so callers should not hold on to it.
ZPortfolio* CPfDoc::GetPortfolioAt(ZDate date)
{
    if (!engine || ZPortfolio::TransactionList::CountOf(engine->transactions.get()) == 0 ||
        date == ZCalendar::Today())
        return engine.get();
    // A copy serves the views of one refresh; any change of the engine, or a
    // few seconds (the prices may have changed), makes it stale.
    const std::int64_t now = ClockSeconds();
    // A copy made at second 100 still serves at 102, as 99 < 100, but not at 103.
    if (cachedEngine && cachedDate == date && cachedSource == engine.get() && cachedRevision == engine->revision &&
        now - kCacheSeconds < cachedTime)
        return cachedEngine.get();
    dropCachedEngine();
    cachedEngine = std::make_unique<ZPortfolio>(priceDocument);
    cachedEngine->Rebuild(engine->transactions.get(), date);
    cachedDate = date;
    cachedTime = now;
    cachedSource = engine.get();
    cachedRevision = engine->revision;
    return cachedEngine.get();
}

ZPfHistoryModel CPfDoc::GetHistory(ZDate periodStart, ZDate asOf, const ZLanguageLookup& text)
{
    if (!engine)
        return {};
    // Everything the full history depends on. The period is left out on purpose: it is cut from
    // the stored history afterwards, so another period needs no new replay.
    HistorySource source{engine.get(), engine->revision, engine->document ? engine->document->PriceRevision() : 0,
                         GetProfileInt("Depot", "DivCorr", 0) != 0, HistoryHeaders(text)};
    if (!cachedHistory || !(cachedHistorySource == source)) {
        cachedHistory = std::make_unique<ZPfDatedHistory>(BuildDatedHistory(*engine, text));
        cachedHistorySource = std::move(source);
    }
    // As GetPortfolioAt: today's portfolio is the engine itself, with every transaction.
    const bool whole = asOf == ZCalendar::Today();
    ZPfHistoryModel history = CutHistory(*cachedHistory, periodStart, whole ? ZDate() : asOf);
    // A stopped replay lacks rows: the next update tries again.
    if (history.stopped)
        dropCachedHistory();
    return history;
}

ZDate CPfDoc::GetPeriodStart() const
{
    // The default of 100 years reaches past the lower limit, so for a working date in 2004 it
    // gives 1996-03-01.
    return ZPeriodSetting::Read("PfShowPeriod", 100, "jaren").StartDate(GetQuorinDocHost().GetWorkingDate());
}

void CPfDoc::SetGraphKind(int kind)
{
    if (kind == graphKind)
        return;
    graphKind = kind;
    UpdateAllViews(nullptr, kHintGraphKind);
}

void CPfDoc::PriceDocumentChanged()
{
    // Both caches go before the redraw, because the views ask for their data again during it.
    dropCachedEngine();
    dropCachedHistory();
    UpdateAllViews(nullptr, 0);
}

void CPfDoc::TransactionsChanged()
{
    // The price charts need a redraw only when they are set to show transactions.
    if (priceDocument && GetProfileInt("Depot", "ShowTrans", 0) != 0)
        priceDocument->UpdateAllViews(nullptr, kHintSettings);
}
