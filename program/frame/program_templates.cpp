#include "program_templates.h"

#include "pf_window.h"
#include "price_doc_commands.h"
#include "resource_ids.h"

TemplateCatalog ProgramTemplates()
{
    TemplateCatalog templates;
    templates[res_ids::IDR_QUORINTYPE] = TemplateParts{NewPriceDocument, NewPriceFrame, NewPriceView};
    templates[res_ids::IDR_PORTFOLIOTYPE] = TemplateParts{NewPortfolioDocument, NewPortfolioFrame, NewPortfolioView};
    InstallPortfolioDialogs();
    return templates;
}
