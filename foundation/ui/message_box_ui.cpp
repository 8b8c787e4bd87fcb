/*
 * Shows message boxes on the GUI thread and picks a substitute when that is impossible.
 * ShowQtMessageBox first checks for a QApplication, then for the calling thread, and only on the
 * GUI thread runs a box and waits for its answer.
 */
#include "message_box_ui.h"

#include "log_file.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace {

int showOnThisThread(MessageBoxKind kind, const std::string& caption, const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    switch (kind) {
    case MessageBoxKind::Alert:
        box.setObjectName("alert");
        box.exec();
        return kAnswerNo;
    case MessageBoxKind::YesNo:
        box.setObjectName("askYesNo");
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Anything but Yes counts as No, including a box that is closed without a choice.
        return box.exec() == QMessageBox::Yes ? kAnswerYes : kAnswerNo;
    case MessageBoxKind::YesNoCancel:
        box.setObjectName("askYesNoCancel");
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Yes);
        // Names the button for Escape and closing, so that neither can be taken for No, which
        // would discard the changes in a save question.
        box.setEscapeButton(QMessageBox::Cancel);
        switch (box.exec()) {
        case QMessageBox::Yes:
            return kAnswerYes;
        case QMessageBox::No:
            return kAnswerNo;
        default:
            return kAnswerCancel;
        }
    }
    return kAnswerNo;
}

} // namespace

int ShowQtMessageBox(MessageBoxKind kind, const std::string& caption, const std::string& text)
{
    QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    // The cast also gives null for a plain QCoreApplication, which cannot show widgets.
    if (!app)
        return StderrMessageBoxHandler(kind, caption, text);
    if (QThread::currentThread() == app->thread())
        return showOnThisThread(kind, caption, text);
    // A worker never waits for the GUI thread, which may be joining it.
    if (kind != MessageBoxKind::Alert) {
        Log("Question off the GUI thread answered without asking: %s", text.c_str());
        return kind == MessageBoxKind::YesNoCancel ? kAnswerCancel : kAnswerNo;
    }
    // The strings are captured by value because the worker may have moved on, or ended, before the
    // GUI thread runs this call.
    QMetaObject::invokeMethod(
        app, [kind, caption, text] { showOnThisThread(kind, caption, text); }, Qt::QueuedConnection);
    // Returned before the box is shown; an alert has no answer to wait for.
    return 0;
}

void InstallQtMessageBoxes()
{
    SetMessageBoxHandler(&ShowQtMessageBox);
}
