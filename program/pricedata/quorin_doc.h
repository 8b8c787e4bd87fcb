#pragma once
// CQuorinDoc: the price-series document (.qrd). It owns the stocks of one
// exchange and what belongs to the exchange as a whole: the option expiration
// days, the navigation order, the fee schemas, 32 category names and the
// margin settings. Every other document, strategy and model works on one
// open price document and finds its stocks here.
#include "document.h"
#include "margin_settings.h"
#include "stock.h"
#include "stock_list.h"
#include "tariff.h"
#include "zlist.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CQuorinDoc : public CDocument {
public:
    static constexpr int kFileVersion = 11;
    static constexpr int kCategoryCount = 32;
    static constexpr int kDefaultExpirationDay = 15;  // months past the table

    CQuorinDoc();
    ~CQuorinDoc() override;

    const char* GetRuntimeClassName() const override { return "CQuorinDoc"; }

    // Reads or writes the whole file. A damaged or truncated file keeps what
    // was read intact, says so, and leaves the document marked partial.
    void Serialize(Archive& ar) override;

    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    // Saves along the safe-save road, keeping the old file as "<path>.backup"
    // (Data\QDRbackup); a partial document asks before it replaces the file
    // it came from.
    bool OnSaveDocument(const std::string& path) override;
    // The backup after Data\QDRbackup (default on); price files start with the file header.
    SafeSaveOptions SaveOptions() const override;
    FileTypeCheck OpenFileType() const override;
    void OnCloseDocument() override;
    // The title is the file name without its extension, then the current stock.
    void SetPathName(const std::string& path, bool addToRecentFiles = true) override;

    // The load was stopped, damaged or of an unknown file type: the document
    // does not hold everything its file holds.
    bool IsPartial() const { return m_partial; }

    // Adds a stock in name order, creating the stock list when there is none.
    void AddStock(ZStock* stock);
    int GetStockCount() const { return ZList<ZStock>::CountOf(stocks.get()); }
    // The day of the month on which options of that month expire.
    int GetExpirationDay(int year, int month) const;
    // The day number of the expiry day of an option series' month; 0 for a
    // null expiry or one before the table.
    unsigned GetExpiryDayNumber(const ZDate& expiry) const;
    // The underlying less the present value of the dividends paid after day
    // and before expiryDay, in currency units.
    static double WithoutDividends(double underlying, const ZDatedSeries* dividends, unsigned day,
                                   unsigned expiryDay);

    // Finding and stepping stocks.
    ZStock* FindStock(const std::string& name) const;
    void SelectStock(const std::string& name);
    // +1 next, -1 previous, +1000 last, -1000 first in the navigation order.
    void StepStock(int step);

    // A change of the data: modified flag, fresh caches, settings reread and
    // every dependent window refreshed.
    void NotifyChanged(DocumentView* sender, bool keepModified);
    void ResetStockCaches();
    // Prices changed: the caches go stale and the revision moves on, so an
    // engine that copied prices (a strategy plug-in's block) fills again.
    void MarkPricesChanged()
    {
        cachesStale = true;
        ++m_priceRevision;
    }
    unsigned long PriceRevision() const { return m_priceRevision; }
    void RemoveStocks(const std::list<std::string>& names);
    // Windows and engines that keep a stock across event loop turns hear of
    // it just before it is deleted. Returns an id for RemoveStockListener.
    int AddStockListener(std::function<void(const ZStock& removed)> listener);
    void RemoveStockListener(int id);
    ZDate* CheckWorkingDate(ZDate* out, bool noQuestion);
    // Rebuilds the fee table from the schema list and the default schema.
    void RegisterTariffs();
    // 1 when the stock's option quotes of the date are plausible; else 0 and
    // a message naming the first implausible series. A null stock: the current one.
    int CheckOptionPrices(ZStock* stock, ZDate date, std::string* message);

    // Stocks computed by strategies and models: found by name, never saved.
    void AddDerivedStock(const ZStock* source);
    void RemoveDerivedStock(const ZStock* stock);

    // The rename table from old stock names to current ones (0, 1 a stock of
    // the new name exists, 2 the new name was renamed before).
    int AddRename(const std::string& oldName, const std::string& newName, bool check);
    bool FindRename(const std::string& name, std::string* out) const;
    // Renames a stock through the rename table (checked, so its result): on 0
    // the stock bears the new name at its name-order place in the stock list,
    // at its old place in the navigation order, and in the title when current.
    int RenameStock(ZStock* stock, const std::string& newName);

    // Batch script: 3 import, 5 save. Always 0.
    int RunScriptCommand(int kind, const char* argument);
    std::string GetCurrentDateFile() const;
    // Merges the stocks of another price file into this one.
    static constexpr int kMerged = 0;
    static constexpr int kMergeUnreadable = 1;  // cannot be opened, or not a price file
    static constexpr int kMergeIncomplete = 2;  // damaged or of an unknown version: nothing merged
    int MergePriceFile(const std::string& path);

    // Black & Scholes value in cents of one option per underlying share.
    int OptionValue(int underlyingCents, const ZOptionSeries* option, const ZDate& date, double volatility,
                    short isCall, const ZDatedSeries* dividends) const;
    // The option's quote of the date, a recent earlier one, or its theoretical
    // value; *age 0, the quote's age in days, or -1 for a theoretical value.
    int OptionPrice(ZStock* stock, const ZOptionSeries* option, const ZDate& date, short isCall, short* age);

    ZStock* currentStock = nullptr;
    std::int32_t chartMode = 0;
    std::vector<std::int16_t> expirationDays;  // (year - 1996) x 12 + month - 1
    std::vector<std::string> navigationOrder;
    std::unique_ptr<ZList<ZTariff>> tariffs;
    ZTariff* defaultTariff = nullptr;
    // The schemas priced for this document's trades, filled at every load.
    ZFeeTable feeTable;
    std::vector<std::string> categories;
    ZMarginSettings marginSettings;
    ZStockList stocks;  // null until read or the first stock is added
    std::int32_t stamp = 0;
    std::vector<std::string> renameOld;
    std::vector<std::string> renameNew;
    int useOptionPrevValue = 0;
    ZStockList derivedStocks;
    bool cachesStale = true;

private:
    void ReadFile(Archive& ar);
    void ReadHeader(Archive& ar, int version);
    void ReadStocks(Archive& ar, int version);
    void ApplyOldFileDefaults();
    void WriteFile(Archive& ar) const;
    void ReloadSettings();

    // Checks before a save: there is something to save, and a partial
    // document may replace its own file only when the user agrees.
    bool MaySaveTo(const std::string& path) const;
    void WriteToPath(const std::string& path);
    // After a successful save: not modified, and whole again when the file
    // a partial document came from was replaced.
    void SavedTo(const std::string& path);

    void MakeCurrent(ZStock* stock);
    void SetTitleSuffix(const std::string& stockName);

    // The stock last made current in a file is remembered per file in the profile.
    static constexpr const char* kLastStockSection = "LastStock";
    static std::string LastStockEntry(const std::string& path);

    bool m_partial = false;
    bool m_unreadable = false;    // the file is not a price file of a known version
    std::string m_loadPath;       // the file being opened, for messages
    std::string m_partialSource;  // the file a partial document was read from
    std::map<int, std::function<void(const ZStock&)>> m_stockListeners;
    unsigned long m_priceRevision = 0;
    int m_lastStockListener = 0;
};
