#pragma once
// The boxes the document/view layer shows, through the platform's one
// replaceable message-box handler, so tests and unattended runs capture them.
#include "document.h"

#include <string>

// An error of the framework (a file that cannot be opened or saved), with the application's name as caption.
void ReportFrameworkError(const std::string& text);

// Yes, No or Cancel; Escape and closing the box mean Cancel, and so does
// having nobody to ask: the document stays open.
SaveAnswer AskSaveQuestion(const std::string& question);
