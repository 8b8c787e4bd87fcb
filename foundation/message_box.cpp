/*
 * Formats printf-style texts and passes them to the current box handler, which a MessageCapture
 * replaces for as long as it lives.
 */
#include "message_box.h"

#include "text_format.h"

#include <cstdarg>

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
    // An answer other than kAnswerYes becomes 0, so callers see just 1 or 0.
    return ShowMessageBox(MessageBoxKind::YesNo, "", text) == kAnswerYes ? 1 : 0;
}

MessageCapture::MessageCapture(int answer) : m_answer(answer)
{
    // The handler keeps this and reads m_answer at each call, so setAnswer affects later
    // questions.
    m_previous = SetMessageBoxHandler([this](MessageBoxKind kind, const std::string& caption, const std::string& text) {
        m_messages.push_back({kind, caption, text});
        return m_answer;
    });
}

MessageCapture::~MessageCapture()
{
    // Nested captures must end in reverse order, each restoring the handler it found.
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
