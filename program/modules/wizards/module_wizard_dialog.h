#pragma once
// ZMdlWiz: the module wizard. Four pages choose a scheme, a strategy schema,
// stocks and (for the schemes by strategy and by stock) strategies; Finish
// builds the nodes below the target sub-module.
#include "module_wizard_build.h"
#include "wizard_dialog.h"

#include "document_ref.h"

class QListWidget;
class QPushButton;
class QRadioButton;
class CQuorinDoc;
class ZModule;
class ZModuleDoc;
class ZStrategyCatalog;

class ZMdlWiz : public ZWizardDialog {
    Q_OBJECT
public:
    enum Page { kTypePage, kSchemaPage, kStocksPage, kStrategiesPage };
    enum ControlId : unsigned {
        kByStrategyRadio = 1345,
        kByStockRadio = 1346,
        kStocksOnlyRadio = 1347,
        kSchemaList = 1402,
        kStockList = 1347,
        kRecentOptions = 1348,
        kRecent = 1349,
        kChooseStocks = 1603,
        kStrategyList = 1350,
        kAddStrategy = 1311,
        kRemoveStrategy = 1312,
    };

    // catalog (null: none) offers the strategies that may be added.
    ZMdlWiz(ZModule* target, ZModuleDoc* doc, const ZStrategyCatalog* catalog, QWidget* owner);

    ZMdlWizScheme Scheme() const { return m_scheme; }
    // Selects exactly the recent stocks of the list (with options only: those with options).
    void SelectRecent(bool optionsOnly);
    void OnChooseStocks();
    void OnAddStrategy();
    void OnRemoveStrategy();
    // Builds the nodes (Finish).
    void accept() override;

protected:
    void PageShown(int page) override;

private:
    // A push button of a page with its text from that page's template.
    QPushButton* pageButton(unsigned page, unsigned id);
    QWidget* buildTypePage();
    QWidget* buildSchemaPage();
    QWidget* buildStocksPage();
    QWidget* buildStrategiesPage();
    void updateButtons();
    std::vector<std::string> selectedStocks() const;

    ZModuleDoc* m_doc;
    DocumentRef<CQuorinDoc> m_prices;
    ZModule* m_target;
    const ZStrategyCatalog* m_catalog;
    ZMdlWizScheme m_scheme = kNoScheme;
    QRadioButton* m_schemes[3] = {};
    QListWidget* m_schemas = nullptr;
    QListWidget* m_stocks = nullptr;
    QListWidget* m_strategies = nullptr;
};

// Runs the wizard on the selected sub-module; true when Finish changed the tree.
bool RunModuleWizard(ZModuleDoc& doc, ZModule* target, const ZStrategyCatalog* catalog, QWidget* owner);
