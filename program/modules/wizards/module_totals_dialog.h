#pragma once
// ZModTot: the transfer between the module tree and the strategies' totals
// files. It lists per schema the strategy variants that the tree uses, lets
// the user narrow them by classification and select rows, and transfers the
// selected ones in its direction; it stays open until its frame closes it.
#include "dialog.h"
#include "module_totals_transfer.h"

#include <vector>

class CvsFlexGrid;
class QCheckBox;
class QPushButton;
class ZModuleDoc;
class ZStrategyCatalog;

class ZModTot : public ZDialog {
    Q_OBJECT
public:
    enum ControlId : unsigned { kGrid = 1579, kFirstFilter = 1580, kTransport = 1311 };
    // The help on strategy schemas.
    static constexpr int kHelpId = 700009;

    ZModTot(ZModuleDoc* doc, ZModTotDirection direction, const ZStrategyCatalog* catalog, QWidget* owner);

    CvsFlexGrid* Grid() const { return m_grid; }
    // Shows the entries that the filters keep.
    void FillGrid();
    void OnTransport();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updateTransportButton();
    std::vector<ZModTotEntry> selectedEntries() const;

    ZModuleDoc* m_doc;
    ZModTotDirection m_direction;
    std::vector<ZModTotEntry> m_entries;
    bool m_noSchemas = false;
    bool m_noticeShown = false;
    CvsFlexGrid* m_grid;
    QCheckBox* m_filters[6] = {};
    QPushButton* m_transport;
};

// Runs the transfer dialog; true when the tree may have changed.
bool RunModuleTotalsTransfer(ZModuleDoc& doc, ZModTotDirection direction, const ZStrategyCatalog* catalog,
                             QWidget* owner);
