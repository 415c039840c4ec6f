/*
 * Both fakes store the callbacks they are given, so the test decides when an answer arrives. With
 * the transport, a test lets the code start a request, reads what was recorded, then calls the
 * pending callback itself. With the socket, setEvents must come before the test plays the server;
 * the lines it queues are then fetched through receiveLine.
 */
#pragma once
// Stand-ins for the CD-database component's HTTP client and TCP socket: the
// first records requests and hands back replies when the test says so, the
// second records the lines sent and delivers the server lines a test gives.
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "cddb/CddbSocket.h"
#include "cddb/CddbTransport.h"

namespace sv::testing {

class RecordingTransport : public CddbTransport {
  public:
    struct Post {
        std::string url;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    std::vector<std::string> urls;
    std::vector<Post> posts;
    HttpProxySettings proxy;
    // Holds one callback, shared by GET and POST: a second request replaces the first one's, which
    // then never runs from here.
    RequestDone pending;
    bool refuseStart = false;
    int aborts = 0;

    void getAsync(const std::string& url, const HttpProxySettings& proxySettings, RequestDone done) override {
        // Throws before anything is recorded, so the lists, the proxy and the pending callback
        // stay as they were.
        if (refuseStart)
            throw CddbTransportError("Another request is running");
        urls.push_back(url);
        proxy = proxySettings;
        pending = std::move(done);
    }
    void postAsync(const std::string& url, const std::string& body,
                   const std::vector<std::pair<std::string, std::string>>& headers,
                   const HttpProxySettings& proxySettings, RequestDone done) override {
        if (refuseStart)
            throw CddbTransportError("Another request is running");
        posts.push_back({url, body, headers});
        proxy = proxySettings;
        pending = std::move(done);
    }
    // Only counts; the pending callback is kept and not called.
    void abort() override { ++aborts; }
};

class ScriptedSocket : public CddbSocket {
  public:
    std::vector<std::string> sent;
    std::vector<std::pair<std::string, std::string>> connects;
    bool refuseSend = false;

    void setEvents(Events events) override { events_ = std::move(events); }
    void connectAsync(const std::string& host, const std::string& port) override {
        connects.emplace_back(host, port);
    }
    int sendStr(const std::string& text) override {
        // A refused text is not added to the sent list.
        if (refuseSend)
            return -1;
        sent.push_back(text);
        return static_cast<int>(text.size());
    }
    std::optional<std::string> receiveLine() override {
        if (lines_.empty())
            return std::nullopt;
        std::string line = lines_.front();
        lines_.pop_front();
        return line;
    }
    void close() override {
        // Tested first because close() may come before any events are set.
        if (events_.disconnected)
            events_.disconnected();
    }

    // What the event loop would deliver.
    void connectionMade() { events_.connected(); }
    // Queues all the lines, then signals once: after three lines the handler must call receiveLine
    // until it returns nothing to get them all.
    void serverSays(const std::vector<std::string>& lines) {
        lines_.insert(lines_.end(), lines.begin(), lines.end());
        events_.lineReceived();
    }
    void serverCloses() { events_.disconnected(); }

  private:
    Events events_;
    std::deque<std::string> lines_;
};

}  // namespace sv::testing
