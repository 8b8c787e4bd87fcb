/*
 * Shows framework errors and save questions through ShowMessageBox, captioned with Qt's
 * application name, and turns the box's answer into a SaveAnswer.
 */
#include "message_prompt.h"

#include "message_seam.h"

#include <QCoreApplication>

namespace {

std::string applicationName()
{
    return QCoreApplication::applicationName().toStdString();
}

}  // namespace

void ReportFrameworkError(const std::string& text)
{
    ShowMessageBox(MessageBoxKind::Alert, applicationName(), text);
}

SaveAnswer AskSaveQuestion(const std::string& question)
{
    switch (ShowMessageBox(MessageBoxKind::YesNoCancel, applicationName(), question)) {
    case kAnswerYes:
        return SaveAnswer::Yes;
    case kAnswerNo:
        return SaveAnswer::No;
    // Whatever is not an explicit Yes or No counts as Cancel.
    default:
        return SaveAnswer::Cancel;
    }
}
