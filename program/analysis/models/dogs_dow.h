#pragma once
// ZDogsDowModel: Dogs of the Dow on a group of stocks. On every selection
// date the stocks are ranked by their rise since the previous selection
// date, the capital is spread evenly over a range of ranks, and the holdings
// are brought to the new targets with as few trades as the minimum-difference
// rule allows. Each run builds a fresh engine from the first close to today.
#include "date.h"
#include "portfolio.h"

#include <memory>
#include <string>
#include <vector>

class CQuorinDoc;
class ZStock;

struct ZDogsDowSettings {
    enum Period { kWeek = 0, kMonth = 1, kQuarter = 2, kYear = 3, kDays = 4 };
    int period = kYear;
    int weekday = 0;  // Monday 0 .. Friday 4
    int value = 1;    // day of the month, or calendar days
    int first = 1;    // first rank bought, 1 = the best stock
    int last = 5;
    int start = 5000;  // start capital in currency units
    int minPercent = 10;
};

// Why OK refuses settings.
enum class ZDogsDowRefusal {
    kNone,
    kDayOfMonth,      // month, quarter or year with a day outside 1-28
    kDays,            // days below 1
    kFirstAfterLast,
    kFirstBelowOne,
    kStartTooSmall,   // below 5
    kMinOutOfRange,   // outside 0-100
};
ZDogsDowRefusal CheckSettings(const ZDogsDowSettings& settings);

// A point of the optimiser: the period in days and the rank range, 0-based.
struct ZDogsDowPoint {
    int days = 0;
    int first = 0;
    int last = 0;
    bool operator==(const ZDogsDowPoint&) const = default;
};

class ZDogsDowModel {
public:
    // The criteria of an evaluation; Winst is the profit in cents.
    enum Criterion { kProfit = 0, kPerformance = 1, kReturnRisk = 2, kEvenness = 3 };

    ZDogsDowModel(CQuorinDoc* document, std::vector<std::string> names);

    int GetNameCount() const { return static_cast<int>(m_names.size()); }
    const std::vector<std::string>& Names() const { return m_names; }

    // A run with the settings' period and ranks, or with the optimiser's point.
    void Run(const ZDogsDowSettings& settings, const ZDogsDowPoint* point = nullptr);
    // The run's result on the last trading day up to today by criterion.
    int Evaluate(int criterion);

    ZPortfolio* Engine() const { return m_engine.get(); }

    // The steps of a run, for a look from outside.
    ZDate FindStartDate() const;
    ZDate NextSelectionDate(ZDate current) const;
    struct Ranked {
        ZStock* stock;
        double ratio;
    };
    void RankStocks(ZDate previous, ZDate current);
    const std::vector<Ranked>& Ranking() const { return m_ranking; }
    void BuildBuyList(ZDate current);
    const std::vector<ZTransaction>& BuyList() const { return m_buyList; }
    void Rebalance(ZDate current);
    // Whether a held position is traded to its target: only when they differ
    // by strictly more than minPercent of the position.
    static bool NeedsTrade(int held, int target, int minPercent);

private:
    void ResolveStocks();
    ZStock* StockNamed(const std::string& name) const;
    // Trades one held position towards the buy list; true when the engine took a trade.
    bool AdjustPosition(const ZTransaction& position, ZDate current);

    CQuorinDoc* m_document;
    std::vector<std::string> m_names;
    std::vector<ZStock*> m_stocks;  // of the names the document knows, in choice order
    ZDogsDowSettings m_settings;
    const ZDogsDowPoint* m_point = nullptr;
    std::unique_ptr<ZPortfolio> m_engine;
    std::vector<Ranked> m_ranking;
    std::vector<ZTransaction> m_buyList;  // in transaction order
};
