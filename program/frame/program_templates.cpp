#include "program_templates.h"

#include "compare_frame.h"
#include "pf_window.h"
#include "price_doc_commands.h"
#include "resource_ids.h"

TemplateCatalog ProgramTemplates()
{
    TemplateCatalog templates;
    templates[res_ids::IDR_QUORINTYPE] = TemplateParts{NewPriceDocument, NewPriceFrame, NewPriceView};
    templates[res_ids::IDR_PORTFOLIOTYPE] = TemplateParts{NewPortfolioDocument, NewPortfolioFrame, NewPortfolioView};
    templates[res_ids::IDR_COMPARETYPE] = TemplateParts{NewPriceDocument, NewCompareFrame, NewCompareView};
    InstallPortfolioDialogs();
    return templates;
}
