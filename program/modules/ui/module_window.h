#pragma once
// The module window as the application registers it: the parts of its
// template, and the dialogs and choosers its document asks for.
#include <functional>
#include <memory>

class CDocument;
class CMDIChildWnd;
class CView;
class QWidget;
class ZStrategyCatalog;

std::unique_ptr<CDocument> NewModuleDocument();
CMDIChildWnd* NewModuleFrame();
CView* NewModuleView();

struct ZModuleWindowServices {
    // The strategies the strategy chooser offers (null: none).
    std::function<const ZStrategyCatalog*()> catalog;
    // The owner of the module dialogs that have no window of their own.
    std::function<QWidget*()> mainWindow;
};
// Installs the module document's editors and its optimisation dialog.
void InstallModuleWindow(ZModuleWindowServices services);
