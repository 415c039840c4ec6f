// The CD-database component over the desktop's HTTP client, against a server
// of the test's own on 127.0.0.1 with canned replies.
#include <gtest/gtest.h>
#include <QTest>

#include "CddbReplies.h"
#include "LoopbackHttpServer.h"
#include "WaitFor.h"
#include "cddb/Cddb.h"
#include "cddb/gui/CddbHttpTransport.h"

using namespace sv;
using namespace sv::testing;
using namespace std::chrono_literals;
using Reply = LoopbackHttpServer::Reply;

namespace {

// Checks the CD-database component over real HTTP: the request lines it sends, the state it ends
// in, the reports it gives and how it classes a failed transfer. The fixture builds the component
// in useTimeout with the loopback server as its target. A test assigns answer, then calls run,
// which starts one request through a member pointer and waits until the state is no longer one of
// the two sent states. The reports pile up over all requests of a test, so mostly the last one is
// compared.
constexpr char kFailurePrefix[] = "CDDB Component Internal Error: THttpCli.GetAsync failed because of error ";

// Wraps a database reply in HTTP status 200. The outcome of the query is told by the code that
// opens the body, such as 202 for no match, and not by the HTTP status.
std::string replyOf(const std::string& body) {
    return LoopbackHttpServer::response(200, "OK", body);
}

struct CddbOverHttp : ::testing::Test {
    FakeCdDrives fake;
    std::unique_ptr<TCddb> cddb;
    std::vector<std::string> reports;
    // Has no default, so a test must assign it before a request reaches the server; calling an
    // empty std::function throws.
    std::function<Reply(const LoopbackHttpServer::Request&)> answer;
    LoopbackHttpServer server{[this](const auto& request) { return answer(request); }};

    // The members are already built when this body runs, so useTimeout can ask the server for its
    // port.
    CddbOverHttp() { useTimeout(platform::Http::kDefaultTimeout); }

    // Replaces the whole component, so state and settings from earlier requests are gone and the
    // port is that of the running server again. The reports are kept.
    void useTimeout(std::chrono::milliseconds timeout) {
        fake.drives = {{"/dev/sr0", kExampleDisc, std::nullopt}};
        cddb = std::make_unique<TCddb>(fake, std::make_unique<CddbHttpTransport>(timeout));
        cddb->ChangeActiveDrive(0);
        // Set after the drive was chosen, so nothing that choice might report gets into the list.
        cddb->OnStatusMessage = [this](TCddb&, const std::string& s) { reports.push_back(s); };
        cddb->ServerType = TServerType::HTTP;
        cddb->ServerAddr = "127.0.0.1";
        cddb->ServerPort = std::to_string(server.port());
        cddb->EmailUser = "user@host";
        cddb->ClientName = "testprogram";
        cddb->ClientVersion = "0.001";
    }

    // Runs a query or a read to its end.
    void run(int (TCddb::*request)()) {
        // 0 means the request was started; a refused one gives -1. A failed ASSERT leaves only
        // this helper, and the calling test goes on.
        ASSERT_EQ(((*cddb).*request)(), 0);
        ASSERT_TRUE(
            test::WaitFor([this] { return cddb->State != csQuerySent && cddb->State != csReadSent; }));
    }
};

}  // namespace

TEST_F(CddbOverHttp, QueryAndReadOfTheExampleDisc) {
    answer = [](const LoopbackHttpServer::Request& request) {
        const bool isQuery = request.requestLine.find("cmd=cddb+query+") != std::string::npos;
        return Reply{replyOf(isQuery ? kTwoMatchesReply : kEntryReply)};
    };
    run(&TCddb::http_query);
    // Of two matches the first is chosen by itself, and its id replaces the disc's own 1301de03.
    // The read below then asks for misc 1301de04, so it depends on this query.
    EXPECT_EQ(cddb->State, csMatchChosen);
    EXPECT_EQ(cddb->CDInfo.Category, "misc");
    EXPECT_EQ(cddb->CDInfo.DiscID, "1301de04");

    run(&TCddb::http_read);
    EXPECT_EQ(cddb->State, csEntryRead);
    EXPECT_EQ(reports.back(), "Entry read");
    EXPECT_EQ(cddb->CDInfo.DiscArtist, "Caf\xC3\xA9 Band");
    EXPECT_EQ(cddb->CDInfo.DiscTitle, "First Album");

    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_EQ(server.requests[0].requestLine,
              normalForm(std::string("GET ") + kExampleQueryUrlTail + " HTTP/1.1"));
    EXPECT_EQ(server.requests[1].requestLine,
              normalForm("GET /~cddb/cddb.cgi?cmd=cddb+read+misc+1301de04&hello=user+host+testprogram+0%2E001"
                         "&proto=5 HTTP/1.1"));
}

TEST_F(CddbOverHttp, RepliesAndTheirOutcome) {
    const struct {
        const char* name;
        // A member pointer lets queries and reads share one table.
        int (TCddb::*request)();
        std::string reply;
        int32_t state;
        std::string lastReport;
        // Null means that the first match must stay empty.
        const char* firstMatch;
    } cases[] = {
        {"exact match", &TCddb::http_query, replyOf(kExactMatchReply), csMatchChosen, "Found exact match",
         "rock 1301de03 Artist / Title"},
        {"no final line end", &TCddb::http_query, replyOf("200 rock 1301de03 A / B"), csMatchChosen,
         "Found exact match", "rock 1301de03 A / B"},
        {"two matches", &TCddb::http_query, replyOf(kTwoMatchesReply), csMatchChosen, "Received matches",
         "misc 1301de04 A / B"},
        {"no match", &TCddb::http_query, replyOf("202 No match for disc ID 1301de03.\r\n"), csNoMatch,
         "No match found", nullptr},
        {"corrupt", &TCddb::http_query, replyOf("403 Database entry is corrupt.\r\n"), csNoMatch,
         "Database entry is corrupt", nullptr},
        {"no handshake", &TCddb::http_query, replyOf("409 No handshake.\r\n"), csNoMatch, "No handshake",
         nullptr},
        {"error page", &TCddb::http_query,
         LoopbackHttpServer::response(404, "Not Found", "<html>\r\n<body>Not Found</body>\r\n</html>\r\n"),
         csRequestFailed, std::string(kFailurePrefix) + "\"404 Not Found\"", nullptr},
        {"entry", &TCddb::http_read, replyOf(kEntryReply), csEntryRead, "Entry read", nullptr},
        {"no entry", &TCddb::http_read, replyOf("401 rock 1301de03 No such CD entry in database.\r\n"),
         csReadFailed, "Specified CDDB entry not found", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Holding c by reference is fine because run waits for the end of the request within the
        // same pass.
        answer = [&](const auto&) { return Reply{c.reply}; };
        // Each case starts from the same point. A query overwrites category and id, which the
        // reads need, and a match left by an earlier case would fail those that expect none.
        cddb->State = csIdle;
        cddb->CDInfo.Category = "rock";
        cddb->CDInfo.DiscID = "1301de03";
        cddb->Matches.fill({});
        run(c.request);
        EXPECT_EQ(cddb->State, c.state);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), c.lastReport);
        if (c.firstMatch != nullptr)
            EXPECT_EQ(cddb->Matches[0], c.firstMatch);
        else
            EXPECT_EQ(cddb->Matches[0], "") << "no reply line became a match";
    }
}

TEST_F(CddbOverHttp, ARedirectIsFollowed) {
    answer = [](const LoopbackHttpServer::Request& request) {
        // The moved address gets the real reply; redirecting it too would send the client round
        // again.
        if (request.requestLine.starts_with("GET /moved/"))
            return Reply{replyOf(kExactMatchReply)};
        // Cuts the target out of the request line: 4 skips "GET ", and the last blank stands
        // before the protocol. For "GET /a HTTP/1.1" that blank is at 6, so 6 - 4 = 2 characters
        // give "/a".
        const std::string target = request.requestLine.substr(4, request.requestLine.rfind(' ') - 4);
        return Reply{
            LoopbackHttpServer::response(301, "Moved Permanently", "", "Location: /moved" + target + "\r\n")};
    };
    run(&TCddb::http_query);
    EXPECT_EQ(cddb->State, csMatchChosen);
    ASSERT_EQ(server.requests.size(), 2u);
    EXPECT_TRUE(
        server.requests[1].requestLine.starts_with("GET /moved/~cddb/cddb.cgi?cmd=cddb+query+1301de03+"));
}

TEST_F(CddbOverHttp, FailedTransfers) {
    // The server holds its reply back for good, which serves the timeout and the abort; the first
    // request goes to a closed port and never gets here.
    answer = [](const auto&) { return Reply{replyOf(kExactMatchReply), LoopbackHttpServer::kNever}; };
    cddb->ServerPort = std::to_string(LoopbackHttpServer::closedPort());
    run(&TCddb::http_query);
    EXPECT_EQ(cddb->State, csRequestFailed);
    EXPECT_TRUE(reports.back().starts_with(kFailurePrefix));
    // The 2 stands for the pair of quotes, so a longer report has some text between them.
    EXPECT_GT(reports.back().size(), std::string(kFailurePrefix).size() + 2) << "with the reason";
    EXPECT_EQ(cddb->LastFailure, CddbTransferFailure::Unreachable);

    useTimeout(200ms);
    run(&TCddb::http_query);
    EXPECT_EQ(cddb->State, csRequestFailed);
    EXPECT_EQ(reports.back(), std::string(kFailurePrefix) + "\"Timed out\"");
    EXPECT_EQ(cddb->LastFailure, CddbTransferFailure::TimedOut);
    EXPECT_EQ(cddb->LastFailureReason, "Timed out");

    // Started without run, since this request has to be still pending when the read and the abort
    // come.
    ASSERT_EQ(cddb->http_query(), 0);
    EXPECT_EQ(cddb->http_read(), -1) << "one request at a time";
    EXPECT_EQ(reports.back(), std::string(kFailurePrefix) + "\"Another request is running\"");
    cddb->http_Abort();
    ASSERT_TRUE(test::WaitFor([this] { return reports.back().find("Aborted") != std::string::npos; }));
    EXPECT_EQ(cddb->State, csRequestFailed);

    cddb->http_SetProxyAddress("127.0.0.1");
    cddb->http_SetProxyPort("eighty");
    // The port is not a number, so the query is refused before any transfer, and the failure kind
    // stays None although a report is given.
    EXPECT_EQ(cddb->http_query(), -1);
    EXPECT_EQ(reports.back(), std::string(kFailurePrefix) + "\"Invalid proxy port eighty\"");
    EXPECT_EQ(cddb->LastFailure, CddbTransferFailure::None) << "not started";
}

// A server that answers, but not with a database reply, is not taken for one that cannot be reached.
TEST_F(CddbOverHttp, AServerThatAnsweredIsToldApartFromOneNotReached) {
    const struct {
        const char* name;
        Reply reply;
        CddbTransferFailure failure;
    } cases[] = {
        {"error status",
         {LoopbackHttpServer::response(500, "Internal Server Error", "oops")},
         CddbTransferFailure::None},
        {"redirect to another scheme, passed on as the reply",
         {LoopbackHttpServer::response(301, "Moved Permanently", "", "Location: ftp://127.0.0.1/x\r\n")},
         CddbTransferFailure::None},
        {"refused redirect (one too many)",
         {LoopbackHttpServer::response(302, "Found", "", "Location: /again\r\n")},
         CddbTransferFailure::Other},
        {"too large",
         {replyOf(std::string(platform::Http::kDefaultMaxBodySize + 1, 'x'))},
         CddbTransferFailure::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each request gets the same reply, so the redirect to /again repeats until the client
        // gives up, and the large body is one byte over the limit.
        answer = [&](const auto&) { return c.reply; };
        run(&TCddb::http_query);
        EXPECT_EQ(cddb->State, csRequestFailed);
        // None with a failed state means that the server did answer. The state alone cannot tell
        // this from an unreachable server.
        EXPECT_EQ(cddb->LastFailure, c.failure);
        EXPECT_FALSE(cddb->LastFailureReason.empty());
    }
}
