#pragma once
// ZSectorDoc: the sector document (.asr). For the stocks of one open price
// document it holds the stock names it works with, their division into
// sectors with the strategy entries of each sector, the correlation
// settings, the strategy schemas and the sector-rotation systems. It carries
// no widgets: the sector window attaches through ZSectorWindow, the
// dialogs that the menu commands open through ZSectorUiHost.
//
// The file, little-endian: uint16 version (1), int32 n, n counted-string
// stock names, int32 sector count and the sector records, int32 number of
// days, int32 correlation method, int32 schema count and ZStratSchema
// records, int32 system count and ZAsrSystem records.
#include "asr_system.h"
#include "document.h"
#include "document_ref.h"
#include "script_target.h"
#include "sector_ui_seam.h"
#include "sector.h"
#include "strat_records.h"
#include "strategy_schema.h"

#include <memory>
#include <string>
#include <vector>

class CQuorinDoc;
class ZCBOptimize;
class ZPortfolio;
class ZSectorDoc;
class ZStock;
class ZSy;

enum ZCorrelationMethod : int { kStandardChi = 1, kSurfaceChi = 2 };

// Update hints of the sector window: the document changed, the property
// grid's selection changed, a graph was shown, a graph was removed.
enum ZSectorHint : long {
    kHintSectorChanged = 0,
    kHintSelection = 10,
    kHintStrategyGraph = 11,
    kHintGraphRemoved = 12
};


class ZSectorDoc : public CDocument, public ZStratInfoOwner, public IScriptTarget {
public:
    static constexpr unsigned kFileVersion = 1;
    static constexpr int kDefaultDays = 1000;

    ZSectorDoc();
    ~ZSectorDoc() override;

    const char* GetRuntimeClassName() const override { return "ZSectorDoc"; }

    // ---- the framework
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    void Serialize(Archive& ar) override;
    SafeSaveOptions SaveOptions() const override;
    FileTypeCheck OpenFileType() const override;
    void DeleteContents() override;
    bool OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* ui) override;

    // ---- the price document
    // Binds to the one open price document or the user's choice; "Laad
    // eerst koersen" when none is open.
    bool BindPriceDocument();
    // For tests and tools that already hold the document.
    void BindPriceDocument(CQuorinDoc* doc);
    CQuorinDoc* PriceDocument() const { return priceDocument.get(); }
    CQuorinDoc* PriceDocument() override { return priceDocument.get(); }

    // ---- stock names
    std::vector<std::string> GetStockNames() const { return stockNames; }
    // 1 the price document has it; -1 the rename table (or, with ask, the
    // user) gave it a new name, now in name; 0 not found.
    int ResolveStockName(std::string& name, bool ask);

    // ---- sectors
    ZSector* FindSector(const std::string& name) const;
    ZSectorStock* FindSectorStock(const std::string& name) const;
    // Installs copies of list as the division, each sector taking over the
    // strategy entries of the old sector that shares the most stocks.
    void SetSectors(const ZSectorList& list);
    void ComputeAllIndexes();
    double Correlation(const ZDaySeries& a, const ZDaySeries& b) const;
    // Drops all derived data, recomputes the indexes, marks the document
    // modified and tells the views.
    void Recalculate();
    void ResetStrategySignals();
    void ClearSystemResults();

    // ---- schemas
    const ZStratSchema* FindSchema(const GUID& id) override;
    const ZStratSchema* FindSchema(const GUID& id) const;
    const ZStratSchema* FindSchemaByName(const std::string& name) const;
    void AddSchema(const ZStratSchema& schema);
    void DeleteSchema(int index);

    // ---- systems
    void AddSystem(const ZAsrSystem& system);
    ZAsrSystem* FindSystem(const GUID& id);
    ZAsrSystem* FindSystemByName(const std::string& group, const std::string& name);
    void DeleteSystem(int index);

    // ---- strategies of sector entries
    // A new strategy of the entry on a stock of the sector's index, with the
    // entry's schema and parameters; null (and the reason) on failure.
    std::unique_ptr<ZSy> MakeStrategy(const std::string& sector, const std::string& group, const std::string& name,
                                      std::string* problem = nullptr);
    // The same, kept as the graphed strategy; messages on failure.
    void ShowStrategyGraph(const std::string& sector, const std::string& group, const std::string& name, int kind);

    // ---- optimisation and the script
    void Optimize(ZCBOptimize& provider);
    bool IsOptimizing() const { return m_optimizing; }
    int RunScriptCommand(int kind, const std::string& argument) override;
    void SetWindow(ZSectorWindow* window) { m_window = window; }

    DocumentRef<CQuorinDoc> priceDocument;
    std::vector<std::string> stockNames;
    ZSectorList sectors;
    int numberOfDays = kDefaultDays;
    int correlationMethod = kSurfaceChi;
    std::vector<ZStratSchema> schemas;
    std::vector<ZAsrSystem> systems;

    // The graphed strategy, its entry and the stock of the sector index it runs on.
    std::unique_ptr<ZSy> graphStrategy;
    std::string graphGroup;
    std::string graphName;
    int graphKind = 0;
    std::unique_ptr<ZStock> sectorStock;
    // The portfolios the graph pane shows; owned by their systems.
    ZPortfolio* systemGraph = nullptr;
    ZPortfolio* portfolioGraph = nullptr;

    // The property grid's selection, for the information view.
    int selectionKind = 0;
    std::string selectedSector;
    std::string selectedGroup;

private:
    void ReadFile(Archive& ar);
    void WriteFile(Archive& ar);
    // The stock of the sector's index from 1 March 1996 up to yesterday.
    std::unique_ptr<ZStock> BuildIndexStock(const ZSector& sector) const;

    ZSectorWindow* m_window = nullptr;
    bool m_optimizing = false;
    bool m_renamedOnLoad = false;  // a stock name was repaired: the file needs saving
};
