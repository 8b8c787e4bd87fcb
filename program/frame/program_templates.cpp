#include "program_templates.h"

#include "mdi_child.h"
#include "price_list_view.h"
#include "quorin_doc.h"
#include "resource_ids.h"

TemplateCatalog ProgramTemplates()
{
    TemplateCatalog templates;
    templates[res_ids::IDR_QUORINTYPE] = TemplateParts{[] { return std::make_unique<CQuorinDoc>(); },
                                                       [] { return new CMDIChildWnd; },
                                                       [] { return new ZPriceListView; }};
    return templates;
}
