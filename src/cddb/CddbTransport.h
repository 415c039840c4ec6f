#pragma once
// The HTTP client the CD-database component sends its requests through. The
// program gives it the desktop's asynchronous HTTP; tests give it canned replies.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace sv {

// Texts as the component's properties hold them; an empty address means the
// system's proxy settings.
struct HttpProxySettings {
    std::string Address;
    std::string Port = "80";
    std::string Username;
    std::string Password;
};

// How a transfer that brought no whole reply ended.
enum class CddbTransferFailure {
    None,         // it did not fail, or it never started
    Unreachable,  // no server answered: the name did not resolve or no connection was made
    TimedOut,
    Other,  // a server answered (a refused redirect, a reply too large) or the request was aborted
};

struct CddbTransportReply {
    bool completed = false;    // false: the transfer failed (look-up, connection, time-out, abort)
    int statusCode = 0;        // the HTTP status of a completed transfer
    std::string reasonPhrase;  // the status line's phrase, or why the transfer failed
    std::string body;          // the reply body's bytes as received
    CddbTransferFailure failure = CddbTransferFailure::None;
};

// A request that could not be started; what() is the reason.
class CddbTransportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class CddbTransport {
  public:
    using RequestDone = std::function<void(const CddbTransportReply& reply)>;

    virtual ~CddbTransport() = default;
    // Starts a GET and returns at once; `done` runs later on the same thread,
    // never from inside this call. Throws CddbTransportError when the request
    // cannot be started (another one is running, a bad proxy port).
    virtual void getAsync(const std::string& url, const HttpProxySettings& proxy, RequestDone done) = 0;
    // Starts a POST of `body` with the extra header lines, as GET above.
    virtual void postAsync(const std::string& url, const std::string& body,
                           const std::vector<std::pair<std::string, std::string>>& headers,
                           const HttpProxySettings& proxy, RequestDone done) = 0;
    // Ends the running request; its `done` still runs, with a failed transfer.
    virtual void abort() = 0;
};

}  // namespace sv
