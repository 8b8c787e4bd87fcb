#pragma once
// One-shot timers by id, as long work steps itself on the GUI
// thread: a task runs once after its delay; scheduling an id again replaces
// its pending task. The program runs them on Qt timers; tests run them by hand.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QTimer;

class ZOneShotScheduler {
public:
    virtual ~ZOneShotScheduler() = default;
    virtual void Schedule(int id, std::chrono::milliseconds delay, std::function<void()> task) = 0;
    virtual void Cancel(int id) = 0;
};

// Qt timers of the calling (GUI) thread.
class ZQtScheduler final : public ZOneShotScheduler {
public:
    ZQtScheduler();
    ~ZQtScheduler() override;
    void Schedule(int id, std::chrono::milliseconds delay, std::function<void()> task) override;
    void Cancel(int id) override;

private:
    std::map<int, std::unique_ptr<QTimer>> m_timers;
};

// Pending tasks that run when the test says so, earliest due first (ties
// in the order they were scheduled); no real time passes.
class ZManualScheduler final : public ZOneShotScheduler {
public:
    void Schedule(int id, std::chrono::milliseconds delay, std::function<void()> task) override;
    void Cancel(int id) override;

    bool IsPending(int id) const { return m_pending.count(id) != 0; }
    bool HasPending() const { return !m_pending.empty(); }
    // Runs the next due task; false when none is pending.
    bool RunNext();
    // Runs tasks until none is pending or limit tasks ran; the number run.
    int RunAll(int limit);
    // The virtual time of the last task run.
    std::chrono::milliseconds Now() const { return m_now; }
    // When the next task is due, in virtual time; none while nothing is pending.
    std::optional<std::chrono::milliseconds> NextDue() const;

private:
    struct Pending {
        std::chrono::milliseconds due;
        long order;
        std::function<void()> task;
    };
    using PendingMap = std::map<int, Pending>;
    PendingMap::const_iterator Next() const;

    PendingMap m_pending;
    std::chrono::milliseconds m_now{0};
    long m_order = 0;
};
