/*
 * Runs the sector document's dialogs modally, each on the stack and owned by whatever window the
 * owner function returns at that moment. The object installs itself as the document's host on
 * construction and puts the former host back on destruction, so nested hosts must end in reverse
 * order. Strategy lookups ask for the catalog on each call and cope with having none.
 */
#include "sector_ui_host.h"

#include "asr_auto_dialog.h"
#include "asr_manual_dialog.h"
#include "asr_parameters_dialog.h"
#include "asr_stocks_dialog.h"
#include "asr_strats_dialog.h"
#include "strategy_catalog.h"
#include "optimize_multi_dialog.h"

#include <QTimer>

ZSectorDialogs::ZSectorDialogs(std::function<QWidget*()> owner, std::function<const ZStrategyCatalog*()> catalog)
    : m_owner(std::move(owner)), m_catalog(std::move(catalog)), m_previous(SetSectorUiHost(this))
{
}

ZSectorDialogs::~ZSectorDialogs()
{
    SetSectorUiHost(m_previous);
}

void ZSectorDialogs::EditStocks(ZSectorDoc& doc)
{
    ZAsrXStock dialog(doc, m_owner());
    dialog.DoModal();
}

void ZSectorDialogs::ClassifyByHand(ZSectorDoc& doc)
{
    ZAsrManual dialog(doc, m_owner());
    dialog.DoModal();
}

void ZSectorDialogs::ClassifyAutomatically(ZSectorDoc& doc)
{
    ZDlgAsrAuto dialog(doc, m_owner());
    if (dialog.Prepare())
        dialog.DoModal();
}

void ZSectorDialogs::EditParameters(ZSectorDoc& doc)
{
    ZAsrParameters dialog(doc, m_owner());
    dialog.DoModal();
}

void ZSectorDialogs::RunOptimizeDialog(ZSectorDoc&, ZCBOptimize& provider)
{
    ZOptimizeMulti dialog(provider, m_owner());
    // The document's script busy check closes it through CloseOptimizeDialog().
    dialog.SetScriptEndsIt();
    // Set only while Execute runs, so a close request at another time finds null and does nothing.
    m_optimizing = &dialog;
    dialog.Execute();
    m_optimizing = nullptr;
}

void ZSectorDialogs::CloseOptimizeDialog(ZSectorDoc&)
{
    // Asked from the script timer: the dialog closes on its own turn, as a
    // posted close would.
    if (m_optimizing)
        QTimer::singleShot(0, m_optimizing.data(), [dialog = m_optimizing] {
            // A guarded pointer is captured, so it reads null if the dialog is gone by then.
            if (dialog)
                dialog->EndForScript();
        });
}

bool ZSectorDialogs::EditStrategies(ZSectorDoc& doc)
{
    const ZStrategyCatalog* catalog = m_catalog ? m_catalog() : nullptr;
    if (!catalog)
        return false;
    ZAsrStrats dialog(doc, *catalog, m_owner());
    // True only when Prepare succeeded and the user confirmed with OK.
    return dialog.Prepare() && dialog.DoModal() == IDOK;
}

std::string ZSectorDialogs::StrategyDescriptor(const std::string& key)
{
    const ZStrategyCatalog* catalog = m_catalog ? m_catalog() : nullptr;
    return catalog ? catalog->FindDescriptor(key) : std::string();
}
