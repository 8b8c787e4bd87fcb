// The fee schemas as the tariff dialogs edit them and put them back.
#include "tariff_schemas.h"

#include "message_box.h"
#include "portfolio_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>

namespace {

using tariff_schemas::Field;
using tariff_schemas::FieldKind;
using tariff_schemas::Fields;
using tariff_schemas::WorkingSchema;

// Looks a field up by member, so the tests do not depend on its index. The reference stays valid
// because Fields() returns a static array; an unlisted member throws and fails the test.
const Field& FieldOf(std::int32_t ZTariff::*member)
{
    for (const Field& field : Fields())
        if (field.member == member)
            return field;
    throw std::logic_error("no such field");
}

TEST(TariffSchemas, FieldsReadTheNumberAtTheirStart)
{
    const Field& rate = FieldOf(&ZTariff::shareRate1);
    const Field& money = FieldOf(&ZTariff::shareFixed);
    const Field& amount = FieldOf(&ZTariff::shareLimit1);
    EXPECT_EQ(tariff_schemas::ParseField(rate, "0.35%"), 35);
    EXPECT_EQ(tariff_schemas::ParseField(rate, "0.35"), 35);
    // A half rounds up: 42.5 hundredths become 43.
    EXPECT_EQ(tariff_schemas::ParseField(rate, "0.425"), 43);
    EXPECT_EQ(tariff_schemas::ParseField(money, "11.95"), 1195);
    EXPECT_EQ(tariff_schemas::ParseField(money, ""), 0);
    EXPECT_EQ(tariff_schemas::ParseField(amount, "10000"), 10000);
    EXPECT_EQ(tariff_schemas::ShowText(rate, 35), "0.35%");
    EXPECT_EQ(tariff_schemas::EditText(rate, 35), "0.35");
    EXPECT_EQ(tariff_schemas::ShowText(money, 1195), "11.95");
    EXPECT_EQ(tariff_schemas::ShowText(amount, 10000), "10000");
    // Every value has its own field in the editor and its own static in the list.
    std::set<unsigned> controls;
    // The set drops repeated numbers, so fifteen fields with two controls each give 30 only if no
    // number occurs twice, in one dialog or across both.
    for (const Field& field : Fields()) {
        controls.insert(field.editControl);
        controls.insert(field.showControl);
        // Comparing addresses skips the field itself; any other entry with the same member would
        // mean one value is edited twice and another not at all.
        for (const Field& other : Fields())
            EXPECT_TRUE(&field == &other || field.member != other.member) << field.editControl;
    }
    EXPECT_EQ(controls.size(), 30u);
}

TEST(TariffSchemas, PresetsFillTheFieldsOfTheirBroker)
{
    ZTariff rabobank;
    const auto& preset = tariff_schemas::Presets()[4];
    // Stops the test if the presets were reordered, as the values below belong to this one alone.
    ASSERT_STREQ(preset.broker, "Rabobank");
    // Pairs texts and fields by index as the editor does, so a shifted text would land in the
    // wrong member: "15000" must stay 15000 as an amount, while "7" becomes 700 as money.
    for (std::size_t i = 0; i < Fields().size(); ++i)
        rabobank.*Fields()[i].member = tariff_schemas::ParseField(Fields()[i], preset.texts[i]);
    EXPECT_EQ(rabobank.shareFixed, 700);
    EXPECT_EQ(rabobank.shareLimit1, 15000);
    EXPECT_EQ(rabobank.shareRate1, 35);
    EXPECT_EQ(rabobank.shareRate2, 30);
    EXPECT_EQ(rabobank.optionFixed, 700);
    EXPECT_EQ(rabobank.closeFeeLow, 0);
    EXPECT_EQ(rabobank.closeFeeHigh, 350);
}

// A document with two schemas of different fees and two stocks: ABC names Dear, XYZ names none.
// Only ABC can therefore be affected by renaming or deleting Dear.
class TariffApply : public portfolio_testing::PortfolioTest {
protected:
    void SetUp() override
    {
        PortfolioTest::SetUp();
        ZTariff cheap("Cheap");
        cheap.shareFixed = 500;
        ZTariff dear("Dear");
        dear.shareFixed = 2500;
        dear.shareRate1 = 50;
        doc.tariffs = std::make_unique<ZList<ZTariff>>();
        doc.tariffs->Add(new ZTariff(cheap));
        doc.tariffs->Add(new ZTariff(dear));
        // The default has to be the element in the list, not the local cheap, which ends with this
        // function; cheap serves only as the search key.
        doc.defaultTariff = doc.tariffs->Find(&cheap);
        doc.RegisterTariffs();
        AddFlatStock("ABC", 2000)->tariffName = "Dear";
        AddFlatStock("XYZ", 1000);
    }

    // Makes the working copies as the list dialog's constructor does, with origin equal to the
    // current name, so a test can rename or remove schemas as the user would.
    std::vector<WorkingSchema> Working() const
    {
        std::vector<WorkingSchema> schemas;
        ZListIter<ZTariff> it(doc.tariffs.get());
        for (const ZTariff* schema = it.First(); schema; schema = it.Next())
            schemas.push_back({*schema, schema->name});
        return schemas;
    }

    // The fee of one trade in each stock.
    static std::vector<double> Fees(const CQuorinDoc& document)
    {
        // Both stocks get the same trade, so a difference between the two fees can come only from
        // their schemas.
        std::vector<double> fees;
        for (const char* name : {"ABC", "XYZ"}) {
            const ZStock* stock = document.FindStock(name);
            fees.push_back(document.feeTable.Calculate(stock->GetTariffName(), kBuyStock, 100, 0, 20.0));
        }
        return fees;
    }
};

TEST_F(TariffApply, ARenamedSchemaKeepsItsStocksFeesAcrossASave)
{
    const std::vector<double> before = Fees(doc);
    // Guards the comparisons below: if both fees were equal, a stock moved to the wrong schema
    // would go unnoticed.
    EXPECT_NE(before[0], before[1]);
    std::vector<WorkingSchema> schemas = Working();
    // Changes schema.name and leaves origin as Dear, which is what makes ApplySchemas carry ABC
    // along.
    for (WorkingSchema& working : schemas)
        if (working.schema.name == "Dear")
            working.schema.name = "Expensive";
    EXPECT_TRUE(tariff_schemas::ApplySchemas(doc, schemas, "Cheap").empty());
    EXPECT_EQ(doc.FindStock("ABC")->tariffName, "Expensive");
    EXPECT_EQ(Fees(doc), before);

    // Reads the file into a fresh document, so equal fees show that the new name was saved with
    // both the schema and the stock.
    const std::filesystem::path path = quorin::testing::makeTempDir() / "fees.qrd";
    ASSERT_TRUE(doc.OnSaveDocument(path.string()));
    CQuorinDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(path.string()));
    EXPECT_EQ(Fees(reread), before);
    ASSERT_NE(reread.defaultTariff, nullptr);
    EXPECT_EQ(reread.defaultTariff->name, "Cheap");
}

TEST_F(TariffApply, ADeletedSchemaLeavesTheFeeTableAndNamesItsStocks)
{
    std::vector<WorkingSchema> schemas = Working();
    std::erase_if(schemas, [](const WorkingSchema& w) { return w.schema.name == "Dear"; });
    // XYZ is not reported, since a stock without a schema name is skipped.
    EXPECT_EQ(tariff_schemas::ApplySchemas(doc, schemas, "Cheap"), std::vector<std::string>{"ABC"});
    // A name that has left the fee table costs 0, while Cheap still charges; this shows the table
    // was rebuilt and not just emptied.
    EXPECT_EQ(doc.feeTable.Calculate("Dear", kBuyStock, 100, 0, 20.0), 0.0);
    EXPECT_GT(doc.feeTable.Calculate("Cheap", kBuyStock, 100, 0, 20.0), 0.0);

    // ABC still names Dear, so it is reported again. The default name passed has nothing to match
    // in an empty set, and both list and default end up null.
    EXPECT_TRUE(tariff_schemas::ApplySchemas(doc, {}, "Cheap").size() == 1);
    EXPECT_EQ(doc.tariffs, nullptr);
    EXPECT_EQ(doc.defaultTariff, nullptr);
}

}  // namespace
