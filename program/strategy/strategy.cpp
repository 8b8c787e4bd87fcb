#include "strategy.h"

#include "portfolio.h"
#include "profile.h"
#include "quorin_doc.h"
#include "strategy_schema.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

ZStratParam moneyParam(const char* name)
{
    return ZStratParam{50, 10, 200, 5, 1, name};
}

// The price document as the plug-in binding sees it.
class PriceDocumentSource : public ZStrategyDocument {
public:
    explicit PriceDocumentSource(CQuorinDoc& document) : m_document(document) {}

    const ZDaySeries* FindCloses(const std::string& stockName) const override
    {
        const ZStock* stock = m_document.FindStock(stockName);
        return stock ? stock->prices.get() : nullptr;
    }
    std::vector<std::string> GetStockNames() const override
    {
        std::vector<std::string> names;
        ZListIter<ZStock> it(m_document.stocks.get());
        for (const ZStock* stock = it.First(); stock; stock = it.Next())
            names.push_back(stock->name);
        return names;
    }
    unsigned long PriceRevision() const override { return m_document.PriceRevision(); }

private:
    CQuorinDoc& m_document;
};

// Settings stored as text: the number at the start, else the default.
double profileNumber(const char* entry, const char* defaultText, double defaultValue)
{
    const std::string text = GetProfileString("Strategy", entry, defaultText);
    double value = defaultValue;
    const char* begin = text.c_str();
    while (*begin == ' ')
        ++begin;
    const auto result = std::from_chars(begin, text.c_str() + text.size(), value);
    return result.ec == std::errc() ? value : defaultValue;
}

} // namespace

ZStrategy::ZStrategy(ZStrategyDocument* document)
    : m_document(document),
      m_moneyParamCount(static_cast<std::int16_t>(4)),
      m_moneyParams{moneyParam("L Profit"), moneyParam("S Profit"),
                    moneyParam("L Stop loss"), moneyParam("S Stop loss")},
      m_random([] { return std::rand(); })
{
    ReadSettings();
}

ZStrategy::ZStrategy(CQuorinDoc* priceDoc)
    : ZStrategy(static_cast<ZStrategyDocument*>(nullptr))
{
    m_priceDoc = priceDoc;
    if (priceDoc) {
        m_ownedSource = std::make_unique<PriceDocumentSource>(*priceDoc);
        m_document = m_ownedSource.get();
        priceDoc->ResetStockCaches();
        m_priceDoc.SetOnClosing([this] {
            m_stock = nullptr;
            m_portfolio.reset();
            m_document = nullptr;
            m_ownedSource.reset();
        });
        // The strategy window is modeless: its stock can be deleted while it shows it.
        m_stockListener = priceDoc->AddStockListener([this](const ZStock& removed) {
            if (&removed != m_stock)
                return;
            m_stock = nullptr;
            m_portfolio.reset();
        });
    }
}

ZStrategy::~ZStrategy()
{
    if (m_priceDoc)
        m_priceDoc->RemoveStockListener(m_stockListener);
}

void ZStrategy::ReadSettings()
{
    m_consistency = static_cast<int>(profileNumber("Consistency", "1", 1));
    m_criterion = GetProfileInt("Strategy", "Evaluation", 0);
    m_maxTransaction = profileNumber("TRANSMAX", "500.0", 500.0);
    m_amountStart = GetProfileInt("Strategy", "AmountStart", 2500);
    m_days = GetProfileInt("Strategy", "Days", 100);
}

void ZStrategy::SetParameter(const char* name, int value)
{
    for (int i = 0; i < m_moneyParamCount; ++i)
        if (std::strcmp(m_moneyParams[static_cast<std::size_t>(i)].name, name) == 0) {
            m_moneyParams[static_cast<std::size_t>(i)].value = value;
            return;
        }
    for (int i = 0; i < m_strategyParamCount; ++i)
        if (m_strategyParams[i].name && std::strcmp(m_strategyParams[i].name, name) == 0) {
            m_strategyParams[i].value = value;
            return;
        }
}

void ZStrategy::SetPeriod(std::string stockName, ZDate start, ZDate end)
{
    m_stockName = std::move(stockName);
    m_start = start;
    m_end = end;
}

int ZStrategy::SelectStock(const char* name, ZDate end)
{
    ZStock* stock = m_priceDoc && name ? m_priceDoc->FindStock(name) : nullptr;
    if (!stock)
        return 1;
    SetStock(stock, end);
    return 0;
}

void ZStrategy::SetStock(ZStock* stock, ZDate end)
{
    if (end.IsNull())
        end = ZCalendar::Today();
    m_stock = stock;
    stock->prices->GetValueAtOrBefore(end);

    const int startDay = std::max(0, int(end.GetDayNumber()) - m_days);
    ZDate start = *ZCalendar::GetDate(startDay);
    if (stock->prices->GetValueAtOrBefore(start) < 0) {
        start = *ZCalendar::GetDate(startDay);
        stock->prices->GetValueAtOrAfter(start);
    }
    m_strikeStep = stock->strikeStep;
    SetPeriod(stock->name, start, end);
}

void ZStrategy::SetEvaluation(int criterion, double maxTransaction, int amountStart, int days, int consistency)
{
    m_criterion = criterion;
    m_maxTransaction = maxTransaction;
    m_amountStart = amountStart;
    m_days = days;
    m_consistency = consistency;
    m_deposit = amountStart * 100;
}

void ZStrategy::ApplySchema(const ZStratSchema* schema)
{
    SetEvaluation(schema->evaluation, schema->maxTransaction, schema->initialDeposit, schema->period,
                  schema->consistency);
}
