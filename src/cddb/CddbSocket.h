#pragma once
// The TCP connection of the CD-database line protocol: lines ended by CR LF,
// an asynchronous connect, and events for a received line, a completed
// connection and a closed one. The program gives it the desktop's socket;
// tests give it a scripted one or a loopback server.
#include <functional>
#include <optional>
#include <string>

namespace sv {

class CddbSocket {
  public:
    struct Events {
        std::function<void()> lineReceived;  // at least one line waits in receiveLine()
        std::function<void()> connected;
        std::function<void()> disconnected;
    };

    virtual ~CddbSocket() = default;
    // The events arrive from the event loop, never from inside a call.
    virtual void setEvents(Events events) = 0;
    virtual void connectAsync(const std::string& host, const std::string& port) = 0;
    // The bytes as they are (the caller adds CR LF); -1 when they cannot be sent.
    virtual int sendStr(const std::string& text) = 0;
    // One received line without its line end; empty when none waits.
    virtual std::optional<std::string> receiveLine() = 0;
    virtual void close() = 0;
};

}  // namespace sv
