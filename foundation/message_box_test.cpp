/*
 * Checks that alerts and questions reach whichever handler is installed, with the right kind,
 * caption and text, and that the answer comes back as 1 or 0. Most tests put a MessageCapture in
 * place and read what it collected; two install handlers directly to see the swap and the default.
 * The handler is shared by the whole process, so each test has to leave the previous one in place
 * when it ends.
 */
#include "message_box.h"

#include <gtest/gtest.h>

#include <thread>

TEST(MessageBox, AlertGoesThroughTheHandler)
{
    MessageCapture capture;
    Alert("Fonds %s niet gevonden (%d)", "ASML", 3);
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].kind, MessageBoxKind::Alert);
    EXPECT_EQ(capture.messages()[0].caption, "Quorin") << "the program's name, not the kind of box";
    EXPECT_EQ(capture.messages()[0].text, "Fonds ASML niet gevonden (3)");
}

TEST(MessageBox, AskYesNoAnswersFromTheHandler)
{
    MessageCapture capture(1);
    EXPECT_EQ(AskYesNo("Opslaan %s?", "x.qrd"), 1);
    capture.setAnswer(0);
    EXPECT_EQ(AskYesNo("Nog eens?"), 0);
    capture.setAnswer(7);
    EXPECT_EQ(AskYesNo("Iets anders"), 0) << "only 1 counts as Yes";
    ASSERT_EQ(capture.messages().size(), 3u);
    EXPECT_EQ(capture.messages()[0].kind, MessageBoxKind::YesNo);
    EXPECT_EQ(capture.messages()[0].caption, "");
    EXPECT_EQ(capture.texts(), (std::vector<std::string>{"Opslaan x.qrd?", "Nog eens?", "Iets anders"}));
}

TEST(MessageBox, CapturesNestAndRestore)
{
    MessageCapture outer;
    {
        // The inner capture takes both boxes and passes nothing on, so the outer one sees only the
        // alert that follows the block.
        MessageCapture inner(1);
        Alert("inner");
        EXPECT_EQ(AskYesNo("q"), 1);
        EXPECT_EQ(inner.messages().size(), 2u);
    }
    Alert("outer");
    EXPECT_EQ(outer.texts(), std::vector<std::string>{"outer"});
}

TEST(MessageBox, SetHandlerReturnsThePreviousOne)
{
    std::vector<std::string> seen;
    MessageBoxHandler previous = SetMessageBoxHandler([&](MessageBoxKind, const std::string&, const std::string& text) {
        seen.push_back(text);
        return 1;
    });
    EXPECT_EQ(AskYesNo("a"), 1);
    // The swap returns the lambda installed above. Calling it directly adds "b" to seen without
    // going through ShowMessageBox.
    MessageBoxHandler mine = SetMessageBoxHandler(previous);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine(MessageBoxKind::Alert, "", "b"), 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
}

TEST(MessageBox, DefaultHandlerAnswersNoWithoutBlocking)
{
    // A null handler becomes an empty std::function, which selects the default one.
    MessageBoxHandler previous = SetMessageBoxHandler(nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(AskYesNo("Doorgaan?"), 0);
    Alert("Klaar");
    const std::string err = testing::internal::GetCapturedStderr();
    SetMessageBoxHandler(previous);
    EXPECT_NE(err.find("Doorgaan?"), std::string::npos);
    // The default handler writes the caption, a colon and a blank before the text.
    EXPECT_NE(err.find("Quorin: Klaar"), std::string::npos);
}

TEST(MessageBox, LongTextIsNotCut)
{
    MessageCapture capture;
    const std::string longText(5000, 'x');
    Alert("%s", longText.c_str());
    EXPECT_EQ(capture.messages().at(0).text, longText);
}

TEST(MessageBox, HandlerMayBeCalledFromAnotherThread)
{
    MessageCapture capture(1);
    int answer = -1;
    std::thread worker([&] { answer = AskYesNo("from a worker"); });
    // The join makes the worker's writes to answer and to the capture's list visible here; neither
    // has a lock of its own in this test.
    worker.join();
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(capture.texts(), std::vector<std::string>{"from a worker"});
}

TEST(MessageBox, DeferredAlertsWaitWhileQuestionsAreAskedAtOnce)
{
    MessageCapture capture(1);
    std::vector<DeferredAlerts::Kept> kept;
    {
        DeferredAlerts deferred;
        Alert("De strategie-plug-in %s reageerde niet", "hang.sy");
        EXPECT_EQ(AskYesNo("Alleen-lezen openen?"), 1);
        Alert("tweede");
        // Both alerts are still held back at this point; the question between them was shown at
        // once.
        EXPECT_EQ(capture.texts(), std::vector<std::string>{"Alleen-lezen openen?"});
        // Release hands over the two kept alerts in the order they were raised; the alert after it
        // is not kept but reaches the capture.
        kept = deferred.Release();
        Alert("na het venster");
    }
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].text, "De strategie-plug-in hang.sy reageerde niet");
    EXPECT_EQ(kept[1].text, "tweede");
    EXPECT_EQ(capture.texts().back(), "na het venster");
}
