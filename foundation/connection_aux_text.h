#pragma once
// The WM_AUXTEXT event that a host's IAuxSink posts to a window for a
// component's status or progress text. The event owns a copy of the text, so
// the component may reuse its buffer at once and the window may read the
// text whenever the event arrives, even after the component is gone.
//
// Components fire texts from any thread, while the window lives and dies on
// the GUI thread. A window therefore accepts texts only after it said so on
// its own thread (AcceptAuxText); it stops accepting as it is destroyed, and
// a text posted to a window that does not (or no longer) accept is dropped.
#include "interfaces/aux_sink.h"

#include <QEvent>

#include <string>

class ZAuxTextEvent : public QEvent {
public:
    // The event type, registered with Qt under WM_AUXTEXT when that number is free.
    static QEvent::Type Type();

    explicit ZAuxTextEvent(std::string text) : QEvent(Type()), m_text(std::move(text)) {}
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// Called on the window's own thread, typically before the window is handed
// to a component: texts posted to it are delivered until it is destroyed.
void AcceptAuxText(QObject* window);

// Posts a ZAuxTextEvent with a copy of text to window; false for a window
// that does not accept texts. Safe from any thread.
bool PostAuxText(HWND window, const char* text);
