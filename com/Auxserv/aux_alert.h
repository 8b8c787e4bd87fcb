#pragma once
// The component's message box for its few error reports.
#include <QString>

namespace auxserv {

// Shows the text in a message box captioned "Alert".
void auxAlert(const QString& text);

} // namespace auxserv
