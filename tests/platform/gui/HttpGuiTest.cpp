// The HTTP client against a server of the test's own on 127.0.0.1.
#include <gtest/gtest.h>
#include <QTest>
#include <cstdlib>
#include <utility>
#include <vector>

#include "LoopbackHttpServer.h"
#include "WaitFor.h"
#include "platform/gui/Http.h"

using namespace sv::platform;
using sv::test::WaitFor;
using namespace std::chrono_literals;
using sv::testing::LoopbackHttpServer;
using Reply = LoopbackHttpServer::Reply;

namespace {

// Runs one request to its end; `started` tells whether the start call had
// returned when the callback ran.
struct Exchange {
    // Empty until the callback has run, which is what wait() looks for; a second callback would
    // overwrite it, so callbacks keeps the count.
    std::optional<HttpResponse> response;
    int callbacks = 0;
    // Set by the test right after the start call returns. Left false, every callback counts as
    // made from inside the start call.
    bool startReturned = false;
    bool calledFromStart = false;

    // The callback holds a pointer to this Exchange, so the object must stay in place until the
    // request has ended or its client is gone.
    Http::Done done() {
        return [this](const HttpResponse& r) {
            // Once true it stays true, so a later, properly timed callback can't hide an early
            // one.
            calledFromStart = calledFromStart || !startReturned;
            ++callbacks;
            response = r;
        };
    }
    bool wait() {
        return WaitFor([this] { return response.has_value(); });
    }
};

// Uses EXPECT rather than ASSERT because a function that returns a value can't use the fatal kind.
// When no callback comes, the caller gets a default HttpResponse and its own checks go on from
// there.
HttpResponse fetch(Http& http, const std::string& url) {
    Exchange exchange;
    // The start call must return true even for a URL that can't be used; such a failure arrives
    // through the callback like any other.
    EXPECT_TRUE(http.get(url, exchange.done()));
    exchange.startReturned = true;
    EXPECT_TRUE(exchange.wait());
    EXPECT_FALSE(exchange.calledFromStart);
    return exchange.response.value_or(HttpResponse{});
}

}  // namespace

TEST(Http, StatusReasonAndBodyOfEveryReply) {
    const struct {
        int status;
        const char* reason;
        const char* body;
        bool ok;
    } cases[] = {
        {200, "OK", "hello\r\nworld", true},
        {204, "No Content", "", true},
        {404, "Not Found", "<html><body>Not Found</body></html>", false},
        {500, "Internal Server Error", "oops", false},
    };
    // Each case has its own server and client, so the request count below is 1 for every case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        LoopbackHttpServer server(
            [&](const auto&) { return Reply{LoopbackHttpServer::response(c.status, c.reason, c.body)}; });
        Http http;
        const HttpResponse r = fetch(http, server.url("/file.txt"));
        EXPECT_EQ(r.outcome, HttpOutcome::completed);
        EXPECT_EQ(r.statusCode, c.status);
        EXPECT_EQ(r.reasonPhrase, c.reason);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(r.ok(), c.ok);
        // Fatal, because the next line indexes the first request.
        ASSERT_EQ(server.requests.size(), 1u);
        EXPECT_EQ(server.requests[0].requestLine, "GET /file.txt HTTP/1.1");
    }
}

TEST(Http, OneRequestAtATimeUntilItsCallbackRan) {
    LoopbackHttpServer server(
        [](const auto&) { return Reply{LoopbackHttpServer::response(200, "OK", "x")}; });
    Http http;
    Exchange first;
    ASSERT_TRUE(http.get(server.url("/a"), first.done()));
    first.startReturned = true;
    EXPECT_TRUE(http.busy());
    // A refused start returns false and drops its callback: the failure inside it would be
    // reported if it ever ran.
    EXPECT_FALSE(
        http.get(server.url("/b"), [](const HttpResponse&) { ADD_FAILURE() << "refused start ran"; }));
    ASSERT_TRUE(first.wait());
    EXPECT_FALSE(http.busy());

    // The callback may start the next request.
    Exchange second;
    // Set ahead of time, since this request is started inside another callback and only its count
    // of callbacks is checked.
    second.startReturned = true;
    ASSERT_TRUE(http.get(server.url("/c"), [&](const HttpResponse&) {
        EXPECT_TRUE(http.get(server.url("/d"), second.done()));
    }));
    ASSERT_TRUE(second.wait());
    EXPECT_EQ(second.callbacks, 1);
    // The requests for /a, /c and /d; the refused /b never reached the server.
    EXPECT_EQ(server.requests.size(), 3u);
}

TEST(Http, RedirectsAreFollowedUpToALimit) {
    // /old leads to /new, which answers 200. Any other path is sent to /loop, which leads back to
    // itself without end.
    LoopbackHttpServer server([](const LoopbackHttpServer::Request& request) {
        // The space after the path makes it match as a whole, so a longer path that begins with
        // /new would not.
        if (request.requestLine.starts_with("GET /new "))
            return Reply{LoopbackHttpServer::response(200, "OK", "moved here")};
        const char* target = request.requestLine.starts_with("GET /old ") ? "/new" : "/loop";
        return Reply{
            LoopbackHttpServer::response(302, "Found", "", std::string("Location: ") + target + "\r\n")};
    });
    Http http;
    HttpResponse r = fetch(http, server.url("/old"));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.body, "moved here");
    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(server.requests[1].requestLine, "GET /new HTTP/1.1");

    // Forgets the two requests of the first chain, so that the limit below is measured on the loop
    // alone.
    server.requests.clear();
    r = fetch(http, server.url("/loop"));
    EXPECT_EQ(r.outcome, HttpOutcome::failed);
    EXPECT_FALSE(r.reasonPhrase.empty());
    EXPECT_EQ(r.statusCode, 302) << "a server answered";
    // The first request plus one for each redirect followed.
    EXPECT_LE(server.requests.size(), static_cast<size_t>(Http::kMaxRedirects + 1));
}

TEST(Http, FailuresAreReportedWithAReason) {
    Http http;
    HttpResponse r =
        fetch(http, "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort()) + "/");
    EXPECT_EQ(r.outcome, HttpOutcome::failed);
    EXPECT_FALSE(r.reasonPhrase.empty());
    EXPECT_FALSE(r.ok());

    // An empty text, one without a scheme, a scheme other than HTTP and a URL without a host. One
    // client serves them all, so each failure must also leave it free for the next start.
    for (const char* url : {"", "not a url", "ftp://127.0.0.1/x", "http:///path"}) {
        r = fetch(http, url);
        EXPECT_EQ(r.outcome, HttpOutcome::failed) << url;
        EXPECT_EQ(r.reasonPhrase, "Invalid URL") << url;
    }
}

TEST(Http, ASlowReplyEndsAtTheTimeOut) {
    LoopbackHttpServer server([](const auto&) {
        return Reply{LoopbackHttpServer::response(200, "OK", "late"), LoopbackHttpServer::kNever};
    });
    Http http;
    // Must be set before the request starts. The server holds its reply back for good, so only
    // this limit can end the exchange.
    http.setTimeout(200ms);
    const HttpResponse r = fetch(http, server.url("/slow"));
    EXPECT_EQ(r.outcome, HttpOutcome::timedOut);
    EXPECT_EQ(r.reasonPhrase, "Timed out");
}

TEST(Http, AbortEndsTheRequestOnce) {
    LoopbackHttpServer server([](const auto&) {
        return Reply{LoopbackHttpServer::response(200, "OK", "late"), LoopbackHttpServer::kNever};
    });
    Http http;
    Exchange exchange;
    ASSERT_TRUE(http.get(server.url("/slow"), exchange.done()));
    exchange.startReturned = true;
    // Waits until the server has the request, so that the abort meets one under way rather than
    // one not yet sent.
    ASSERT_TRUE(WaitFor([&] { return !server.requests.empty(); }));
    http.abort();
    // The callback comes later, from the event loop, so code that calls abort() is not re-entered.
    EXPECT_EQ(exchange.callbacks, 0) << "not from inside abort()";
    ASSERT_TRUE(exchange.wait());
    EXPECT_EQ(exchange.response->outcome, HttpOutcome::aborted);
    // With the request already ended this must do nothing. The wait after it runs the event loop,
    // so that a second callback would get its chance and raise the count to 2.
    http.abort();
    QTest::qWait(50);
    EXPECT_EQ(exchange.callbacks, 1);
}

TEST(Http, AnOversizedReplyIsRefused) {
    LoopbackHttpServer server(
        [](const auto&) { return Reply{LoopbackHttpServer::response(200, "OK", std::string(5000, 'x'))}; });
    Http http;
    http.setMaxBodySize(1000);
    const HttpResponse r = fetch(http, server.url("/big"));
    EXPECT_EQ(r.outcome, HttpOutcome::tooLarge);
    // Nothing of the 5000 bytes is handed over, not even the first 1000 that the limit would
    // allow.
    EXPECT_TRUE(r.body.empty());
}

TEST(Http, PostCarriesItsBodyAndTheHookedHeaders) {
    LoopbackHttpServer server(
        [](const auto&) { return Reply{LoopbackHttpServer::response(200, "OK", "taken")}; });
    Http http;
    // The hook sees the headers the client has already filled in, among them the content type
    // given to post(), and can change them as well as add to them.
    http.setHeaderHook([](HttpHeaders& headers) {
        for (auto& header : headers)
            if (header.name == "Content-Type")
                header.value += "; charset=ISO-8859-1";
        headers.push_back({"Category", "rock"});
    });
    Exchange exchange;
    ASSERT_TRUE(http.post(server.url("/submit"), "line 1\r\nline 2\r\n", "text/plain", exchange.done()));
    ASSERT_TRUE(exchange.wait());
    EXPECT_TRUE(exchange.response->ok());
    ASSERT_EQ(server.requests.size(), 1u);
    const auto& request = server.requests[0];
    EXPECT_EQ(request.requestLine, "POST /submit HTTP/1.1");
    EXPECT_EQ(request.body, "line 1\r\nline 2\r\n");
    // The leading line break ties the match to the start of a header line, so the name can't be
    // found inside another header.
    EXPECT_NE(request.head.find("\r\nContent-Type: text/plain; charset=ISO-8859-1"), std::string::npos);
    EXPECT_NE(request.head.find("\r\nCategory: rock"), std::string::npos);
}

TEST(Http, RequestsGoThroughTheProxy) {
    // The proxy answers itself; the target address is never contacted.
    LoopbackHttpServer proxy([](const LoopbackHttpServer::Request& request) {
        // A request without the credentials gets a challenge, so the test passes whether the
        // client sends them at once or only when asked.
        if (request.head.find("\r\nProxy-Authorization: Basic bWU6c2VjcmV0") == std::string::npos)
            return Reply{LoopbackHttpServer::response(407, "Proxy Authentication Required", "",
                                                      "Proxy-Authenticate: Basic realm=\"test\"\r\n")};
        return Reply{LoopbackHttpServer::response(200, "OK", "via proxy")};
    });
    Http http;
    http.setProxy({"127.0.0.1", proxy.port(), "me", "secret"});
    const HttpResponse r = fetch(http, "http://127.0.0.1:9/cddb.cgi?cmd=x");
    EXPECT_EQ(r.body, "via proxy");
    ASSERT_FALSE(proxy.requests.empty());
    // Looks at the last request because a challenged one may have come before it. A proxy is sent
    // the whole URL, where a server gets only the path.
    EXPECT_EQ(proxy.requests.back().requestLine, "GET http://127.0.0.1:9/cddb.cgi?cmd=x HTTP/1.1");

    // Empty settings take the proxy away again; were it still in use, the body would read "via
    // proxy".
    http.setProxy({});
    LoopbackHttpServer direct(
        [](const auto&) { return Reply{LoopbackHttpServer::response(200, "OK", "direct")}; });
    EXPECT_EQ(fetch(http, direct.url("/")).body, "direct");
}

// Behind a proxy set the usual way, requests for other hosts go through it;
// a server on this machine is still reached directly.
TEST(Http, TheSystemProxyCarriesRequestsForOtherHosts) {
    LoopbackHttpServer proxy(
        [](const auto&) { return Reply{LoopbackHttpServer::response(200, "OK", "via system proxy")}; });
    LoopbackHttpServer local(
        [](const auto&) { return Reply{LoopbackHttpServer::response(200, "OK", "local")}; });
    const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.port());
    // Changes the process environment and puts it back in its destructor, so that a fatal check
    // that leaves the test early doesn't spoil later tests. It is built before the client and, as
    // locals go in reverse order, outlives it.
    struct Environment {
        explicit Environment(const std::string& proxy) {
            // Only variables that exist are saved, as copies, because setenv may invalidate the
            // pointer getenv gave.
            for (const char* name : {"http_proxy", "no_proxy"})
                if (const char* value = std::getenv(name))
                    saved.emplace_back(name, value);
            setenv("http_proxy", proxy.c_str(), 1);
            // An exception list from the machine running the test could otherwise keep the first
            // request away from the proxy.
            unsetenv("no_proxy");
        }
        // Clearing comes first, so a variable that was not set before ends up unset rather than
        // empty.
        ~Environment() {
            unsetenv("http_proxy");
            for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
        }
        std::vector<std::pair<std::string, std::string>> saved;
    } environment(proxyUrl);

    Http http;
    EXPECT_EQ(fetch(http, "http://cddb.example.org/~cddb/cddb.cgi?cmd=x").body, "via system proxy");
    ASSERT_EQ(proxy.requests.size(), 1u);
    EXPECT_EQ(proxy.requests[0].requestLine, "GET http://cddb.example.org/~cddb/cddb.cgi?cmd=x HTTP/1.1");

    EXPECT_EQ(fetch(http, local.url("/")).body, "local");
    // Still the one request from before: the local server was reached without the proxy.
    EXPECT_EQ(proxy.requests.size(), 1u);
}

TEST(Http, DestroyingTheClientDropsItsRequest) {
    LoopbackHttpServer server([](const auto&) {
        return Reply{LoopbackHttpServer::response(200, "OK", "late"), 200ms};
    });
    // Declared outside the client's scope, so a callback that came too late would still write to a
    // living variable.
    bool called = false;
    {
        Http http;
        ASSERT_TRUE(http.get(server.url("/"), [&](const HttpResponse&) { called = true; }));
        ASSERT_TRUE(WaitFor([&] { return !server.requests.empty(); }));
    }
    // The reply would come after the client went, unless the client's abort
    // closed the connection first; either way a callback would follow the end.
    ASSERT_TRUE(WaitFor([&] { return server.connectionsEnded == 1; }));
    // Longer than the 200 ms the reply is held back, so a late callback would show up before the
    // check.
    QTest::qWait(300);
    EXPECT_FALSE(called);
}
