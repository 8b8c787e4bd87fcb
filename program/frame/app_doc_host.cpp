/*
 * Connects the price documents to the application by forwarding their requests to the main frame,
 * the application and two helper hosts. The constructor installs the host and the commands'
 * callbacks, and the destructor takes them out again. Requests that need the main frame have a
 * fallback or do nothing while there is none. Progress levels form a stack, so a nested task
 * reports to its own level.
 */
#include "app_doc_host.h"

#include "analysis_commands.h"
#include "app_pf_host.h"
#include "app_sector_host.h"
#include "bulk_commands.h"
#include "dlg_download_values.h"
#include "main_frame.h"
#include "mdi_child.h"
#include "maintenance_dialogs.h"
#include "pf_edit_dialogs.h"
#include "quorin_app.h"
#include "quorin_doc.h"
#include "run_import.h"

#include <climits>

ZAppDocHost::ZAppDocHost(CQuorinApp& app)
    : m_app(app), m_previous(SetQuorinDocHost(this)), m_portfolios(std::make_unique<ZAppPfHost>(app)),
      m_sectors(std::make_unique<ZAppSectorHost>(app))
{
    // The callbacks ask for the data directory at each use, so a later change of directory is
    // followed. They hold a reference to app, which must outlive this host.
    InstallImportCommand([&app] { return app.DataDirectory(); });
    InstallPriceDownloadCommand([&app] { return app.DataDirectory(); });
    InstallMaintenanceDialogs(true);
    InstallPortfolioEditDialogs(
        [&app](CQuorinDoc* document, QWidget* owner) { RunImportWizard(document, app.DataDirectory(), owner); });
    InstallBulkRewriteCommands([&app] { return app.DataDirectory(); });
    InstallAnalysisStudyCommands([&app] { return app.compareTemplate; });
}

ZAppDocHost::~ZAppDocHost()
{
    // Empty functions take out the callbacks that refer to the application. The portfolio host
    // goes next, and the previous document host returns only after open progress levels are ended.
    InstallImportCommand({});
    InstallPriceDownloadCommand({});
    InstallMaintenanceDialogs(false);
    InstallPortfolioEditDialogs({});
    InstallBulkRewriteCommands({});
    InstallAnalysisStudyCommands({});
    m_portfolios.reset();
    while (!m_levels.empty())
        EndProgress();
    SetQuorinDocHost(m_previous);
}

ZDate ZAppDocHost::GetWorkingDate()
{
    return m_app.workingDate;
}

void ZAppDocHost::SetWorkingDate(const ZDate& date)
{
    if (CMainFrame* frame = m_app.MainFrame())
        frame->SetWorkingDate(date, false);
    else
        m_app.workingDate = date;
}

void ZAppDocHost::StepWorkingDate(int direction)
{
    if (CMainFrame* frame = m_app.MainFrame())
        frame->StepWorkingDate(direction);
    else
        QuorinDocHost::StepWorkingDate(direction);
}

void ZAppDocHost::UpdateStatBar(CQuorinDoc* doc)
{
    CMainFrame* frame = m_app.MainFrame();
    if (!frame)
        return;
    // The bar speaks of the active window's document only.
    if (const CMDIChildWnd* active = frame->MDIGetActive(); active && active->GetActiveDocument() != doc)
        return;
    // Also reached when no window is active. Without a document, a current stock or prices the bar
    // is cleared, so no figures of an earlier stock remain.
    const ZStock* stock = doc ? doc->currentStock : nullptr;
    if (stock && stock->prices)
        frame->UpdateStatBar(stock->name, stock->prices.get());
    else
        frame->ClearStatBar();
}

void ZAppDocHost::RunImport(CQuorinDoc* doc, const std::string& file)
{
    RunUnattendedImport(doc, file, m_app.DataDirectory());
}

void ZAppDocHost::PriceDocChanged(CQuorinDoc* doc)
{
    m_portfolios->PriceDocChanged(doc);
}

void ZAppDocHost::PriceDocClosing(CQuorinDoc* doc)
{
    // Portfolios close before sector documents, and both while doc still exists, because the
    // helpers compare their documents' price document with it.
    m_portfolios->PriceDocClosing(doc);
    m_sectors->PriceDocClosing(doc);
}

void ZAppDocHost::BeginProgress(const std::string& text)
{
    m_levels.push_back(m_app.BeginProgress(text.c_str()));
}

bool ZAppDocHost::StepProgress(std::size_t position, std::size_t length)
{
    if (m_levels.empty())
        return false;
    // The progress window counts in int; large files step in proportion.
    const std::size_t scale = length > INT_MAX ? length / INT_MAX + 1 : 1;
    // Both values are divided by the same scale, which keeps their ratio. A length of
    // 5,000,000,000 gives scale 3, so position 3,000,000,000 is passed as 1,000,000,000 of
    // 1,666,666,666.
    return m_app.StepProgress(m_levels.back(), static_cast<int>(position / scale), static_cast<int>(length / scale));
}

void ZAppDocHost::EndProgress()
{
    // An end without a matching begin is ignored. Otherwise the innermost level closes, the one
    // begun last.
    if (m_levels.empty())
        return;
    m_app.EndProgress(m_levels.back());
    m_levels.pop_back();
}

void ZAppDocHost::EditNavigationOrder(CQuorinDoc* doc)
{
    RunNavigationOrderDialog(doc, m_app.MainFrame());
}
