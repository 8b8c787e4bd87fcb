/*
 * Shows framework messages as alerts under one fixed caption.
 */
#include "com_message.h"

#include "message_box.h"

void ShowComMessage(const std::string& text)
{
    ShowMessageBox(MessageBoxKind::Alert, "Quorin", text);
}
