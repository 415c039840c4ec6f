/*
 * Carries the component's GET and POST requests over one HTTP client, one at a time, and
 * translates each response into the component's own reply. Bad input and overlapping requests are
 * thrown at once, while network failures arrive in the reply.
 */
#include "cddb/gui/CddbHttpTransport.h"

#include <charconv>

namespace sv {

namespace {

CddbTransportReply replyOf(const platform::HttpResponse& response) {
    CddbTransferFailure failure = CddbTransferFailure::None;
    switch (response.outcome) {
        case platform::HttpOutcome::completed:
            break;
        case platform::HttpOutcome::failed:
            // A status means a server answered, with a redirect that was not followed.
            failure =
                response.statusCode == 0 ? CddbTransferFailure::Unreachable : CddbTransferFailure::Other;
            break;
        case platform::HttpOutcome::timedOut:
            failure = CddbTransferFailure::TimedOut;
            break;
        case platform::HttpOutcome::aborted:
        case platform::HttpOutcome::tooLarge:
            failure = CddbTransferFailure::Other;
            break;
    }
    // A completed exchange has no failure whatever its status code, so the receiver has to look at
    // the code as well.
    return {response.outcome == platform::HttpOutcome::completed, response.statusCode, response.reasonPhrase,
            response.body, failure};
}

platform::HttpProxy toHttpProxy(const HttpProxySettings& settings) {
    platform::HttpProxy proxy;
    // Without an address the default proxy object is returned and the port is not examined.
    if (settings.Address.empty())
        return proxy;
    const char* first = settings.Port.data();
    const char* last = first + settings.Port.size();
    unsigned port = 0;
    const auto [end, error] = std::from_chars(first, last, port);
    // The whole text must be a number in range: "8080" passes, while "8080x", an empty port, "0"
    // and "70000" throw.
    if (error != std::errc() || end != last || port == 0 || port > 65535)
        throw CddbTransportError("Invalid proxy port " + settings.Port);
    proxy.host = settings.Address;
    proxy.port = static_cast<uint16_t>(port);
    proxy.user = settings.Username;
    proxy.password = settings.Password;
    return proxy;
}

}  // namespace

CddbHttpTransport::CddbHttpTransport(std::chrono::milliseconds timeout) {
    http_.setTimeout(timeout);
}

void CddbHttpTransport::getAsync(const std::string& url, const HttpProxySettings& proxy, RequestDone done) {
    // Tested before the proxy is set, so a refused call leaves the client's settings untouched.
    if (http_.busy())
        throw CddbTransportError("Another request is running");
    http_.setProxy(toHttpProxy(proxy));
    http_.get(url,
              [done = std::move(done)](const platform::HttpResponse& response) { done(replyOf(response)); });
}

void CddbHttpTransport::postAsync(const std::string& url, const std::string& body,
                                  const std::vector<std::pair<std::string, std::string>>& headers,
                                  const HttpProxySettings& proxy, RequestDone done) {
    if (http_.busy())
        throw CddbTransportError("Another request is running");
    http_.setProxy(toHttpProxy(proxy));
    // The headers are captured by value because the hook can run after the caller's vector is
    // gone.
    http_.setHeaderHook([headers](platform::HttpHeaders& sent) {
        for (const auto& [name, value] : headers) sent.push_back({name, value});
    });
    http_.post(url, body, "text/plain",
               [this, done = std::move(done)](const platform::HttpResponse& response) {
                   // The hook is removed before done runs. If done starts another POST, removing
                   // it afterwards would strip that request's headers, and a later GET would
                   // otherwise send these.
                   http_.setHeaderHook({});
                   done(replyOf(response));
               });
}

void CddbHttpTransport::abort() {
    http_.abort();
}

}  // namespace sv
