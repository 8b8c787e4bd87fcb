#pragma once
// ZSy: a strategy bound to a plug-in file. It checks the file's version
// information, binds the plug-in's functions, owns the data block it shares
// with the plug-in and answers the plug-in's QuorinInfo callbacks.
#include "strategy.h"
#include "sy_data_block.h"
#include "sy_library.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class ZSy final : public ZStrategy {
public:
    // Binds the plug-in named by the descriptor; every failure is reported
    // with an Alert and leaves a strategy that never calls into the plug-in.
    ZSy(ZStrategyDocument* document, const std::string& descriptor);
    // The same on a price document, which back-tests replay into.
    ZSy(CQuorinDoc* document, const std::string& descriptor);
    // Without a document: a strategy that only answers its name and parameters.
    ZSy(std::nullptr_t, const std::string& descriptor)
        : ZSy(static_cast<ZStrategyDocument*>(nullptr), descriptor)
    {
    }
    ~ZSy() override;

    bool IsBound() const { return m_bound; }
    // The descriptor it was bound from: another strategy of the same plug-in binds from it.
    const std::string& Descriptor() const { return m_descriptor; }

    std::string GetName() override;
    std::int32_t GetSignal(ZDate date) override;
    void GetSignals(std::int32_t startDay, std::int32_t endDay,
                    std::vector<std::int32_t>& days, std::vector<std::int32_t>& codes) override;
    std::int32_t DrawChart(IChartservChart* chart) override;
    std::string GetInformation() override;
    void PrepareParameters() override;
    std::unique_ptr<ZStrategy> NewEngine() const override;

    // Brings the block up to date with the current stock and period.
    void RefreshData();
    const ZSyData& Block() const { return m_block->block(); }

    // The QuorinInfo services.
    ZSyData* StockBlock(const char* stockName);
    const ZSyNameList* StockNames();

    // The application object that plug-ins receive, opaque to them (command 0).
    static void SetApplication(void* application);
    static void* Application();

private:
    struct NameList;
    // A block handed out to the plug-in stays at its address; it is filled
    // again in place when the document's prices have changed since.
    struct StockBlockEntry {
        std::unique_ptr<SyDataBlock> block;
        unsigned long revision = 0;
    };

    void Bind(const std::string& descriptor);
    // Fills a block of another stock: its whole price history up to today.
    static void BuildStockData(const std::string& stockName, const ZDaySeries& closes,
                               SyDataBlock& block);

    std::string m_descriptor;
    SyLibrary m_library;
    std::unique_ptr<SyDataBlock> m_block;
    std::map<std::string, StockBlockEntry> m_stockBlocks;
    std::vector<std::unique_ptr<NameList>> m_nameLists;
    ZSyHandle m_handle;
    // The lists the plug-in fills with its signals, kSignalCapacity each once bound.
    std::vector<std::int32_t> m_signalDaySlots;
    std::vector<std::int32_t> m_signalCodeSlots;
    bool m_bound = false;
    // Cache key of the block; an empty name forces the first fill.
    std::string m_filledStock;
    ZDate m_filledStart;
    ZDate m_filledEnd;
    unsigned long m_filledRevision = 0;
};

// The host callback that plug-ins find in their strategy handle.
extern "C" std::int32_t QuorinInfo(ZSyHandle* handle, std::int32_t command, ...);
