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

// "yyyymmdd: %7.2f" of the close, without printf: the list holds a line per
// trading day and is built as a price file opens.
std::string PriceLine(ZDate date, std::int32_t cents)
{
    const std::string close = FormatFixed(cents / 100.0, 2);
    std::string line = date.Format() + ": ";
    if (close.size() < 7)
        line.append(7 - close.size(), ' ');
    return line + close;
}

}  // namespace

std::vector<std::string> PriceListLines(const CQuorinDoc& doc)
{
    if (doc.GetStockCount() == 0 || !doc.currentStock)
        return {LoadResString(res_ids::IDS_NO_PRICES)};
    std::vector<std::string> lines;
    const ZDaySeries* prices = doc.currentStock->prices.get();
    if (!prices || prices->IsEmpty())
        return lines;
    lines.reserve(prices->GetDayCount());
    for (unsigned day = prices->GetFirstDay(); day <= prices->GetLastDay(); ++day) {
        const std::int32_t cents = prices->GetValue(day);
        if (cents == ZDaySeries::kNoValue)
            continue;
        lines.push_back(PriceLine(*ZCalendar::GetDate(int(day)), cents));
    }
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

void CQuorinView::OnUpdate(DocumentView* sender, long hint, void* hintObject)
{
    if (hint == kHintDateOrLanguage)
        retranslateContextMenu();
    // Chart settings (a portfolio's strokes among them) leave the closes as they are.
    if (hint != kHintSettings) {
        const auto* doc = dynamic_cast<const CQuorinDoc*>(GetDocument());
        m_lines = doc ? PriceListLines(*doc) : std::vector<std::string>{LoadResString(res_ids::IDS_NO_PRICES)};
        ZTextView::OnUpdate(sender, hint, hintObject);
        update();
    }
    showWorkingDate();
}

void CQuorinView::showWorkingDate()
{
    // The lines start with their date, "yyyymmdd:", so they sort as text.
    const std::string date = GetQuorinDocHost().GetWorkingDate().Format() + ":";
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), date,
                                        [](const std::string& wanted, const std::string& line) {
                                            return wanted.compare(0, wanted.size(), line, 0, wanted.size()) < 0;
                                        });
    if (after == m_lines.end() || after == m_lines.begin())
        ShowLast();
    else
        ShowLine(static_cast<std::size_t>(after - m_lines.begin() - 1));
}

int CQuorinView::LineWidth() const
{
    return WidthForLine(QStringLiteral("20050103: 1234.56"));
}
