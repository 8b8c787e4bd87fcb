#pragma once
// The component's message boxes for its few reports. They all go through
// one replaceable sink, so that tests and unattended runs can take the texts
// instead of a window waiting for a click.
#include <QString>

#include <functional>

namespace auxserv {

using ZMessageSink = std::function<void(const QString& caption, const QString& text)>;

// Shows the text in a message box with that caption (or hands it to the sink).
void auxMessage(const QString& caption, const QString& text);
// auxMessage captioned "Alert".
void auxAlert(const QString& text);

// Replaces the message box by sink (empty: the message box again); returns
// the sink it replaced.
ZMessageSink setAuxMessageSink(ZMessageSink sink);

} // namespace auxserv
