#pragma once
// ZStrategyPool: the strategy objects a module document binds for its
// recalculations, one per descriptor, kept between runs: binding a plug-in
// costs more than a back-test. Each is handed out with its parameters back
// at the strategy's own values, so a stock module that names fewer
// parameters gets the defaults for the others, as a new object would.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CQuorinDoc;
class ZSy;

class ZStrategyPool {
public:
    ZStrategyPool();
    ~ZStrategyPool();
    ZStrategyPool(const ZStrategyPool&) = delete;
    ZStrategyPool& operator=(const ZStrategyPool&) = delete;

    // The strategy of the descriptor on prices; null when it cannot be bound.
    ZSy* Get(CQuorinDoc* prices, const std::string& descriptor);
    // Drops every strategy (the prices or the settings changed).
    void Clear();

private:
    struct Bound {
        std::unique_ptr<ZSy> strategy;
        CQuorinDoc* prices = nullptr;
        std::vector<std::int32_t> moneyDefaults;
        std::vector<std::int32_t> strategyDefaults;
    };
    std::map<std::string, Bound> m_bound;
};
