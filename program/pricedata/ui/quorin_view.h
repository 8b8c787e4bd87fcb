#pragma once
// CQuorinView: the left pane of the price window, the closing prices of the
// document's current stock, one line per day that has a price.
#include "text_view.h"

#include <string>
#include <vector>

class CQuorinDoc;

// "yyyymmdd: %7.2f" for every day with a close; "Geen gegevens" ("No data")
// without a current stock.
std::vector<std::string> PriceListLines(const CQuorinDoc& doc);

class CQuorinView : public ZTextView {
    Q_OBJECT
public:
    static constexpr unsigned kSelectStockCommand = 32773;
    static constexpr unsigned kManualEntryCommand = 32777;
    static constexpr long kHintSettings = 2;
    static constexpr long kHintDateOrLanguage = 101;

    explicit CQuorinView(QWidget* parent = nullptr);

    // Rebuilds the list for every hint but a settings change, and shows the
    // working date's line.
    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;

    // The width that shows a whole price line beside the scroll bar.
    int LineWidth() const;

private:
    void retranslateContextMenu();
    // Selects the line of the working date, or the last before it; the last
    // line when the working date lies past the list.
    void showWorkingDate();
};
