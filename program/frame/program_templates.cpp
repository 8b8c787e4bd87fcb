#include "program_templates.h"

#include "price_doc_commands.h"
#include "resource_ids.h"

TemplateCatalog ProgramTemplates()
{
    TemplateCatalog templates;
    templates[res_ids::IDR_QUORINTYPE] = TemplateParts{NewPriceDocument, NewPriceFrame, NewPriceView};
    return templates;
}
