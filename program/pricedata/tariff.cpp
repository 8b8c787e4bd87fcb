/*
 * Stores fee schemas in price files and works out the fee of a trade from them. Register converts
 * a schema's integers to currency units and fractions in a slot of the table, SetDefault picks the
 * slot that an empty name stands for, and Calculate finds the slot and applies its share or option
 * rules. SetDefault has to follow the Register calls, because a name not yet in the table selects
 * slot 0.
 */
#include "tariff.h"

#include "archive.h"
#include "counted_string.h"
#include "message_box.h"
#include "message_text.h"
#include "stored_counts.h"

#include <algorithm>

// Reading and writing walk the same array of pointers, so the two orders cannot drift apart.
// Changing the array changes the file format.
void ZTariff::Serialize(Archive& ar, short /*version: one layout for every version*/)
{
    // The stored order puts the share minimum and fixed amount before the rates.
    std::int32_t* const stored[] = {&premiumThreshold, &closeFeeHigh, &closeFeeLow, &openFeeHigh, &openFeeLow,
                                    &optionMinimum,    &optionFixed,  &shareLimit1, &shareLimit2, &shareLimit3,
                                    &shareMinimum,     &shareFixed,   &shareRate1,  &shareRate2,  &shareRate3};
    if (ar.IsStoring()) {
        WriteCountedString(ar, name);
        for (std::int32_t* value : stored)
            ar.writeInt32(*value);
    } else {
        name = stored_counts::ReadText(ar, "tariff name");
        for (std::int32_t* value : stored)
            *value = ar.readInt32();
    }
}

void ZFeeTable::Register(const ZTariff& schema)
{
    // Find takes an empty name to mean the default slot, so a schema stored under one could never
    // be looked up.
    if (schema.name.empty())
        return;
    const auto used = m_slots.begin() + m_used;
    auto slot = std::find_if(m_slots.begin(), used, [&](const Slot& s) { return s.name == schema.name; });
    // Here slot points at the first free slot, or past the array when all 20 are taken, so the
    // full case must return before the assignment below. Raising m_used makes that slot part of
    // the table.
    if (slot == used) {
        if (m_used == kSlots) {
            Alert("%s", MessageText(res_ids::IDS_EN_TARIFF_TABLE_FULL).c_str());
            return;
        }
        ++m_used;
    }
    *slot = Slot{schema.name,
                 schema.premiumThreshold / 100.0,
                 schema.closeFeeHigh / 100.0,
                 schema.closeFeeLow / 100.0,
                 schema.openFeeHigh / 100.0,
                 schema.openFeeLow / 100.0,
                 schema.optionMinimum / 100.0,
                 schema.optionFixed / 100.0,
                 double(schema.shareLimit1),
                 double(schema.shareLimit2),
                 double(schema.shareLimit3),
                 schema.shareRate1 / 10000.0,
                 schema.shareRate2 / 10000.0,
                 schema.shareRate3 / 10000.0,
                 schema.shareMinimum / 100.0,
                 schema.shareFixed / 100.0};
}

// The default is kept as a slot number, so registering the same name again with new values leaves
// it in force.
void ZFeeTable::SetDefault(const std::string& name)
{
    m_defaultSlot = 0;
    if (name.empty())
        return;
    for (int i = 0; i < m_used; ++i) {
        if (m_slots[i].name == name) {
            m_defaultSlot = i;
            return;
        }
    }
}

const ZFeeTable::Slot* ZFeeTable::Find(const std::string& name) const
{
    // In an empty table this is slot 0 with an empty name, which Calculate recognises and charges
    // nothing for.
    if (name.empty())
        return &m_slots[m_defaultSlot];
    const auto used = m_slots.begin() + m_used;
    const auto slot = std::find_if(m_slots.begin(), used, [&](const Slot& s) { return s.name == name; });
    return slot == used ? nullptr : &*slot;
}

double ZFeeTable::ShareFee(const Slot& slot, double amount)
{
    const double l1 = slot.shareLimit1;
    const double l2 = slot.shareLimit2;
    if (amount <= l1)
        return amount * slot.shareRate1;
    if (l2 != 0) {
        // Each rate applies only to its own part of the amount. With limits 10000 and 50000 and
        // rates of 0.5%, 0.3% and 0.1%, an amount of 60000 costs 50 + 120 + 10 = 180.
        double fee = l1 * slot.shareRate1 + (std::min(amount, l2) - l1) * slot.shareRate2;
        if (amount > l2)
            fee += (amount - l2) * slot.shareRate3;
        return fee;
    }
    if (slot.shareRate2 != 0)
        return l1 * slot.shareRate1 + (amount - l1) * slot.shareRate2;
    // With neither a second limit nor a second rate, the first limit has no effect: 300000 at
    // 0.25% costs 750, even over a limit of 250000.
    return amount * slot.shareRate1;
}

double ZFeeTable::Calculate(const std::string& tariffName, int action, int quantity, double fraction,
                            double price) const
{
    const Slot* found = Find(tariffName);
    if (!found || found->name.empty() || (quantity == 0 && fraction == 0) || price == 0)
        return 0;
    const Slot& slot = *found;
    switch (action) {
    case kFeeBuyStock:
    case kFeeSellStock: {
        // The fixed amount is added before the comparison, so it counts towards the minimum.
        const double fee = ShareFee(slot, (quantity + fraction) * price) + slot.shareFixed;
        return std::max(fee, slot.shareMinimum);
    }
    case kFeeOpenBuy:
    case kFeeOpenSell:
    case kFeeCloseBuy:
    case kFeeCloseSell: {
        const bool opening = action == kFeeOpenBuy || action == kFeeOpenSell;
        // A premium exactly at the threshold takes the high fee.
        const bool low = price < slot.premiumThreshold;
        const double perContract = opening ? (low ? slot.openFeeLow : slot.openFeeHigh)
                                           : (low ? slot.closeFeeLow : slot.closeFeeHigh);
        // The fraction plays no part here: contracts are charged by whole quantity.
        return std::max(quantity * perContract + slot.optionFixed, slot.optionMinimum);
    }
    default:
        return 0;
    }
}
