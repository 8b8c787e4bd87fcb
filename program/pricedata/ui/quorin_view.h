#pragma once
// CQuorinView: the left pane of the price window, the closing prices of the
// document's current stock, one line per day that has a price.
#include "date.h"
#include "text_view.h"

#include <cstdint>
#include <string>
#include <vector>

class CQuorinDoc;

// The lines of the price list: "yyyymmdd: %7.2f" for every day with a close;
// "Geen gegevens" ("No data") without a current stock. The closes are copied
// from the document, so the list never reads a series that has changed or
// gone since; a line is written only when it is asked for, as a stock has a
// line for each of thousands of days and only a screenful is in sight.
class ZPriceListLines {
public:
    ZPriceListLines() = default;
    explicit ZPriceListLines(const CQuorinDoc& doc);
    // The list of a view without a document.
    static ZPriceListLines NoData();

    std::size_t size() const { return m_noData.empty() ? m_closes.size() : 1; }
    std::string operator[](std::size_t index) const;
    // How many lines are dated on or before date.
    std::size_t CountUpTo(ZDate date) const;

private:
    struct Close {
        unsigned day;
        std::int32_t cents;
    };
    std::vector<Close> m_closes;
    std::string m_noData;
};

// Every line of the price list at once.
std::vector<std::string> PriceListLines(const CQuorinDoc& doc);

class CQuorinView : public ZTextView {
    Q_OBJECT
public:
    static constexpr unsigned kSelectStockCommand = 32773;
    static constexpr unsigned kManualEntryCommand = 32777;
    static constexpr long kHintSettings = 2;
    static constexpr long kHintDateOrLanguage = 101;

    explicit CQuorinView(QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    // Rebuilds the list for every hint but a settings change, and shows the
    // working date's line; nothing before the initial update, which fills
    // the list from the document as it is then.
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;

    // The width that shows a whole price line beside the scroll bar.
    int LineWidth() const;

protected:
    std::size_t LineCount() const override { return m_priceLines.size(); }
    std::string Line(std::size_t index) const override { return m_priceLines[index]; }

private:
    void retranslateContextMenu();
    // Selects the line of the working date, or the last before it; the last
    // line when the working date lies past the list.
    void showWorkingDate();

    ZPriceListLines m_priceLines;
    bool m_initialUpdateDone = false;
};
