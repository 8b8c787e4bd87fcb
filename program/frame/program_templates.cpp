/*
 * Builds the table that gives each document type, by resource id, its functions for making a
 * document, a frame and a view. On the way it installs the hooks through which the portfolio,
 * module and construction windows reach the running application. The hooks look the application up
 * when they are called, so the table can be built before the application object exists.
 */
#include "program_templates.h"

#include "cnstr_frame.h"
#include "cnstr_view.h"
#include "construction_text.h"
#include "main_frame.h"
#include "module_window.h"
#include "multi_doc_template.h"
#include "compare_frame.h"
#include "pf_window.h"
#include "price_doc_commands.h"
#include "resource_ids.h"
#include "sector_window.h"
#include "sel_string_dialog.h"
#include "strings_construction.h"

namespace {

// The construction window is a further window on a price document: its template makes no documents.
std::unique_ptr<CDocument> NoDocument()
{
    return nullptr;
}

void InstallConstructionWindow()
{
    // The template is fetched at the time of the command, and is null when there is no application
    // of this type.
    InstallConstructionCommand([] {
        auto* app = dynamic_cast<CQuorinApp*>(AfxGetApp());
        return app ? dynamic_cast<CMultiDocTemplate*>(app->constructionTemplate) : nullptr;
    });
    ZCnstrView::SetStockChoice([](const std::vector<std::string>& names) -> std::optional<std::string> {
        std::vector<std::string> chosen;
        auto* app = dynamic_cast<CQuorinApp*>(AfxGetApp());
        // The dialog gets the addresses of names and chosen; chosen is declared first and so
        // outlives it.
        ZSelString dialog(ConstructionText(res_ids::IDS_CN_SELECT_ONE_STOCK), &names, &chosen,
                          app ? app->MainFrame() : nullptr);
        // OK without a selection counts as a cancel, so front() is never called on an empty list.
        if (dialog.DoModal() != IDOK || chosen.empty())
            return std::nullopt;
        return chosen.front();
    });
}

}  // namespace

// Callers pass the result straight to the constructor of CQuorinApp, so this runs before there is
// an application: do not call AfxGetApp here outside the lambdas.
TemplateCatalog ProgramTemplates()
{
    TemplateCatalog templates;
    templates[res_ids::IDR_QUORINTYPE] = TemplateParts{NewPriceDocument, NewPriceFrame, NewPriceView};
    templates[res_ids::IDR_PORTFOLIOTYPE] = TemplateParts{NewPortfolioDocument, NewPortfolioFrame, NewPortfolioView};
    templates[res_ids::IDR_CONSTRUCTIONTYPE] = TemplateParts{NoDocument, NewConstructionFrame, NewConstructionView};
    // The compare type uses the same document function as the price type and differs in frame and
    // view.
    templates[res_ids::IDR_COMPARETYPE] = TemplateParts{NewPriceDocument, NewCompareFrame, NewCompareView};
    templates[res_ids::IDR_MODULETYPE] = TemplateParts{NewModuleDocument, NewModuleFrame, NewModuleView};
    templates[res_ids::IDR_SECTORTYPE] = TemplateParts{NewSectorDocument, NewSectorFrame, NewSectorView};
    InstallPortfolioDialogs();
    InstallModuleWindow({[] {
                             auto* app = dynamic_cast<CQuorinApp*>(AfxGetApp());
                             return app ? static_cast<const ZStrategyCatalog*>(app->StrategyCatalog()) : nullptr;
                         },
                         []() -> QWidget* {
                             auto* app = dynamic_cast<CQuorinApp*>(AfxGetApp());
                             return app ? app->MainFrame() : nullptr;
                         }});
    InstallConstructionWindow();
    return templates;
}
