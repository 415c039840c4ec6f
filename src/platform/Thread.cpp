/*
 * Runs Execute on a std::thread and announces its end through the event loop of the thread this
 * object belongs to.
 */
#include "platform/Thread.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

#include <exception>

namespace sv::platform {

Thread::Thread() = default;

Thread::~Thread() {
    Terminate();
    WaitFor();
    if (thread_.joinable())
        thread_.join();
}

void Thread::Resume() {
    if (started_)
        return;
    started_ = true;
    thread_ = std::thread([this] { Run(); });
}

void Thread::Run() {
    try {
        Execute();
    } catch (...) {
        // A body that lets an exception out has ended all the same.
    }
    // Set before the signal is queued: a WaitFor that still reads false after connecting will get
    // the signal.
    finished_ = true;
    QMetaObject::invokeMethod(
        this, [this] { emit finished(); }, Qt::QueuedConnection);
}

void Thread::WaitFor() {
    if (!started_)
        return;
    if (!finished_) {
        // An event loop rather than a bare join, because the body may be blocked in Synchronize
        // until this thread handles its call.
        QEventLoop loop;
        connect(this, &Thread::finished, &loop, &QEventLoop::quit);
        // The body may have ended between the test above and the connection.
        if (!finished_)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (thread_.joinable())
        thread_.join();
}

void Thread::Synchronize(const std::function<void()>& call) {
    // A blocking queued call to one's own thread would deadlock.
    if (QThread::currentThread() == thread()) {
        call();
        return;
    }
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        this,
        [&] {
            try {
                call();
            } catch (...) {
                // Carried back to the calling thread, so the exception does not pass through Qt's
                // event handling.
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace sv::platform
