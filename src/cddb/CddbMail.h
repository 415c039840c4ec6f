#pragma once
// A plain-text mail of the CD-database submission, and the client that sends
// it over SMTP without blocking its caller.
#include <functional>
#include <string>
#include <vector>

namespace sv {

struct CddbMail {
    std::string host;
    std::string port;  // a number, or "smtp" for 25
    std::string from;  // sender address, From address and From name
    std::string to;
    std::string subject;
    std::string note;  // the X-Cddbd-Note header, right after From
    std::vector<std::string> lines;
};

struct CddbMailOutcome {
    bool sent = false;
    // The request that failed: "Connect", "Helo", "Mail" or "Quit".
    std::string failedRequest;
    std::string error;
};

class CddbMailer {
  public:
    using Display = std::function<void(const std::string& text)>;
    using Done = std::function<void(const CddbMailOutcome& outcome)>;

    virtual ~CddbMailer() = default;
    // Starts sending and returns at once; `display` gets each line of the SMTP
    // dialogue and `done` the outcome, later, on the caller's thread.
    virtual void sendAsync(const CddbMail& mail, Display display, Done done) = 0;
};

// The whole message as it goes after DATA: headers (From, X-Cddbd-Note, To,
// Subject, Date, MIME headers), a blank line and the body lines, all ended by
// CR LF, in ISO-8859-1.
std::string ComposeCddbMail(const CddbMail& mail, const std::string& date);

}  // namespace sv
