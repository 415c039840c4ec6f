#pragma once
// The HTTP client the CD-database component sends its requests through. The
// program gives it the desktop's asynchronous HTTP; tests give it canned replies.
#include <functional>
#include <string>

namespace sv {

struct HttpProxySettings {
    std::string Address;
    std::string Port = "80";
    std::string Username;
    std::string Password;
};

class CddbTransport {
  public:
    // errorCode 0: the transfer completed and `body` holds the reply body.
    using RequestDone = std::function<void(int errorCode, const std::string& body)>;

    virtual ~CddbTransport() = default;
    // Starts a GET and returns at once; `done` runs later on the same thread.
    // Throws std::runtime_error when the request cannot be started.
    virtual void getAsync(const std::string& url, const HttpProxySettings& proxy, RequestDone done) = 0;
    virtual void abort() = 0;
    // The reason phrase of the last reply or failure.
    virtual std::string reasonPhrase() const = 0;
};

}  // namespace sv
