#include "message_box_ui.h"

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
    int answer = 0;
    QMetaObject::invokeMethod(
        app, [&] { answer = showOnThisThread(kind, caption, text); }, Qt::BlockingQueuedConnection);
    return answer;
}

void InstallQtMessageBoxes()
{
    SetMessageBoxHandler(&ShowQtMessageBox);
}
