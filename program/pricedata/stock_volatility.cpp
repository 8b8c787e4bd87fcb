#include "stock.h"

void ZStock::AttachDocument(CQuorinDoc* doc)
{
    volatilityCache = std::make_unique<ZDaySeries>();
    document = doc;
}
