#pragma once
// Asynchronous HTTP requests on the user-interface thread: one request at a
// time per client, through the system's proxy or one given, a header hook, redirects followed, a
// time-out and a cap on the reply size. Every outcome, a failure to start
// included, arrives through the request's callback from the event loop,
// never from inside the call that started it.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sv::platform {

struct HttpHeader {
    std::string name;
    std::string value;
};
using HttpHeaders = std::vector<HttpHeader>;

// An empty host means the system's proxy settings: the desktop's, or
// http_proxy, https_proxy and no_proxy.
struct HttpProxy {
    std::string host;
    uint16_t port = 80;
    std::string user;
    std::string password;
};

enum class HttpOutcome {
    completed,  // a reply arrived, whatever its status
    failed,     // bad URL, name look-up, connection, too many redirects, TLS...
    timedOut,
    aborted,
    tooLarge,
};

struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::failed;
    int statusCode = 0;        // of the last reply after redirects; 0 when none arrived
    std::string reasonPhrase;  // the status line's phrase, or why the transfer failed
    std::string body;          // the bytes as received

    bool ok() const { return outcome == HttpOutcome::completed && statusCode >= 200 && statusCode <= 299; }
};

class Http {
  public:
    using Done = std::function<void(const HttpResponse& response)>;
    // Sees the headers of each request just before it is sent and may change them.
    using HeaderHook = std::function<void(HttpHeaders& headers)>;

    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
    static constexpr size_t kDefaultMaxBodySize = 4 * 1024 * 1024;
    static constexpr int kMaxRedirects = 10;

    Http();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    void setProxy(const HttpProxy& proxy);
    // The whole request, redirects included, must end within this time.
    void setTimeout(std::chrono::milliseconds timeout);
    void setMaxBodySize(size_t bytes);
    void setHeaderHook(HeaderHook hook);

    // Start a request and return at once. False while another request runs or
    // its callback is still due: then nothing starts and `done` never runs.
    // `done` may start the next request; it must not destroy this client.
    bool get(const std::string& url, Done done);
    bool post(const std::string& url, std::string body, const std::string& contentType, Done done);
    bool busy() const;
    // Ends the running request; its callback then reports HttpOutcome::aborted.
    void abort();

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sv::platform
