/*
 * Lists pairs of schema and strategy and carries the selected ones between a module document and
 * the totals, in the direction fixed at construction. The entries are collected once; the six
 * check boxes only refilter that list through FillGrid. Grid rows hold plain text, so a selection
 * is turned back into entries by comparing both columns. A transport leaves the dialog open, so
 * another can follow.
 */
#include "module_totals_dialog.h"

#include "flex_grid.h"
#include "module_doc.h"
#include "module_text.h"
#include "strategy_window_host.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace res_ids;

ZModTot::ZModTot(ZModuleDoc* doc, ZModTotDirection direction, const ZStrategyCatalog* catalog, QWidget* owner)
    : ZDialog(IDD_MODTOT, owner), m_doc(doc), m_direction(direction)
{
    setWindowTitle(direction == kTotalsToModule ? QString::fromStdString(ModuleText(IDS_MDT_TOTALS_TO_MODULE))
                                                : CaptionText());
    m_grid = Control(new CvsFlexGrid, kGrid);
    m_grid->SetCols(2);
    // Row 0 is the fixed header, so entries start at row 1; the code below that reads the
    // selection relies on this.
    m_grid->SetRows(1);
    m_grid->SetFixedRows(1);
    m_grid->SetSelectionMode(CvsFlexGrid::flexSelectionListBox);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->SetTextMatrix(0, 0, LabelText(1).toStdString());
    m_grid->SetTextMatrix(0, 1, LabelText(2).toStdString());
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, &ZModTot::updateTransportButton);

    auto* filters = new QGridLayout;
    for (unsigned i = 0; i < 6; ++i) {
        m_filters[i] = Control(new QCheckBox(ControlText(kFirstFilter + i)), kFirstFilter + i);
        // Checked before the signal is connected. Otherwise the first box would run FillGrid while
        // the later ones do not exist yet.
        m_filters[i]->setChecked(true);
        connect(m_filters[i], &QCheckBox::toggled, this, &ZModTot::FillGrid);
        filters->addWidget(m_filters[i], int(i / 2), int(i % 2));
    }
    m_transport = Button(kTransport);
    connect(m_transport, &QPushButton::clicked, this, &ZModTot::OnTransport);
    auto* help = Button(kHelpControl);
    // Keeps the Enter key from opening the help.
    help->setAutoDefault(false);
    connect(help, &QPushButton::clicked, this, [] { GetStrategyWindowHost().ShowHelp(kHelpId); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_transport);
    buttons->addWidget(help);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(filters);
    layout->addLayout(buttons);
    resize(640, 420);

    const ZModuleTotalsTransfer transfer(*m_doc);
    // Without schemas the list stays empty. The notice about it waits for showEvent, when there is
    // a window to show it over.
    m_noSchemas = !transfer.HasSchemas();
    if (!m_noSchemas)
        m_entries = transfer.CollectEntries(direction, catalog);
    FillGrid();
}

// A window can be shown more than once, so a flag limits the notice to the first time.
void ZModTot::showEvent(QShowEvent* event)
{
    ZDialog::showEvent(event);
    if (m_noSchemas && !m_noticeShown) {
        m_noticeShown = true;
        GetStrategyWindowHost().ShowHelpText(ModuleText(IDS_MDL_NO_SCHEMAS), kHelpId);
    }
}

void ZModTot::FillGrid()
{
    ZClassFilter filter{};
    // Box i sets filter element i, so the order of the boxes must match that of the class filter.
    for (std::size_t i = 0; i < filter.size(); ++i)
        filter[i] = m_filters[i]->isChecked();
    m_grid->SetRedraw(false);
    m_grid->clearSelection();
    // Cutting back to the header drops the rows of the previous filter before the passing entries
    // are appended one by one.
    m_grid->SetRows(1);
    for (const ZModTotEntry& entry : m_entries) {
        if (!PassesClassFilter(entry, filter))
            continue;
        const int row = m_grid->GetRows();
        m_grid->SetRows(row + 1);
        m_grid->SetTextMatrix(row, 0, entry.schema);
        m_grid->SetTextMatrix(row, 1, entry.StrategyText());
    }
    m_grid->AutoSize(0, 1);
    m_grid->SetRedraw(true);
    // The old selection is gone after a refill, so the button is brought in line here without
    // relying on a signal.
    updateTransportButton();
}

void ZModTot::updateTransportButton()
{
    const std::vector<int> rows = m_grid->GetSelectedRows();
    // A selected header alone does not enable the button.
    m_transport->setEnabled(std::any_of(rows.begin(), rows.end(), [](int row) { return row > 0; }));
}

std::vector<ZModTotEntry> ZModTot::selectedEntries() const
{
    std::vector<ZModTotEntry> selected;
    for (const int row : m_grid->GetSelectedRows()) {
        if (row < 1)
            continue;
        const std::string schema = m_grid->GetTextMatrix(row, 0);
        const std::string strategy = m_grid->GetTextMatrix(row, 1);
        for (const ZModTotEntry& entry : m_entries)
            if (entry.schema == schema && entry.StrategyText() == strategy)
                selected.push_back(entry);
    }
    return selected;
}

void ZModTot::OnTransport()
{
    const std::vector<ZModTotEntry> selected = selectedEntries();
    if (selected.empty())
        return;
    ZModuleTotalsTransfer transfer(*m_doc);
    if (m_direction == kModuleToTotals)
        transfer.ModuleToTotals(selected);
    else
        transfer.TotalsToModule(selected);
}

// The result follows from the direction alone: true for kTotalsToModule, whatever was done in the
// dialog.
bool RunModuleTotalsTransfer(ZModuleDoc& doc, ZModTotDirection direction, const ZStrategyCatalog* catalog,
                             QWidget* owner)
{
    ZModTot dialog(&doc, direction, catalog, owner);
    dialog.DoModal();
    return direction == kTotalsToModule;
}
