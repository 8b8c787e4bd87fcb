#pragma once
// The boxes the document/view layer shows. Errors go through the
// foundation's one replaceable message-box handler, so tests and unattended
// runs capture them. The save question needs a third answer (Cancel), which
// that handler does not offer: it has a replaceable handler of its own.
#include "document.h"

#include <functional>
#include <string>

// An error of the framework (a file that cannot be opened or saved), with the application's name as caption.
void ReportFrameworkError(const std::string& text);

using SaveQuestionHandler = std::function<SaveAnswer(const std::string& question)>;

// Yes, No or Cancel; Escape and closing the box mean Cancel.
SaveAnswer AskSaveQuestion(const std::string& question);

// Installs handler (an empty one restores the box); returns the previous one.
SaveQuestionHandler SetSaveQuestionHandler(SaveQuestionHandler handler);
