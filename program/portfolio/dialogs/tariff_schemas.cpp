/*
 * Converts fee schema values to and from text by one table of fields, and replaces a document's
 * schemas with an edited set. The table's order ties everything together: preset texts, editor
 * fields and list labels are all matched to it by index. ApplySchemas works in a fixed order:
 * collect renames, replace list and default, update the stocks' names and check them against the
 * new list, then rebuild the fee table.
 */
#include "tariff_schemas.h"

#include "quorin_doc.h"
#include "text_format.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tariff_schemas {

// The position of an entry is part of its meaning: the dialogs take index 10 as the premium
// threshold, and each preset lists its texts in this order.
const std::array<Field, 15>& Fields()
{
    using K = FieldKind;
    static const std::array<Field, 15> fields{{
        {&ZTariff::shareFixed, K::Money, 1241, 1861},
        {&ZTariff::shareMinimum, K::Money, 1242, 1862},
        {&ZTariff::shareLimit1, K::Amount, 1243, 1863},
        {&ZTariff::shareLimit2, K::Amount, 1244, 1864},
        {&ZTariff::shareLimit3, K::Amount, 1245, 1865},
        {&ZTariff::shareRate1, K::Rate, 1246, 1866},
        {&ZTariff::shareRate2, K::Rate, 1247, 1867},
        {&ZTariff::shareRate3, K::Rate, 1248, 1868},
        {&ZTariff::optionFixed, K::Money, 1249, 1869},
        {&ZTariff::optionMinimum, K::Money, 1250, 1870},
        {&ZTariff::premiumThreshold, K::Money, 1251, 1871},
        {&ZTariff::openFeeLow, K::Money, 1252, 1872},
        {&ZTariff::closeFeeLow, K::Money, 1253, 1873},
        {&ZTariff::openFeeHigh, K::Money, 1254, 1874},
        {&ZTariff::closeFeeHigh, K::Money, 1255, 1875},
    }};
    return fields;
}

std::string ShowText(const Field& field, std::int32_t value)
{
    switch (field.kind) {
    case FieldKind::Amount: return FormatString("%d", int(value));
    case FieldKind::Rate: return FormatString("%1.2f%%", value / 100.0);
    case FieldKind::Money: break;
    }
    return FormatString("%1.2f", value / 100.0);
}

// Built on ShowText so both forms round alike; a rate of 35 gives "0.35%" there and "0.35" here.
std::string EditText(const Field& field, std::int32_t value)
{
    std::string text = ShowText(field, value);
    if (field.kind == FieldKind::Rate)
        text.pop_back();
    return text;
}

std::int32_t ParseField(const Field& field, const std::string& text)
{
    // The cap keeps the scaled value in range: 2e7 * 100 is 2,000,000,000, below the int32 maximum
    // of 2,147,483,647.
    const double number = std::min(ParseNumber(text), 2e7);
    // Amounts are whole units and lose any fraction: 10000.9 gives 10000.
    if (field.kind == FieldKind::Amount)
        return static_cast<std::int32_t>(std::trunc(number));
    // Adding 0.5 before the cast rounds to the nearest hundredth: 0.425 becomes 42.5, then 43.
    return static_cast<std::int32_t>(number * 100 + 0.5);
}

const std::array<Preset, 5>& Presets()
{
    // Fields in the editor's order: share fixed, minimum, three amounts, three
    // rates; option fixed, minimum, premium threshold, open low, close low,
    // open high, close high.
    static const std::array<Preset, 5> presets{{
        {"Abn Amro",
         {"8.00", "12.00", "10000", "", "", "0.425", "0.35", "", "", "11.00", "0.10", "4.80", "0.00", "4.80", "4.80"}},
        {"Alex", {"9.50", "10.00", "", "", "", "0.15", "", "", "", "13.50", "0.10", "3.75", "0.00", "3.75", "3.75"}},
        {"Binck", {"9", "10", "100000", "", "", "0.10", "0.09", "", "", "11", "0.10", "3.75", "0.00", "3.75", "3.75"}},
        {"Postbank", {"11.95", "", "", "", "", "", "", "", "1", "11", "0.65", "3.50", "3.50", "4.80", "4.80"}},
        {"Rabobank",
         {"7.00", "10.00", "15000", "", "", "0.35", "0.30", "", "7", "10.00", "0.10", "3.50", "0.00", "3.50", "3.50"}},
    }};
    return presets;
}

std::vector<std::string> ApplySchemas(CQuorinDoc& document, const std::vector<WorkingSchema>& schemas,
                                      const std::string& defaultName)
{
    std::map<std::string, std::string> renamed;  // old name -> new name
    for (const WorkingSchema& working : schemas)
        if (!working.origin.empty() && working.origin != working.schema.name)
            renamed[working.origin] = working.schema.name;

    // Cleared first because it points into the list about to be replaced; it is set again only if
    // a copy bears defaultName.
    document.defaultTariff = nullptr;
    if (schemas.empty()) {
        document.tariffs.reset();
    } else {
        auto list = std::make_unique<ZList<ZTariff>>();
        for (const WorkingSchema& working : schemas) {
            auto* copy = new ZTariff(working.schema);
            list->Add(copy);
            if (copy->name == defaultName)
                document.defaultTariff = copy;
        }
        document.tariffs = std::move(list);
    }

    std::vector<std::string> lacking;
    ZListIter<ZStock> it(document.stocks.get());
    for (ZStock* stock = it.First(); stock; stock = it.Next()) {
        if (stock->tariffName.empty())
            continue;
        // One lookup per stock, never a chain, so two schemas that swapped names each keep their
        // own stocks.
        if (const auto rename = renamed.find(stock->tariffName); rename != renamed.end())
            stock->tariffName = rename->second;
        // Checked after the rename, so only stocks whose schema is really gone are reported. They
        // keep the name they had.
        ZTariff key(stock->tariffName);
        if (!document.tariffs || !document.tariffs->Find(&key))
            lacking.push_back(stock->GetName());
    }
    document.RegisterTariffs();
    return lacking;
}

}  // namespace tariff_schemas
