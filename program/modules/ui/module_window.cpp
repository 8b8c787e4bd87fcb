/*
 * Connects the module document to its user interface. InstallModuleWindow hands ZModuleDoc an
 * editors object, dialog callbacks and an optimiser factory, all held at class level, so one call
 * serves every module document. When the document needs a choice or a dialog it calls back into
 * these, and they find the owner window and the strategy catalog at that moment, not at
 * installation.
 */
#include "module_window.h"

#include "file_dialogs.h"
#include "mdl_advice_dialog.h"
#include "mdl_advice_dialogs.h"
#include "mdl_tree_view.h"
#include "module_doc.h"
#include "module_frame.h"
#include "module_portfolio_wizard.h"
#include "module_totals_dialog.h"
#include "module_wizard_dialog.h"
#include "optimize_multi_dialog.h"
#include "sel_strategy_dialog.h"
#include "strategy_host.h"
#include "view.h"

namespace {

class ModuleEditors final : public ZModuleEditors {
public:
    explicit ModuleEditors(ZModuleWindowServices services) : m_services(std::move(services)) {}

    std::string ChooseStock(CQuorinDoc* priceDocument) override
    {
        return GetStrategyHost().ChooseStock(priceDocument);
    }

    std::string ChooseStrategy() override
    {
        std::string descriptor;
        ZSelStrategy(&descriptor, m_services.catalog ? m_services.catalog() : nullptr, owner()).DoModal();
        // The modal result is not used: the answer is what the dialog wrote, and it stays empty if
        // nothing was written.
        return descriptor;
    }

    std::string ChoosePortfolioFile(const std::string& title, const std::string& filter,
                                    const std::string& folder) override
    {
        const std::vector<std::string> filters{filter, "*.pfd"};
        return ChooseFile(title, &filters, folder, true);
    }

    bool EditAdviceMethod(ZModuleDoc& doc, std::string* text) override
    {
        // The dialog takes the root by reference, so a document without a root returns false
        // before one is built.
        return doc.Root() && ZMdlAdvMethod(*doc.Root(), text, DocumentWindow(doc)).DoModal() == IDOK;
    }

    bool EditCombinedSignal(ZModuleDoc& doc, std::string* text) override
    {
        return ZMdlCombiSig(text, DocumentWindow(doc)).DoModal() == IDOK;
    }

private:
    QWidget* owner() const { return m_services.mainWindow ? m_services.mainWindow() : nullptr; }

    ZModuleWindowServices m_services;
};

// The multi-optimisation dialog over the document's rows.
class ModuleOptimiser final : public ZModuleOptimiser {
public:
    explicit ModuleOptimiser(QWidget* owner) : m_owner(owner) {}

    void Run(ZCBOptimize& jobs) override
    {
        ZOptimizeMulti dialog(jobs, m_owner);
        // The document's script busy check closes it through Close().
        dialog.SetScriptEndsIt();
        // The dialog lives on the stack, so the pointer is set only while Execute runs. Close can
        // act only during that time, when called from within the dialog's event loop, and does
        // nothing before or after.
        m_dialog = &dialog;
        dialog.Execute();
        m_dialog = nullptr;
    }

    void Close() override
    {
        if (m_dialog)
            m_dialog->EndForScript();
    }

private:
    QWidget* m_owner;
    ZOptimizeMulti* m_dialog = nullptr;
};

}  // namespace

std::unique_ptr<CDocument> NewModuleDocument()
{
    return std::make_unique<ZModuleDoc>();
}

CMDIChildWnd* NewModuleFrame()
{
    return new ZModuleFrame;
}

CView* NewModuleView()
{
    return new ZMdlTreeView;
}

void InstallModuleWindow(ZModuleWindowServices services)
{
    // SetEditors receives a plain pointer, so the object is kept in a static to outlive this call.
    // Installing again replaces it.
    static std::unique_ptr<ModuleEditors> editors;
    editors = std::make_unique<ModuleEditors>(services);
    ZModuleDoc::SetEditors(editors.get());
    ZModuleDoc::SetModuleDocDialog(ZModuleDoc::kAdvice, [](ZModuleDoc& doc, ZModule*) {
        ZMdlAdvice(doc, DocumentWindow(doc)).DoModal();
        return false;
    });
    // Calling an empty std::function throws, so a missing catalog service is turned into a null
    // catalog here. The services are captured by value because the parameter is gone when the
    // dialogs run.
    const auto catalog = [services] { return services.catalog ? services.catalog() : nullptr; };
    ZModuleDoc::SetModuleDocDialog(ZModuleDoc::kModuleWizard, [catalog](ZModuleDoc& doc, ZModule* node) {
        return RunModuleWizard(doc, node, catalog(), DocumentWindow(doc));
    });
    ZModuleDoc::SetModuleDocDialog(ZModuleDoc::kPortfolioWizard, [](ZModuleDoc& doc, ZModule* node) {
        return RunPortfolioWizard(doc, node, DocumentWindow(doc));
    });
    // The two transfer commands share one handler and differ only in the direction it captures.
    for (const auto& [command, direction] : {std::pair{ZModuleDoc::kModuleToTotals, kModuleToTotals},
                                             std::pair{ZModuleDoc::kTotalsToModule, kTotalsToModule}})
        ZModuleDoc::SetModuleDocDialog(command, [catalog, direction](ZModuleDoc& doc, ZModule*) {
            return RunModuleTotalsTransfer(doc, direction, catalog(), DocumentWindow(doc));
        });
    ZModuleDoc::SetOptimiserFactory([services](ZModuleDoc& doc) -> std::unique_ptr<ZModuleOptimiser> {
        QWidget* owner = DocumentWindow(doc);
        // The document's own window comes first, then the main window, and without either the
        // dialog has no owner.
        return std::make_unique<ModuleOptimiser>(owner ? owner : (services.mainWindow ? services.mainWindow() : nullptr));
    });
}
