#include "aux_alert.h"

#include <QMessageBox>

namespace auxserv {

void auxAlert(const QString& text)
{
    QMessageBox::warning(nullptr, QStringLiteral("Alert"), text);
}

} // namespace auxserv
