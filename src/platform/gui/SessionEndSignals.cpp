/*
 * Turns a Unix signal into an ordinary call on the event loop through a non-blocking pipe. The
 * handler writes one byte, the notifier sees the read end become readable, and Woken drains it and
 * runs the callback. The pipe ends are file-wide because a signal handler receives no object.
 */
#include "platform/gui/SessionEndSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace sv::platform {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP};

// The pipe's ends: the handler writes, the event loop reads.
int wakeRead = -1;
int wakeWrite = -1;

// Only what is safe in a signal handler: one write, errno kept.
void WakeEventLoop(int) {
    const int saved = errno;
    const char byte = 1;
    // A full pipe makes this write fail harmlessly: unread bytes already keep the read end
    // readable.
    [[maybe_unused]] const ssize_t written = ::write(wakeWrite, &byte, 1);
    errno = saved;
}

}  // namespace

SessionEndSignals::SessionEndSignals(std::function<void()> ended, QObject* parent)
    : QObject(parent), ended_(std::move(ended)) {
    int ends[2];
    // A second object, or a failed pipe, leaves notifier_ null, and the destructor then touches
    // nothing.
    if (wakeWrite >= 0 || ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    wakeRead = ends[0];
    wakeWrite = ends[1];
    notifier_ = new QSocketNotifier(wakeRead, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SessionEndSignals::Woken);
    struct sigaction action {};
    action.sa_handler = WakeEventLoop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Installed last, so that the handler finds an open pipe.
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
}

SessionEndSignals::~SessionEndSignals() {
    if (!notifier_)
        return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // Default actions return before the pipe closes; otherwise a late signal would write to a
    // closed descriptor.
    for (const int signal : kSignals) ::sigaction(signal, &action, nullptr);
    delete notifier_;
    ::close(wakeRead);
    ::close(wakeWrite);
    wakeRead = -1;
    wakeWrite = -1;
}

void SessionEndSignals::Woken() {
    char bytes[16];
    // Emptying the pipe merges signals that arrived together into one call; the empty non-blocking
    // pipe ends the loop.
    while (::read(wakeRead, bytes, sizeof bytes) > 0) {
    }
    if (ended_)
        ended_();
}

}  // namespace sv::platform
