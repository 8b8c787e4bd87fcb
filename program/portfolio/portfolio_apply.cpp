// Applying transactions: the cash, margin and position steps, insertion in
// the past, and the operations that change the transaction list.
#include "portfolio.h"

#include "message_box.h"
#include "message_text.h"
#include "position_book.h"
#include "quorin_doc.h"
#include "replay.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

std::int64_t OrZero(int value)
{
    return value == ZDaySeries::kNoValue ? 0 : value;
}

} // namespace

ZPortfolio::ZPortfolio(CQuorinDoc* document)
    : document(document), transactions(NewList()), positions(NewList()), cash(std::make_unique<ZDaySeries>()),
      invested(std::make_unique<ZDaySeries>()), positionValue(std::make_unique<ZDaySeries>()),
      positionCost(std::make_unique<ZDaySeries>()), realised(std::make_unique<ZDaySeries>()),
      margin(std::make_unique<ZDaySeries>())
{
}

ZPortfolio::~ZPortfolio() = default;

std::unique_ptr<ZPortfolio::TransactionList> ZPortfolio::NewList()
{
    return std::unique_ptr<TransactionList>(new TransactionList);
}

void ZPortfolio::ClearContents()
{
    ++revision;
    transactions = NewList();
    positions = NewList();
    ResetSeries();
}

std::string ZPortfolio::GetErrorText(int code)
{
    switch (code) {
    case kNoCash: return MessageText(res_ids::IDS_EN_PF_NO_CASH);
    case kNotHeld: return MessageText(res_ids::IDS_EN_PF_NOT_HELD);
    case kNotEnoughHeld: return MessageText(res_ids::IDS_EN_PF_NOT_ENOUGH_HELD);
    case kInvalidQuantity: return MessageText(res_ids::IDS_EN_PF_INVALID_QUANTITY);
    case kMarginExceeded: return MessageText(res_ids::IDS_EN_PF_MARGIN_EXCEEDED);
    default: return MessageText(res_ids::IDS_EN_PF_UNKNOWN_ERROR, {std::to_string(code)});
    }
}

void ZPortfolio::ReportError(const char* format, ...)
{
    char text[1000];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (!errors) {
        Alert("%s", text);
        return;
    }
    const std::string message = text;
    const std::size_t newline = message.find('\n');
    const std::string first = message.substr(0, newline);
    if (std::find(errors->begin(), errors->end(), first) != errors->end())
        return;
    errors->push_back(first);
    if (newline != std::string::npos)
        errors->push_back(message.substr(newline + 1));
}

int ZPortfolio::AddTransaction(ZTransaction* t)
{
    std::unique_ptr<ZTransaction> owned(t);
    if (!owned)
        return 0;
    if (!lastDate.IsNull() && owned->date < lastDate)
        return InsertInPast(std::move(owned));
    return ApplyInOrder(std::move(owned));
}

int ZPortfolio::InsertInPast(std::unique_ptr<ZTransaction> t)
{
    const std::unique_ptr<TransactionList> old = std::move(transactions);
    ClearContents();
    ZReplay replay(*this);
    bool inserted = false;
    ZListIter<ZTransaction> it(old.get());
    for (const ZTransaction* o = it.First(); o; o = it.Next()) {
        if (!inserted && !(o->date < t->date)) {
            replay.Feed(*t);
            inserted = true;
        }
        replay.Feed(*o);
    }
    if (!inserted)
        replay.Feed(*t);
    replay.Finish();
    return replay.FirstError();
}

int ZPortfolio::CheckQuantity(const ZTransaction& t) const
{
    if (t.action > kCloseSell)
        return 0;
    const bool shares = t.action <= kSellStock;
    if (t.amount < 0 || t.amount > (shares ? kMaxShares : kMaxContracts) || t.fraction < 0 ||
        t.fraction >= ZTransaction::kFractionUnit)
        return kInvalidQuantity;
    if (t.amount == 0 && (!shares || t.fraction == 0))
        return kInvalidQuantity;
    return 0;
}

int ZPortfolio::ApplyInOrder(std::unique_ptr<ZTransaction> owned)
{
    const ZTransaction& t = *owned;
    if (t.action < kBuyStock || t.action >= kNoAction)
        return 0;
    if (const int invalid = CheckQuantity(t))
        return invalid;
    // A strategy closes the day to size its trade, and a second trade of a
    // day follows the first one's close: either close serves as it stands.
    if (!IsClosedUnchanged(t.date))
        CalculateUntil(t.date);
    const unsigned day = t.date.GetDayNumber();

    const std::int64_t available = m_last.cash;
    std::int64_t investedNow = m_last.invested;
    std::int64_t realisedNow = m_last.realised;
    std::int64_t required = GetMargin(t.date);

    // Only trades carry a checked amount: cash records of old files may hold any.
    // Each value is figured for its own kind of trade only: a share count
    // valued as contracts of 100 could leave 64 bits.
    const bool trade = t.action <= kCloseSell;
    const bool optionTrade = trade && t.action >= kOpenBuy;
    const std::int64_t shareValue = trade && !optionTrade ? t.ShareValue(t.price) : 0;
    const std::int64_t optionValue = optionTrade ? std::int64_t(t.amount) * t.price * 100 : 0;
    std::int64_t out = 0;
    bool cashCheck = false, marginStep = false, blockCheck = false;
    switch (t.action) {
    case kBuyStock: out = shareValue + t.costs; cashCheck = marginStep = blockCheck = true; break;
    case kSellStock: out = t.costs - shareValue; cashCheck = marginStep = true; break;
    case kOpenBuy:
    case kCloseBuy: out = optionValue + t.costs; cashCheck = marginStep = blockCheck = true; break;
    case kOpenSell:
    case kCloseSell: out = t.costs - optionValue; cashCheck = marginStep = blockCheck = true; break;
    case kExpiration: marginStep = true; break;
    case kDividend: out = std::int64_t(t.costs) - t.price; realisedNow += std::int64_t(t.price) - t.costs; break;
    case kDeposit: out = -std::int64_t(t.price); investedNow += t.price; break;
    case kWithdrawal: out = t.price; investedNow -= t.price; cashCheck = marginStep = blockCheck = true; break;
    case kInterest: out = -std::int64_t(t.price); realisedNow += t.price; break;
    case kCosts: out = t.price; realisedNow -= t.price; cashCheck = true; break;
    }
    if (cashCheck && out > available)
        return kNoCash;
    if (marginStep) {
        std::int64_t change = GetMarginChange(&t);
        if (required == 0 && change != 0 && document)
            change += document->marginSettings.min;
        required += change;
    }
    if (blockCheck && required > available - out && document && document->marginSettings.block)
        return kMarginExceeded;
    // A refused transaction changes nothing: it leaves the revision and the day's close as they were.
    if (const int refused = ZPositionBook(*positions).Apply(t, &realisedNow))
        return refused;
    ++revision;

    // The day's cash, invested capital and margin are the close's below, as are its value and cost.
    TakeDayFromRuns(day);
    if (m_deferShareRuns) {
        m_deferredRealised.push_back({day, ClampCents(realisedNow)});
    } else {
        m_written.NoteRealised(day);
        realised->SetValue(day, ClampCents(realisedNow));
    }
    lastDate = t.date;
    // As the series give them back: -1 cent reads as no value.
    m_last = {std::max(ClampCents(available - out), 0), int(OrZero(ClampCents(investedNow))),
              int(OrZero(ClampCents(realisedNow)))};
    transactions->Add(owned.release());
    if (firstDate.IsNull())
        firstDate = t.date;
    CloseDay(day, lastDate);
    return 0;
}

// ---- changing the transaction list -----------------------------------------

namespace {

// The cash transaction that leaves every later day's cash as it was without t;
// null when t moves no cash or is a cash transaction itself, which stays.
ZTransaction* CashReplacement(const ZTransaction& t)
{
    std::int64_t value = 0;
    int kind = kDeposit;
    const std::int64_t optionValue = std::int64_t(t.amount) * t.price * 100;
    switch (t.action) {
    case kBuyStock: value = t.ShareValue(t.price) + t.costs; kind = kWithdrawal; break;
    case kSellStock: value = t.ShareValue(t.price) - t.costs; break;
    case kOpenBuy:
    case kCloseBuy: value = optionValue + t.costs; kind = kWithdrawal; break;
    case kOpenSell:
    case kCloseSell: value = optionValue - t.costs; break;
    case kDividend: value = std::int64_t(t.price) - t.costs; break;
    default: return nullptr;
    }
    return value == 0 ? nullptr : new ZTransaction(t.date, kind, ClampCents(value));
}

} // namespace

int ZPortfolio::RemoveTransactions(const TransactionList* remove, bool replaceByCash)
{
    ZListIter<ZTransaction> it(remove);
    for (const ZTransaction* r = it.First(); r; r = it.Next()) {
        ZTransaction* existing = transactions->Find(r);
        if (!existing)
            continue;
        // Cash transactions have no cash effect to fold into another one: they stay.
        if (replaceByCash && existing->action >= kDeposit && existing->action <= kCosts)
            continue;
        ZTransaction* replacement = replaceByCash ? CashReplacement(*existing) : nullptr;
        transactions->Remove(existing);
        if (replacement)
            transactions->Add(replacement);
    }
    return Rebuild(nullptr, ZCalendar::Today());
}

int ZPortfolio::ReplaceTransaction(const ZTransaction* old, ZTransaction* replacement)
{
    std::unique_ptr<ZTransaction> owned(replacement);
    std::unique_ptr<TransactionList> backup = NewList();
    ZListIter<ZTransaction> it(transactions.get());
    for (const ZTransaction* t = it.First(); t; t = it.Next())
        backup->Add(new ZTransaction(*t));
    if (old)
        transactions->Remove(old);
    if (owned)
        transactions->Add(owned.release());
    const int result = Rebuild(nullptr, ZCalendar::Today());
    if (result != 0) {
        transactions = std::move(backup);
        Rebuild(nullptr, ZCalendar::Today());
    }
    return result;
}

int ZPortfolio::ApplySplit(const ZStock* stock, ZDate splitDate, double factor)
{
    std::vector<ZTransaction> corrections;
    ZListIter<ZTransaction> it(transactions.get());
    for (ZTransaction* t = it.First(); t; t = it.Next()) {
        const double difference = t->ApplySplit(stock, splitDate, factor);
        if (difference == 0)
            continue;
        const double cents = std::min(std::trunc(std::fabs(difference) * 100 + 0.5), double(INT32_MAX));
        corrections.emplace_back(t->date, difference > 0 ? kDeposit : kWithdrawal, static_cast<int>(cents));
    }
    // The adjusted records keep their place: a split scales every record of
    // the stock alike, and the rebuild below replays the list in order.
    for (const ZTransaction& correction : corrections)
        transactions->Add(new ZTransaction(correction));
    return Rebuild(nullptr, ZCalendar::Today());
}
