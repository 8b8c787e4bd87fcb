#pragma once
// The message box handler that shows real boxes: task-modal QMessageBox
// windows without an owner. A worker thread never waits for the GUI thread
// (which may be joining it): its Alert is shown on the GUI thread later and
// its question is answered at once (No, or Cancel where offered), with a
// line in the log.
#include "message_box.h"

// Shows one box: an Alert with its caption, an OK button and no icon; a
// question with Yes and No (No also on Escape or closing), or with Yes, No and
// Cancel (Cancel on Escape or closing). Without a QApplication the text goes
// to standard error and the question gets the answer that changes nothing.
int ShowQtMessageBox(MessageBoxKind kind, const std::string& caption, const std::string& text);

// Makes ShowQtMessageBox the handler of every Alert and AskYesNo; the program
// calls it once at start-up.
void InstallQtMessageBoxes();
