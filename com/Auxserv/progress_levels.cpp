/*
 * Sends each progress call to the pane of the current nesting level, making the window on first
 * use and dropping it when the outermost level is left.
 */
#include "progress_levels.h"

namespace auxserv {

void ZProgressLevels::leave()
{
    if (m_window)
        m_window->resetPane(m_level);
    if (m_level > 0 && --m_level == 0)
        closeAll();
}

ZPrDetail* ZProgressLevels::currentPane()
{
    if (!m_window)
        m_window = std::make_unique<ZDlgProgress>(m_clock);
    return m_window->pane(m_level);
}

bool ZProgressLevels::step(int done, int total)
{
    ZPrDetail* pane = currentPane();
    // Read before the pane steps: the events it runs may close the window and leave m_window null.
    const bool stop = m_window->stopRequested();
    pane->step(done, total);
    return stop;
}

void ZProgressLevels::setText(const QString& text)
{
    currentPane()->setCaption(text);
}

} // namespace auxserv
