#pragma once
// The price window's view until its text view and chart arrive: the stocks
// of the price document by name with their latest close. Choosing a line
// makes that stock current; the title and the statistics bar follow.
#include "view.h"

class CQuorinDoc;
class QTreeWidget;

class ZPriceListView : public CView {
    Q_OBJECT
public:
    ZPriceListView();

    CQuorinDoc* GetPriceDocument() const;
    QTreeWidget* List() const { return m_list; }

    void OnUpdate(DocumentView* sender, long hint, void* hintObject) override;

private:
    void fill();
    void selectCurrent();

    QTreeWidget* m_list;
};
