// The engine's headers first: Qt's keyword macros would clash with them.
#include "current_strategy.h"

#include "app_strategy_host.h"

#include "main_frame.h"
#include "model_windows.h"
#include "message_box.h"
#include "open_portfolios.h"
#include "pf_doc.h"
#include "price_doc_commands.h"
#include "quorin_app.h"
#include "resource_module.h"
#include "resource_ids.h"
#include "sel_strategy_dialog.h"
#include "strategy_catalog.h"
#include "strategy_deposit_dialog.h"
#include "strategy_overviews.h"
#include "strategy_window.h"
#include "strings_strategy_window.h"

#include <QApplication>

#include <climits>

namespace {

// The strategy goes this long after its window closed: the window's own events have run by then.
constexpr int kStrategyDeleteDelayMs = 200;

// Finds the portfolio template by its resource id. Null means that none is registered, and both
// CanShowPortfolio and ShowPortfolio handle that case.
CDocTemplate* PortfolioTemplate(const CQuorinApp& app)
{
    for (CDocTemplate* docTemplate : app.GetDocTemplates()) {
        if (docTemplate->GetResourceID() == res_ids::IDR_PORTFOLIOTYPE)
            return docTemplate;
    }
    return nullptr;
}

}  // namespace

// Each setter returns the host it replaces. The destructor puts those two back, so nested hosts
// have to be destroyed in reverse order of construction.
ZAppStrategyHost::ZAppStrategyHost(CQuorinApp& app)
    : m_app(app), m_previous(SetStrategyHost(this)), m_previousWindowHost(SetStrategyWindowHost(this))
{
    // The handler captures this, so the destructor has to clear it before the object goes.
    CQuorinDocUi::SetPriceDocDialog(CQuorinDocUi::kStrategy, [this](CQuorinDocUi& document) { OpenStrategy(document); });
    // The model windows show their results through this host's portfolio windows.
    InstallModelCommands(true);
}

ZAppStrategyHost::~ZAppStrategyHost()
{
    CQuorinDocUi::SetPriceDocDialog(CQuorinDocUi::kStrategy, {});
    InstallModelCommands(false);
    // The strategy window and its strategy end with the application.
    DeleteCurrentStrategy();
    // Levels and cursors left open are closed through the same methods that close them in normal
    // use. Each pass shortens the list or the count, so both loops end.
    while (!m_levels.empty())
        EndProgress();
    while (m_waitCursors > 0)
        EndWaitCursor();
    // The former hosts return last, so the deletion of the strategy above still runs with this
    // host installed.
    SetStrategyWindowHost(m_previousWindowHost);
    SetStrategyHost(m_previous);
}

std::optional<ZDepositAnswer> ZAppStrategyHost::AskDeposit(int strikeStep, double maxTransaction, int amountStart)
{
    ZStrategyDeposit dialog(strikeStep, maxTransaction, amountStart, m_app.MainFrame());
    const int deposit = dialog.Ask();
    // Zero or a negative answer means no deposit, and the caller gets an empty optional.
    if (deposit <= 0)
        return std::nullopt;
    return ZDepositAnswer{deposit, strikeStep};
}

void ZAppStrategyHost::BeginProgress(const std::string& text)
{
    // The innermost level is at the back, and StepProgress and EndProgress work on that one.
    m_levels.push_back(m_app.BeginProgress(text.c_str()));
}

bool ZAppStrategyHost::StepProgress(std::size_t position, std::size_t length)
{
    if (m_levels.empty())
        return false;
    // Dividing both numbers by the same factor makes them fit an int and keeps their ratio, as
    // long as position does not exceed length. With a 32-bit int, a length of 5000000000 gives 2 +
    // 1 = 3 and passes 1666666666; lengths up to INT_MAX keep a scale of 1.
    const std::size_t scale = length > INT_MAX ? length / INT_MAX + 1 : 1;
    return m_app.StepProgress(m_levels.back(), static_cast<int>(position / scale), static_cast<int>(length / scale));
}

void ZAppStrategyHost::EndProgress()
{
    if (m_levels.empty())
        return;
    m_app.EndProgress(m_levels.back());
    m_levels.pop_back();
}

void ZAppStrategyHost::BeginWaitCursor()
{
    ++m_waitCursors;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void ZAppStrategyHost::EndWaitCursor()
{
    // Without this check an unmatched call would take an override cursor of other code off Qt's
    // stack.
    if (m_waitCursors == 0)
        return;
    --m_waitCursors;
    QApplication::restoreOverrideCursor();
}

std::string ZAppStrategyHost::GetDataPath(const std::string& name)
{
    return m_app.GetDataPath(name);
}

std::string ZAppStrategyHost::FindStrategyDescriptor(const std::string& key)
{
    const ZStrategyCatalog* catalog = m_app.StrategyCatalog();
    return catalog ? catalog->FindDescriptor(key) : std::string();
}

void ZAppStrategyHost::ShowTotals(ZStrategy& strategy)
{
    ShowStrategyTotals(strategy, m_app.MainFrame());
}

void ZAppStrategyHost::ScheduleStrategyDelete()
{
    // OpenStrategy stops this same timer when a new strategy is chosen first. Without a main frame
    // nothing is scheduled.
    if (CMainFrame* frame = m_app.MainFrame())
        frame->SetTimer(CMainFrame::kTimerDeleteStrategy, kStrategyDeleteDelayMs);
}

bool ZAppStrategyHost::CanShowPortfolio() const
{
    return PortfolioTemplate(m_app) != nullptr;
}

void ZAppStrategyHost::ShowPortfolio(CQuorinDoc* priceDoc, const ZPortfolio& portfolio, const std::string& title)
{
    CDocTemplate* portfolios = PortfolioTemplate(m_app);
    // The cast also gives null for a document of another class, so a missing template, a failed
    // open and a wrong type all end in the message below.
    auto* document = portfolios ? dynamic_cast<CPfDoc*>(portfolios->OpenDocumentFile(std::string())) : nullptr;
    if (!document) {
        Alert("%s", LoadResString(DialogLabelId(res_ids::IDD_STRATEGY, 13)).c_str());
        return;
    }
    document->SetPortfolio(priceDoc, &portfolio);
    document->SetTitle(title);
}

std::vector<CPfDoc*> ZAppStrategyHost::OpenPortfolios()
{
    return OpenPortfolioDocuments();
}

void ZAppStrategyHost::ShowHelpText(const std::string& text, int helpId)
{
    m_app.ShowHelpText(text, helpId);
}

void ZAppStrategyHost::ShowHelp(int helpId)
{
    m_app.ShowHelp(helpId);
}

void ZAppStrategyHost::OpenStrategy(CQuorinDocUi& document)
{
    std::string descriptor;
    ZSelStrategy choice(&descriptor, m_app.StrategyCatalog(), m_app.MainFrame());
    // Cancelling, or closing the dialog without a descriptor, leaves the present strategy and its
    // pending deletion as they are.
    if (choice.DoModal() != IDOK || descriptor.empty())
        return;
    // The new strategy replaces a closed window's strategy at once: the
    // pending deletion would otherwise take the new one.
    if (CMainFrame* frame = m_app.MainFrame())
        frame->KillTimer(CMainFrame::kTimerDeleteStrategy);
    OpenStrategyWindow(&document, descriptor, m_app.MainFrame());
}
