#pragma once
// The WM_AUXTEXT event that a host's IAuxSink posts to a window for a
// component's status or progress text. The event owns a copy of the text, so
// the component may reuse its buffer at once and the window may read the
// text whenever the event arrives, even after the component is gone.
#include "interfaces/aux_sink.h"

#include <QEvent>

#include <string>

class ZAuxTextEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(WM_AUXTEXT);

    explicit ZAuxTextEvent(std::string text) : QEvent(kType), m_text(std::move(text)) {}
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// Posts a ZAuxTextEvent with a copy of text to window; false for a null
// window. Safe from any thread.
bool PostAuxText(HWND window, const char* text);
