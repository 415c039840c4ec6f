// The line protocol over a scripted socket: recorded server transcripts in,
// the lines the component sends and its states and reports out.
#include <gtest/gtest.h>

#include "CddbFakes.h"
#include "CddbReplies.h"
#include "cddb/Cddb.h"

using namespace sv;
using namespace sv::testing;

namespace {

// Runs a TCddb over a scripted socket and without an HTTP client: serverSays feeds it lines as if
// received, and socket->sent keeps what it sends. socket only borrows the object that cddb owns.
// No OnMatch handler is set, so a match list has to be settled without one.
struct LineProtocol : ::testing::Test {
    FakeCdDrives fake;
    ScriptedSocket* socket = nullptr;
    std::unique_ptr<TCddb> cddb;
    std::vector<std::string> reports;
    std::vector<std::string> exchanged;

    LineProtocol() {
        fake.drives.push_back({"/dev/sr0", kExampleDisc, std::nullopt});
        auto owned = std::make_unique<ScriptedSocket>();
        socket = owned.get();
        cddb = std::make_unique<TCddb>(fake, nullptr, std::move(owned));
        cddb->ChangeActiveDrive(0);
        cddb->OnStatusMessage = [this](TCddb&, const std::string& s) { reports.push_back(s); };
        cddb->OnDataExchange = [this](TCddb&, const std::string& s) { exchanged.push_back(s); };
        cddb->ServerType = TServerType::CDDBP;
        cddb->ServerAddr = "cddb.example";
        cddb->ServerPort = "8880";
        cddb->EmailUser = "user@host";
        cddb->ClientName = "testprogram";
        cddb->ClientVersion = "0.001";
    }
    // Takes the connection up to the greeting, which leaves the component in csReadWrite but not
    // logged in; a hello must still follow before Query is accepted.
    void signOn() {
        cddb->Connect();
        socket->connectionMade();
        socket->serverSays({"200 cddb.example CDDBP server v1.5 ready at Sat Dec 12 2026"});
    }
};

}  // namespace

TEST_F(LineProtocol, WholeConversation) {
    signOn();
    EXPECT_EQ(socket->connects, (std::vector<std::pair<std::string, std::string>>{{"cddb.example", "8880"}}));
    EXPECT_EQ(cddb->State, csReadWrite);
    EXPECT_FALSE(cddb->LoggedIn);

    // Refused before anything goes out: the list of sent lines at the end of this test begins with
    // the hello.
    EXPECT_EQ(cddb->Query(), -1);
    EXPECT_EQ(reports.back(), "Not logged in");

    EXPECT_GT(cddb->SendHello(), 0);
    socket->serverSays({"200 Hello and welcome user@host running testprogram 0.001."});
    EXPECT_EQ(cddb->State, csLoggedIn);
    EXPECT_TRUE(cddb->LoggedIn);

    cddb->Proto();
    // This 502 says that the wanted level is already in force, so it counts as success in spite of
    // its 5xx code.
    socket->serverSays({"502 Protocol level already 5"});
    EXPECT_EQ(cddb->State, csProtoSet);
    EXPECT_EQ(reports.back(), "Protocol level already 5");

    cddb->Query();
    socket->serverSays({"211 Found inexact matches, list follows (until terminating `.')",
                        "misc 1301de04 A / B", "rock 1301de05 C / D", "."});
    EXPECT_EQ(cddb->State, csMatchChosen);
    // With no OnMatch handler the first match of the list is taken.
    EXPECT_EQ(cddb->CDInfo.Category, "misc");

    cddb->CDInfo.Category = "rock\r\nquit";  // a line break never splits the command
    // The blanks around the id are removed and its letters become lower case, which gives 1301de05
    // in the sent command.
    cddb->CDInfo.DiscID = " 1301DE05 ";
    cddb->Read();
    socket->serverSays({"210 rock 1301de05", "# xmcd", "DISCID=1301de05", "DTITLE=C / D", "."});
    EXPECT_EQ(cddb->State, csEntryRead);
    EXPECT_EQ(cddb->Entry[2], "DTITLE=C / D");

    cddb->Quit();
    socket->serverSays({"230 cddb.example Closing connection.  Goodbye."});
    EXPECT_EQ(cddb->State, csIdle);

    // The query carries the id, the number of tracks, the start of each track in frames and the
    // disc's length in seconds. The hello splits the address at the @ into two words.
    EXPECT_EQ(socket->sent,
              (std::vector<std::string>{"cddb hello user host testprogram 0.001\r\n", "proto 5\r\n",
                                        "cddb query 1301de03 3 150 12913 25500 480\r\n",
                                        "cddb read rockquit 1301de05\r\n", "quit\r\n"}));
    // Received lines are passed on without a line end, sent ones with it.
    EXPECT_EQ(exchanged.front(), "200 cddb.example CDDBP server v1.5 ready at Sat Dec 12 2026");
    EXPECT_NE(std::find(exchanged.begin(), exchanged.end(), "proto 5\r\n"), exchanged.end());
}

TEST_F(LineProtocol, RefusalsAndClosing) {
    EXPECT_EQ(cddb->Proto(), -1);
    EXPECT_EQ(cddb->Read(), -1);
    EXPECT_EQ(reports, (std::vector<std::string>{"Not connected", "Not connected"}));
    EXPECT_TRUE(socket->sent.empty());

    cddb->Connect();
    socket->connectionMade();
    // A 433 in place of the greeting ends the session. The report is a fixed text with X and Y,
    // not the server's own numbers.
    socket->serverSays({"433 No connections allowed: 10 users allowed, 10 currently active"});
    EXPECT_EQ(cddb->State, csIdle);
    EXPECT_EQ(reports.back(), "No connections allowed: X users allowed, Y currently active");

    signOn();
    cddb->SendHello();
    // The state decides what a code means: 402 after a hello counts as logged in, while Parse
    // reports it as a server error when a query is waiting.
    socket->serverSays({"402 Already shook hands"});
    EXPECT_EQ(cddb->State, csLoggedIn);
    // A "connection will close" reply ends the session in any state.
    socket->serverSays({"230 Bye"});
    EXPECT_EQ(cddb->State, csIdle);
    EXPECT_FALSE(cddb->LoggedIn);
    EXPECT_EQ(reports.back(), "Command OK, connection will close");

    signOn();
    socket->serverCloses();
    EXPECT_EQ(reports.back(), "Connection closed");
    EXPECT_EQ(cddb->State, csIdle);

    socket->refuseSend = true;
    EXPECT_EQ(cddb->GetSites(), -1);
    EXPECT_EQ(cddb->State, csNoSites);
    EXPECT_EQ(reports.back(), "CDDB Component Internal Error: TWSocket.SendStr failed");
}

TEST_F(LineProtocol, SiteList) {
    signOn();
    cddb->GetSites();
    EXPECT_EQ(socket->sent.back(), "sites\r\n");
    // Set after the request went out, so the slot can only end up empty if the arriving list
    // clears it.
    cddb->Servers[3].Address = "stale";
    // A site line has six fields and then a description that keeps its blanks. A line with too few
    // fields is skipped without using up a slot, so the cddbp site lands in Servers[1].
    socket->serverSays({"210 OK, site information follows (until terminating `.')",
                        "host http 80 /~cddb/cddb.cgi N000.00 W000.00 Some place, Some country",
                        "short line without fields", "other cddbp 8880 - S010.00 E020.00 Elsewhere", "."});
    EXPECT_EQ(cddb->State, csSitesReceived);
    EXPECT_EQ(reports.back(), "Got sites");
    const TServer& first = cddb->Servers[0];
    EXPECT_EQ(first.Address, "host");
    EXPECT_EQ(first.ServerType, TServerType::HTTP);
    EXPECT_EQ(first.Port, 80);
    EXPECT_EQ(first.AdditionalAddr, "/~cddb/cddb.cgi");
    EXPECT_EQ(first.Location.Latitude, "N000.00");
    EXPECT_EQ(first.Location.Description, "Some place, Some country");
    EXPECT_EQ(cddb->Servers[1].ServerType, TServerType::CDDBP);
    EXPECT_EQ(cddb->Servers[1].Location.Description, "Elsewhere");
    EXPECT_EQ(cddb->Servers[2].Address, "");
    EXPECT_EQ(cddb->Servers[3].Address, "");  // the list was cleared

    cddb->GetSites();
    socket->serverSays({"401 No site information available."});
    EXPECT_EQ(cddb->State, csNoSites);
}
