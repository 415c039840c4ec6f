/*
 * Runs a body on a std::thread and reports back through queued calls to the thread the object
 * lives in. The mutex orders both hand-overs, the synchronized call and the end of the body.
 */
#include "platform/gui/Thread.h"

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
    const std::lock_guard lock(handOver_);
    finished_ = true;
    QMetaObject::invokeMethod(this, "NotifyFinished", Qt::QueuedConnection);
}

void Thread::NotifyFinished() {
    // Taking the lock orders everything the body did before the signal.
    { const std::lock_guard ordered(handOver_); }
    emit finished();
}

// The join matters even when finished_ is already set: Run may still be posting its notification
// and using this object.
void Thread::WaitFor() {
    if (!started_)
        return;
    if (!finished_) {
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
    // On the object's own thread a queued call would wait for itself, so it runs directly.
    if (QThread::currentThread() == thread()) {
        call();
        return;
    }
    std::exception_ptr failure;
    std::unique_lock lock(handOver_);
    // Capturing locals by reference is sound because the worker stays in this function until the
    // call has run.
    call_ = [&] {
        try {
            call();
        } catch (...) {
            failure = std::current_exception();
        }
    };
    callFinished_ = false;
    QMetaObject::invokeMethod(this, "RunSynchronized", Qt::QueuedConnection);
    // The wait releases the lock, which lets RunSynchronized take call_; the flag, reset before
    // posting, guards against spurious wake-ups.
    callDone_.wait(lock, [this] { return callFinished_; });
    lock.unlock();
    if (failure)
        std::rethrow_exception(failure);
}

void Thread::RunSynchronized() {
    std::function<void()> call;
    {
        const std::lock_guard lock(handOver_);
        call = std::move(call_);
    }
    // Runs without the lock, which is held only to take the call and to set the flag.
    call();
    {
        const std::lock_guard lock(handOver_);
        callFinished_ = true;
    }
    callDone_.notify_one();
}

}  // namespace sv::platform
