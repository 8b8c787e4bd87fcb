#pragma once
// The questions and errors that the document/view layer puts to the user
// all pass through one replaceable function, so tests and unattended runs
// can answer them without a modal box.
#include <functional>
#include <string>

enum class MessageButtons { Ok, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Yes, No, Cancel };

using MessagePromptHandler = std::function<MessageAnswer(const std::string& text, MessageButtons buttons)>;

MessageAnswer ShowMessagePrompt(const std::string& text, MessageButtons buttons);

// Installs handler (an empty one restores the message box); returns the previous one.
MessagePromptHandler SetMessagePromptHandler(MessagePromptHandler handler);
