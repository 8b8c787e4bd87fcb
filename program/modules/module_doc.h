#pragma once
// ZModuleDoc: the document of a trading module (.mdl). It binds to one open
// price document for its whole life (and closes with it), owns the module
// tree, reads and writes the module file, and carries the tree commands, the
// calculations (advice, recalculation, optimisation) and the batch-script
// entry. Commands whose dialog or window belongs to the module window stay
// disabled until that window installs its handler.
#include "document.h"
#include "document_ref.h"
#include "module_tree.h"
#include "script_target.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CQuorinDoc;
class ZCBOptimize;
class ZModuleDoc;
class ZPortfolio;
class ZStrategy;
class ZStrategyPool;

// The multi-optimisation dialog as the module document runs it.
class ZModuleOptimiser {
public:
    virtual ~ZModuleOptimiser() = default;
    // Works through the provider's rows; returns when done or closed.
    virtual void Run(ZCBOptimize& jobs) = 0;
    // Asked while Run runs (a script line waits for it): end soon.
    virtual void Close() = 0;
};

// What the module window offers its document; the window sets it while it lives.
class ZModuleWindow {
public:
    virtual ~ZModuleWindow() = default;
    // Brings the window forward (the script runs its command there).
    virtual void Activate() = 0;
    // Runs a command of the tree view once the current script step has ended.
    virtual void PostCommand(unsigned command) = 0;
};

// The property editors of the module window: choosers and dialogs.
class ZModuleEditors {
public:
    virtual ~ZModuleEditors() = default;
    // The chosen stock's name; empty when none was chosen.
    virtual std::string ChooseStock(CQuorinDoc* priceDocument) = 0;
    // The chosen strategy's descriptor; empty when cancelled.
    virtual std::string ChooseStrategy() = 0;
    // The chosen portfolio file; empty when cancelled.
    virtual std::string ChoosePortfolioFile(const std::string& title, const std::string& filter,
                                            const std::string& folder) = 0;
    // The edited advice method or combined-signal text; false when cancelled.
    virtual bool EditAdviceMethod(ZModuleDoc& doc, std::string* text) = 0;
    virtual bool EditCombinedSignal(ZModuleDoc& doc, std::string* text) = 0;
};

// What the module window's graph pane draws, as its information pane chose:
// kind 0 the strategy's buys and sells, 1 its own chart, 100-105 a graph of
// the portfolio.
struct ZModuleGraph {
    ZModuleGraph();
    ~ZModuleGraph();
    std::unique_ptr<ZStrategy> strategy;
    std::unique_ptr<ZPortfolio> portfolio;
    int kind = 0;
};

// A stock module found by FindStockModules, in tree order.
using ZModuleMatches = std::vector<ZStockModule*>;

class ZModuleDoc : public CDocument, public IScriptTarget, private DocumentClosingListener {
public:
    enum Command : unsigned {
        kAddModule = 32839,
        kAddStock = 32931,
        kAddSchema = 32842,
        kAddPortfolio = 32859,
        kAddPortfolioContainer = 32860,
        kDeleteSchema = 32846,
        kDeleteStock = 32847,
        kDeleteModule = 32848,
        kDeletePortfolio = 32862,
        kModuleWizard = 32845,
        kPortfolioWizard = 32897,
        kModuleToTotals = 32852,
        kTotalsToModule = 32853,
        kOptimise = 32854,
        kRecalculate = 32856,
        kAdvice = 32863,
        kMissingValues = 32861,
        kCopy = 32857,
        kMove = 32858,
    };
    static constexpr const char* kNewRootName = "Hoofdmodule";

    // A dialog of the module window for the selected node (null for the
    // commands that need none); true when it changed the tree.
    using DialogHandler = std::function<bool(ZModuleDoc&, ZModule* node)>;
    static void SetModuleDocDialog(unsigned command, DialogHandler handler);
    using OptimiserFactory = std::function<std::unique_ptr<ZModuleOptimiser>(ZModuleDoc&)>;
    static void SetOptimiserFactory(OptimiserFactory factory);
    // The editors (null: none; the editable properties then stay unchanged).
    static void SetEditors(ZModuleEditors* editors);

    ZModuleDoc();
    ~ZModuleDoc() override;

    const char* GetRuntimeClassName() const override { return "ZModuleDoc"; }

    // ---- framework
    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    void Serialize(Archive& ar) override;
    SafeSaveOptions SaveOptions() const override;
    void DeleteContents() override;

    // True when bound to a price document (after the binding's own messages).
    bool BindPriceDocument();
    // Binds to a given price document (computed modules, tests).
    void SetPriceDocument(CQuorinDoc* document);
    CQuorinDoc* PriceDocument() const { return m_priceDoc; }
    ZMainModule* Root() const { return m_root.get(); }
    // The price document changed: the stored advice no longer holds.
    void PriceDocumentChanged();

    // ---- selection
    ZModule* GetSelectedModule() const { return m_selected; }
    void SetSelectedModule(ZModule* node) { m_selected = node; }
    ZModule* GetCurrentModule() const { return m_current ? m_current : m_selected; }
    void SetCurrentModule(ZModule* node) { m_current = node; }
    // Makes the node current and selected, and refreshes the views.
    void SelectModule(ZModule* node);
    void SetWindow(ZModuleWindow* window) { m_window = window; }
    ZModuleWindow* Window() const { return m_window; }
    ZModuleGraph& Graph() { return *m_graph; }

    // ---- tree services
    ZModule* FindParent(const ZModule* node) const;
    std::string GetEffectiveProperty(const ZModule* node, std::string_view name) const;
    void SetEffectiveProperty(ZModule* node, std::string_view name, const std::string& value);
    // 1 for a child of ancestor, 2 for a grandchild ...; 0 when not below it.
    int GetDepth(const ZModule* ancestor, const ZModule* node) const;
    // Every stock module whose effective stock, strategy and schema are these.
    ZModuleMatches FindStockModules(const std::string& stock, const std::string& strategy,
                                    const std::string& schema) const;
    ZPfModule* FindPortfolioNode(const std::string& name) const;
    // The "Bestand" of every portfolio node of the subtree, depth first.
    void CollectPortfolioFiles(const ZModule* node, std::vector<std::string>* files) const;

    // ---- strategies: keys in memory, descriptors in the file
    std::string NameToDescriptor(const std::string& key) const;
    std::string DescriptorToName(const std::string& descriptor);
    void NamesToDescriptors(ZModule& node) const;
    void DescriptorsToNames(ZModule& node);
    // The descriptor a "Strategie" value (key or descriptor) stands for,
    // always inside the strategy directory; empty when there is none.
    std::string ResolveStrategy(const std::string& value) const;
    // The strategy directory; empty when none is set.
    std::string StrategyFolder() const;

    // ---- stock modules
    void ResetParameters(ZStockModule& node);
    void CheckParameters(ZStockModule& node);
    // 1 when the property view should show a new value.
    int EditProperty(ZModule* node, const std::string& name);

    // ---- commands (also reachable from the window's menus)
    ZModule* AddNode(ZModule* parent, std::unique_ptr<ZModule> node);
    void DeleteNode(ZModule* node);
    void SetPasteSource(ZModule* source, ZModule* target);
    void Paste(bool move);

    // ---- calculation
    // A strategy set up for the stock module, or null (after a message).
    std::unique_ptr<ZStrategy> CreateStrategy(ZStockModule& node);
    void ComputeAdvice(ZStockModule& node);
    // 0 done, 1 the schema could not be found (after a message).
    int ApplySchema(ZStrategy& strategy, const std::string& schemaName);
    // The schema node of that name; null without one.
    const ZModule* FindSchema(const std::string& schemaName) const;
    // 1 when stopped, else 0; selects the node and marks the document.
    int Recalculate(ZModule* node);
    // The stock modules of the subtree whose prices are newer than their
    // last optimisation, in optimisation order.
    std::vector<ZStockModule*> CollectOptimisable(ZModule* node) const;
    void Optimise(ZModule* node);
    bool IsOptimising() const { return m_optimiser != nullptr; }
    void ApplyTotalsRow(const std::string& stock, const std::string& strategyKey,
                        const std::vector<ZModuleParam>& parameters, ZDate date, int value, ZModule* node,
                        const std::string& inheritedStock, const std::string& inheritedStrategy);
    // The working date the advice is computed for.
    ZDate WorkingDate() const;

    // ---- batch script: 1 /OPT, 2 /ADV, 4 busy check
    int RunScriptCommand(int kind, const std::string& argument) override;

private:
    static const OptimiserFactory& optimiserFactory();
    static std::map<unsigned, DialogHandler>& dialogHandlers();
    void mapCommands();
    void mapDialogCommand(unsigned command, bool needsNode);
    void runDialog(unsigned command);
    void mapNodeCommand(unsigned command, std::function<bool(const ZModule&)> applies, std::function<void(ZModule&)> run);
    void afterChange(ZModule* select);
    bool hasSchemas() const;
    void OnDocumentClosing(CDocument& doc) override;
    void releasePriceDocument();
    int checkStock(ZModule& node);
    std::string dataDirectory() const;
    struct RecalculationRun;
    int recalculateNode(ZModule* node, RecalculationRun& run, std::string stock, std::string strategy,
                        std::string schema);
    int writeAdvice(const std::string& argument);
    bool descriptorsNeedFolder(const ZModule& node) const;

    std::unique_ptr<ZMainModule> m_root;
    std::unique_ptr<ZStrategyPool> m_strategyPool;
    DocumentRef<CQuorinDoc> m_priceDoc;
    bool m_listening = false;
    // The strategy-location table: plug-in file name (with letter and
    // specification) to strategy key.
    std::vector<std::pair<std::string, std::string>> m_locations;
    ZModule* m_selected = nullptr;
    ZModule* m_current = nullptr;
    ZModule* m_pasteSource = nullptr;
    ZModule* m_pasteTarget = nullptr;
    ZModuleWindow* m_window = nullptr;
    ZModuleOptimiser* m_optimiser = nullptr;
    std::unique_ptr<ZModuleGraph> m_graph = std::make_unique<ZModuleGraph>();
    bool m_repaired = false;
    bool m_folderNoticeShown = false;
};
