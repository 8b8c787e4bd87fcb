#pragma once
// Long work on the GUI thread (a load, a check, a back-test) that lets the
// events run now and then for its progress window. While any such work runs,
// the data it reads and writes must stay put: no command runs, no document
// or window closes, no file opens. The frames ask Active() and listen for
// the start and end to disable and enable their commands.
//
// A scope object: one per level of work; levels nest. GUI thread only.
#include <functional>

class BusyWork {
public:
    BusyWork();
    ~BusyWork();
    BusyWork(const BusyWork&) = delete;
    BusyWork& operator=(const BusyWork&) = delete;

    static bool Active();

    // Called with true when the first level starts and false when the last
    // one ends. Returns an id for RemoveListener.
    static int AddListener(std::function<void(bool busy)> listener);
    static void RemoveListener(int id);
};
