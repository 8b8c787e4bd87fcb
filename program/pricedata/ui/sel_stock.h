#pragma once
// ZSelStock: the dialog through which the program lets the user pick one
// stock, or several, of a price document, optionally filtered by the
// document's categories. The filter is kept in the SelStock settings.
#include "dialog.h"
#include "document_ref.h"

#include <cstdint>
#include <string>
#include <vector>

class CDocument;
class CQuorinDoc;
class QButtonGroup;
class QCheckBox;
class QListWidget;
class QRadioButton;

// Whether a stock with categoryMask passes the category filter.
bool StockPassesFilter(std::uint32_t categoryMask, std::uint32_t selectedMask, bool andMode, bool notFilter);

class ZSelStock : public ZDialog {
    Q_OBJECT
public:
    // Single choice: *name is preselected and afterwards holds the choice,
    // or is empty after Cancel.
    ZSelStock(CDocument* doc, std::string* name, QWidget* parent = nullptr);
    // Multiple choice: the names are preselected and afterwards hold the
    // choice in list order, or are empty after Cancel.
    ZSelStock(CDocument* doc, std::vector<std::string>* names, QWidget* parent = nullptr);

    // (Re)builds the stock list; restore also rebuilds the categories from
    // the settings and preselects the caller's names.
    void FillLists(bool restore);

    void accept() override;

private:
    ZSelStock(CDocument* doc, std::string* single, std::vector<std::string>* multi, QWidget* parent);
    void buildControls();
    void initialise();
    std::uint32_t selectedMask() const;
    void preselect();

    QListWidget* m_stockList;
    QListWidget* m_categoryList;
    QCheckBox* m_allStocks;
    QCheckBox* m_notFilter;
    QRadioButton* m_and;
    QRadioButton* m_or;
    DocumentRef<CQuorinDoc> m_document;  // the dialog ends when it closes
    std::string* m_singleOut;
    std::vector<std::string>* m_multiOut;
};
