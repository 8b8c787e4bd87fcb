#pragma once
// Installs the dialogs through which a user keeps a portfolio by hand
// (add, close, change, delete, split, missing option prices) on the portfolio
// document's commands, and the fee schemas on the price window's command.
// Uninstalled, those commands are disabled.
#include <functional>

class CPfDoc;
class CQuorinDoc;
class QWidget;

// runImportWizard runs the import wizard on a price document for the missing
// prices' import button, so these dialogs need not know the wizard; an empty
// function removes the dialogs.
void InstallPortfolioEditDialogs(std::function<void(CQuorinDoc* priceDocument, QWidget* owner)> runImportWizard);

// The portfolio document's command for missing option prices: the open
// option positions without a price on the working date get the dialog.
void RunMissingValuesCommand(CPfDoc& document, QWidget* owner);
