#include "message_prompt.h"

#include <QApplication>
#include <QMessageBox>

namespace {

MessageAnswer showMessageBox(const std::string& text, MessageButtons buttons)
{
    QMessageBox::StandardButtons shown = QMessageBox::Ok;
    QMessageBox::Icon icon = QMessageBox::Warning;
    if (buttons == MessageButtons::YesNo) {
        shown = QMessageBox::Yes | QMessageBox::No;
        icon = QMessageBox::Question;
    } else if (buttons == MessageButtons::YesNoCancel) {
        shown = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        icon = QMessageBox::Question;
    }
    QMessageBox box(icon, QApplication::applicationName(), QString::fromStdString(text), shown,
                    QApplication::activeWindow());
    switch (box.exec()) {
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        // Closing a Yes/No/Cancel box with Escape means Cancel.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    }
}

MessagePromptHandler& currentHandler()
{
    static MessagePromptHandler handler;
    return handler;
}

}  // namespace

MessageAnswer ShowMessagePrompt(const std::string& text, MessageButtons buttons)
{
    const MessagePromptHandler& handler = currentHandler();
    return handler ? handler(text, buttons) : showMessageBox(text, buttons);
}

MessagePromptHandler SetMessagePromptHandler(MessagePromptHandler handler)
{
    return std::exchange(currentHandler(), std::move(handler));
}
