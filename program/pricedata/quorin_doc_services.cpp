#include "quorin_doc.h"

void CQuorinDoc::ResetStockCaches()
{
    if (!cachesStale)
        return;
    cachesStale = false;
    for (ZList<ZStock>* list : {stocks.get(), derivedStocks.get()}) {
        ZListIter<ZStock> it(list);
        for (ZStock* stock = it.First(); stock; stock = it.Next())
            stock->AttachDocument(this);
    }
}

ZStock* CQuorinDoc::FindStock(const std::string& name) const
{
    for (const ZList<ZStock>* list : {stocks.get(), derivedStocks.get()}) {
        ZListIter<ZStock> it(list);
        for (ZStock* stock = it.First(); stock; stock = it.Next())
            if (stock->name == name)
                return stock;
    }
    return nullptr;
}
