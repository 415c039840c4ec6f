#pragma once
// A worker thread in the program's way: created suspended, started by Resume,
// asked to stop by Terminate (the body polls Terminated), and able to run a
// function on the user-interface thread while it waits (Synchronize).
//
// The object is owned by whoever created it and never frees itself; once the
// body has ended it stays valid, and Terminate then does nothing. The
// user-interface thread never blocks on the worker: WaitFor runs the event
// loop until the worker has finished, so a Synchronize in flight is served.
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace sv::platform {

class Thread : public QObject {
    Q_OBJECT

  public:
    // Made on the user-interface thread, which Synchronize then runs on.
    Thread();
    // Asks a running body to stop and waits for it in the event loop. A
    // derived class whose body uses its own members does the same in its own
    // destructor, since those members are gone before this one runs.
    ~Thread() override;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the body; later calls do nothing.
    void Resume();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    // Runs the event loop, without user input, until the body has ended;
    // returns at once when it never started.
    void WaitFor();

  signals:
    // Emitted on the user-interface thread after the body has returned.
    void finished();

  protected:
    // The body, on the worker thread.
    virtual void Execute() = 0;
    // Runs `call` on the user-interface thread and returns when it is done;
    // an exception of `call` comes back to the worker.
    void Synchronize(const std::function<void()>& call);

  private:
    void Run();
    // Called by name through the event queue, so that nothing the worker
    // allocated is read on this side before the hand-over lock is taken.
    Q_INVOKABLE void RunSynchronized();
    Q_INVOKABLE void NotifyFinished();

    std::thread thread_;
    // Guards the hand-over of a synchronized call. The calls travel through
    // our own lock, not only Qt's queue, so every hand-over is also visible to
    // the thread checker.
    std::mutex handOver_;
    std::condition_variable callDone_;
    std::function<void()> call_;
    bool callFinished_ = false;
    std::atomic<bool> terminated_{false};
    std::atomic<bool> finished_{false};
    bool started_ = false;
};

}  // namespace sv::platform
