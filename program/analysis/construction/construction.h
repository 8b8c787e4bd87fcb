#pragma once
// ZConstruction: the state behind the option construction window, free of
// widgets. It holds the construction (a portfolio engine with a deposit of
// ten million, trading one stock), what entering it cost, the price the
// curves start from and the five scenarios: a valuation date each on the
// price axis, and on the date axis a path of price and volatility from
// today to a target each. The window's panes read and change it only
// through these operations; ZConstructionCurves values it.
#include "document_ref.h"
#include "date.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CQuorinDoc;
class ZPortfolio;
class ZStock;

struct ZScenario {
    int price = 0;  // target price, cents
    ZDate priceDate;
    double volatility = 0;  // target volatility per year
    ZDate volatilityDate;
};

struct ZPriceRange {
    double low;  // currency units
    double high;
};

class ZConstruction {
public:
    static constexpr int kScenarioCount = 5;
    static constexpr int kDepositCents = 1000000000;  // cents
    enum Axis : int { kPriceAxis = 0, kDateAxis = 1 };

    explicit ZConstruction(CQuorinDoc* document);
    ~ZConstruction();
    ZConstruction(const ZConstruction&) = delete;
    ZConstruction& operator=(const ZConstruction&) = delete;

    CQuorinDoc* Document() const { return m_document; }
    ZStock* Stock() const { return m_stock; }
    // Null while there is no construction.
    ZPortfolio* Portfolio() const { return m_portfolio.get(); }
    int Cost() const { return m_cost; }
    int CurrentPrice() const { return m_currentPrice; }
    ZDate BaseDate() const { return m_baseDate; }
    int AxisMode() const { return m_axis; }

    // Ties the construction to the document's current stock: a construction
    // of another stock, or without positions, is discarded and the current
    // price becomes the stock's last close. Returns the stock.
    ZStock* CheckStock();
    // The base date becomes the stock's last close up to today; the cost is
    // the cash on it less the deposit.
    void UpdateCost();
    // The cost from the cash on date, after the engine has computed up to it.
    void SetCostFromCash(ZDate date);

    // Replaces the construction by an empty one holding the deposit, dated depositDate.
    ZPortfolio& StartNew(ZDate depositDate);
    void Replace(std::unique_ptr<ZPortfolio> portfolio);
    void Discard();

    // ---- axes and scenarios
    // False when mode is the one set already.
    bool SetAxisMode(int mode);
    void SetCurrentPrice(int cents) { m_currentPrice = cents; }
    // On the price axis only.
    void SetValuationDate(int scenario, ZDate date);
    ZDate ValuationDate(int scenario) const { return m_valuationDates[Index(scenario)]; }
    void ShowScenario(int scenario, bool shown) { m_shown[Index(scenario)] = shown; }
    bool IsShown(int scenario) const { return m_shown[Index(scenario)]; }

    // The last day of the date axis: the day before the last expiry of the
    // options, three months on without options, a month on without a construction.
    ZDate GetEndDate() const;
    // The underlying price of a scenario on a date, cents.
    int GetPriceAt(int scenario, ZDate date) const;
    // The volatility of a scenario on a date, per year.
    double GetVolatilityAt(int scenario, ZDate date) const;
    // Sets a scenario (price non-zero) or resets it to today's values (price
    // 0). A date not after the day after the base date moves to the day
    // after that; the caller's dates follow.
    void SetScenario(int scenario, int price, ZDate* priceDate, double volatility, ZDate* volatilityDate);
    ZScenario GetScenario(int scenario) const { return m_scenarios[Index(scenario)]; }
    // The range of the price axis: 0.7 to 1.3 times the price and every strike.
    ZPriceRange GetPriceRange() const;
    // The stock's implied volatility of today; 0 without a stock.
    double TodayVolatility() const;

    // ---- positions
    // Chooses one stock among several; none when the user cancelled.
    using StockChoice = std::function<std::optional<std::string>(const std::vector<std::string>& names)>;
    // Keeps the positions of one stock (the user chooses when there are
    // several), makes it the document's current stock and rebuilds the
    // construction on it, trades after its last close moved to that close.
    // The document's broadcast may re-enter CheckStock meanwhile: the rule
    // works from a copy. False when the construction was discarded.
    bool ReduceToOneStock(const StockChoice& choose);
    // Reads a portfolio file into a new construction. A file that cannot be
    // opened or is damaged is reported by name and the construction stays.
    bool LoadPortfolioFile(const std::string& path);

private:
    static std::size_t Index(int scenario);
    void ForgetStock();
    // Days from..to as a signed count.
    static int DaysBetween(ZDate from, ZDate to);

    // Null once the document closes.
    DocumentRef<CQuorinDoc> m_document;
    std::unique_ptr<ZPortfolio> m_portfolio;
    // The window is modeless: its stock can be deleted while it shows it,
    // and then this and the construction on it go.
    ZStock* m_stock = nullptr;
    int m_stockListener = 0;
    int m_axis = kDateAxis;  // so that the first switch to the price axis takes effect
    std::array<ZDate, kScenarioCount> m_valuationDates;
    int m_currentPrice = 0;
    int m_cost = 0;
    ZDate m_baseDate;
    std::array<ZScenario, kScenarioCount> m_scenarios{};
    std::array<double, kScenarioCount> m_priceSlopes{};       // cents per day
    std::array<double, kScenarioCount> m_volatilitySlopes{};  // per day
    std::array<bool, kScenarioCount> m_shown{};
};

// The day expiring options of the date's month expire, as the document's table says.
ZDate ExpiryDayOf(const CQuorinDoc& document, ZDate expiry);
