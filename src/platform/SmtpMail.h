#pragma once
// Sends one ready-made message over SMTP (through libcurl), blocking until the
// server has taken it or refused it.
#include <functional>
#include <string>
#include <vector>

namespace sv::platform {

struct SmtpMessage {
    std::string host;
    int port = 25;
    std::string sender;
    std::vector<std::string> recipients;
    std::string content;  // headers, blank line and body, lines ended by CR LF
};

struct SmtpResult {
    bool sent = false;
    // The last command the client had sent when it failed: empty before the
    // first ("connecting"), else "EHLO", "HELO", "MAIL", "RCPT", "DATA" or "QUIT".
    std::string lastCommand;
    std::string error;
};

// `display` sees each line of the dialogue, both ways, without line ends.
SmtpResult SendSmtpMessage(const SmtpMessage& message, const std::function<void(const std::string&)>& display,
                           long timeoutSeconds = 60);

}  // namespace sv::platform
