#pragma once
// The seams through which the sector document reaches its window and the
// dialogs of its commands, which live above it.
#include <string>

class ZCBOptimize;
class ZSectorDoc;

// The sector window of one document, as the document's script entry needs it.
class ZSectorWindow {
public:
    virtual ~ZSectorWindow() = default;
    // Brings the window forward; false when it cannot.
    virtual bool Activate() = 0;
    // The script's /OPT and /ADV lines, run by the property view.
    virtual int RunScriptOptimize(const std::string& argument) = 0;
    virtual int RunScriptAdvice(const std::string& argument) = 0;
};

// The dialogs that the document's commands open; the application installs
// them (the document library has no widgets). Without a host the commands
// are not available.
class ZSectorUiHost {
public:
    virtual ~ZSectorUiHost() = default;
    virtual void EditStocks(ZSectorDoc& doc) = 0;
    virtual void ClassifyByHand(ZSectorDoc& doc) = 0;
    virtual void ClassifyAutomatically(ZSectorDoc& doc) = 0;
    virtual void EditParameters(ZSectorDoc& doc) = 0;
    // Runs the multi-optimisation dialog on the provider modally.
    virtual void RunOptimizeDialog(ZSectorDoc& doc, ZCBOptimize& provider) = 0;
    // Asks an open multi-optimisation dialog to close.
    virtual void CloseOptimizeDialog(ZSectorDoc& doc) = 0;
    // Which strategies each sector carries; true when the user changed them.
    virtual bool EditStrategies(ZSectorDoc& doc) = 0;
    // The descriptor of a strategy key in the application's catalogue; empty when unknown.
    virtual std::string StrategyDescriptor(const std::string& key) = 0;
};
ZSectorUiHost* SetSectorUiHost(ZSectorUiHost* host);
ZSectorUiHost* GetSectorUiHost();
