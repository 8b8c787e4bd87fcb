#include "quorin_view.h"

#include "quorin_doc.h"

#include <cstdio>

std::vector<std::string> PriceListLines(const CQuorinDoc& doc)
{
    if (doc.GetStockCount() == 0 || !doc.currentStock)
        return {"Geen gegevens"};
    std::vector<std::string> lines;
    const ZDaySeries* prices = doc.currentStock->prices.get();
    if (!prices || prices->IsEmpty())
        return lines;
    lines.reserve(prices->GetDayCount());
    for (unsigned day = prices->GetFirstDay(); day <= prices->GetLastDay(); ++day) {
        const std::int32_t cents = prices->GetValue(day);
        if (cents == ZDaySeries::kNoValue)
            continue;
        char line[48];
        std::snprintf(line, sizeof line, "%s: %7.2f", ZCalendar::GetDate(int(day))->Format().c_str(), cents / 100.0);
        lines.emplace_back(line);
    }
    return lines;
}

CQuorinView::CQuorinView(QWidget* parent) : ZTextView(parent)
{
    auto& items = contextMenu.children;
    items.insert(items.begin(), MenuNode{});
    items.insert(items.begin(), MenuNode{kManualEntryCommand, "&Invoeren", {}, false});
    items.insert(items.begin(), MenuNode{kSelectStockCommand, "&Selecteer", {}, false});
}

void CQuorinView::OnUpdate(DocumentView* sender, long hint, void* hintObject)
{
    const auto* doc = dynamic_cast<const CQuorinDoc*>(GetDocument());
    lines = doc ? PriceListLines(*doc) : std::vector<std::string>{"Geen gegevens"};
    ZTextView::OnUpdate(sender, hint, hintObject);
}
