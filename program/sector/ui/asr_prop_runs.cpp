// The property view's runs: the system and portfolio graphs, the
// portfolios of the systems, and the script's /OPT and /ADV lines.
#include "asr_prop_view.h"

// Before any Qt header: the strategy records have a member named "signals".
#include "sector_doc.h"

#include "asr_grid_outline.h"
#include "flex_grid.h"
#include "advice_dialog.h"
#include "advice_passes.h"
#include "complete_dialog.h"
#include "open_portfolios.h"
#include "progress_level.h"
#include "sy_binding.h"
#include "win_app.h"
#include "log_file.h"
#include "quorin_doc_host.h"
#include "sector_advice.h"
#include "strategy_host.h"
#include "strategy_window_host.h"
#include "message_box.h"
#include "quorin_doc.h"
#include "sector_optimize.h"
#include "portfolio.h"
#include "portfolio_storage.h"
#include "sector_text.h"
#include "strings_sector_window.h"
#include "text_format.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <limits>

using namespace res_ids;
using asr_outline::NodeAbove;
using asr_outline::NodeBelow;

namespace {

// The day advice is given for, on fresh prices: a working date without prices
// moves to the last price day (after asking, when ask).
ZDate AdviceDate(ZSectorDoc& doc, bool ask)
{
    ZDate working = GetQuorinDocHost().GetWorkingDate();
    if (CQuorinDoc* prices = doc.PriceDocument()) {
        prices->ResetStockCaches();
        prices->CheckWorkingDate(&working, !ask);
    }
    return working;
}

constexpr int kTickColumn = 1;

}  // namespace

// Walks the outline by level: the systems root, the group at level 1 below it, then the name at
// level 2 below that. A missing group or system gives -1, which SystemOfRow accepts and turns into
// null.
int ZAsrPropView::SystemRow(const std::string& group, const std::string& name) const
{
    for (int root = 0; root < m_grid->GetRows(); ++root)
        if (RowKind(root) == ZAsrRowKind::SystemsRoot) {
            const int groupRow = NodeBelow(*m_grid, root, 1, group);
            return groupRow < 0 ? -1 : NodeBelow(*m_grid, groupRow, 2, name);
        }
    return -1;
}

// Kind 1 is the computed portfolio; any other kind is the one read from the system's file. Both
// are made on first request and then reused. The system keeps ownership, so the pointer holds only
// until the next run or load. It is null when there is nothing to run on or no file could be read.
ZPortfolio* ZAsrPropView::SystemPortfolio(ZAsrSystem& system, int kind)
{
    if (kind == 1) {
        if (!system.result && !m_doc->sectors.empty())
            system.Run(*m_doc, false);
        return system.result.get();
    }
    if (!system.linked)
        LoadSystemPortfolio(system);
    return system.linked.get();
}

void ZAsrPropView::ShowSystemGraph(const std::string& group, const std::string& name, int kind, int graphKind)
{
    const int systemRow = SystemRow(group, name);
    if (systemRow < 0)
        return;
    OnRemoveSystemGraph();
    OnRemovePortfolioGraph();
    OnRemoveStrategyGraph();
    // The computed portfolio's row comes directly below the system node and the linked one after
    // it: for a system at row 12, kind 1 ticks row 13 and any other kind row 14.
    const int graphRow = systemRow + (kind == 1 ? 1 : 2);
    m_grid->SetCellChecked(graphRow, kTickColumn, true);
    m_grid->Select(graphRow, kTickColumn);
    ZAsrSystem* system = SystemOfRow(systemRow);
    if (!system)
        return;
    ZPortfolio* portfolio = SystemPortfolio(*system, kind);
    if (kind == 1) {
        if (!portfolio)
            return;
        m_doc->systemGraph = portfolio;
    } else {
        m_doc->portfolioGraph = portfolio;
    }
    m_doc->graphKind = graphKind;
    // OnUpdate ignores this hint, so the grid is not rebuilt and the tick and selection just set
    // stay in place.
    m_doc->UpdateAllViews(nullptr, kHintStrategyGraph);
}

ZPortfolio* ZAsrPropView::GetSystemPortfolio(const std::string& group, const std::string& name, int kind)
{
    ZAsrSystem* system = SystemOfRow(SystemRow(group, name));
    return system ? SystemPortfolio(*system, kind) : nullptr;
}

void ZAsrPropView::LoadSystemPortfolio(ZAsrSystem& system)
{
    // The graph pane must not keep drawing the portfolio about to be freed.
    if (m_doc && m_doc->portfolioGraph && m_doc->portfolioGraph == system.linked.get())
        OnRemovePortfolioGraph();
    // From here the system has no linked portfolio until a load succeeds, so an empty file name or
    // a failed read leaves null.
    system.linked.reset();
    if (system.portfolioFile.empty())
        return;
    // Read into a local object and handed over only after Load returns: an exception halfway frees
    // the partly read portfolio instead of attaching it.
    auto portfolio = std::make_unique<ZPortfolio>(m_doc->PriceDocument());
    try {
        ZPortfolioFile(*portfolio).Load(AsrPortfolioPath(system.portfolioFile), true);
        system.linked = std::move(portfolio);
    } catch (const std::exception& error) {
        // A system without a readable portfolio simply shows none.
        Log("Sector system %s: portfolio %s not read: %s", system.name.c_str(), system.portfolioFile.c_str(),
            error.what());
    }
}

ZAsrSystem* ZAsrPropView::RunnableSystem()
{
    ZAsrSystem* system = m_doc ? SystemOfRow(m_systemRow) : nullptr;
    if (!system) {
        Alert("%s", SectorWindowText(IDS_ASRW_NO_SYSTEM).c_str());
        return nullptr;
    }
    if (m_doc->sectors.empty()) {
        Alert("%s", SectorWindowText(IDS_ASRW_NO_SECTORS).c_str());
        return nullptr;
    }
    return system;
}

void ZAsrPropView::OnShowComputedPortfolio()
{
    ZAsrSystem* system = RunnableSystem();
    if (!system)
        return;
    // The run replaces the computed portfolio the graph pane may be drawing.
    if (m_doc->systemGraph && m_doc->systemGraph == system->result.get())
        OnRemoveSystemGraph();
    // Runs again each time, unlike SystemPortfolio, which keeps a result it already has.
    system->Run(*m_doc, false);
    if (system->result)
        GetStrategyWindowHost().ShowPortfolio(m_doc->PriceDocument(), *system->result,
                                              system->group + " - " + system->name);
}

void ZAsrPropView::OnShowUnderlyingPortfolio()
{
    ZAsrSystem* system = RunnableSystem();
    if (!system)
        return;
    // Loaded afresh as a trial read: the document window opens only when linked is set, that is,
    // when the file could be read just now.
    LoadSystemPortfolio(*system);
    // A bare name lives in the data directory, wherever the program was started.
    if (system->linked && AfxGetApp())
        AfxGetApp()->OpenDocumentFile(AsrPortfolioPath(system->portfolioFile));
}

// The clicked row sets the scope: the root takes the files of all systems, a group node those of
// its group, a system node a single file. Any other row gives an empty list, and OnMissingValues
// then opens no dialog.
std::vector<std::string> ZAsrPropView::MissingValuesFiles(int row) const
{
    const std::string name = m_grid->GetTextMatrix(row, 0);
    std::string group;
    if (RowKind(row) == ZAsrRowKind::SystemNode) {
        const int groupRow = NodeAbove(*m_grid, row, 1);
        if (groupRow <= 0)
            return {};
        group = m_grid->GetTextMatrix(groupRow, 0);
    }
    const auto takes = [&](const ZAsrSystem& system) {
        switch (RowKind(row)) {
        case ZAsrRowKind::SystemsRoot:
            return true;
        case ZAsrRowKind::SystemGroupNode:
            return system.group == name;
        case ZAsrRowKind::SystemNode:
            return system.group == group && system.name == name;
        default:
            return false;
        }
    };
    std::vector<std::string> files;
    for (const ZAsrSystem& system : m_doc->systems) {
        if (!takes(system) || system.portfolioFile.empty())
            continue;
        std::string path = AsrPortfolioPath(system.portfolioFile);
        // Systems may share a portfolio file; its path is listed once, at the place of the first
        // system using it.
        if (std::find(files.begin(), files.end(), path) == files.end())
            files.push_back(std::move(path));
        if (RowKind(row) == ZAsrRowKind::SystemNode)
            break;  // the first system of that name
    }
    return files;
}

void ZAsrPropView::OnMissingValues()
{
    if (!m_doc)
        return;
    const std::vector<std::string> files = MissingValuesFiles(m_missingValuesRow);
    // The dialog reads the files themselves: open windows must save and close first.
    if (files.empty() || !ClosePortfolioDocuments(files))
        return;
    ZComplete(m_doc->PriceDocument(), files, this).DoModal();
}

void ZAsrPropView::OnRecalculateValues()
{
    if (!m_doc)
        return;
    // These are grid row numbers, read again in the loop below. Nothing in that loop may rebuild
    // the outline, or they would point at other rows; the document's Recalculate therefore comes
    // last.
    const std::vector<int> rows = RecalculateGridRows(m_strategyRow);
    if (rows.empty())
        return;
    if (CQuorinDoc* prices = m_doc->PriceDocument())
        prices->ResetStockCaches();
    {
        ZProgressLevel progress(GetQuorinDocHost(), SectorWindowText(IDS_ASRW_RECALCULATING));
        for (std::size_t k = 0; k < rows.size(); ++k) {
            if (progress.Step(k + 1, rows.size()))
                break;
            const int row = rows[k];
            const int group = NodeAbove(*m_grid, row, 3);
            const int sector = group > 0 ? NodeAbove(*m_grid, group, 1) : 0;
            if (sector <= 0)
                continue;
            std::string problem;
            // The strategy is made from three names in the outline: the sector at level 1, the
            // group at level 3 and the entry itself. One that cannot be made is logged and
            // skipped, so it does not stop the others.
            const std::unique_ptr<ZSy> strategy =
                m_doc->MakeStrategy(m_grid->GetTextMatrix(sector, 0), m_grid->GetTextMatrix(group, 0),
                                    m_grid->GetTextMatrix(row, 0), &problem);
            if (!strategy) {
                Log("Sector recalculation: %s skipped: %s", m_grid->GetTextMatrix(row, 0).c_str(), problem.c_str());
                continue;
            }
            if (ZStratInfo* entry = EntryAt(row).entry)
                entry->value = strategy->Recalculate();
        }
    }
    OnRemoveSystemGraph();
    OnRemovePortfolioGraph();
    OnRemoveStrategyGraph();
    m_doc->Recalculate();
}

// Accepts nothing, or up to three comma-separated names: sector, group, strategy. Returns -1 when
// one is not found in the outline, leaving m_strategyRow untouched; 0 means only that the command
// is queued, not that it has run.
int ZAsrPropView::RunScriptOptimize(const std::string& argument)
{
    if (argument.empty()) {
        m_strategyRow = 0;
    } else {
        std::vector<std::string> parts;
        SplitString(argument, &parts, ',');
        if (parts.empty() || parts.size() > 3)
            return -1;
        const int sector = NodeBelow(*m_grid, 0, 1, parts[0]);
        if (sector < 0 || RowKind(sector) != ZAsrRowKind::SectorNode)
            return -1;
        int row = sector + 1;
        // Steps from the sector to its strategies node, and stops at the next sector so that
        // another sector's strategies are not picked.
        while (row < m_grid->GetRows() && RowKind(row) != ZAsrRowKind::StrategiesNode &&
               RowKind(row) != ZAsrRowKind::SectorNode)
            ++row;
        if (row >= m_grid->GetRows() || RowKind(row) != ZAsrRowKind::StrategiesNode)
            return -1;
        // Parts 1 and 2 sit at outline levels 3 and 4. For "A,B,C" row is the strategies node of
        // A, then the group B at level 3, then the entry C at level 4. With fewer parts the higher
        // node stays selected and stands for the entries below it.
        for (std::size_t level = 1; level < parts.size() && row >= 0; ++level)
            row = NodeBelow(*m_grid, row, static_cast<int>(level) + 2, parts[level]);
        if (row < 0)
            return -1;
        m_strategyRow = row;
    }
    // After the script's own line has finished, as a posted command would.
    QTimer::singleShot(0, this, [this] { ExecuteCommand(ID_ASR_OPTIMIZE); });
    return 0;
}

int ZAsrPropView::RunScriptAdvice(const std::string& argument)
{
    // The form is group|name,file. In "Tech|Fast,out.txt" the bar is at 4 and the comma at 9, so
    // the name is the 9 - 4 - 1 = 4 characters from 5, and the file starts at 10. The comma is
    // sought after the bar, so a group may contain commas but a system name may not. An empty file
    // name is refused.
    const std::size_t bar = argument.find('|');
    const std::size_t comma = bar == std::string::npos ? std::string::npos : argument.find(',', bar + 1);
    if (!m_doc || comma == std::string::npos || comma + 1 >= argument.size())
        return -1;
    const std::string group = argument.substr(0, bar);
    const std::string name = argument.substr(bar + 1, comma - bar - 1);
    // A bare file name lies in the data folder, as the module window's advice does.
    const std::string file = AsrPortfolioPath(argument.substr(comma + 1));
    int index = -1;
    for (std::size_t i = 0; i < m_doc->systems.size() && index < 0; ++i)
        if (m_doc->systems[i].group == group && m_doc->systems[i].name == name)
            index = static_cast<int>(i);
    if (index < 0)
        return -1;
    // OnAdvice passes 0 in the same place, so positions are shifted by one: the system at index 0
    // is passed as 1.
    ZCBSectorAdvice provider(*m_doc, index + 1);
    const ZDate working = AdviceDate(*m_doc, false);
    m_doc->ResetStrategySignals();
    ZAdvicePasses passes(provider, working, GetStrategyWindowHost().OpenPortfolios());
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A failed write is only logged. The script still gets 0, as -1 is kept for a missing document
    // or an unusable argument.
    if (!passes.WriteFirstAdvice(file, local))
        Log("Script: /ADV=%s: no advice written to %s", argument.c_str(), file.c_str());
    m_doc->ClearSystemResults();
    return 0;
}

// Goes back from an outline row to the document's record by names: group at level 3, sector at
// level 1. The entry can be null even when the sector name is filled in, so callers test entry. A
// name the document does not know raises an alert.
ZAsrPropView::EntryOfRow ZAsrPropView::EntryAt(int row) const
{
    const int group = NodeAbove(*m_grid, row, 3);
    const int sectorRow = group > 0 ? NodeAbove(*m_grid, group, 1) : 0;
    if (sectorRow <= 0)
        return {};
    const std::string sectorName = m_grid->GetTextMatrix(sectorRow, 0);
    const ZSector* sector = m_doc->FindSector(sectorName);
    if (!sector) {
        Alert("%s", SectorText(IDS_ASR_CANNOT_FIND_SECTOR, {sectorName}).c_str());
        return {};
    }
    ZStratInfo* entry = sector->FindStratInfo(m_grid->GetTextMatrix(group, 0), m_grid->GetTextMatrix(row, 0));
    if (!entry)
        Alert("%s", SectorText(IDS_ASR_CANNOT_FIND_STRATEGY,
                               {m_grid->GetTextMatrix(group, 0), m_grid->GetTextMatrix(row, 0)})
                        .c_str());
    return {sectorName, entry};
}

std::vector<int> ZAsrPropView::OptimisedEntryRows(int row, bool withCutOff) const
{
    std::vector<int> rows;
    // The entry rows below from up to the next node of level or lower, dated after 0 and before cutOff.
    const auto entriesBelow = [&](int from, int level, std::int32_t cutOff) {
        // A group at level 3 ends at the next node of level 3 or lower, so the scan stops before
        // the following group or sector.
        const int end = asr_outline::NextNodeAtOrAbove(*m_grid, from, level);
        for (int r = from + 1; r < end; ++r)
            if (RowKind(r) == ZAsrRowKind::StrategyEntry) {
                const int date = GetRowValue(r, SectorWindowText(IDS_ASRW_DATE));
                // GetRowValue gives 0 when the date row is missing, so undated entries drop out
                // here. With a cut-off of 100, dates 0 and 100 are left out and 99 is kept.
                if (date > 0 && date < cutOff)
                    rows.push_back(r);
            }
    };
    const auto cutOffOf = [&](const std::string& sector) {
        return withCutOff ? SectorCutOff(*m_doc, sector) : std::numeric_limits<std::int32_t>::max();
    };
    const ZAsrRowKind kind = RowKind(row);
    if (kind == ZAsrRowKind::SectorsRoot) {
        for (int r = 1; r < m_grid->GetRows(); ++r) {
            const std::string sector = m_grid->GetTextMatrix(r, 0);
            if (RowKind(r) == ZAsrRowKind::SectorNode && (!withCutOff || m_doc->FindSector(sector)))
                entriesBelow(r, 1, cutOffOf(sector));
        }
        return rows;
    }
    const int sectorRow = kind == ZAsrRowKind::SectorNode ? row : NodeAbove(*m_grid, row, 1);
    if (sectorRow <= 0)
        return {};
    const std::string sector = m_grid->GetTextMatrix(sectorRow, 0);
    if (withCutOff && !m_doc->FindSector(sector)) {
        Alert("%s", SectorText(IDS_ASR_CANNOT_FIND_SECTOR, {sector}).c_str());
        return {};
    }
    // An entry picked by itself is taken whatever its date; the date filter applies only when a
    // whole node is collected.
    if (kind == ZAsrRowKind::StrategyEntry)
        rows.push_back(row);
    else if (kind == ZAsrRowKind::StrategiesNode)
        entriesBelow(row, 2, cutOffOf(sector));
    else if (kind == ZAsrRowKind::StrategyGroupNode)
        entriesBelow(row, 3, cutOffOf(sector));
    return rows;
}

std::vector<int> ZAsrPropView::OptimizeGridRows(int row) const
{
    std::vector<int> rows = OptimisedEntryRows(row, true);
    const auto key = [this](int r) {
        return OptimizeOrderKey(GetRowValue(r, SectorWindowText(IDS_ASRW_DATE)),
                                GetRowValue(r, SectorWindowText(IDS_ASRW_VALUE)));
    };
    // Stable, so entries with equal keys keep their outline order.
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return key(a) < key(b); });
    return rows;
}

std::vector<int> ZAsrPropView::RecalculateGridRows(int row) const
{
    return OptimisedEntryRows(row, false);
}

void ZAsrPropView::OnOptimize()
{
    ZSectorUiHost* host = GetSectorUiHost();
    if (!m_doc || !host)
        return;
    std::vector<ZCBSectorOptimize::Row> rows;
    // Entries that cannot be found are dropped after EntryAt's alert. The rows hold pointers to
    // the sectors' entries, which must therefore stay in place until Optimize returns.
    for (int row : OptimizeGridRows(m_strategyRow))
        if (EntryOfRow entry = EntryAt(row); entry.entry)
            rows.push_back({entry.sector, entry.entry});
    if (rows.empty())
        return;
    ZCBSectorOptimize provider(*m_doc, std::move(rows),
                               [host](const std::string& key) { return host->StrategyDescriptor(key); });
    if (CQuorinDoc* prices = m_doc->PriceDocument())
        prices->ResetStockCaches();
    m_doc->Optimize(provider);
}

void ZAsrPropView::OnAdvice()
{
    if (!m_doc)
        return;
    ZCBSectorAdvice provider(*m_doc, 0);
    const ZDate working = AdviceDate(*m_doc, true);
    m_doc->ResetStrategySignals();
    {
        // The block destroys the dialog before the system results are cleared below.
        ZAdvice dialog(provider, working, GetStrategyWindowHost().OpenPortfolios(), this);
        dialog.DoModal();
    }
    m_doc->ClearSystemResults();
}
