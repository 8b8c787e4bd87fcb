#pragma once
// Installs the price window's maintenance dialogs (stock sheet, stock order,
// categories, margins, manual entry, dividends, option series, expiration
// days) on their commands; install = false removes them again.
class CQuorinDoc;
class QWidget;

void InstallMaintenanceDialogs(bool install);

// The navigation-order dialog on document, modal to owner; IDOK when saved.
int RunNavigationOrderDialog(CQuorinDoc* document, QWidget* owner);
