/*
 * Sends each report to one global sink when it is set, and otherwise to a modal information box
 * without a parent window.
 */
#include "aux_alert.h"

#include <QMessageBox>

namespace auxserv {
namespace {

ZMessageSink g_sink;

} // namespace

void auxMessage(const QString& caption, const QString& text)
{
    if (g_sink)
        g_sink(caption, text);
    else
        QMessageBox::information(nullptr, caption, text);
}

void auxAlert(const QString& text)
{
    auxMessage(QStringLiteral("Alert"), text);
}

ZMessageSink setAuxMessageSink(ZMessageSink sink)
{
    return std::exchange(g_sink, std::move(sink));
}

} // namespace auxserv
