/*
 * Presses the buttons of real message boxes and checks both their looks and the answers returned.
 * answerWith arms a one-time action that copies the box's properties into a Seen and then closes
 * it; the test then makes the blocking call and compares. The last two tests cover the installed
 * handler behind Alert and AskYesNo, and calls from a worker thread.
 */
#include "message_box_ui.h"

#include "modal_test_helper.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>

#include <atomic>
#include <thread>

namespace {

// What a box looked like while it was open; the box itself is gone once the call returns.
struct Seen {
    QString title;
    QString text;
    // The starting values of icon, modal and owned are the opposite of what the alert test
    // expects, so that test fails if no box was recorded.
    QMessageBox::Icon icon = QMessageBox::Warning;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
    bool owned = true;
};

// Records the box and presses button (or Escape with NoButton).
void answerWith(Seen* seen, QMessageBox::StandardButton button)
{
    // Only the pointer is captured, so the Seen must live until the box has been answered.
    whenModal([seen, button](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->icon = box->icon();
        seen->buttons = box->standardButtons();
        seen->modal = box->windowModality() == Qt::ApplicationModal;
        seen->owned = box->parentWidget() != nullptr;
        // NoButton stands for leaving without a choice: reject() takes the same way out as Escape.
        if (button == QMessageBox::NoButton)
            box->reject();
        else
            box->button(button)->click();
    });
}

} // namespace

TEST(QtMessageBox, AlertShowsCaptionTextAndOk)
{
    Seen seen;
    answerWith(&seen, QMessageBox::Ok);
    // The text holds UTF-8 bytes, so this also checks that accented letters survive the conversion
    // to QString.
    EXPECT_EQ(ShowQtMessageBox(MessageBoxKind::Alert, "Alert", "Fonds \xC3\xA9\xC3\xA9n"), 0);
    EXPECT_EQ(seen.title, "Alert");
    EXPECT_EQ(seen.text, QString::fromUtf8("Fonds \xC3\xA9\xC3\xA9n"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_TRUE(seen.modal);
    EXPECT_FALSE(seen.owned);
}

TEST(QtMessageBox, QuestionAnswers)
{
    Seen seen;
    answerWith(&seen, QMessageBox::Yes);
    EXPECT_EQ(ShowQtMessageBox(MessageBoxKind::YesNo, "", "Opslaan?"), 1);
    EXPECT_EQ(seen.title, "");
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);

    // The previous action is used up after one box, so every question is armed anew.
    answerWith(&seen, QMessageBox::No);
    EXPECT_EQ(ShowQtMessageBox(MessageBoxKind::YesNo, "", "Opslaan?"), 0);

    answerWith(&seen, QMessageBox::NoButton);
    EXPECT_EQ(ShowQtMessageBox(MessageBoxKind::YesNo, "", "Opslaan?"), 0) << "Escape answers No";
}

TEST(QtMessageBox, SaveQuestionAnswersYesNoOrCancel)
{
    const struct {
        QMessageBox::StandardButton press;
        int answer;
    } cases[] = {{QMessageBox::Yes, kAnswerYes},
                 {QMessageBox::No, kAnswerNo},
                 {QMessageBox::Cancel, kAnswerCancel},
                 {QMessageBox::NoButton, kAnswerCancel}};  // Escape or closing keeps the document open
    for (const auto& c : cases) {
        Seen seen;
        answerWith(&seen, c.press);
        EXPECT_EQ(ShowQtMessageBox(MessageBoxKind::YesNoCancel, "Quorin", "Wijzigingen opslaan?"), c.answer);
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_TRUE(seen.modal);
    }
    // Calls the handler for standard error directly, since these tests run with a QApplication and
    // would not reach it otherwise.
    EXPECT_EQ(StderrMessageBoxHandler(MessageBoxKind::YesNoCancel, "", "Opslaan?"), kAnswerCancel)
        << "nobody to ask: nothing closes unsaved";
}

TEST(QtMessageBox, InstalledHandlerServesAlertAndAskYesNo)
{
    InstallQtMessageBoxes();
    Seen seen;
    answerWith(&seen, QMessageBox::Ok);
    Alert("Bestand %s niet gevonden", "x.qrd");
    EXPECT_EQ(seen.title, "Quorin");
    EXPECT_EQ(seen.text, "Bestand x.qrd niet gevonden");
    answerWith(&seen, QMessageBox::Yes);
    EXPECT_EQ(AskYesNo("Doorgaan met %d fondsen?", 3), 1);
    EXPECT_EQ(seen.text, "Doorgaan met 3 fondsen?");
    // Takes the Qt handler out again, so that it does not stay installed for later tests.
    SetMessageBoxHandler(nullptr);
}

TEST(QtMessageBox, AWorkerNeverWaitsForTheGuiThreadThatJoinsIt)
{
    // Starts at -1 so that the 0 expected below can only come from the worker.
    std::atomic<int> answer{-1};
    std::thread worker([&] {
        ShowQtMessageBox(MessageBoxKind::Alert, "Alert", "van de worker");
        answer = ShowQtMessageBox(MessageBoxKind::YesNo, "", "Doorgaan?");
    });
    // The GUI thread is blocked here. If either call in the worker waited for it, both threads
    // would wait for each other for ever.
    worker.join(); // with no event processed meanwhile
    EXPECT_EQ(answer.load(), 0) << "a question off the GUI thread answers No";

    Seen seen;
    answerWith(&seen, QMessageBox::Ok);
    // Delivers the queued alert. Its exec() runs a nested event loop, in which the timer of
    // answerWith fires and presses OK, so this call returns only after the box is closed.
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.text, "van de worker") << "the alert is shown on the GUI thread afterwards";
}
