#pragma once
// The nesting levels of one progress object: each level opened by the host
// has a pane in the shared progress window, which exists from the first pane
// until the last level is closed.
#include "progress_window.h"

#include <memory>

namespace auxserv {

class ZProgressLevels {
public:
    explicit ZProgressLevels(ZSecondsClock clock = {}) : m_clock(std::move(clock)) {}

    int level() const { return m_level; }
    // Opens one more level; its pane is made when it is first used.
    void enter() { ++m_level; }
    // Clears the current level's pane and closes the level; closing the last
    // one closes the window with every pane.
    void leave();

    // Shows done of total on the current level's pane, runs the host's events
    // when a new second has begun, and tells whether Stop was asked for
    // (before this step's events ran).
    bool step(int done, int total);
    void setText(const QString& text);

    ZDlgProgress* window() const { return m_window.get(); }

private:
    ZPrDetail* currentPane();
    void closeAll() { m_window.reset(); }

    ZSecondsClock m_clock;
    int m_level = 0;
    std::unique_ptr<ZDlgProgress> m_window;
};

} // namespace auxserv
