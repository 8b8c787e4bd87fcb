#pragma once
// ZTTOrder: which stocks the navigation buttons step through, and in which
// order. The left list is the order (drag to rearrange), the right list the
// other stocks.
#include "dialog.h"

class CQuorinDoc;
class QListWidget;

class ZTTOrder : public ZDialog {
    Q_OBJECT
public:
    ZTTOrder(CQuorinDoc* document, QWidget* owner);

    // Writes the order list into the document and notifies it.
    void accept() override;

    void OnToRight();
    void OnToLeft();
    void OnAllToRight();
    void OnSortLeft();

private:
    CQuorinDoc* m_document;
    QListWidget* m_order;
    QListWidget* m_others;
};
