#pragma once
// The component's page in the settings component's dialog: nine items of
// the key HKEY_CURRENT_USER\Software\Vendrel\Quotefetch\Settings.
struct ISettings;

namespace quoteserv {

// Declares the page's items on settings.
void DeclareSettingsPage(ISettings* settings);
// Shows the settings dialog with the page; the settings component has told
// the user when it cannot be created.
void ShowSettingsPage();

} // namespace quoteserv
