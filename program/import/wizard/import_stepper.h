#pragma once
// ZStepper: the one-shot timers of the import wizard. Each timer belongs to
// an owner and an id, as a window's timer does; starting it again replaces
// it. The event loop fires them when they are due; tests fire them at once,
// in the order they were started, with Pump.
#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

class ZStepper : public QObject {
    Q_OBJECT
public:
    explicit ZStepper(QObject* parent = nullptr) : QObject(parent) {}

    void Start(const QObject* owner, int id, int milliseconds, std::function<void()> action);
    void Kill(const QObject* owner, int id);
    void KillAll(const QObject* owner);

    // Fires the pending timers, and those they start, until none is left or
    // limit have fired; the number fired.
    int Pump(int limit = 1000000);

private:
    struct Pending {
        std::uint64_t serial;
        std::function<void()> action;
    };
    using Key = std::pair<const QObject*, int>;

    void Fire(const Key& key, std::uint64_t serial);

    std::map<Key, Pending> m_pending;
    std::uint64_t m_nextSerial = 1;
};
