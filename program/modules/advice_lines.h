#pragma once
// The advice of a module for one portfolio: the advice method picks the
// stock modules that take part, each becomes an advice line with the
// current signal of its stock module, the lines of one stock are combined
// per bucket (shares, options, option writing) into a combined signal, and
// the combined signals decide which open positions close and which
// opening transactions are advised.
#include "module_tree.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class ZModuleDoc;
class ZPortfolio;
class ZTransaction;

enum ZCombinedSignal : int {
    kNoCombinedSignal = 0,
    kGoLong = 1,
    kStayLong = 2,
    kNeutral = 3,
    kGoShort = 4,
    kStayShort = 5,
};

struct ZMdlInfoLine {
    std::string stock;
    std::string strategy;  // a strategy key: its last character is the classification letter
    std::string schema;
    int advice = ZStockModule::kNoAdvice;
    int combinedSignal = kNoCombinedSignal;
    std::string adviceText;
    int value = 0;

    bool IsLess(const ZMdlInfoLine& other) const;
    bool IsEqual(const ZMdlInfoLine& other) const;
};

// The "Advies" text: name LF label,minimum,<selection><ratio>.
struct ZAdviceMethod {
    std::string name;
    std::string label;
    long minimum = 1;
    char selection = 'A';  // A best strategy per stock and schema, C all
    char ratio = 'F';      // F fixed, V weighted by value

    // Empty for a text that is not a valid method.
    static std::optional<ZAdviceMethod> Parse(const std::string& text);
};

// The six thresholds of a "CombiSignaal" text: name LF six numbers.
struct ZSignalThresholds {
    static constexpr std::array<int, 6> kDefaults{150, 50, 125, 50, -125, -50};
    std::array<int, 6> values = kDefaults;

    // Missing or unreadable numbers keep their defaults.
    static ZSignalThresholds Parse(const std::string& text);
};

enum class ZLineBucket { Shares, Options, OptionWriting };
// The bucket of a strategy by its catalogue descriptor ("" for an unknown key).
ZLineBucket BucketOf(const std::string& descriptor);

// The combined code of one bucket from P (100 x the mean advice) and B (the
// openings up minus the openings down).
int CombinedCode(ZLineBucket bucket, double p, int b, const ZSignalThresholds& thresholds);

// The stock module of a triple: the one with parameters and the latest
// "Datum", then the highest "Waarde"; null for none.
ZStockModule* ChooseLatestModule(const std::vector<ZStockModule*>& matches);

class ZAdviceLines {
public:
    explicit ZAdviceLines(ZModuleDoc& doc) : m_doc(doc) {}

    const std::vector<ZMdlInfoLine>& Lines() const { return m_lines; }
    void Add(ZMdlInfoLine line);

    // Step 1: the stock modules below node that the label and minimum select.
    void Collect(const ZModule& node, std::string label, long minimum);
    // Step 2.
    void RemoveDuplicates();
    void KeepBest();
    // Step 3: every line's current signal; false when the user stopped it.
    bool UpdateSignals();
    // Step 4; false when the user stopped it.
    bool Combine(bool fixedRatio, const std::string& thresholdText);

private:
    ZStockModule* ModuleOf(const ZMdlInfoLine& line) const;

    ZModuleDoc& m_doc;
    std::vector<ZMdlInfoLine> m_lines;
};

// Step 5 against a portfolio's open positions on date d.
struct ZAdviceDecisions {
    std::vector<const ZTransaction*> toClose;  // positions of the portfolio, in its order
    std::vector<std::string> toOpen;           // advice texts, each once
};
ZAdviceDecisions DecideAdvice(const std::vector<ZMdlInfoLine>& lines, const ZPortfolio& portfolio, ZDate d);

// The advice lines of the portfolio node name with their combined signals.
// Empty with *valid false when the method is invalid (after a message) or
// with *stopped true when the user stopped the signals.
std::vector<ZMdlInfoLine> ComputeAdviceLines(ZModuleDoc& doc, const std::string& name, bool* valid, bool* stopped);

// The advice of the portfolio node name against portfolio as the lines the
// advice dialog lists: "Sluit positie: ..." lines, then the advised texts;
// "Geen wijzigingen" when no line takes part. Empty with *valid false when
// the method is invalid or the user stopped (after a message).
std::vector<std::string> ComputeAdviceTexts(ZModuleDoc& doc, const ZPortfolio& portfolio, const std::string& name,
                                            ZDate d, bool* valid);
