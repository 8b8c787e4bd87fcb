#include "quorin_view.h"

#include "command_ids.h"
#include "framework_strings.h"
#include "quorin_doc.h"
#include "quorin_doc_host.h"
#include "resource_module.h"
#include "strings_new_user.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace {

constexpr long kFontHeight = -11;

char* WriteDigits(char* out, unsigned value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        out[i] = static_cast<char>('0' + value % 10);
    return out + width;
}

// "yyyymmdd: %7.2f" of the close in cents, written digit by digit: the list
// holds a line per trading day and is built as a price file opens.
std::string PriceLine(ZDate date, std::int32_t cents)
{
    char line[32];
    char* out = WriteDigits(line, static_cast<unsigned>(date.Year()), 4);
    out = WriteDigits(out, static_cast<unsigned>(date.Month()), 2);
    out = WriteDigits(out, static_cast<unsigned>(date.Day()), 2);
    *out++ = ':';
    *out++ = ' ';

    const std::int64_t magnitude = cents < 0 ? -std::int64_t{cents} : std::int64_t{cents};
    char number[16];
    char* end = std::to_chars(number, number + sizeof number, magnitude / 100).ptr;
    *end++ = '.';
    end = WriteDigits(end, static_cast<unsigned>(magnitude % 100), 2);
    const std::ptrdiff_t length = (end - number) + (cents < 0 ? 1 : 0);
    for (std::ptrdiff_t pad = length; pad < 7; ++pad)
        *out++ = ' ';
    if (cents < 0)
        *out++ = '-';
    out = std::copy(number, end, out);
    return std::string(line, out);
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
