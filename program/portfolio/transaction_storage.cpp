// The stored forms of a transaction, the checks of user entry and the repair
// of an unknown stock name while a file is loaded.
#include "transaction.h"

#include "archive.h"
#include "codepage.h"
#include "message_box.h"
#include "message_text.h"
#include "quorin_doc.h"
#include "stock_chooser.h"
#include "text_format.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kNameField = 20;
constexpr int kOptionField = 20;

// The buffer has one byte more than the stored field and starts zeroed, so strlen stops even when
// all 20 bytes are in use. Bytes after the first zero are dropped.
std::string ReadName(Archive& archive)
{
    char field[kNameField + 1] = {};
    archive.readExact(field, kNameField);
    return cp1252ToUtf8(std::string_view(field, std::strlen(field)));
}

// The cut comes after the conversion, so the limit counts stored cp1252 bytes and not UTF-8 ones.
// The zeroed buffer pads the rest, which keeps the field at a fixed width.
void WriteName(Archive& archive, const std::string& name)
{
    char field[kNameField] = {};
    const std::string stored = utf8ToCp1252(name);
    std::memcpy(field, stored.data(), std::min<std::size_t>(stored.size(), ZTransaction::kStoredNameLength));
    archive.write(field, kNameField);
}

// Dollars to cents the way the first files were converted; out-of-range
// values (damaged files) become 0 rather than undefined.
std::int32_t CentsFromUnits(double units)
{
    const double cents = std::trunc(units * 100 + 0.5);
    // 9.0 gives 900.5 before the cut and 900 after it. A NaN fails this comparison and becomes 0
    // as well.
    return std::fabs(cents) < INT32_MAX ? static_cast<std::int32_t>(cents) : 0;
}

// The first files stored the date as days since 1970-01-01 in 16 bits.
ZDate DateFromVersion0(std::uint16_t days)
{
    std::tm noon{};
    noon.tm_year = 70;
    // mktime carries the surplus days over: 11323 days give the 11324th of January 1970, which is
    // 2001-01-01. Noon keeps an hour of summer time from tipping the date into a neighbouring day.
    noon.tm_mday = 1 + days;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    return ZDate().SetTime(std::mktime(&noon));
}

} // namespace

// The version counts for reading only; storing has a single layout, the one Read knows as version
// 3. A version outside 0 to 3 reads nothing and leaves the fields as they were.
void ZTransaction::Serialize(Archive& archive, short version)
{
    if (archive.IsStoring())
        Write(archive);
    else if (version >= 0 && version <= 3)
        Read(archive, version);
}

void ZTransaction::Write(Archive& archive) const
{
    WriteDate(archive, date);
    archive.writeInt32(action);
    archive.writeInt32(amount);
    archive.writeInt32(fraction);
    WriteName(archive, stock);
    archive.writeInt16(isCall);
    WriteDate(archive, expiry);
    archive.writeInt32(strike);
    archive.writeInt32(price);
    archive.writeInt32(costs);
}

// Takes the fields in the order Write puts them; the record has no tags, so the two must change
// together. Versions 1 and 2 share one layout without the fraction.
void ZTransaction::Read(Archive& archive, short version)
{
    if (version == 0) {
        ReadVersion0(archive);
        return;
    }
    date = ReadDate(archive);
    action = archive.readInt32();
    amount = archive.readInt32();
    fraction = version == 3 ? archive.readInt32() : 0;
    stock = ReadName(archive);
    isCall = archive.readInt16();
    expiry = ReadDate(archive);
    strike = archive.readInt32();
    price = archive.readInt32();
    costs = archive.readInt32();
    if (version == 3 && (action == kExpiration || action == kDividend))
        amount = 0;
}

void ZTransaction::ReadVersion0(Archive& archive)
{
    date = DateFromVersion0(archive.readUInt16());
    action = archive.readInt32();
    amount = archive.readInt32();
    fraction = 0;
    stock = ReadName(archive);
    char option[kOptionField + 1] = {};
    archive.readExact(option, kOptionField);
    price = CentsFromUnits(archive.readDouble());
    costs = CentsFromUnits(archive.readDouble());
    isCall = 0;
    expiry = ZDate();
    strike = 0;
    if (!IsOption())
        return;
    isCall = option[0] == 'c';
    // 13 is no month: it stays when no name matches, and Set then leaves the expiry null.
    int month = 13;
    for (int m = 1; m <= 12; ++m)
        if (std::strncmp(option + 1, MonthName(MonthNames::DutchShort, m), 3) == 0) {
            month = m;
            break;
        }
    // The text has fixed places: in "cMRT2001 25.00" the month starts at 1, the year at 4 and the
    // strike at 9, so the strike becomes 2500.
    expiry.Set(std::atoi(option + 4), month, 1, false);
    strike = CentsFromUnits(ParseDecimal(option + 9));
}

// Returns 1 when the name can stay, -1 when it was replaced and 0 when it remains unknown. Tries
// the stock list, then the known renames, and asks the user last. Actions from kDeposit up pass
// unchecked.
int ZTransaction::RepairStockName(CQuorinDoc* document)
{
    if (action >= kDeposit || action < 0 || !document)
        return 1;
    if (document->FindStock(stock))
        return 1;
    std::string renamed;
    if (document->FindRename(stock, &renamed)) {
        stock = renamed;
        return -1;
    }
    if (!AskYesNo("%s", MessageText(res_ids::IDS_PF_ASK_STOCK_FOR, {stock}).c_str()))
        return 0;
    const std::string chosen = ChooseStock(document);
    if (chosen.empty())
        return 0;
    // Recorded while stock still holds the old name; later transactions with that name are then
    // repaired without a question.
    document->AddRename(stock, chosen, false);
    stock = chosen;
    return -1;
}

// An unknown stock is refused outright, but a missing series is only asked about, and a yes lets
// it through.
bool ZTransaction::CheckOptionSeries(CQuorinDoc* document) const
{
    ZStock* found = document ? document->FindStock(stock) : nullptr;
    if (!found) {
        Alert("%s", MessageText(res_ids::IDS_EN_PF_STOCK_NOT_FOUND).c_str());
        return false;
    }
    const ZOptionSeries key(expiry, strike);
    const ZList<ZOptionSeries>* series = isCall ? found->calls.get() : found->puts.get();
    if (!series || !series->Find(&key))
        return AskYesNo("%s", MessageText(res_ids::IDS_EN_PF_SERIES_MISSING_ASK).c_str()) != 0;
    return true;
}

bool ZTransaction::Validate(CQuorinDoc* document) const
{
    ZDate first;
    // The first day accepted; 1996-02-29 is refused.
    first.Set(1996, 3, 1, false);
    if (date < first) {
        Alert("%s", MessageText(res_ids::IDS_EN_PF_DATE_TOO_EARLY).c_str());
        return false;
    }
    if (ZCalendar::Today() < date) {
        Alert("%s", MessageText(res_ids::IDS_EN_PF_DATE_IN_FUTURE).c_str());
        return false;
    }
    // A longer name would be cut off in the portfolio file and no longer
    // match its stock once the file is read back.
    if (utf8ToCp1252(stock).size() > std::size_t(kStoredNameLength)) {
        Alert("%s",
              MessageText(res_ids::IDS_EN_PF_NAME_TOO_LONG, {stock, std::to_string(kStoredNameLength)}).c_str());
        return false;
    }
    const auto confirmed = [](bool zero, unsigned question) {
        return !zero || AskYesNo("%s", MessageText(question).c_str()) != 0;
    };
    const unsigned zeroValue = res_ids::IDS_EN_PF_ZERO_VALUE_ASK;
    const unsigned zeroCosts = res_ids::IDS_EN_PF_ZERO_COSTS_ASK;
    switch (action) {
    case kBuyStock:
    case kSellStock:
    case kOpenBuy:
    case kOpenSell:
    case kCloseBuy:
    case kCloseSell:
        if (amount == 0 && fraction == 0) {
            Alert("%s", MessageText(res_ids::IDS_EN_PF_ZERO_AMOUNT).c_str());
            return false;
        }
        if (!confirmed(price == 0, zeroValue) || !confirmed(costs == 0, zeroCosts))
            return false;
        // Leans on kBuyStock and kSellStock having lower codes than the option actions; only the
        // latter need a series.
        return action <= kSellStock || CheckOptionSeries(document);
    case kExpiration:
        return confirmed(costs == 0, zeroCosts) && CheckOptionSeries(document);
    case kDividend:
        return confirmed(price == 0, zeroValue) && confirmed(costs == 0, zeroCosts);
    case kDeposit:
    case kWithdrawal:
    case kInterest:
    case kCosts:
        // Cash actions hold their sum in price, so amount plays no part.
        if (price == 0) {
            Alert("%s", MessageText(res_ids::IDS_EN_PF_ZERO_PRICE).c_str());
            return false;
        }
        return true;
    default:
        return false;
    }
}
