// The CD-database component's HTTP requests and reply parsing, over a
// transport that records the requests and hands back canned replies.
#include <gtest/gtest.h>

#include "CddbFakes.h"
#include "CddbReplies.h"
#include "cddb/Cddb.h"

using namespace sv;
using namespace sv::testing;

namespace {

// Takes a TCddb through its HTTP requests without a network: a started request waits in
// transport->pending until reply() completes it. transport only borrows the object that cddb owns
// and is valid as long as cddb lives. fake is declared before cddb and so outlives it, and tests
// change its drives while cddb is using them.
struct CddbHttpFixture : ::testing::Test {
    FakeCdDrives fake;
    RecordingTransport* transport = nullptr;
    std::unique_ptr<TCddb> cddb;
    std::vector<std::string> reports;
    std::vector<std::string> exchanged;
    int matchEvents = 0;
    int32_t rightOne = 0;  // what the match handler answers

    CddbHttpFixture() {
        fake.drives.push_back({"/dev/sr0", kExampleDisc, std::nullopt});
        auto owned = std::make_unique<RecordingTransport>();
        transport = owned.get();
        cddb = std::make_unique<TCddb>(fake, std::move(owned));
        // Selecting the drive reads the example disc, which gives the queries their disc id.
        // ServerAddr is not set in this constructor, so the URLs in the tests carry its default.
        cddb->ChangeActiveDrive(0);
        cddb->OnStatusMessage = [this](TCddb&, const std::string& s) { reports.push_back(s); };
        cddb->OnDataExchange = [this](TCddb&, const std::string& s) { exchanged.push_back(s); };
        cddb->OnMatch = [this](TCddb&, TMatchArray&, int32_t& index) {
            ++matchEvents;
            index = rightOne;
        };
        // The CD-database dialog's settings.
        cddb->ServerType = TServerType::HTTP;
        cddb->ServerPort = "80";
        cddb->EmailUser = "user@host";
        cddb->ClientName = "testprogram";
        cddb->ClientVersion = "0.001";
    }

    // Hands the running request its reply, as the event loop would later.
    void reply(const std::string& body, int status = 200, const char* reason = "OK") {
        ASSERT_TRUE(transport->pending) << "no request running";
        auto done = std::move(transport->pending);
        transport->pending = nullptr;
        done({true, status, reason, body});
    }

    // Both lists are cleared after the request has started, so "Querying CD" and the URL are gone
    // and a test compares just what the reply caused.
    void query(const std::string& body) {
        ASSERT_EQ(cddb->http_query(), 0);
        reports.clear();
        exchanged.clear();
        reply(body);
    }

    void read(const std::string& body) {
        ASSERT_EQ(cddb->http_read(), 0);
        reports.clear();
        exchanged.clear();
        reply(body);
    }
};

const std::string kFailurePrefix =
    "CDDB Component Internal Error: THttpCli.GetAsync failed because of error ";

}  // namespace

TEST_F(CddbHttpFixture, RequestUrlsOfTheExampleDisc) {
    EXPECT_EQ(cddb->http_query(), 0);
    EXPECT_EQ(cddb->State, csQuerySent);
    const std::string queryUrl = std::string("http://gnudb.gnudb.org:80") + kExampleQueryUrlTail;
    EXPECT_EQ(transport->urls, std::vector<std::string>{queryUrl});
    EXPECT_EQ(reports, std::vector<std::string>{"Querying CD"});
    EXPECT_EQ(exchanged, std::vector<std::string>{queryUrl + "\r\n"});

    reply(kExactMatchReply);
    EXPECT_EQ(cddb->http_read(), 0);
    EXPECT_EQ(cddb->State, csReadSent);
    // The id taken from the exact match is in upper case, and the dot of 0.001 is sent as %2E.
    EXPECT_EQ(transport->urls.back(),
              "http://gnudb.gnudb.org:80/~cddb/cddb.cgi?cmd=cddb+read+rock+1301DE03"
              "&hello=user+host+testprogram+0%2E001&proto=5");
    EXPECT_EQ(reports.back(), "Reading CD info");

    reply("401 not found\r\n");
    // Without an @ the user and host come out empty, which leaves hello=+testprogram, and the
    // blank in the version becomes a plus. & and # are sent as %26 and %23, so they cannot end a
    // parameter or the query.
    cddb->EmailUser = "nobody";
    cddb->ClientVersion = "1 beta";
    cddb->CDInfo.Category = "r&b";  // the server's text never changes the request's form
    cddb->CDInfo.DiscID = "1#2";
    EXPECT_EQ(cddb->http_read(), 0);
    EXPECT_EQ(transport->urls.back(),
              "http://gnudb.gnudb.org:80/~cddb/cddb.cgi?cmd=cddb+read+r%26b+1%232"
              "&hello=+testprogram+1+beta&proto=5");
}

TEST_F(CddbHttpFixture, RequestsThatAreNotSent) {
    cddb->ServerType = TServerType::CDDBP;
    EXPECT_EQ(cddb->http_query(), -1);
    EXPECT_EQ(cddb->http_read(), -1);
    EXPECT_EQ(reports, std::vector<std::string>(2, "Selected server not an HTTP server"));

    cddb->ServerType = TServerType::HTTP;
    reports.clear();
    query("202 No match for disc ID 1301de03.\r\n");
    // The 202 reply left no match to read, so the call is refused before it reaches the transport.
    EXPECT_EQ(cddb->http_read(), -1);
    EXPECT_EQ(reports.back(), "Can't perform a CDDB READ without a successful CDDB QUERY!");
    EXPECT_EQ(cddb->http_query(), 0) << "a new query is always accepted";
    reply(kExactMatchReply);

    fake.drives[0].reading = {platform::CdTocStatus::noDisc, {}, {}};
    // RefreshDrives takes in the emptied drive. The reports are cleared after it, so the one that
    // remains comes from http_query.
    cddb->RefreshDrives();
    reports.clear();
    EXPECT_EQ(cddb->http_query(), -1);
    EXPECT_EQ(reports, std::vector<std::string>{"No CD in CD/DVD drive!"});
    // The two URLs are the query answered with 202 and the one after it; the four calls that
    // returned -1 added none.
    EXPECT_EQ(transport->urls.size(), 2u);
}

TEST_F(CddbHttpFixture, StartFailuresAndTransferFailures) {
    transport->refuseStart = true;
    EXPECT_EQ(cddb->http_query(), -1);
    EXPECT_EQ(cddb->State, csRequestFailed);
    EXPECT_EQ(reports.back(), kFailurePrefix + "\"Another request is running\"");

    // No transport is passed, so the request ends with -1 and csRequestFailed instead of using a
    // null client.
    TCddb withoutClient(fake);
    withoutClient.ServerType = TServerType::HTTP;
    EXPECT_EQ(withoutClient.http_query(), -1);
    EXPECT_EQ(withoutClient.State, csRequestFailed);

    transport->refuseStart = false;
    ASSERT_EQ(cddb->http_query(), 0);
    // Called directly because reply() always reports a completed transfer; here the first field is
    // false and the third holds the reason that the report quotes.
    transport->pending({false, 0, "Connection refused", {}});
    EXPECT_EQ(cddb->State, csRequestFailed);
    EXPECT_EQ(reports.back(), kFailurePrefix + "\"Connection refused\"");

    // An error page is a failure, even when its lines look like a reply.
    ASSERT_EQ(cddb->http_query(), 0);
    reports.clear();
    exchanged.clear();
    reply(kTwoMatchesReply, 404, "Not Found");
    EXPECT_EQ(cddb->State, csRequestFailed);
    EXPECT_EQ(reports, std::vector<std::string>{kFailurePrefix + "\"404 Not Found\""});
    EXPECT_EQ(matchEvents, 0);
    EXPECT_TRUE(exchanged.empty());

    cddb->http_Abort();
    EXPECT_EQ(transport->aborts, 1);
}

TEST_F(CddbHttpFixture, QueryReplies) {
    // One component runs through all cases, so "old" is put back before each query; where it
    // survives, the reply changed neither category nor id. The list cases show that CR, LF and CR
    // LF all end a line, empty lines are skipped and the closing dot needs no line end, but a list
    // without the dot is dropped although a match had arrived. An exact match turns the id to
    // upper case, while one from a list keeps its case.
    const struct {
        const char* name;
        std::string body;
        int32_t state;
        std::vector<std::string> reports;
        const char* category;
        const char* discId;
    } cases[] = {
        {"exact match", kExactMatchReply, csMatchChosen, {"Found exact match"}, "rock", "1301DE03"},
        {"exact match without a final line end",
         "200 rock 1301de03 A / B",
         csMatchChosen,
         {"Found exact match"},
         "rock",
         "1301DE03"},
        {"two matches",
         kTwoMatchesReply,
         csMatchChosen,
         {"Found inexact matches", "OK, receiving matches", "Received matches"},
         "misc",
         "1301de04"},
        {"exact matches with empty lines",
         "\r\n210 exact\n\nrock 1301de05 C / D\r\r.",
         csMatchChosen,
         {"Found exact matches", "OK, receiving matches", "Received matches"},
         "rock",
         "1301de05"},
        {"no match", "202 No match\r\n", csNoMatch, {"No match found"}, "old", "old"},
        {"corrupt",
         "403 Database entry is corrupt\r\n",
         csNoMatch,
         {"Database entry is corrupt"},
         "old",
         "old"},
        {"no handshake", "409 No handshake\r\n", csNoMatch, {"No handshake"}, "old", "old"},
        {"server error code",
         "500 Command syntax error\r\n",
         csNoMatch,
         {"Command syntax error, command unknown, command unimplemented"},
         "old",
         "old"},
        {"list without its end",
         "211 inexact\r\nmisc 1301de04 A / B\r\n",
         csNoMatch,
         {"Found inexact matches", "OK, receiving matches", "Incomplete server reply"},
         "old",
         "old"},
        {"empty list",
         "211 inexact\r\n.\r\n",
         csNoMatch,
         {"Found inexact matches", "OK, receiving matches", "Received matches", "No match found"},
         "old",
         "old"},
        {"empty body", "", csNoMatch, {"Incomplete server reply"}, "old", "old"},
        {"no reply code", "2xx\r\n", csNoMatch, {"Invalid server reply"}, "old", "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cddb->CDInfo.Category = "old";
        cddb->CDInfo.DiscID = "old";
        query(c.body);
        EXPECT_EQ(cddb->State, c.state);
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(cddb->CDInfo.Category, c.category);
        EXPECT_EQ(cddb->CDInfo.DiscID, c.discId);
    }
}

TEST_F(CddbHttpFixture, MatchListAndChoice) {
    query(kTwoMatchesReply);
    EXPECT_EQ(matchEvents, 1);
    EXPECT_EQ(cddb->Matches[0], "misc 1301de04 A / B");
    EXPECT_EQ(cddb->Matches[1], "rock 1301de05 C / D");
    EXPECT_EQ(cddb->Matches[2], "");
    // The four lines are the header, the two matches and the closing dot.
    EXPECT_EQ(exchanged.size(), 4u) << "each reply line is passed on";

    rightOne = 1;
    query(kTwoMatchesReply);
    EXPECT_EQ(cddb->CDInfo.Category, "rock");
    EXPECT_EQ(cddb->CDInfo.DiscID, "1301de05");

    // With two matches only 0 and 1 are valid answers. The value 2 points just past the last
    // match, at an empty line, and ends as no match like the others.
    for (const int32_t choice : {-1, 2, 100}) {
        rightOne = choice;
        query(kTwoMatchesReply);
        EXPECT_EQ(cddb->State, csNoMatch) << choice;
    }

    rightOne = 5;
    query(kExactMatchReply);
    EXPECT_EQ(cddb->State, csMatchChosen) << "an exact match is the first, whatever the handler says";
    EXPECT_EQ(cddb->Matches[0], "rock 1301de03 Artist / Title");

    rightOne = 0;
    std::string many = "211 inexact\r\n";
    // The 102 matches run from 10000000 to 10000101. Index 99 holds 10000099, and the last two are
    // dropped with a single report, not one each; the list still counts as received and its first
    // match is chosen.
    for (int i = 0; i < 102; ++i) many += "misc " + std::to_string(10000000 + i) + " A / B\r\n";
    query(many + ".\r\n");
    EXPECT_EQ(cddb->Matches[99], "misc 10000099 A / B");
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "More than 100 matches: the rest were dropped"), 1);
    EXPECT_EQ(cddb->State, csMatchChosen);
    EXPECT_EQ(cddb->CDInfo.DiscID, "10000000");
}

TEST_F(CddbHttpFixture, ReadParsesTheEntryOnlyAfterSuccess) {
    query(kExactMatchReply);
    read(kEntryReply);
    EXPECT_EQ(cddb->State, csEntryRead);
    EXPECT_EQ(reports, (std::vector<std::string>{"OK, CDDB database entry follows", "Entry read"}));
    EXPECT_EQ(cddb->GetEntryLine(0), "# xmcd");
    EXPECT_EQ(cddb->GetEntryLine(11), "DTITLE=Caf\xC3\xA9 Band / First Album") << "ISO-8859-1 becomes UTF-8";
    EXPECT_EQ(cddb->CDInfo.DiscArtist, "Caf\xC3\xA9 Band");
    EXPECT_EQ(cddb->CDInfo.TrackTitles[2], "Three");
    EXPECT_EQ(cddb->CDInfo.Category, "rock");
    // Parsing the entry puts back the id of the disc in the drive, so the upper-case form from the
    // match is gone.
    EXPECT_EQ(cddb->CDInfo.DiscID, "1301de03");

    const struct {
        const char* name;
        std::string body;
        std::vector<std::string> reports;
    } failures[] = {
        {"not found",
         "401 rock 1301de03 No such CD entry in database\r\n",
         {"Specified CDDB entry not found"}},
        {"server error", "402 Server error\r\n", {"Server error"}},
        {"error line in the entry",
         "210 rock 1301de03\r\n# xmcd\r\n500 Command syntax error\r\n.\r\n",
         {"OK, CDDB database entry follows", "Command syntax error, command unknown, command unimplemented"}},
        {"entry without its end",
         "210 rock 1301de03\r\nDTITLE=X / Y\r\n",
         {"OK, CDDB database entry follows", "Incomplete server reply"}},
    };
    // A failed read leaves the match in place, so the next http_read is accepted without another
    // query. The fake counts its TOC reads, and parsing an entry causes one, so an unchanged count
    // proves that nothing was parsed.
    for (const auto& f : failures) {
        SCOPED_TRACE(f.name);
        const int tocReads = fake.tocReads;
        read(f.body);
        EXPECT_EQ(reports, f.reports);
        EXPECT_NE(cddb->State, csEntryRead);
        EXPECT_EQ(cddb->CDInfo.DiscTitle, "First Album") << "the record of the last good read stays";
        EXPECT_EQ(fake.tocReads, tocReads) << "no entry parse, which reads the disc again";
    }
}

TEST_F(CddbHttpFixture, AnOverlongEntryKeepsItsFirst1024Lines) {
    std::string body = "210 rock 1301de03\r\n";
    // 1030 comments are six too many. The 210 line is not stored, so entry line i is comment i and
    // 1023 is the last one kept. No query comes first: a fresh component accepts http_read, unlike
    // one whose query found no match.
    for (int i = 0; i < 1030; ++i) body += "# comment " + std::to_string(i) + "\r\n";
    read(body + ".\r\n");
    EXPECT_EQ(cddb->GetEntryLine(1023), "# comment 1023");
    EXPECT_EQ(
        std::count(reports.begin(), reports.end(), "Entry longer than 1024 lines: the rest was dropped"), 1);
    EXPECT_EQ(cddb->State, csEntryRead);
}

TEST_F(CddbHttpFixture, ParseClassifiesReplyCodes) {
    // In hex 272 is 0x110, 258 is 0x102 and 257 is 0x101: both 2xx lines carry the bit 0x10 and
    // the 4xx lines carry 0x02. Text without a usable code, such as "12", "900 x" or "020 x", gets
    // the same class as the 5xx lines.
    const struct {
        const char* line;
        uint16_t replyClass;
        const char* report;
    } cases[] = {
        {"201 OK", 272, "Command OK, ready for further commands"},
        {"117 info", 0x84, "Informative message, more server-to-client output follows"},
        {"320 go on", 0x48, "Command OK so far, more client-to-server input follows"},
        {"431 no", 0x22, "Command OK, but cannot be performed, connection will close"},
        {"250 odd", 0x10, "Command OK"},
        {"402 x", 258, "Server error"},
        {"408 x", 258, "CGI environment error"},
        {"500 x", 257, "Command syntax error, command unknown, command unimplemented"},
        {"530 x", 257, "Server error, server timeout"},
        {"", 257, "Invalid server reply"},
        {"12", 257, "Invalid server reply"},
        {"abc", 257, "Invalid server reply"},
        {"900 x", 257, "Invalid server reply"},
        {"020 x", 257, "Invalid server reply"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        reports.clear();
        // Set again before each line, because a 43x reply resets both values and 530 clears
        // LoggedIn alone, which would otherwise spill into the next case.
        cddb->LoggedIn = true;
        cddb->State = csQuerySent;
        EXPECT_EQ(cddb->Parse(c.line), c.replyClass);
        EXPECT_EQ(reports, std::vector<std::string>{c.report});
        const bool closes = std::string_view(c.line).substr(0, 2) == "43";
        EXPECT_EQ(cddb->State, closes ? csIdle : csQuerySent);
        EXPECT_EQ(cddb->LoggedIn, !closes && std::string(c.line) != "530 x");
    }
    // For an empty line these two return 0, a value that no class in the table has, whereas Parse
    // treats it as an invalid reply.
    EXPECT_EQ(cddb->ParseQuery(""), 0);
    EXPECT_EQ(cddb->ParseRead(""), 0);
}

TEST_F(CddbHttpFixture, ProxySettingsReachTheTransport) {
    EXPECT_EQ(cddb->http_GetProxyAddress(), "");
    EXPECT_EQ(cddb->http_GetProxyPort(), "80");
    cddb->http_SetProxyAddress("proxy.lan");
    cddb->http_SetProxyPort("3128");
    cddb->http_SetProxyUsername("me");
    cddb->http_SetProxyPassword("secret");
    // The proxy values are compared after a request has started; the test does not fix whether a
    // setter alone would pass them on.
    ASSERT_EQ(cddb->http_query(), 0);
    EXPECT_EQ(transport->proxy.Address, "proxy.lan");
    EXPECT_EQ(transport->proxy.Port, "3128");
    EXPECT_EQ(transport->proxy.Username, "me");
    EXPECT_EQ(transport->proxy.Password, "secret");
}
