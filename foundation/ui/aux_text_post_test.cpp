// Component texts posted to host windows from any thread.
#include "connection_aux_text.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Records the texts of the aux text events it receives, in order of arrival, and leaves other
// events to QObject.
class TextWindow : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() != ZAuxTextEvent::Type())
            return QObject::event(event);
        texts.push_back(static_cast<ZAuxTextEvent*>(event)->text());
        return true;
    }
    std::vector<std::string> texts;
};

TEST(AuxTextPost, OnlyAcceptingWindowsReceiveTexts)
{
    EXPECT_EQ(ZAuxTextEvent::Type(), WM_AUXTEXT) << "the number callers know";
    TextWindow window;
    EXPECT_FALSE(PostAuxText(&window, "te vroeg"));
    AcceptAuxText(&window);
    // Accepting twice must not deliver twice: one text is expected below.
    AcceptAuxText(&window);
    EXPECT_TRUE(PostAuxText(&window, "Koersen laden"));
    EXPECT_FALSE(PostAuxText(nullptr, "niemand"));
    // Delivers the queued events at once, since the test runs no event loop.
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_EQ(window.texts, std::vector<std::string>{"Koersen laden"});
}

TEST(AuxTextPost, AWindowThatIsGoneReceivesNothing)
{
    auto window = std::make_unique<TextWindow>();
    AcceptAuxText(window.get());
    // Kept as a bare address; the test itself does not dereference it after the reset.
    QObject* gone = window.get();
    window.reset();
    EXPECT_FALSE(PostAuxText(gone, "te laat"));

    // A worker posting while the GUI thread destroys the window.
    for (int round = 0; round < 20; ++round) {
        auto target = std::make_unique<TextWindow>();
        AcceptAuxText(target.get());
        QObject* address = target.get();
        std::atomic<bool> started{false};
        std::thread worker([&] {
            started = true;
            // Results are ignored, because a post may fall before or after the destruction.
            for (int i = 0; i < 200; ++i)
                PostAuxText(address, "regel");
        });
        // Waits until the worker runs, so that its posts can overlap the destruction.
        while (!started)
            std::this_thread::yield();
        target.reset();
        // The worker refers to started and address, so it must end before this round's locals do.
        worker.join();
        QCoreApplication::sendPostedEvents();
    }
}

} // namespace
