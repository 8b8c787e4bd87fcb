#include "message_box_ui.h"

#include "log_file.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace {

int showOnThisThread(MessageBoxKind kind, const std::string& caption, const std::string& text)
{
    const bool question = kind == MessageBoxKind::YesNo;
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), QString::fromStdString(text),
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    box.setObjectName(question ? "askYesNo" : "alert");
    box.setWindowModality(Qt::ApplicationModal);
    if (question)
        box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes ? 1 : 0;
}

} // namespace

int ShowQtMessageBox(MessageBoxKind kind, const std::string& caption, const std::string& text)
{
    QApplication* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app)
        return StderrMessageBoxHandler(kind, caption, text);
    if (QThread::currentThread() == app->thread())
        return showOnThisThread(kind, caption, text);
    // A worker never waits for the GUI thread, which may be joining it.
    if (kind == MessageBoxKind::YesNo) {
        Log("Question off the GUI thread answered No: %s", text.c_str());
        return 0;
    }
    QMetaObject::invokeMethod(
        app, [kind, caption, text] { showOnThisThread(kind, caption, text); }, Qt::QueuedConnection);
    return 0;
}

void InstallQtMessageBoxes()
{
    SetMessageBoxHandler(&ShowQtMessageBox);
}
