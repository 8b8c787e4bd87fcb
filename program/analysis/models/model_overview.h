#pragma once
// ZModelOverview: an option model run for every option stock of a price
// document and each option period 3, 6 and 9, one run per step, so that a
// window can step it on a timer and stay responsive. Stocks without options,
// and stocks whose strike step cannot simulate series, are skipped.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CQuorinDoc;
class ZOptionModel;

struct ZOverviewRow {
    std::string stock;
    int period = 0;
    std::int64_t valueCents = 0;  // cash and positions on the stock's last close
    int performance = 0;
    int returnRisk = 0;
    int evenness = 0;
};

class ZModelOverview {
public:
    static constexpr int kPeriods[] = {3, 6, 9};

    ZModelOverview(CQuorinDoc* document, ZOptionModel& model) : m_document(document), m_model(model) {}

    // Takes the option stocks of the document as they are now.
    void Start();
    // The runs of the whole overview.
    int GetTotal() const { return static_cast<int>(m_stocks.size()) * 3; }
    int GetDone() const { return m_done; }
    bool IsDone() const { return m_next >= m_stocks.size(); }
    // The next row; empty when no stock is left.
    std::optional<ZOverviewRow> Step(std::int64_t startCents);

    // A run's row: the engine valued on the stock's last close up to today.
    static ZOverviewRow RowOf(const ZOptionModel& model, const std::string& stock, int period);

private:
    CQuorinDoc* m_document;
    ZOptionModel& m_model;
    std::vector<std::string> m_stocks;
    std::size_t m_next = 0;
    int m_period = 0;  // index into kPeriods
    int m_done = 0;
};
