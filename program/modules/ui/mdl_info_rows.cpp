/*
 * Turns the module tree into rows of text for the grid, and writes computed portfolio measures
 * back into the tree. The tree walks return pointers into the tree, so a row's module pointer is
 * usable only while that module exists. ComputeMeasures() stores scaled integers in a node and
 * MeasureCells() turns them into text, so the two must agree on the scale of each slot.
 */
#include "mdl_info_rows.h"

#include "export_format.h"
#include "module_doc.h"
#include "portfolio.h"
#include "text_format.h"

#include <charconv>
#include <set>
#include <tuple>

namespace props = module_props;

namespace {

using Triple = std::tuple<std::string, std::string, std::string>;

std::string OwnOr(const ZModule& node, const char* name, const std::string& inherited)
{
    const std::string& own = node.GetProperty(name);
    return own.empty() ? inherited : own;
}

// Walks depth first and hands down the three properties inherited so far, so no search back up the
// tree is needed per module. The first module found for a triple supplies the row; later ones with
// the same triple add nothing, even when their date or value differs.
void CollectStockRows(const ZModule& node, const Triple& given, std::set<Triple>& shown,
                      std::vector<ZInfoStockRow>& rows)
{
    for (const auto& child : node.GetChildren()) {
        const Triple triple{OwnOr(*child, props::kStock, std::get<0>(given)),
                            OwnOr(*child, props::kStrategy, std::get<1>(given)),
                            OwnOr(*child, props::kSchema, std::get<2>(given))};
        if (!child->IsStockModule()) {
            CollectStockRows(*child, triple, shown, rows);
            continue;
        }
        const auto& [stock, strategy, schema] = triple;
        // The insert is tested last, so an incomplete triple is neither shown nor remembered.
        if (stock.empty() || strategy.empty() || schema.empty() || !shown.insert(triple).second)
            continue;
        // Date and value are the module's own properties; unlike the triple they are not filled in
        // from the nodes above.
        rows.push_back({stock, strategy, schema, child->GetProperty(props::kDate), child->GetProperty(props::kValue),
                        static_cast<ZStockModule*>(child.get())});
    }
}

void CollectPortfolioNodes(const ZModule& node, std::vector<ZPfModule*>& nodes)
{
    // A portfolio node ends its branch: nothing below it is searched.
    for (const auto& child : node.GetChildren()) {
        if (child->Type() == kPfModule)
            nodes.push_back(static_cast<ZPfModule*>(child.get()));
        else
            CollectPortfolioNodes(*child, nodes);
    }
}

// Two decimals with a '.' in every locale: the export puts the user's sign in.
std::string Hundredths(std::int32_t value, double divisor)
{
    if (value == ZPfModule::kNotComputed)
        return {};
    char digits[64];
    // With divisor 100 a stored 12345 becomes 123.45, and with 1000 a stored 1250 becomes 1.25.
    // The longest 32-bit value fits easily in the 64 characters at these divisors, so the result
    // needs no error check.
    const auto result = std::to_chars(digits, digits + sizeof digits, value / divisor, std::chars_format::fixed, 2);
    return std::string(digits, result.ptr);
}

std::string Whole(std::int32_t value)
{
    return value == ZPfModule::kNotComputed ? std::string() : FormatString("%ld", static_cast<long>(value));
}

// The date dayCount trading days before w, not before the portfolio's first date.
ZDate DayReturnStart(ZDate w, int dayCount, ZDate first)
{
    ZDate day = w;
    for (int passed = 0; passed < dayCount;) {
        // A true result from PrevDay() ends the walk, however many days are still to go. A
        // dayCount of 0 leaves the day at w. If only weekends are without trading, 5 days back
        // from a Friday is the Friday before.
        if (day.PrevDay())
            break;
        if (day.IsTradingDay())
            ++passed;
    }
    return day < first ? first : day;
}

}  // namespace

std::vector<ZInfoStockRow> CollectStockRows(const ZModuleDoc& doc, const ZModule* node)
{
    std::vector<ZInfoStockRow> rows;
    if (!node)
        return rows;
    if (node->IsStockModule())
        node = doc.FindParent(node);
    if (!node)
        return rows;
    // A triple once, however many stock modules hold it (no fixed table size).
    std::set<Triple> shown;
    // Effective properties take in what the nodes above give, so the walk starts with the full
    // inherited triple.
    const Triple given{doc.GetEffectiveProperty(node, props::kStock), doc.GetEffectiveProperty(node, props::kStrategy),
                       doc.GetEffectiveProperty(node, props::kSchema)};
    CollectStockRows(*node, given, shown, rows);
    return rows;
}

ZSignalCells SignalCellsOf(const ZStockModule& module, const std::vector<std::string>& words)
{
    ZSignalCells cells;
    const int advice = module.advice;
    if (advice == ZStockModule::kNoAdvice)
        return cells;
    cells.signal = std::to_string(advice);
    const auto word = [&](std::size_t i) { return i < words.size() ? words[i] : std::string(); };
    // The words are not in the order of the codes: 1, 3, -3 and -1 take entries 1, 2, 3 and 4, and
    // other advice takes entry 0. A list that is too short gives an empty word.
    switch (advice) {
    case 1: cells.word = word(1); break;
    case 3: cells.word = word(2); break;
    case -3: cells.word = word(3); break;
    case -1: cells.word = word(4); break;
    default: cells.word = word(0); break;
    }
    // Going long or short (3 or -3) is a trade, so it gets an action word and a highlight; staying
    // in a position (1 or -1) gets neither.
    if (advice == 3 || advice == -3) {
        cells.transaction = ZTransaction::ShowActionWord(module.adviceText);
        cells.highlight = advice;
    }
    return cells;
}

std::vector<ZPfModule*> CollectPortfolioNodes(const ZModule* node)
{
    std::vector<ZPfModule*> nodes;
    if (!node)
        return nodes;
    if (node->Type() == kPfModule)
        nodes.push_back(const_cast<ZPfModule*>(static_cast<const ZPfModule*>(node)));
    else
        CollectPortfolioNodes(*node, nodes);
    return nodes;
}

std::array<std::string, 7> MeasureCells(const ZPfModule& node)
{
    const auto& m = node.measures;
    return {Hundredths(m[0], 100), Hundredths(m[1], 100), Hundredths(m[2], 100), Whole(m[3]),
            Hundredths(m[4], 1000), Whole(m[5]), Hundredths(m[6], 100)};
}

void ComputeMeasures(ZPfModule& node, ZPortfolio& portfolio, ZDate w, int kind, int dayCount)
{
    const bool all = kind == kMeasureAll;
    auto& m = node.measures;
    if (all || kind == kMeasureValue) {
        // The sums are 64-bit because profit * 10000 passes the 32-bit range from a profit of
        // 214749 on. A profit of 1500 on 12000 invested gives 1250, shown as 12.50.
        const long long value = static_cast<long long>(portfolio.GetPositionValue(w)) + portfolio.GetCash(w);
        const long long invested = portfolio.GetInvested(w);
        const long long profit = value - invested;
        m[0] = static_cast<std::int32_t>(value);
        m[1] = static_cast<std::int32_t>(profit);
        // Nothing invested has no return: the cell stays empty.
        m[2] = invested == 0 ? ZPfModule::kNotComputed : static_cast<std::int32_t>(profit * 10000 / invested);
    }
    // The second argument of Evaluate() picks the measure: 0 performance, 1 return/risk, 2
    // evenness. These numbers differ from those of ZMeasureKind.
    if (all || kind == kMeasurePerformance)
        m[3] = portfolio.Evaluate(w, 0, 0);
    if (all || kind == kMeasureReturnRisk)
        m[4] = portfolio.Evaluate(w, 1, 0);
    if (all || kind == kMeasureEvenness)
        m[5] = portfolio.Evaluate(w, 2, 0);
    if (all || kind == kMeasureDayReturn) {
        const ZDate start = DayReturnStart(w, dayCount, portfolio.firstDate);
        const double startValue = static_cast<double>(portfolio.GetPositionValue(start)) + portfolio.GetCash(start);
        const double endValue = static_cast<double>(portfolio.GetPositionValue(w)) + portfolio.GetCash(w);
        // From 8000 to 10000 the ratio is 0.25, stored as 2500 and shown as 25.00. A start value
        // of zero cannot be divided by and counts as a ratio of 1, shown as 100.00.
        const double ratio = startValue == 0 ? 1.0 : (endValue - startValue) / startValue;
        m[6] = static_cast<std::int32_t>(ratio * 10000);
    }
}

std::string InfoExportText(const std::vector<std::vector<std::string>>& rows, const ZExportFormat& format)
{
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The separator goes between cells only, and an empty cell still gets its separator,
            // so the columns stay in line. Each row ends with a newline, the last one too.
            if (i)
                text += format.fieldSeparator;
            text += format.FormatNumber(row[i]);
        }
        text += '\n';
    }
    return text;
}
