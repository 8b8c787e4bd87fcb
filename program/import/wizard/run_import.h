#pragma once
// The ways into the import wizard: the price window's command "Automatische
// invoer..." and the unattended import of the batch script; and the price
// window's commands of the import settings.
#include <functional>
#include <string>

class CQuorinDoc;
class QWidget;

// Runs the wizard on the document for the user; the wizard's result.
int RunImportWizard(CQuorinDoc* document, const std::string& dataFolder, QWidget* parent = nullptr);
// Imports a file or folder unattended, with the import engine and no wizard
// (see unattended_import.h); it asks nothing and logs its messages to
// quorinlog.txt in the data folder.
int RunUnattendedImport(CQuorinDoc* document, const std::string& path, const std::string& dataFolder,
                        QWidget* parent = nullptr);

// Runs it unattended on a folder of downloaded price files, as the price
// download does after the quote download; messages go to quorinlog.txt.
int RunDownloadImport(CQuorinDoc* document, const std::string& folder, const std::string& dataFolder,
                      QWidget* parent = nullptr);

// Installs the price window's import commands (the wizard, the management
// of the import types and the per-stock import settings); dataFolder gives
// the data folder at the time of the command. An empty function removes them.
void InstallImportCommand(std::function<std::string()> dataFolder);
