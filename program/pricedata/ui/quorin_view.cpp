#include "quorin_view.h"

#include "quorin_doc.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

#include <cstdio>

namespace {

constexpr long kFontHeight = -11;

}  // namespace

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

CQuorinView::CQuorinView(QWidget* parent) : ZTextView(kFontHeight, parent)
{
    m_wordWrap = 0;
    InsertContextMenuItem(0, 0, {});
    InsertContextMenuItem(0, kManualEntryCommand, "&Invoeren");
    InsertContextMenuItem(0, kSelectStockCommand, "&Selecteer");
}

void CQuorinView::OnUpdate(DocumentView* sender, long hint, void* hintObject)
{
    const auto* doc = dynamic_cast<const CQuorinDoc*>(GetDocument());
    m_lines = doc ? PriceListLines(*doc) : std::vector<std::string>{"Geen gegevens"};
    ZTextView::OnUpdate(sender, hint, hintObject);
    update();
    ShowLast();
}

int CQuorinView::LineWidth() const
{
    const auto* text = findChild<QPlainTextEdit*>();
    if (!text)
        return 0;
    const int margins = 2 * (text->frameWidth() + static_cast<int>(text->document()->documentMargin())) + 4;
    return text->fontMetrics().horizontalAdvance("20050103: 1234.56") + text->verticalScrollBar()->sizeHint().width() +
           margins;
}
