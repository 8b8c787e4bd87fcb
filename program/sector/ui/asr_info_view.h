#pragma once
// ZAsrInfoView: the information pane of the sector window. It follows the
// property grid's selection: the strategy entries of the sectors (strategy
// mode) or two rows per system, computed and real portfolio (system mode),
// with key figures on request. With "Volg selectie" a pressed row shows its
// chart in the graph pane.
#include "view.h"

#include <string>
#include <vector>

class CvsFlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class ZExportFormat;
class ZPortfolio;
class ZSector;
class ZStratInfo;
class ZSectorDoc;

class ZAsrInfoView : public CView {
    Q_OBJECT
public:
    enum Mode { kNoMode = 0, kStrategyMode = 1, kSystemMode = 2 };

    explicit ZAsrInfoView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;

    Mode GetMode() const { return m_mode; }
    void SetMode(Mode mode);
    CvsFlexGrid* Grid() const { return m_grid; }

    void OnGridPress();
    void OnOnlyPortfolios();
    // Strategy mode, on the selected rows.
    void OnSignals();
    void OnProperties();
    void OnPortfolio();
    // System mode, on the selected rows.
    void OnKeyFigures();
    void OnShowPortfolio();
    void OnShowTransactions();
    // Writes the grid to path as the export settings say; false when it cannot be written.
    bool ExportTo(const std::string& path, const ZExportFormat& format) const;
    // The lines of an export: the cells of each row through the format, separated.
    static std::string ExportText(const std::vector<std::vector<std::string>>& rows, const ZExportFormat& format);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void SetControlTexts();
    void Refresh();
    void FillStrategies(const ZSectorDoc& doc);
    void FillSystems(const ZSectorDoc& doc);
    void AppendRow(const std::vector<std::string>& cells);
    void SetSignalCells(int row, int code);
    std::vector<int> SelectedRows() const;
    // The single selected row, or -1.
    int SingleSelectedRow() const;
    // The strategy entry a strategy-mode row shows: the first of its sector
    // with the row's group and key; null when gone.
    struct RowEntry {
        ZSector* sector = nullptr;
        ZStratInfo* entry = nullptr;
    };
    RowEntry EntryOfRow(const ZSectorDoc& doc, int row) const;
    // The portfolio a system-mode row shows, computed or read when missing.
    ZPortfolio* PortfolioOfRow(int row) const;
    void OnExport();
    void MapCommands();

    CvsFlexGrid* m_grid;
    QCheckBox* m_follow;
    QComboBox* m_chartKind;
    QLabel* m_daysLabel;
    QLineEdit* m_days;
    QCheckBox* m_onlyPortfolios;
    Mode m_mode = kNoMode;
};
