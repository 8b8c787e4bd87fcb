// The property view's runs: the system and portfolio graphs, the
// portfolios of the systems, and the script's /OPT and /ADV lines.
#include "asr_prop_view.h"

// Before any Qt header: the strategy records have a member named "signals".
#include "sector_doc.h"

#include "asr_grid_outline.h"
#include "flex_grid.h"
#include "advice_dialog.h"
#include "advice_passes.h"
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
#include <filesystem>

using namespace res_ids;
using asr_outline::NodeAbove;
using asr_outline::NodeBelow;

namespace {

constexpr int kTickColumn = 1;

}  // namespace

int ZAsrPropView::SystemRow(const std::string& group, const std::string& name) const
{
    for (int root = 0; root < m_grid->GetRows(); ++root)
        if (RowKind(root) == ZAsrRowKind::SystemsRoot) {
            const int groupRow = NodeBelow(*m_grid, root, 1, group);
            return groupRow < 0 ? -1 : NodeBelow(*m_grid, groupRow, 2, name);
        }
    return -1;
}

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
    m_doc->UpdateAllViews(nullptr, kHintStrategyGraph);
}

ZPortfolio* ZAsrPropView::GetSystemPortfolio(const std::string& group, const std::string& name, int kind)
{
    ZAsrSystem* system = SystemOfRow(SystemRow(group, name));
    return system ? SystemPortfolio(*system, kind) : nullptr;
}

void ZAsrPropView::LoadSystemPortfolio(ZAsrSystem& system)
{
    system.linked.reset();
    if (system.portfolioFile.empty())
        return;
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
        while (row < m_grid->GetRows() && RowKind(row) != ZAsrRowKind::StrategiesNode &&
               RowKind(row) != ZAsrRowKind::SectorNode)
            ++row;
        if (row >= m_grid->GetRows() || RowKind(row) != ZAsrRowKind::StrategiesNode)
            return -1;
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
    const std::size_t bar = argument.find('|');
    const std::size_t comma = bar == std::string::npos ? std::string::npos : argument.find(',', bar + 1);
    if (!m_doc || comma == std::string::npos || comma + 1 >= argument.size())
        return -1;
    const std::string group = argument.substr(0, bar);
    const std::string name = argument.substr(bar + 1, comma - bar - 1);
    const std::string given = argument.substr(comma + 1);
    // A relative name is a file of the data folder, as for every script command.
    const std::string file = std::filesystem::path(given).is_absolute() ? given : GetStrategyHost().GetDataPath(given);
    int index = -1;
    for (std::size_t i = 0; i < m_doc->systems.size() && index < 0; ++i)
        if (m_doc->systems[i].group == group && m_doc->systems[i].name == name)
            index = static_cast<int>(i);
    if (index < 0)
        return -1;
    ZCBSectorAdvice provider(*m_doc, index + 1);
    if (CQuorinDoc* prices = m_doc->PriceDocument())
        prices->ResetStockCaches();
    m_doc->ResetStrategySignals();
    ZAdvicePasses passes(provider, GetQuorinDocHost().GetWorkingDate(), GetStrategyWindowHost().OpenPortfolios());
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    if (!passes.WriteFirstAdvice(file, local))
        Log("Script: /ADV=%s: no advice written to %s", argument.c_str(), file.c_str());
    m_doc->ClearSystemResults();
    return 0;
}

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

std::vector<int> ZAsrPropView::OptimizeGridRows(int row) const
{
    // The entry rows below from up to the next node of level or lower, dated before cutOff.
    std::vector<int> rows;
    const auto entriesBelow = [&](int from, int level, std::int32_t cutOff) {
        const int end = asr_outline::NextNodeAtOrAbove(*m_grid, from, level);
        for (int r = from + 1; r < end; ++r)
            if (RowKind(r) == ZAsrRowKind::StrategyEntry) {
                const int date = GetRowValue(r, SectorWindowText(IDS_ASRW_DATE));
                if (date > 0 && date < cutOff)
                    rows.push_back(r);
            }
    };
    const ZAsrRowKind kind = RowKind(row);
    if (kind == ZAsrRowKind::SectorsRoot) {
        for (int r = 1; r < m_grid->GetRows(); ++r)
            if (RowKind(r) == ZAsrRowKind::SectorNode && m_doc->FindSector(m_grid->GetTextMatrix(r, 0)))
                entriesBelow(r, 1, SectorCutOff(*m_doc, m_grid->GetTextMatrix(r, 0)));
    } else {
        const int sectorRow = kind == ZAsrRowKind::SectorNode ? row : NodeAbove(*m_grid, row, 1);
        if (sectorRow <= 0)
            return {};
        const std::string sector = m_grid->GetTextMatrix(sectorRow, 0);
        if (!m_doc->FindSector(sector)) {
            Alert("%s", SectorText(IDS_ASR_CANNOT_FIND_SECTOR, {sector}).c_str());
            return {};
        }
        const std::int32_t cutOff = SectorCutOff(*m_doc, sector);
        if (kind == ZAsrRowKind::StrategyEntry)
            rows.push_back(row);
        else if (kind == ZAsrRowKind::StrategiesNode)
            entriesBelow(row, 2, cutOff);
        else if (kind == ZAsrRowKind::StrategyGroupNode)
            entriesBelow(row, 3, cutOff);
    }
    const auto key = [this](int r) {
        return OptimizeOrderKey(GetRowValue(r, SectorWindowText(IDS_ASRW_DATE)),
                                GetRowValue(r, SectorWindowText(IDS_ASRW_VALUE)));
    };
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return key(a) < key(b); });
    return rows;
}

void ZAsrPropView::OnOptimize()
{
    ZSectorUiHost* host = GetSectorUiHost();
    if (!m_doc || !host)
        return;
    std::vector<ZCBSectorOptimize::Row> rows;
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
    if (CQuorinDoc* prices = m_doc->PriceDocument())
        prices->ResetStockCaches();
    m_doc->ResetStrategySignals();
    {
        ZAdvice dialog(provider, GetQuorinDocHost().GetWorkingDate(), GetStrategyWindowHost().OpenPortfolios(), this);
        dialog.DoModal();
    }
    m_doc->ClearSystemResults();
}
