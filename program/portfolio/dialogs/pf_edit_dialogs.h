#pragma once
// Installs the dialogs through which a user keeps a portfolio by hand
// (add, close, change, delete, split, missing option prices) on the portfolio
// document's commands, and the fee schemas on the price window's command.
// Uninstalled, those commands are disabled.
#include <functional>
#include <string>

class CPfDoc;
class QWidget;

// dataFolder gives the data folder for the import wizard of the missing
// prices; an empty function removes the dialogs.
void InstallPortfolioEditDialogs(std::function<std::string()> dataFolder);

// The portfolio document's command for missing option prices: the open
// option positions without a price on the working date get the dialog.
void RunMissingValuesCommand(CPfDoc& document, QWidget* owner);
