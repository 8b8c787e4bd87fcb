#pragma once
// ZCatWiz: the two-step wizard of the document's 32 categories: first their
// names, then which stocks belong to each. It works on copies and writes
// them back only at Finish.
#include "wizard_dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CQuorinDoc;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class ZCatWiz : public ZWizardDialog {
    Q_OBJECT
public:
    ZCatWiz(CQuorinDoc* document, QWidget* owner);

    // Category page.
    void OnAdd();
    void OnChange();
    void OnDelete();
    // Stock page: the selected other stocks join the chosen category, the
    // selected members leave it.
    void OnAddToCategory();
    void OnRemoveFromCategory();

    // Writes names and masks into the document (Finish).
    void accept() override;

    const std::vector<std::string>& Categories() const { return m_categories; }

protected:
    void PageShown(int page) override;

private:
    QWidget* buildCategoryPage();
    QWidget* buildStockPage();
    int slotOf(const QString& name) const;
    void refreshCategories();
    void updateCategoryButtons();
    void showCategoryStocks();
    void fillStockLists(bool keepCategories);
    void updateStockButtons();
    void setBit(const QListWidget* list, bool member);

    CQuorinDoc* m_document;
    std::vector<std::string> m_categories;
    std::vector<std::string> m_stockNames;
    std::vector<std::int32_t> m_masks;

    // Category page.
    QListWidget* m_categoryStocks;
    QListWidget* m_categoryList;
    QLineEdit* m_name;
    QPushButton* m_add;
    QPushButton* m_change;
    QPushButton* m_delete;
    // Stock page.
    QComboBox* m_category;
    QListWidget* m_members;
    QListWidget* m_others;
    QPushButton* m_join;
    QPushButton* m_leave;
};
