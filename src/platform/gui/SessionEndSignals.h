#pragma once
// The signals with which a desktop ends the programs of a session (SIGTERM,
// and SIGHUP when its terminal goes) do not end this process at once: the
// handler only wakes the event loop, which then runs `ended`, so the program
// can close as it does when its window is closed.
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace sv::platform {

class SessionEndSignals : public QObject {
  public:
    // One object at a time; the signals take their default action again when it goes.
    explicit SessionEndSignals(std::function<void()> ended, QObject* parent = nullptr);
    ~SessionEndSignals() override;
    SessionEndSignals(const SessionEndSignals&) = delete;
    SessionEndSignals& operator=(const SessionEndSignals&) = delete;

  private:
    void Woken();

    std::function<void()> ended_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace sv::platform
