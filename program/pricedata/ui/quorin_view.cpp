/*
 * Lists the closing prices of the current stock as text and keeps the working date's line in view.
 * The list object copies day and cents out of the document in ascending day order and formats a
 * line when it is asked for. An update replaces that copy, lets the base class react and then
 * looks up the working date in it; a settings hint goes straight to the lookup.
 */
#include "quorin_view.h"

#include "command_ids.h"
#include "framework_strings.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "resource_module.h"
#include "strings_new_user.h"
#include "text_format.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr long kFontHeight = -11;

// Pads the close on the left to seven characters so that the decimals line up: 1234 cents becomes
// "12.34" with two extra spaces before it. A longer close is written in full.
std::string PriceLine(ZDate date, std::int32_t cents)
{
    const std::string close = FormatFixed(cents / 100.0, 2);
    std::string line = date.Format() + ": ";
    if (close.size() < 7)
        line.append(7 - close.size(), ' ');
    return line + close;
}

}  // namespace

ZPriceListLines::ZPriceListLines(const CQuorinDoc& doc)
{
    if (doc.GetStockCount() == 0 || !doc.currentStock) {
        *this = NoData();
        return;
    }
    const ZDaySeries* prices = doc.currentStock->prices.get();
    // A current stock without prices gives a list of no lines, unlike a missing stock, which gives
    // the one line of NoData.
    if (!prices || prices->IsEmpty())
        return;
    m_closes.reserve(static_cast<std::size_t>(prices->GetDayCount()));
    // Walking the days upwards keeps m_closes sorted, which the binary search in CountUpTo relies
    // on.
    for (unsigned day = prices->GetFirstDay(); day <= prices->GetLastDay(); ++day) {
        if (const std::int32_t cents = prices->GetValue(day); cents != ZDaySeries::kNoValue)
            m_closes.push_back({day, cents});
    }
}

ZPriceListLines ZPriceListLines::NoData()
{
    ZPriceListLines list;
    list.m_noData = LoadResString(res_ids::IDS_NO_PRICES);
    return list;
}

std::string ZPriceListLines::operator[](std::size_t index) const
{
    if (!m_noData.empty())
        return m_noData;
    const Close& close = m_closes[index];
    return PriceLine(*ZCalendar::GetDate(static_cast<int>(close.day)), close.cents);
}

// Finds the first close after date; its position is the count. With closes on 3, 4 and 6 January,
// 5 January gives 2. A list from NoData has no closes and gives 0.
std::size_t ZPriceListLines::CountUpTo(ZDate date) const
{
    const auto after = std::upper_bound(m_closes.begin(), m_closes.end(), date, [](ZDate wanted, const Close& close) {
        return wanted < *ZCalendar::GetDate(static_cast<int>(close.day));
    });
    return static_cast<std::size_t>(after - m_closes.begin());
}

std::vector<std::string> PriceListLines(const CQuorinDoc& doc)
{
    const ZPriceListLines list(doc);
    std::vector<std::string> lines;
    lines.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        lines.push_back(list[i]);
    return lines;
}

CQuorinView::CQuorinView(QWidget* parent) : ZTextView(kFontHeight, parent)
{
    m_wordWrap = 0;
    InsertContextMenuItem(0, 0, {});
    InsertContextMenuItem(0, kManualEntryCommand, LoadResString(res_ids::IDS_CHART_ENTRY));
    InsertContextMenuItem(0, kSelectStockCommand, LoadResString(res_ids::IDS_CHART_SELECT));
}

void CQuorinView::retranslateContextMenu()
{
    SetContextMenuText(kManualEntryCommand, LoadResString(res_ids::IDS_CHART_ENTRY));
    SetContextMenuText(kSelectStockCommand, LoadResString(res_ids::IDS_CHART_SELECT));
    SetContextMenuText(command_ids::ID_EDIT_COPY, LoadResString(framework_strings::kCopyMenuText));
    SetContextMenuText(command_ids::ID_FILE_PRINT, LoadResString(framework_strings::kPrintMenuText));
}

void CQuorinView::OnInitialUpdate()
{
    // Set before the base call, so that an OnUpdate reached from there is not turned away.
    m_initialUpdateDone = true;
    ZTextView::OnInitialUpdate();
}

void CQuorinView::OnUpdate(DocumentView* sender, long hint, void* hintObject)
{
    // A document opening updates its views before their window is built.
    if (!m_initialUpdateDone)
        return;
    if (hint == kHintDateOrLanguage)
        retranslateContextMenu();
    // Chart settings (a portfolio's strokes among them) leave the closes as they are.
    if (hint != kHintSettings) {
        const auto* doc = dynamic_cast<const CQuorinDoc*>(GetDocument());
        // Replaced before the base class is told, since LineCount and Line read from this list.
        m_priceLines = doc ? ZPriceListLines(*doc) : ZPriceListLines::NoData();
        ZTextView::OnUpdate(sender, hint, hintObject);
        update();
    }
    showWorkingDate();
}

void CQuorinView::showWorkingDate()
{
    const std::size_t upTo = m_priceLines.CountUpTo(GetQuorinDocHost().GetWorkingDate());
    if (upTo == 0 || upTo == m_priceLines.size())
        ShowLast();
    else
        ShowLine(upTo - 1);
}

int CQuorinView::LineWidth() const
{
    return WidthForLine(QStringLiteral("20050103: 1234.56"));
}
