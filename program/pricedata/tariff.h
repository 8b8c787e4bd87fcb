#pragma once
// Broker fee schemas (ZTariff) and the fee table that prices one trade by
// schema name. Each price document stores its schemas in its price file and
// copies them into its own table after every load, so two open price files
// never cost each other's trades.
#include <array>
#include <cstdint>
#include <string>

class Archive;

class ZTariff {
public:
    ZTariff() = default;
    explicit ZTariff(std::string schemaName) : name(std::move(schemaName)) {}

    bool Differs(const std::string& other) const { return name != other; }
    // The key compare and order of the document's schema list (by name, byte-wise).
    bool Differs(const ZTariff* key) const { return name != key->name; }
    bool IsLess(const ZTariff* other) const { return name < other->name; }

    // Stored form: the name, then the values in the order 1-10, 14, 15, 11-13.
    void Serialize(Archive& ar, short version);

    bool operator==(const ZTariff&) const = default;

    std::string name;
    std::int32_t premiumThreshold = 100;  // cents
    std::int32_t closeFeeHigh = 375;      // cents per contract
    std::int32_t closeFeeLow = 325;
    std::int32_t openFeeHigh = 600;
    std::int32_t openFeeLow = 475;
    std::int32_t optionMinimum = 0;       // cents
    std::int32_t optionFixed = 375;       // cents
    std::int32_t shareLimit1 = 250000;    // whole currency units
    std::int32_t shareLimit2 = 0;         // 0: no second limit
    std::int32_t shareLimit3 = 0;         // kept, not used by the computation
    std::int32_t shareRate1 = 25;         // 1/10000 of the amount
    std::int32_t shareRate2 = 0;
    std::int32_t shareRate3 = 0;
    std::int32_t shareMinimum = 0;        // cents
    std::int32_t shareFixed = 1000;       // cents
};

// Action codes of a transaction that the fee computation distinguishes.
enum ZFeeAction : int {
    kFeeBuyStock = 0,
    kFeeSellStock = 1,
    kFeeOpenBuy = 2,
    kFeeOpenSell = 3,
    kFeeCloseBuy = 4,
    kFeeCloseSell = 5,
};

// Up to 20 schemas in currency units and fractions, looked up by name.
class ZFeeTable {
public:
    static constexpr int kSlots = 20;

    // Copies a schema into the slot of its name or the first free one;
    // "Maximum aantal tariefschema's bereikt." when none is left.
    void Register(const ZTariff& schema);
    // Forgets every schema, so that one deleted from the document prices nothing.
    void Clear() { *this = ZFeeTable(); }
    // Without a schema every trade costs nothing.
    bool IsEmpty() const { return m_used == 0; }
    // Empty or unknown names select slot 0.
    void SetDefault(const std::string& name);
    // The fee of one trade in currency units, not rounded; an empty name
    // takes the default slot. 0 for a schema the table does not hold, an
    // empty trade and every action that is not a trade.
    double Calculate(const std::string& tariffName, int action, int quantity, double fraction, double price) const;

    int DefaultSlot() const { return m_defaultSlot; }
    const std::string& SlotName(int slot) const { return m_slots[slot].name; }

private:
    struct Slot {
        std::string name;
        double premiumThreshold, closeFeeHigh, closeFeeLow, openFeeHigh, openFeeLow, optionMinimum, optionFixed;
        double shareLimit1, shareLimit2, shareLimit3;
        double shareRate1, shareRate2, shareRate3;
        double shareMinimum, shareFixed;
    };
    const Slot* Find(const std::string& name) const;
    static double ShareFee(const Slot& slot, double amount);

    std::array<Slot, kSlots> m_slots{};
    int m_used = 0;  // slots 0 .. m_used - 1 hold the schemas: Register fills the first free one
    int m_defaultSlot = 0;
};
