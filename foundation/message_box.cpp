#include "message_box.h"

#include "text_format.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

// Constant-initialised: a component's set-up may install its handler before
// this file's dynamic initialisers have run.
constinit std::mutex g_mutex;

// Made on first use, for the same reason, and never destroyed: a
// component's set-up object may give its handler back during exit.
MessageBoxHandler& currentHandler()
{
    static auto* handler = new MessageBoxHandler;
    return *handler;
}

} // namespace

int StderrMessageBoxHandler(MessageBoxKind kind, const std::string& caption, const std::string& text)
{
    std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
    if (kind == MessageBoxKind::YesNo)
        std::fputs("(answered No: no message box handler)\n", stderr);
    return 0;
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard lock(g_mutex);
    std::swap(currentHandler(), handler);
    return handler;
}

int ShowMessageBox(MessageBoxKind kind, const std::string& caption, const std::string& text)
{
    MessageBoxHandler handler;
    {
        std::lock_guard lock(g_mutex);
        handler = currentHandler();
    }
    return handler ? handler(kind, caption, text) : StderrMessageBoxHandler(kind, caption, text);
}

void Alert(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const std::string text = FormatStringV(format, args);
    va_end(args);
    // Boxes carry the program's name, as every other window of it does.
    ShowMessageBox(MessageBoxKind::Alert, "Quorin", text);
}

int AskYesNo(const char* format, ...)
{
    std::va_list args;
    va_start(args, format);
    const std::string text = FormatStringV(format, args);
    va_end(args);
    return ShowMessageBox(MessageBoxKind::YesNo, "", text) == 1 ? 1 : 0;
}

MessageCapture::MessageCapture(int answer) : m_answer(answer)
{
    m_previous = SetMessageBoxHandler([this](MessageBoxKind kind, const std::string& caption, const std::string& text) {
        m_messages.push_back({kind, caption, text});
        return m_answer;
    });
}

MessageCapture::~MessageCapture()
{
    SetMessageBoxHandler(std::move(m_previous));
}

std::vector<std::string> MessageCapture::texts() const
{
    std::vector<std::string> out;
    out.reserve(m_messages.size());
    for (const Message& m : m_messages)
        out.push_back(m.text);
    return out;
}
