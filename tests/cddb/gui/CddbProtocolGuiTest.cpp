// The component's line protocol over the desktop's TCP socket, its HTTP
// submission and its mail, against servers of the test's own on 127.0.0.1.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "CddbReplies.h"
#include "FakeSmtpServer.h"
#include "LoopbackHttpServer.h"
#include "WaitFor.h"
#include "cddb/Cddb.h"
#include "cddb/gui/CddbHttpTransport.h"
#include "cddb/gui/CddbSmtpMailer.h"
#include "cddb/gui/CddbTcpSocket.h"

using namespace sv;
using namespace sv::testing;

namespace {

// Plays a recorded server transcript: the banner at once, then one answer
// per command line received, and records what the client sent.
class TranscriptServer {
  public:
    // Port 0 lets the system pick a free port, which port() then tells. The banner is sent on
    // connecting and is not part of the answers.
    explicit TranscriptServer(std::vector<std::string> answers) : answers_(std::move(answers)) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            QTcpSocket* client = server_.nextPendingConnection();
            client->write("201 localhost CDDBP server v1.5 ready\r\n");
            QObject::connect(client, &QTcpSocket::readyRead, client, [this, client] {
                // One signal can bring several lines or only part of one, so complete lines are
                // taken until none is left and the rest waits for more data.
                while (client->canReadLine()) {
                    received.push_back(client->readLine().toStdString());
                    // Once the answers are used up, further lines are still recorded but get no
                    // reply.
                    if (next_ < answers_.size())
                        client->write(QByteArray::fromStdString(answers_[next_++]));
                }
            });
        });
    }
    uint16_t port() const { return server_.serverPort(); }
    // The lines keep their line ends, so expected texts must include them.
    std::vector<std::string> received;

  private:
    QTcpServer server_;
    std::vector<std::string> answers_;
    // Counts over all connections: a second client would go on where the first one stopped.
    size_t next_ = 0;
};

struct ClientFixture : ::testing::Test {
    FakeCdDrives fake;
    std::vector<std::string> reports;

    // Builds a component with all three ways out, HTTP, TCP and mail. Server type and ports are
    // left to the test. The status handler writes into the fixture, so the client must not outlive
    // it.
    std::unique_ptr<TCddb> makeClient() {
        fake.drives = {{"/dev/sr0", kExampleDisc, std::nullopt}};
        auto cddb =
            std::make_unique<TCddb>(fake, std::make_unique<CddbHttpTransport>(),
                                    std::make_unique<CddbTcpSocket>(), std::make_unique<CddbSmtpMailer>(10));
        cddb->ChangeActiveDrive(0);
        cddb->OnStatusMessage = [this](TCddb&, const std::string& s) { reports.push_back(s); };
        cddb->ServerAddr = "127.0.0.1";
        cddb->EmailUser = "user@host";
        cddb->ClientName = "testprogram";
        cddb->ClientVersion = "0.001";
        return cddb;
    }
};

}  // namespace

TEST_F(ClientFixture, LineProtocolOverTcp) {
    // Answers are matched to commands by order alone: hello, proto, query, read, quit. A command
    // added or left out shifts all replies after it.
    TranscriptServer server({"200 Hello and welcome user@host running testprogram 0.001.\r\n",
                             "201 OK, CDDB protocol level now: 5\r\n", std::string(kExactMatchReply),
                             "210 rock 1301de03\r\n# xmcd\r\nDISCID=1301de03\r\nDTITLE=A / B\r\n.\r\n",
                             "230 localhost Closing connection.  Goodbye.\r\n"});
    auto cddb = makeClient();
    cddb->ServerType = TServerType::CDDBP;
    cddb->ServerPort = std::to_string(server.port());
    auto waitFor = [&](int32_t state) { return test::WaitFor([&] { return cddb->State == state; }); };

    cddb->Connect();
    // Each command waits for the state its predecessor leads to. The banner opens with 201, which
    // gives read-only access.
    ASSERT_TRUE(waitFor(csReadOnly));
    cddb->SendHello();
    ASSERT_TRUE(waitFor(csLoggedIn));
    cddb->Proto();
    ASSERT_TRUE(waitFor(csProtoSet));
    cddb->Query();
    ASSERT_TRUE(waitFor(csMatchChosen));
    cddb->Read();
    ASSERT_TRUE(waitFor(csEntryRead));
    // The 210 line is not stored, so the entry starts with "# xmcd" at 0 and the title is at 2.
    EXPECT_EQ(cddb->Entry[2], "DTITLE=A / B");
    cddb->Quit();
    // The test server never closes the connection, so this state has to come from how the client
    // handles the 230 reply.
    ASSERT_TRUE(waitFor(csIdle));
    // The query carries the id, the track count 3, the three starts in frames and the length of
    // 480 seconds.
    EXPECT_EQ(server.received,
              (std::vector<std::string>{"cddb hello user host testprogram 0.001\r\n", "proto 5\r\n",
                                        "cddb query 1301de03 3 150 12913 25500 480\r\n",
                                        "cddb read rock 1301de03\r\n", "quit\r\n"}));
    EXPECT_EQ(reports.back(), "Connection closed");
}

TEST_F(ClientFixture, HttpSubmissionHeadersAndSites) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request& request) {
        // One server plays both parts: the site list for cmd=sites and the submission receipt for
        // anything else.
        const bool sites = request.requestLine.find("cmd=sites") != std::string::npos;
        return LoopbackHttpServer::Reply{LoopbackHttpServer::response(
            200, "OK",
            sites ? "210 OK\r\nhost http 80 /~cddb/cddb.cgi N000.00 W000.00 Some place\r\n.\r\n"
                  : "200 OK, submission has been sent.\r\n")};
    });
    auto cddb = makeClient();
    cddb->ServerType = TServerType::HTTP;
    cddb->ServerPort = std::to_string(server.port());
    // Category and id are set by hand, as no query runs in this test.
    cddb->CDInfo.Category = "rock";
    cddb->CDInfo.DiscID = "1301de03";
    cddb->Entry[0] = "# xmcd";
    cddb->Entry[1] = "DISCID=1301de03";
    // Longer than the header takes: the note is expected below with 70 characters followed at once
    // by the line end.
    cddb->SetNoteToUser(std::string(80, 'x'));
    ASSERT_EQ(cddb->http_submit(), 0);
    ASSERT_TRUE(test::WaitFor([&] { return cddb->State == csSubmitted; })) << reports.back();
    // Refers into the server's list, so it is used up before http_sites adds another request.
    const auto& request = server.requests.at(0);
    EXPECT_EQ(request.requestLine, "POST /~cddb/submit.cgi HTTP/1.1");
    // 8 bytes for the first line and 17 for the second, line ends included, make the
    // Content-Length of 25 checked below.
    EXPECT_EQ(request.body, "# xmcd\r\nDISCID=1301de03\r\n");
    for (const std::string& header :
         std::vector<std::string>{"Category: rock\r\n", "Discid: 1301de03\r\n", "User-Email: user@host\r\n",
                                  "Submit-Mode: test\r\n", "X-Cddbd-Note: " + std::string(70, 'x') + "\r\n",
                                  "Content-Length: 25\r\n"})
        EXPECT_NE(request.head.find(header), std::string::npos) << header << request.head;

    ASSERT_EQ(cddb->http_sites(), 0);
    ASSERT_TRUE(test::WaitFor([&] { return cddb->State == csSitesReceived; }));
    EXPECT_EQ(cddb->Servers[0].Location.Description, "Some place");
}

TEST_F(ClientFixture, MailArrivesWithItsHeaders) {
    FakeSmtpServer server;
    auto cddb = makeClient();
    std::vector<std::string> dialogue;
    cddb->OnDataExchange = [&](TCddb&, const std::string& s) { dialogue.push_back(s); };
    cddb->MailServerAddress = "127.0.0.1";
    cddb->MailServerPort = std::to_string(server.port());
    cddb->CDInfo.Category = "rock";
    cddb->CDInfo.DiscID = "1301de03";
    cddb->Entry[0] = "# xmcd";
    cddb->SetNoteToUser("note");
    // Unlike http_submit, this gives -1 even for a mail that goes out, so success is read from the
    // report.
    EXPECT_EQ(cddb->smtp_submit(), -1);
    ASSERT_TRUE(test::WaitFor([&] { return reports.back() == "OK, submission has been sent."; }))
        << reports.back();
    // The state remains csMailing after success, which is why the wait above looks at the report.
    EXPECT_EQ(cddb->State, csMailing);
    const auto received = server.received();
    EXPECT_EQ(received.recipients, (std::vector<std::string>{"<test-submit@freedb.org>"}));
    // Compares the headers before "Sender:" exactly, order included.
    EXPECT_EQ(received.data.substr(0, received.data.find("Sender:")),
              "From: \"user@host\" <user@host>\r\nX-Cddbd-Note: note\r\nTo: <test-submit@freedb.org>\r\n"
              "Subject: cddb rock 1301de03\r\n");
    // The empty line ends the headers, so the entry must be the start of the body.
    EXPECT_NE(received.data.find("\r\n\r\n# xmcd\r\n"), std::string::npos);
    EXPECT_FALSE(dialogue.empty());

    cddb->MailServerPort = std::to_string(FakeSmtpServer::closedPort());
    cddb->smtp_submit();
    ASSERT_TRUE(test::WaitFor([&] { return cddb->State == csMailFailed; }));
    // rfind with position 0 only tests the beginning; the reason after the quote is left open.
    EXPECT_EQ(
        reports.back().rfind("CDDB Component Internal Error: TSmtpCli.Connect failed because of error \"", 0),
        0u)
        << reports.back();
}
