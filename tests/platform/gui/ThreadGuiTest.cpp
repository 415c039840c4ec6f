/*
 * The test itself plays the UI thread, while a worker runs a body set by each test and calls back
 * through Synchronize. Such a call needs the UI thread to serve it, so the tests process events or
 * sit in WaitFor while the worker runs.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <stdexcept>

#include "platform/gui/Thread.h"

using sv::platform::Thread;

namespace {

class TestThread : public Thread {
  public:
    // Stopping here, and not in the base destructor, keeps body alive until Execute has returned.
    ~TestThread() override {
        Terminate();
        WaitFor();
    }
    std::function<void(TestThread&)> body;
    using Thread::Synchronize;

  protected:
    void Execute() override { body(*this); }
};

}  // namespace

TEST(Thread, StartsOnlyOnResumeAndRunsSynchronizedCallsOnTheUiThread) {
    std::atomic<bool> ran{false};
    QThread* syncThread = nullptr;
    TestThread worker;
    worker.body = [&](TestThread& self) {
        ran = true;
        self.Synchronize([&] { syncThread = QThread::currentThread(); });
    };
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
    int finishedSignals = 0;
    QObject::connect(&worker, &Thread::finished, [&] { ++finishedSignals; });
    worker.Resume();
    // The second Resume must start nothing: one finished signal is counted at the end.
    worker.Resume();
    worker.WaitFor();
    EXPECT_TRUE(ran);
    EXPECT_EQ(syncThread, QCoreApplication::instance()->thread());
    QCoreApplication::processEvents();
    EXPECT_EQ(finishedSignals, 1);
    worker.Terminate();  // after the end: nothing to stop, nothing breaks
}

TEST(Thread, TerminateStopsAPollingBodyAndErrorsOfSynchronizedCallsReachTheWorker) {
    std::atomic<int> rounds{0};
    bool caught = false;
    TestThread worker;
    worker.body = [&](TestThread& self) {
        try {
            self.Synchronize([] { throw std::runtime_error("ui"); });
        } catch (const std::runtime_error&) {
            caught = true;
        }
        while (!self.Terminated()) {
            ++rounds;
            self.Synchronize([] {});
        }
    };
    worker.Resume();
    while (rounds < 3) QCoreApplication::processEvents();
    // Three rounds have passed, so the body is surely in its polling loop when it is told to stop.
    worker.Terminate();
    worker.WaitFor();
    EXPECT_TRUE(caught);
}

TEST(Thread, DestroyingARunningWorkerStopsItWithoutDeadlock) {
    std::atomic<bool> started{false};
    {
        TestThread worker;
        worker.body = [&](TestThread& self) {
            started = true;
            while (!self.Terminated()) self.Synchronize([] {});
        };
        // The scope ends on the UI thread while the worker may be waiting in Synchronize; the
        // destructor's wait must not block that call forever.
        worker.Resume();
        while (!started) QCoreApplication::processEvents();
    }
    SUCCEED();
}
