/*
 * Runs queued scripts one at a time on a worker thread. Queue adds a job under m_mutex and wakes
 * Run, which takes the oldest job, has the interpreter run it and posts the closing text and the
 * path to the window's thread. Session and interpreter are made, used and released on the worker
 * itself.
 */
#include "script_thread.h"

#include "message_box.h"
#include "netserv_interfaces.h"
#include "quote_texts.h"
#include "script_interpreter.h"
#include "text_format.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace quoteserv {
namespace {

class ThreadHost : public ZScriptHost {
public:
    ThreadHost(QObject* window, std::function<std::time_t()> now, std::function<void(const std::string&)> add)
        : m_window(window), m_now(std::move(now)), m_add(std::move(add))
    {
    }
    void AddMessage(const std::string& text) override { m_add(text); }
    QObject* NotifyWindow() override { return m_window; }
    std::time_t Now() override { return m_now(); }

private:
    QObject* m_window;
    std::function<std::time_t()> m_now;
    std::function<void(const std::string&)> m_add;
};

} // namespace

// m_thread is the last member declared, so the mutex, queue and flag exist before Run starts.
ZScriptThread::ZScriptThread(Host host) : m_host(std::move(host)), m_thread([this] { Run(); }) {}

ZScriptThread::~ZScriptThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Jobs still waiting are dropped without a report.
        m_jobs.clear();
    }
    m_wake.notify_one();
    m_thread.join();
}

void ZScriptThread::Queue(const std::string& path, const std::string& outputFolder)
{
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back({path, outputFolder});
    }
    m_wake.notify_one();
}

void ZScriptThread::Post(std::function<void()> f)
{
    QMetaObject::invokeMethod(m_host.window, std::move(f), Qt::QueuedConnection);
}

void ZScriptThread::Run()
{
    std::unique_ptr<ZScriptSession> session = m_host.makeSession();
    // The loop below runs even without a session, so each job taken still gets its report.
    if (!session)
        Post(m_host.sessionFailed);
    ThreadHost host(m_host.window, m_host.now, [this](const std::string& text) {
        Post([add = m_host.addMessage, text] { add(text); });
    });
    const auto stopping = [this] {
        std::lock_guard lock(m_mutex);
        return m_stopping;
    };
    std::unique_ptr<ZScriptInterpreter> interpreter;
    if (session)
        interpreter = std::make_unique<ZScriptInterpreter>(session->control.get(), host);
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_stopping)
                break;
            // Taken under the lock but run outside it, so Queue need not wait for a script.
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        if (interpreter)
            interpreter->RunFile(job.path, job.outputFolder, stopping);
        const std::string done = FormatString(QuoteText(IdsScriptDone).c_str(), job.path.c_str());
        Post([add = m_host.addMessage, ended = m_host.runEnded, done, path = job.path] {
            add(done);
            ended(path);
        });
    }
    // The interpreter was given the session's bare control pointer, so it goes first.
    interpreter.reset();
    session.reset();
}

} // namespace quoteserv
