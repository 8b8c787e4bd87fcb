/*
 * Turns the stock modules of a module tree into texts that tell which positions to close and what
 * to open. ComputeAdviceTexts calls ComputeAdviceLines, which runs a ZAdviceLines through Collect,
 * RemoveDuplicates, KeepBest (selection A only), UpdateSignals and Combine, and then hands the
 * lines to DecideAdvice. The steps share one list that Add keeps sorted; RemoveDuplicates needs
 * equal lines side by side and Combine needs the lines of a stock in one run. A stop by the user
 * discards the lines computed so far.
 */
#include "advice_lines.h"

#include "busy_work.h"
#include "message_box.h"
#include "module_doc.h"
#include "module_optimize.h"
#include "module_text.h"
#include "portfolio.h"
#include "progress_level.h"
#include "strategy_host.h"
#include "text_format.h"
#include "transaction.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

namespace props = module_props;

bool IsOptionLetter(char letter)
{
    return letter == 'F' || letter == 'O' || letter == 'W' || letter == 'P';
}

bool IsWritingLetter(char letter)
{
    return letter == 'W' || letter == 'P';
}

// An empty strategy gives a null character, which matches no option letter, so such a line counts
// as a share line.
char LetterOf(const ZMdlInfoLine& line)
{
    return line.strategy.empty() ? '\0' : line.strategy.back();
}

// The range of combined signals that ends a position judged by a line.
bool SignalEnds(const ZTransaction& position, const ZMdlInfoLine& line)
{
    const int signal = line.combinedSignal;
    // Neutral lies in both ranges, so signal 3 ends a position of any kind, while
    // kNoCombinedSignal (0) lies in neither and ends nothing.
    const bool upper = signal >= kNeutral && signal <= kStayShort;  // 3 to 5
    const bool lower = signal >= kGoLong && signal <= kNeutral;     // 1 to 3
    if (position.action == kBuyStock)
        return upper;
    const bool isCall = position.isCall != 0;
    // Writing turns the direction round: at signal 1 a written call ends and a bought call stays,
    // at signal 5 a written put ends and a bought put stays.
    if (IsWritingLetter(LetterOf(line)))
        return isCall ? lower : upper;
    return isCall ? upper : lower;
}

// Looks at year and month only, never at the day. For d in December 2026 an expiry in November
// 2026 ends the position and one in January 2027 does not; December 2026 itself ends it unless the
// line has a writing letter.
bool ExpiryEnds(const ZTransaction& position, const ZMdlInfoLine& line, ZDate d)
{
    const ZDate expiry = position.expiry;
    if (expiry.Year() != d.Year())
        return expiry.Year() < d.Year();
    if (expiry.Month() != d.Month())
        return expiry.Month() < d.Month();
    return !IsWritingLetter(LetterOf(line));
}

}  // namespace

// Orders by stock, then strategy, then schema, byte by byte and so case-sensitive. Stock must stay
// the first key, because Combine takes neighbouring lines with the same stock as one group.
bool ZMdlInfoLine::IsLess(const ZMdlInfoLine& other) const
{
    if (const int c = std::strcmp(stock.c_str(), other.stock.c_str()); c != 0)
        return c < 0;
    if (const int c = std::strcmp(strategy.c_str(), other.strategy.c_str()); c != 0)
        return c < 0;
    return std::strcmp(schema.c_str(), other.schema.c_str()) < 0;
}

// Only the three keys count; lines that differ in value, advice or signal are still duplicates.
bool ZMdlInfoLine::IsEqual(const ZMdlInfoLine& other) const
{
    return stock == other.stock && strategy == other.strategy && schema == other.schema;
}

std::optional<ZAdviceMethod> ZAdviceMethod::Parse(const std::string& text)
{
    const std::size_t lf = text.find('\n');
    if (lf == std::string::npos)
        return std::nullopt;
    std::vector<std::string> fields;
    SplitString(text.substr(lf + 1), &fields, ',');
    // The length check protects the two index reads below. Further fields and further characters
    // in the third field are ignored.
    if (fields.size() < 3 || fields[2].size() < 2)
        return std::nullopt;
    ZAdviceMethod method;
    method.name = text.substr(0, lf);
    method.label = fields[0];
    method.minimum = ReadStoredLong(fields[1]);
    // Only zero is raised, which keeps modules with value 0 out; a negative minimum stays as it
    // is.
    if (method.minimum == 0)
        method.minimum = 1;
    method.selection = fields[2][0];
    method.ratio = fields[2][1];
    if ((method.selection != 'A' && method.selection != 'C') || (method.ratio != 'F' && method.ratio != 'V'))
        return std::nullopt;
    return method;
}

ZSignalThresholds ZSignalThresholds::Parse(const std::string& text)
{
    ZSignalThresholds thresholds;
    const std::size_t lf = text.find('\n');
    if (lf == std::string::npos)
        return thresholds;
    std::vector<std::string> fields;
    SplitString(text.substr(lf + 1), &fields, ',');
    // Bounded on both sides: numbers past the sixth are ignored, and positions the text does not
    // reach keep the default they started with.
    for (std::size_t i = 0; i < fields.size() && i < thresholds.values.size(); ++i) {
        std::string field = fields[i];
        // For a blank field the search finds nothing and the erase empties the field, so the test
        // below fails and the default stays.
        field.erase(0, field.find_first_not_of(" \t"));
        // A field without a number keeps the default rather than reading as 0.
        const std::size_t digit = !field.empty() && field[0] == '-' ? 1 : 0;
        // The cast is needed because isdigit is undefined for negative char values. A minus is the
        // only sign accepted; "+5" keeps the default.
        if (field.size() > digit && std::isdigit(static_cast<unsigned char>(field[digit])))
            thresholds.values[i] = static_cast<int>(ReadStoredLong(field));
    }
    return thresholds;
}

ZLineBucket BucketOf(const std::string& descriptor)
{
    // Shares are tested first, so they win if a descriptor holds several markers. The bars are
    // part of the match; a bare letter elsewhere in the text does not count.
    if (descriptor.find("|A|") != std::string::npos || descriptor.find("|S|") != std::string::npos)
        return ZLineBucket::Shares;
    if (descriptor.find("|W|") != std::string::npos || descriptor.find("|P|") != std::string::npos)
        return ZLineBucket::OptionWriting;
    return ZLineBucket::Options;
}

// The tests run from high to low and the first hit decides. Two share lines with advice 3 and 0
// have a mean of 1.5, so p is 150 and the default threshold of 150 gives go long. Shares get no
// short code: at or below the second threshold they are neutral.
int CombinedCode(ZLineBucket bucket, double p, int b, const ZSignalThresholds& thresholds)
{
    const auto& t = thresholds.values;
    if (bucket == ZLineBucket::Shares) {
        if (p >= t[0])
            return kGoLong;
        return p > t[1] ? kStayLong : kNeutral;
    }
    // Beyond the threshold a net opening up is also needed; p 300 with b 0 only stays long.
    // Exactly 125 fails here and is caught by the next test.
    if (p > t[2])
        return b > 0 ? kGoLong : kStayLong;
    if (p > t[3])
        return kStayLong;
    // The sixth threshold (-50 by default) is the higher of the two negative ones, so it must be
    // tested before the fifth (-125). A p of -100 passes this test by and becomes stay short
    // below.
    if (p >= t[5])
        return kNeutral;
    if (p >= t[4])
        return kStayShort;
    return b < 0 ? kGoShort : kStayShort;
}

ZStockModule* ChooseLatestModule(const std::vector<ZStockModule*>& matches)
{
    // The first match is taken even without parameters, so the result has none when no match has
    // any.
    ZStockModule* chosen = matches.empty() ? nullptr : matches.front();
    for (std::size_t i = 1; i < matches.size(); ++i) {
        ZStockModule* later = matches[i];
        if (later->Parameters().empty())
            continue;
        const std::string& chosenDate = chosen->GetProperty(props::kDate);
        const std::string& laterDate = later->GetProperty(props::kDate);
        // Dates are compared as text, so this finds the latest only when the stored form sorts by
        // time. With equal dates the higher value wins, and with equal values too the earlier
        // match stays.
        const int order = std::strcmp(chosenDate.c_str(), laterDate.c_str());
        if (chosen->Parameters().empty() || order < 0 ||
            (order == 0 && ReadStoredLong(chosen->GetProperty(props::kValue)) <
                               ReadStoredLong(later->GetProperty(props::kValue))))
            chosen = later;
    }
    return chosen;
}

// ---- the line list ---------------------------------------------------------------

void ZAdviceLines::Add(ZMdlInfoLine line)
{
    // Inserts before the first line that is not smaller, which keeps the list sorted and puts
    // equal lines together.
    const auto at = std::find_if(m_lines.begin(), m_lines.end(),
                                 [&](const ZMdlInfoLine& existing) { return !existing.IsLess(line); });
    m_lines.insert(at, std::move(line));
}

// Walks the tree depth first. The label is passed by value and emptied once a node carries it, so
// an empty label means that everything below is selected; siblings of that node still get the full
// label. A label that is empty from the start selects the whole tree.
void ZAdviceLines::Collect(const ZModule& node, std::string label, long minimum)
{
    if (node.Type() == kStockModule) {
        if (!label.empty() || ReadStoredLong(node.GetProperty(props::kValue)) < minimum)
            return;
        ZMdlInfoLine line;
        line.stock = m_doc.GetEffectiveProperty(&node, props::kStock);
        line.strategy = m_doc.GetEffectiveProperty(&node, props::kStrategy);
        line.schema = m_doc.GetEffectiveProperty(&node, props::kSchema);
        // A line is found again by all three keys, so a module that lacks one is left out without
        // a message.
        if (!line.stock.empty() && !line.strategy.empty() && !line.schema.empty())
            Add(std::move(line));
        return;
    }
    if (node.Type() != kMainModule && node.Type() != kSubModule)
        return;
    if (!label.empty() && label == node.GetProperty(props::kPortfolioLabel))
        label.clear();
    for (const auto& child : node.GetChildren())
        Collect(*child, label, minimum);
}

void ZAdviceLines::RemoveDuplicates()
{
    // Equal lines stand next to each other in the sorted list; the first stays.
    m_lines.erase(std::unique(m_lines.begin(), m_lines.end(),
                              [](const ZMdlInfoLine& a, const ZMdlInfoLine& b) { return a.IsEqual(b); }),
                  m_lines.end());
}

// A line holds keys, not a module, so each call searches the tree again. The module chosen here
// need not be the one that Collect met: its value can even be below the minimum.
ZStockModule* ZAdviceLines::ModuleOf(const ZMdlInfoLine& line) const
{
    return ChooseLatestModule(m_doc.FindStockModules(line.stock, line.strategy, line.schema));
}

void ZAdviceLines::KeepBest()
{
    const auto valueOf = [this](const ZMdlInfoLine& line) {
        const ZStockModule* module = ModuleOf(line);
        return module ? ReadStoredLong(module->GetProperty(props::kValue)) : 0;
    };
    // An erase shifts the indexes, so the scan starts over after each removal and ends with a pass
    // that removes nothing. With values a 20, b 20 and d 90 for one stock and schema, b loses to
    // a, then a loses to d.
    for (bool removed = true; removed;) {
        removed = false;
        for (std::size_t i = 0; i < m_lines.size() && !removed; ++i) {
            for (std::size_t j = i + 1; j < m_lines.size() && !removed; ++j) {
                if (m_lines[i].stock != m_lines[j].stock || m_lines[i].schema != m_lines[j].schema ||
                    m_lines[i].strategy == m_lines[j].strategy)
                    continue;
                // On equal values the later line goes, so the strategy that sorts first stays.
                const std::size_t loser = valueOf(m_lines[i]) < valueOf(m_lines[j]) ? i : j;
                m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(loser));
                removed = true;
            }
        }
    }
}

bool ZAdviceLines::UpdateSignals()
{
    ZStrategyHost& host = GetStrategyHost();
    const ZProgressLevel progress(host, ModuleText(res_ids::IDS_MDL_COMPUTE_SIGNALS));
    bool completed = true;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (host.StepProgress(i, m_lines.size())) {
            completed = false;
            break;
        }
        ZMdlInfoLine& line = m_lines[i];
        ZStockModule* module = ModuleOf(line);
        // The line stays in the list with kNoAdvice, and Combine then leaves it out of the sums.
        if (!module) {
            Alert("%s", ModuleText(res_ids::IDS_MDL_MODULE_NOT_FOUND).c_str());
            continue;
        }
        line.value = static_cast<int>(ReadStoredLong(module->GetProperty(props::kValue)));
        // ComputeAdvice leaves its result in the module, so the two reads below must follow it.
        m_doc.ComputeAdvice(*module);
        line.advice = module->advice;
        // Only the opening advices 3 and -3 keep their text; DecideAdvice relies on an empty text
        // to pass over the others.
        line.adviceText = line.advice == 3 || line.advice == -3 ? module->adviceText : std::string();
    }
    return completed;
}

bool ZAdviceLines::Combine(bool fixedRatio, const std::string& thresholdText)
{
    const ZSignalThresholds thresholds = ZSignalThresholds::Parse(thresholdText);
    ZStrategyHost& host = GetStrategyHost();
    const ZProgressLevel progress(host, ModuleText(res_ids::IDS_MDL_COMPUTE_ADVICE));
    bool completed = true;
    for (std::size_t first = 0; first < m_lines.size();) {
        if (host.StepProgress(first, m_lines.size())) {
            Alert("%s", ModuleText(res_ids::IDS_MDL_INTERRUPTED).c_str());
            completed = false;
            break;
        }
        // The group holds at least its first line, so each round moves on.
        std::size_t end = first;
        while (end < m_lines.size() && m_lines[end].stock == m_lines[first].stock)
            ++end;
        for (const ZLineBucket bucket : {ZLineBucket::Shares, ZLineBucket::Options, ZLineBucket::OptionWriting}) {
            std::vector<ZMdlInfoLine*> members;
            for (std::size_t i = first; i < end; ++i)
                if (BucketOf(m_doc.ResolveStrategy(m_lines[i].strategy)) == bucket)
                    members.push_back(&m_lines[i]);
            // Lines whose signal could not be computed take no part in the sums.
            double sum = 0;
            double weights = 0;
            int counted = 0;
            int balance = 0;
            for (const ZMdlInfoLine* line : members) {
                if (line->advice == ZStockModule::kNoAdvice)
                    continue;
                ++counted;
                balance += (line->advice == 3) - (line->advice == -3);
                // With weights 10 and 1, advices 3 and -3 give a sum of 27 over 11, a p of about
                // 245; with a fixed ratio they cancel out to 0.
                sum += fixedRatio ? line->advice : double(line->advice) * line->value;
                weights += fixedRatio ? 1 : line->value;
            }
            // No computed line, or value weights that add up to nothing: no signal.
            const int code = counted == 0 || weights == 0 ? kNoCombinedSignal
                                                          : CombinedCode(bucket, 100.0 * sum / weights, balance, thresholds);
            // Lines left out of the sums get the code of their bucket as well.
            for (ZMdlInfoLine* line : members)
                line->combinedSignal = code;
        }
        first = end;
    }
    return completed;
}

// ---- decisions -------------------------------------------------------------------

ZAdviceDecisions DecideAdvice(const std::vector<ZMdlInfoLine>& lines, const ZPortfolio& portfolio, ZDate d)
{
    ZAdviceDecisions decisions;
    const auto closeOnce = [&](const ZTransaction* position) {
        // Compares pointers, so a position is listed once however many lines end it. The pointers
        // belong to the portfolio, which must outlive the decisions.
        if (std::find(decisions.toClose.begin(), decisions.toClose.end(), position) == decisions.toClose.end())
            decisions.toClose.push_back(position);
    };
    ZListIter<ZTransaction> positions(portfolio.positions.get());
    for (const ZTransaction* position = positions.First(); position; position = positions.Next()) {
        // Any line of the stock with a signal counts as support, whatever its bucket: an option
        // line keeps a share position from closing here.
        const bool supported = std::any_of(lines.begin(), lines.end(), [&](const ZMdlInfoLine& line) {
            return line.combinedSignal != kNoCombinedSignal && line.stock == position->stock;
        });
        if (!supported)
            closeOnce(position);
    }
    for (const ZMdlInfoLine& line : lines) {
        if (line.combinedSignal == kNoCombinedSignal)
            continue;
        const bool optionLine = IsOptionLetter(LetterOf(line));
        for (const ZTransaction* position = positions.First(); position; position = positions.Next()) {
            if (position->stock != line.stock)
                continue;
            const bool sharePosition = position->action == kBuyStock;
            // Skips pairs of different kinds: a share position with an option line (both true) and
            // an option position with a share line (both false).
            if (sharePosition == optionLine)
                continue;
            // One line that ends the position is enough, even if other lines would keep it.
            if (SignalEnds(*position, line) || (!sharePosition && ExpiryEnds(*position, line, d)))
                closeOnce(position);
        }
    }
    for (const ZMdlInfoLine& line : lines) {
        // Opening takes both the line's own opening advice, which left a text, and a go signal of
        // its bucket.
        if (line.adviceText.empty() || (line.combinedSignal != kGoLong && line.combinedSignal != kGoShort))
            continue;
        if (std::find(decisions.toOpen.begin(), decisions.toOpen.end(), line.adviceText) == decisions.toOpen.end())
            decisions.toOpen.push_back(line.adviceText);
    }
    return decisions;
}

std::vector<ZMdlInfoLine> ComputeAdviceLines(ZModuleDoc& doc, const std::string& name, bool* valid, bool* stopped)
{
    *valid = false;
    *stopped = false;
    const ZPfModule* node = doc.FindPortfolioNode(name);
    const std::optional<ZAdviceMethod> method =
        node ? ZAdviceMethod::Parse(doc.GetEffectiveProperty(node, props::kAdvice)) : std::nullopt;
    // An unknown portfolio name and an unreadable method end in the same message.
    if (!method || !doc.Root()) {
        Alert("%s", ModuleText(res_ids::IDS_MDL_FILL_IN_METHOD, {name}).c_str());
        return {};
    }
    // No command may change the tree while the signals are computed.
    const BusyWork busy;
    ZAdviceLines lines(doc);
    lines.Collect(*doc.Root(), method->label, method->minimum);
    lines.RemoveDuplicates();
    *valid = true;
    if (lines.Lines().empty())
        return {};
    // Runs before the signals, so that these are computed only for the lines that remain.
    if (method->selection == 'A')
        lines.KeepBest();
    // A stop in UpdateSignals skips Combine, which would otherwise work on half-filled lines.
    if (!lines.UpdateSignals() || !lines.Combine(method->ratio == 'F', doc.GetEffectiveProperty(node, props::kCombinedSignal))) {
        *stopped = true;
        return {};
    }
    return lines.Lines();
}

std::vector<std::string> ComputeAdviceTexts(ZModuleDoc& doc, const ZPortfolio& portfolio, const std::string& name,
                                            ZDate d, bool* valid)
{
    bool stopped = false;
    const std::vector<ZMdlInfoLine> lines = ComputeAdviceLines(doc, name, valid, &stopped);
    // A stop does return a text, so callers must judge by valid and not by an empty list. An empty
    // list with valid true means that lines took part but nothing closes or opens.
    if (stopped) {
        *valid = false;
        return {ModuleText(res_ids::IDS_MDL_STOPPED_BY_USER)};
    }
    if (!*valid)
        return {};
    if (lines.empty())
        return {ModuleText(res_ids::IDS_MDL_NO_CHANGES)};
    const ZAdviceDecisions decisions = DecideAdvice(lines, portfolio, d);
    std::vector<std::string> texts;
    for (const ZTransaction* position : decisions.toClose) {
        std::string text = ModuleText(res_ids::IDS_MDL_CLOSE_POSITION, {position->GetCloseText()});
        // Different positions can share one closing text, so the texts are compared again after
        // the pointers.
        if (std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(std::move(text));
    }
    for (const std::string& text : decisions.toOpen)
        if (std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(text);
    return texts;
}
