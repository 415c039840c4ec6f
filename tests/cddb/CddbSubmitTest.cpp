// Submission of an entry over a recording HTTP client, and the mail as it is
// composed and as a small SMTP server on 127.0.0.1 receives it.
#include <gtest/gtest.h>

#include "CddbFakes.h"
#include "CddbReplies.h"
#include "FakeSmtpServer.h"
#include "cddb/Cddb.h"
#include "platform/SmtpMail.h"

using namespace sv;
using namespace sv::testing;

namespace {

// Holds a component with an entry ready to send and no drives in the fake, so what goes out comes
// from the CDInfo and Entry values set here. Entry[3] consists of blanks and is where the HTTP
// post stops; the blank and line break around the category must not reach a header.
struct Submission : ::testing::Test {
    FakeCdDrives fake;
    RecordingTransport* transport = nullptr;
    std::unique_ptr<TCddb> cddb;
    std::vector<std::string> reports;

    Submission() {
        auto owned = std::make_unique<RecordingTransport>();
        transport = owned.get();
        cddb = std::make_unique<TCddb>(fake, std::move(owned));
        cddb->OnStatusMessage = [this](TCddb&, const std::string& s) { reports.push_back(s); };
        cddb->ServerType = TServerType::HTTP;
        cddb->ServerAddr = "cddb.example";
        cddb->ServerPort = "80";
        cddb->EmailUser = "user@host";
        cddb->CDInfo.Category = " rock\r\n";
        cddb->CDInfo.DiscID = "1301de03";
        cddb->Entry[0] = "# xmcd";
        cddb->Entry[1] = "DISCID=1301de03";
        cddb->Entry[2] = "DTITLE=Caf\xC3\xA9 / B";
        cddb->Entry[3] = "   ";
        cddb->Entry[4] = "TTITLE0=One";
    }
};

}  // namespace

TEST_F(Submission, HttpPostCarriesTheEntryAndItsHeaders) {
    cddb->SubmissionType = TSubmissionType::SUBMIT;
    // The note is cut to 70 characters while the line break still counts: 60 n, two for the break
    // and 8 m. The break is removed afterwards, which is why the header holds 68 characters.
    cddb->SetNoteToUser(std::string(60, 'n') + "\r\n" + std::string(20, 'm'));
    ASSERT_EQ(cddb->http_submit(), 0);
    EXPECT_EQ(cddb->State, csSubmitting);
    ASSERT_EQ(transport->posts.size(), 1u);
    // This reference points into transport->posts, so it must not be used after the next
    // submission, which can move the vector's storage.
    const auto& post = transport->posts[0];
    EXPECT_EQ(post.url, "http://cddb.example:80/~cddb/submit.cgi");
    // Up to the first blank line, in ISO-8859-1.
    EXPECT_EQ(post.body, "# xmcd\r\nDISCID=1301de03\r\nDTITLE=Caf\xE9 / B\r\n");
    const std::vector<std::pair<std::string, std::string>> headers = {
        {"Category", "rock"},
        {"Discid", "1301de03"},
        {"User-Email", "user@host"},
        {"Submit-Mode", "submit"},
        {"X-Cddbd-Note", std::string(60, 'n') + std::string(8, 'm')},
    };
    // Compared as a list, so the order counts too; the second submission looks for Submit-Mode at
    // index 3.
    EXPECT_EQ(post.headers, headers);
    EXPECT_EQ(reports.back(), "Submitting CD info");

    transport->pending({true, 200, "OK", "200 OK, submission has been sent.\r\n"});
    EXPECT_EQ(cddb->State, csSubmitted);
    EXPECT_EQ(reports.back(), "OK, submission has been sent.");

    cddb->SubmissionType = TSubmissionType::TEST;
    cddb->http_submit();
    EXPECT_EQ(transport->posts[1].headers[3].second, "test");
    // The transfer itself succeeded with status 200. The code in the body decides, and 501 there
    // means that the submission was refused.
    transport->pending({true, 200, "OK", "501 Invalid header information.\r\n"});
    EXPECT_EQ(cddb->State, csSubmitRefused);
    EXPECT_EQ(reports.back(), "Invalid header information.");

    transport->refuseStart = true;
    EXPECT_EQ(cddb->http_submit(), -1);
    EXPECT_EQ(cddb->State, csRequestFailed);
    EXPECT_EQ(
        reports.back(),
        "CDDB Component Internal Error: THttpCli.PostAsync failed because of error \"Another request is "
        "running\"");
    cddb->ServerType = TServerType::CDDBP;
    EXPECT_EQ(cddb->http_submit(), -1);
    EXPECT_EQ(reports.back(), "Selected server not an HTTP server");
}

TEST_F(Submission, MailOverSmtpToALocalServer) {
    FakeSmtpServer server;
    // CddbMail holds the parts of the text and SmtpMessage the envelope with the composed text.
    // The date is passed in and not taken from the clock, so the whole mail can be compared byte
    // for byte.
    CddbMail mail{"127.0.0.1",
                  std::to_string(server.port()),
                  "user@host",
                  "test-submit@freedb.org",
                  "cddb rock 1301de03",
                  "a note",
                  {"# xmcd", "DTITLE=Caf\xC3\xA9 / B", "TTITLE0=One"}};
    platform::SmtpMessage message{"127.0.0.1",
                                  server.port(),
                                  mail.from,
                                  {mail.to},
                                  ComposeCddbMail(mail, "Sat, 12 Dec 2026 16:00:00 +0000")};
    std::vector<std::string> dialogue;
    const auto result = platform::SendSmtpMessage(
        message, [&](const std::string& l) { dialogue.push_back(l); }, 10);
    ASSERT_TRUE(result.sent) << result.error;
    const FakeSmtpServer::Received received = server.received();
    EXPECT_EQ(received.sender, "<user@host>");
    EXPECT_EQ(received.recipients, (std::vector<std::string>{"<test-submit@freedb.org>"}));
    // Composing turns the accented letter from two UTF-8 bytes into the single byte E9, in keeping
    // with the charset named in the header.
    EXPECT_EQ(received.data,
              "From: \"user@host\" <user@host>\r\n"
              "X-Cddbd-Note: a note\r\n"
              "To: <test-submit@freedb.org>\r\n"
              "Subject: cddb rock 1301de03\r\n"
              "Sender: <user@host>\r\n"
              "Date: Sat, 12 Dec 2026 16:00:00 +0000\r\n"
              "MIME-Version: 1.0\r\n"
              "Content-Type: text/plain; charset=\"iso-8859-1\"\r\n"
              "Content-Transfer-Encoding: 8bit\r\n"
              "\r\n"
              "# xmcd\r\n"
              "DTITLE=Caf\xE9 / B\r\n"
              "TTITLE0=One\r\n");
    EXPECT_FALSE(dialogue.empty());

    // Nothing listens: the failure is at the connect.
    message.port = FakeSmtpServer::closedPort();
    const auto refused = platform::SendSmtpMessage(message, {}, 10);
    EXPECT_FALSE(refused.sent);
    // No SMTP command had been sent when the connect failed, so lastCommand is empty and only
    // error tells the reason.
    EXPECT_EQ(refused.lastCommand, "");
    EXPECT_FALSE(refused.error.empty());
}

TEST_F(Submission, MailReportsOfTheComponent) {
    // Calls display at once but keeps done, so the test can see csMailing before it finishes the
    // mail itself.
    struct ImmediateMailer : CddbMailer {
        CddbMail mail;
        Done done;
        void sendAsync(const CddbMail& m, Display display, Done d) override {
            mail = m;
            display("220 ready");
            done = std::move(d);
        }
    };
    auto owned = std::make_unique<ImmediateMailer>();
    ImmediateMailer* mailer = owned.get();
    TCddb client(fake, nullptr, nullptr, std::move(owned));
    std::vector<std::string> seen;
    client.OnStatusMessage = [&](TCddb&, const std::string& s) { seen.push_back(s); };
    client.OnDataExchange = [&](TCddb&, const std::string& s) { seen.push_back("> " + s); };
    // The line break is taken out, so the text behind it stays part of the address and cannot
    // begin a header line of its own.
    client.EmailUser = "user@host\r\nBcc: x@y";
    client.CDInfo.Category = "rock";
    client.CDInfo.DiscID = "1301de03";
    client.Entry[0] = "# xmcd";
    // Entry[1] is empty and is skipped here, whereas http_submit stops at the first blank line.
    client.Entry[2] = "DISCID=1301de03";  // every non-empty line goes
    client.SubmissionType = TSubmissionType::SUBMIT;
    // The return value is -1 even though the mailer has received the mail; csMailing is what tells
    // that it is under way.
    EXPECT_EQ(client.smtp_submit(), -1);
    EXPECT_EQ(client.State, csMailing);
    EXPECT_EQ(mailer->mail.to, "freedb-submit@freedb.org");
    EXPECT_EQ(mailer->mail.from, "user@hostBcc: x@y");
    EXPECT_EQ(mailer->mail.subject, "cddb rock 1301de03");
    EXPECT_EQ(mailer->mail.lines, (std::vector<std::string>{"# xmcd", "DISCID=1301de03"}));
    // The report is built from the failed command and its error text, so "Helo" appears behind
    // "TSmtpCli." and "refused" in the quotes.
    mailer->done({false, "Helo", "refused"});
    EXPECT_EQ(client.State, csMailFailed);
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "Submitting CD info", "> 220 ready",
                        "CDDB Component Internal Error: TSmtpCli.Helo failed because of error \"refused\""}));
}
