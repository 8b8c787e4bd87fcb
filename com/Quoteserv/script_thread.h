#pragma once
// The thread that runs download scripts, one after the other in the order
// they were queued, through an internet-component session of its own. Every
// run ends with a report, also when the script cannot be opened or the
// session cannot be made, so that nobody waits for a run that never comes.
#include "com_advise.h"
#include "com_ptr.h"

#include <condition_variable>
#include <ctime>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct IControl;
class QObject;

namespace quoteserv {

// The thread's own session: the control and the connection of the host's
// sink to its object, both undone on the thread.
struct ZScriptSession {
    ZComPtr<IUnknown> object;
    ZComPtr<IControl> control;
    ZAdvise advise;
};

class ZScriptThread {
public:
    struct Host {
        // Made on the thread; null when the internet component cannot be used.
        std::function<std::unique_ptr<ZScriptSession>()> makeSession;
        // The window that receives the thread's texts and the session's notices.
        QObject* window = nullptr;
        std::function<std::time_t()> now;
        // Called on the window's thread.
        std::function<void(const std::string&)> addMessage;
        std::function<void(const std::string& path)> runEnded;
        std::function<void()> sessionFailed;
    };

    explicit ZScriptThread(Host host);
    // Ends the thread after the line it is running.
    ~ZScriptThread();
    ZScriptThread(const ZScriptThread&) = delete;
    ZScriptThread& operator=(const ZScriptThread&) = delete;

    void Queue(const std::string& path, const std::string& outputFolder);

private:
    struct Job {
        std::string path;
        std::string outputFolder;
    };
    void Run();
    // Runs f on the window's thread, unless the window is gone; f holds
    // copies of what it calls, never this thread object.
    void Post(std::function<void()> f);

    Host m_host;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace quoteserv
