// TCddb's submission of an entry to the database, by HTTP POST and by mail.
#include "cddb/Cddb.h"
#include "cddb/CddbDialogLogic.h"
#include "cddb/CddbText.h"
#include "platform/Encoding.h"

namespace sv {

namespace {

constexpr char kSubmitted[] = "OK, submission has been sent.";

// True for an empty line as well as one made of blanks alone; a tab counts as content.
bool isBlank(const std::string& line) {
    return line.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

// Returns 0 once the POST is under way. The server's verdict comes later, through
// HttpOnRequestDone and ParseSubmit.
int TCddb::http_submit() {
    if (ServerType != TServerType::HTTP) {
        report("Selected server not an HTTP server");
        return -1;
    }
    // Unused slots of Entry are empty, so the first blank line marks the end of the entry and
    // nothing after it is sent.
    std::string body;
    for (const std::string& line : Entry) {
        if (isBlank(line))
            break;
        body += line + "\r\n";
    }
    // Protocol level 5 is ISO-8859-1. Header values never carry a line break.
    body = platform::utf8ToLatin1(body);
    const std::vector<std::pair<std::string, std::string>> headers = {
        {"Category", std::string(TrimBlanks(WithoutLineBreaks(CDInfo.Category)))},
        {"Discid", WithoutLineBreaks(CDInfo.DiscID)},
        {"User-Email", WithoutLineBreaks(EmailUser)},
        {"Submit-Mode", SubmissionType == TSubmissionType::SUBMIT ? "submit" : "test"},
        {"X-Cddbd-Note", WithoutLineBreaks(noteToUser_)},
    };
    // The submit path is fixed here; ServerAdditionalAddr, which requestUrl uses, has no part in
    // it.
    const std::string url = "http://" + ServerAddr + ":" + ServerPort + "/~cddb/submit.cgi";
    try {
        if (!transport_)
            throw CddbTransportError("No HTTP client");
        report(SubmissionType == TSubmissionType::SUBMIT ? "Submitting CD info" : "Test-submitting CD info");
        if (OnDataExchange)
            OnDataExchange(*this, url + "\r\n");
        // Set before the call, unlike in startRequest, so that the state is right for the reply
        // and for the wording of a failure.
        State = csSubmitting;
        transport_->postAsync(url, body, headers, proxy_,
                              [this](const CddbTransportReply& reply) { HttpOnRequestDone(reply); });
        return 0;
    } catch (const std::exception& e) {
        State = csSubmitting;  // the failure text names the POST
        reportRequestFailure(e.what(), CddbTransferFailure::None);
        // Only now may csSubmitting go, since reportRequestFailure has used it to name the POST.
        State = csRequestFailed;
        return -1;
    }
}

// Called for each line of the reply. Lines with other codes or plain text change nothing, so text
// around the status line does no harm.
void TCddb::ParseSubmit(const std::string& line) {
    const std::string_view code = std::string_view(line).substr(0, 3);
    if (code == "200") {
        State = csSubmitted;
        report(kSubmitted);
    } else if (code == "500") {
        State = csSubmitRefused;
        report("Missing required header information.");
    } else if (code == "501") {
        State = csSubmitRefused;
        report("Invalid header information.");
    }
}

// The mail way of submitting: it builds the message from CDInfo and Entry and hands it to the
// mailer. The outcome is told by SmtpOnRequestDone, also when there is no mailer.
int TCddb::smtp_submit() {
    const bool test = SubmissionType == TSubmissionType::TEST;
    report(test ? "Test-submitting CD info" : "Submitting CD info");
    CddbMail mail;
    mail.host = MailServerAddress;
    mail.port = MailServerPort;
    mail.from = WithoutLineBreaks(EmailUser);
    mail.to = WithoutLineBreaks(test ? EmailTestSubmit : EmailSubmit);
    mail.subject = "cddb " + WithoutLineBreaks(CDInfo.Category) + " " + WithoutLineBreaks(CDInfo.DiscID);
    mail.note = WithoutLineBreaks(noteToUser_);
    // Empty lines are left out and the loop goes on, whereas http_submit stops at the first blank
    // line.
    for (const std::string& line : Entry)
        if (!line.empty())
            mail.lines.push_back(line);
    // Comes before the mailer test, because SmtpOnRequestDone sets csMailFailed, which must be the
    // state that remains.
    State = csMailing;
    if (!mailer_) {
        SmtpOnRequestDone({false, "Connect", "No mail client"});
        return -1;
    }
    // The mailer calls back later on this thread, and both callbacks hold a pointer to this
    // object, which has to exist until the outcome has come.
    mailer_->sendAsync(
        mail,
        [this](const std::string& text) {
            if (OnDataExchange)
                OnDataExchange(*this, text);
        },
        [this](const CddbMailOutcome& outcome) { SmtpOnRequestDone(outcome); });
    return -1;
}

void TCddb::SmtpOnRequestDone(const CddbMailOutcome& outcome) {
    if (outcome.sent) {
        report(kSubmitted);
        return;
    }
    State = csMailFailed;
    // The failed request completes the name: "Connect" gives "TSmtpCli.Connect failed because of
    // error", followed by the error text in quotes.
    report("CDDB Component Internal Error: TSmtpCli." + outcome.failedRequest +
           " failed because of error \"" + outcome.error + "\"");
}

}  // namespace sv
