#pragma once
// The dialogs of the sector document's commands, installed by the
// application as the document's ZSectorUiHost while it lives.
#include "sector_ui_seam.h"

#include <QPointer>

#include <functional>

class ZOptimizeMulti;
class ZStrategyCatalog;
class QWidget;

class ZSectorDialogs final : public ZSectorUiHost {
public:
    // owner: the window the dialogs belong to when they open; catalog: the
    // application's strategies (null while it has none).
    ZSectorDialogs(std::function<QWidget*()> owner, std::function<const ZStrategyCatalog*()> catalog);
    ~ZSectorDialogs() override;
    ZSectorDialogs(const ZSectorDialogs&) = delete;
    ZSectorDialogs& operator=(const ZSectorDialogs&) = delete;

    void EditStocks(ZSectorDoc& doc) override;
    void ClassifyByHand(ZSectorDoc& doc) override;
    void ClassifyAutomatically(ZSectorDoc& doc) override;
    void EditParameters(ZSectorDoc& doc) override;
    void RunOptimizeDialog(ZSectorDoc& doc, ZCBOptimize& provider) override;
    void CloseOptimizeDialog(ZSectorDoc& doc) override;
    bool EditStrategies(ZSectorDoc& doc) override;
    std::string StrategyDescriptor(const std::string& key) override;

private:
    std::function<QWidget*()> m_owner;
    std::function<const ZStrategyCatalog*()> m_catalog;
    QPointer<ZOptimizeMulti> m_optimizing;
    ZSectorUiHost* m_previous;
};
