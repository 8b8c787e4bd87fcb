#include "message_prompt.h"

#include "message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace {

SaveAnswer showSaveQuestionBox(const std::string& question)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return SaveAnswer::Cancel;  // nobody to ask: keep the document open
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), QString::fromStdString(question),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // No Qt parent: the window that asks may close while the box is open.
    box.setWindowModality(Qt::ApplicationModal);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return SaveAnswer::Yes;
    case QMessageBox::No:
        return SaveAnswer::No;
    default:
        return SaveAnswer::Cancel;
    }
}

SaveQuestionHandler& currentHandler()
{
    static SaveQuestionHandler handler;
    return handler;
}

}  // namespace

void ReportFrameworkError(const std::string& text)
{
    ShowMessageBox(MessageBoxKind::Alert, QCoreApplication::applicationName().toStdString(), text);
}

SaveAnswer AskSaveQuestion(const std::string& question)
{
    const SaveQuestionHandler& handler = currentHandler();
    return handler ? handler(question) : showSaveQuestionBox(question);
}

SaveQuestionHandler SetSaveQuestionHandler(SaveQuestionHandler handler)
{
    return std::exchange(currentHandler(), std::move(handler));
}
