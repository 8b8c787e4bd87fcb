#pragma once
// The message box handler that shows real boxes: task-modal QMessageBox
// windows without an owner. A box asked for on another thread is shown on the
// GUI thread while the asking thread waits for the answer.
#include "message_box.h"

// Shows one box: an Alert with its caption, an OK button and no icon; a
// question with Yes and No (No also on Escape or closing). 1 for Yes, else 0.
// Without a QApplication the text goes to standard error and the answer is 0.
int ShowQtMessageBox(MessageBoxKind kind, const std::string& caption, const std::string& text);

// Makes ShowQtMessageBox the handler of every Alert and AskYesNo; the program
// calls it once at start-up.
void InstallQtMessageBoxes();
