#pragma once
// ZAsrPropView: the left pane of the sector window, the whole sector document
// as one collapsible outline in a grid (sectors with their stocks and
// strategy entries, the strategy schemas, the systems by group). Schema
// properties, strategy parameters and group names are edited in place; the
// ticks choose what the graph pane draws; the context menu carries the
// commands on the row under the mouse.
#include "asr_outline.h"
#include "com_types.h"
#include "sector_ui_seam.h"
#include "view.h"

#include <memory>
#include <string>
#include <vector>

class CvsFlexGrid;
class QPoint;
class ZAsrSystem;
class ZOneShotScheduler;
class ZPortfolio;
class ZSectorDoc;
class ZSelColor;
class ZStratInfo;
struct MenuNode;

class ZAsrPropView : public CView, public ZSectorWindow {
    Q_OBJECT
public:
    enum Timer { kSwallowTimer = 1, kExpandSchemaTimer = 2 };
    enum class PendingSystem { None = 0, Move = -1, Copy = 1 };

    explicit ZAsrPropView(QWidget* parent = nullptr);
    ~ZAsrPropView() override;

    void OnInitialUpdate() override;
    void OnDocumentClosed() override;
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;

    CvsFlexGrid* Grid() const { return m_grid; }
    ZSectorDoc* Document() const { return m_doc; }
    // Tests run the view's timers by hand.
    void SetScheduler(std::unique_ptr<ZOneShotScheduler> scheduler);
    ZAsrRowKind RowKind(int row) const;

    // ---- the outline
    void Rebuild();
    // atol of column 3 of the first leaf below row labelled label, up to the next node; 0 when none.
    int GetRowValue(int row, const std::string& label) const;
    void RevealStrategy(const std::string& sector, const std::string& group, const std::string& name);
    int FindGraphedStrategyRow() const;
    void ShowRowStrategyGraph(int row);

    // ---- grid events
    bool BeforeEdit(int row, int col);
    void AfterEdit(int row, int col);
    void OnGridSelect(int row, int col);
    void OnGridDoublePress(int row);
    // A right press on (row, col): the colour picker on a colour cell, else the context menu.
    void OnGridMouseDown(int row, int col, const QPoint& globalPos);
    // The context menu for row, as the right press shows it.
    MenuNode ContextMenu(int row);
    void OnColourPicked(bool chosen, COLORREF colour);
    ZSelColor* ColourPicker() const { return m_picker.get(); }

    // ---- commands of the context menu
    void OnClearGraphs();
    void OnFindStock(const std::string& stock);
    void OnAddSchema();
    void OnDeleteSchema();
    void OnRemoveStrategyGraph();
    void OnRemoveSystemGraph();
    void OnRemovePortfolioGraph();
    void OnMoveSystem() { RememberSystem(PendingSystem::Move); }
    void OnCopySystem() { RememberSystem(PendingSystem::Copy); }
    void OnPasteSystem();
    void OnDeleteSystem();
    void OnAddSystem();
    void OnEditSystem();

    // ---- the systems' graphs and portfolios
    // Ticks the graph row of the system and shows its computed (kind 1) or
    // underlying (kind 0) portfolio in the graph pane.
    void ShowSystemGraph(const std::string& group, const std::string& name, int kind, int graphKind);
    // The system's computed (kind 1) or underlying (kind 0) portfolio,
    // computed or read when missing; the system keeps it. Null when none.
    ZPortfolio* GetSystemPortfolio(const std::string& group, const std::string& name, int kind);
    void LoadSystemPortfolio(ZAsrSystem& system);

    void OnShowComputedPortfolio();
    void OnShowUnderlyingPortfolio();
    // The portfolio files of the systems below row ("Systemen", a group or a system).
    std::vector<std::string> MissingValuesFiles(int row) const;
    void OnMissingValues();

    // ---- optimisation and recalculation
    // The grid rows "&Optimaliseer" on row takes, in the order it runs them.
    std::vector<int> OptimizeGridRows(int row) const;
    // The grid rows "Herberekening" on row takes: every optimised entry, in grid order.
    std::vector<int> RecalculateGridRows(int row) const;
    void OnOptimize();
    void OnRecalculateValues();
    void OnAdvice();

    // ---- ZSectorWindow
    bool Activate() override;
    int RunScriptOptimize(const std::string& argument) override;
    int RunScriptAdvice(const std::string& argument) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FillRows(const std::vector<ZAsrRow>& rows);
    void ShowRow(int row, const ZAsrRow& content);
    void SetSelection(int kind, const std::string& sector, const std::string& group);
    void ToggleTick(int row);
    void ShowGraphRow(int row, int kind);
    void RemoveGraph(ZAsrRowKind graphRow);
    void ExpandRenamedSchema();
    void RememberSystem(PendingSystem mode);
    // The system of a system row, by the index the row keeps; null when gone.
    ZAsrSystem* SystemOfRow(int row) const;
    void MapCommands();
    struct EntryOfRow {
        std::string sector;
        ZStratInfo* entry = nullptr;
    };
    // The strategy entry of an entry row; none (with a message) when it is gone.
    EntryOfRow EntryAt(int row) const;
    // The optimised entry rows below row for either command, in grid order;
    // withCutOff keeps only those dated before their sector index's last day.
    std::vector<int> OptimisedEntryRows(int row, bool withCutOff) const;
    // The system of the context menu's system row, with the messages when it
    // cannot be run; null then.
    ZAsrSystem* RunnableSystem();
    // The system's row under "Systemen", or -1.
    int SystemRow(const std::string& group, const std::string& name) const;
    ZPortfolio* SystemPortfolio(ZAsrSystem& system, int kind);

    ZSectorDoc* m_doc = nullptr;
    CvsFlexGrid* m_grid;
    std::unique_ptr<ZOneShotScheduler> m_scheduler;
    std::vector<std::string> m_expandedPaths;

    bool m_swallowSelect = false;
    int m_colourRow = 0;
    int m_colourKind = 0;  // 0 a sector, 2 a member stock
    std::unique_ptr<ZSelColor> m_picker;
    int m_schemaRow = 0;
    int m_strategyRow = 0;
    int m_systemRow = 0;
    int m_groupRow = 0;
    int m_missingValuesRow = 0;
    GUID m_pendingSystem{};
    PendingSystem m_pendingMode = PendingSystem::None;
    std::string m_renamedSchema;
};
