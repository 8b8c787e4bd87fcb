#pragma once
// The progress window: one modeless top-level window that stacks one pane per
// nesting level of its host's long operations. Each pane shows a caption, a
// count with percentage, a bar, and the elapsed and estimated remaining time;
// the first pane has the Stop button. The window cannot be closed by the user.
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>

class QLabel;
class QProgressBar;
class QPushButton;

namespace auxserv {

class ZDlgProgress;

// Seconds since the epoch; tests replace it to control elapsed time.
using ZSecondsClock = std::function<std::int64_t()>;

// One pane, the progress of one nesting level.
class ZPrDetail : public QWidget {
    Q_OBJECT
public:
    ZPrDetail(ZDlgProgress* window, int level);

    int level() const { return m_level; }

    void setCaption(const QString& text);
    // Shows done of total, the times, and once per new elapsed second runs
    // the thread's events until a 1 ms tick; see the source for the details.
    void step(int done, int total);
    // Empties the texts and the bar and forgets the start time.
    void reset();
    void showStopButton();

    QString caption() const;
    QString countText() const;
    QString elapsedText() const;
    QString remainingText() const;
    int barValue() const;
    int barMaximum() const;

private:
    // Runs the thread's events until a 1 ms timer fires. Returns false when
    // the application asked to quit meanwhile; the quit stays pending.
    static bool pumpUntilTick();

    ZDlgProgress* m_window;
    int m_level;
    QLabel* m_caption;
    QLabel* m_count;
    QProgressBar* m_bar;
    QLabel* m_elapsed;
    QLabel* m_remaining;
    QPushButton* m_stop;
    std::int64_t m_startTime = 0;
};

class ZDlgProgress : public QWidget {
    Q_OBJECT
public:
    explicit ZDlgProgress(ZSecondsClock clock = {});

    // The pane of a level, made and placed below the window's other panes
    // when it does not exist yet; level 1 gets the Stop button.
    ZPrDetail* pane(int level);
    // The pane of a level when it exists, else null.
    ZPrDetail* findPane(int level) const;
    // Clears the pane of a level when it exists; the pane stays.
    void resetPane(int level);
    int paneCount() const { return static_cast<int>(m_panes.size()); }

    bool stopRequested() const { return m_stopRequested; }
    void requestStop() { m_stopRequested = true; }

    std::int64_t now() const { return m_clock(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void arrangePanes();

    ZSecondsClock m_clock;
    std::map<int, ZPrDetail*> m_panes;
    bool m_stopRequested = false;
};

} // namespace auxserv
