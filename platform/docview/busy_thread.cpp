/*
 * Runs a blocking function inside a BusyWork level. Called on the application's thread, it hands
 * the work to a worker thread and spins a local event loop until the worker posts its quit;
 * elsewhere it calls the work directly.
 */
#include "busy_thread.h"

#include "busy_work.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <exception>
#include <thread>

void RunWhileBusy(const std::function<void()>& work)
{
    const BusyWork busy;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        work();
        return;
    }
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued: it reaches the loop even when the work ends before exec() starts.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // The join makes the worker's write to failure visible here and keeps loop alive until the
    // worker has finished with it.
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
