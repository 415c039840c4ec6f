/*
 * Sends a mail on a detached thread and brings the dialogue lines and the outcome back to the
 * user-interface thread. A shared flag tells the queued callback whether the mailer still exists,
 * so the window can go away during a send.
 */
#include "cddb/gui/CddbSmtpMailer.h"

#include <QCoreApplication>
#include <QDateTime>

#include <charconv>
#include <thread>

#include "platform/SmtpMail.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

// Falls back to 25 unless the whole text is a number from 1 to 65535: "587" gives 587, while "",
// "25a" and "70000" give 25.
int smtpPort(const std::string& port) {
    int number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    return error == std::errc() && end == port.data() + port.size() && number > 0 && number < 65536 ? number
                                                                                                    : 25;
}

// The request of the mail client's dialogue that the last command belongs to.
std::string requestOf(const std::string& lastCommand) {
    if (lastCommand.empty())
        return "Connect";
    if (lastCommand == "EHLO" || lastCommand == "HELO")
        return "Helo";
    if (lastCommand == "QUIT")
        return "Quit";
    // Whatever lies between greeting and goodbye counts as the mail itself, so a failure after
    // "DATA" is reported as "Mail".
    return "Mail";
}

}  // namespace

CddbSmtpMailer::CddbSmtpMailer(long timeoutSeconds) : timeoutSeconds_(timeoutSeconds) {}

CddbSmtpMailer::~CddbSmtpMailer() {
    *alive_ = false;
}

void CddbSmtpMailer::sendAsync(const CddbMail& mail, Display display, Done done) {
    platform::SmtpMessage message;
    message.host = mail.host;
    message.port = smtpPort(mail.port);
    message.sender = mail.from;
    message.recipients = {mail.to};
    message.content =
        ComposeCddbMail(mail, platform::toStdString(QDateTime::currentDateTime().toString(Qt::RFC2822Date)));
    std::shared_ptr<bool> alive = alive_;
    const long timeout = timeoutSeconds_;
    // The thread gets copies and no pointer to the mailer, since it may outlive it; the flag
    // survives through its shared pointer.
    std::thread([message = std::move(message), display = std::move(display), done = std::move(done), alive,
                 timeout] {
        // The lines are collected here and shown together after the send, because display must not
        // be called from this thread.
        auto lines = std::make_shared<std::vector<std::string>>();
        const platform::SmtpResult result = platform::SendSmtpMessage(
            message, [&](const std::string& line) { lines->push_back(line); }, timeout);
        const CddbMailOutcome outcome{
            result.sent, result.sent ? std::string() : requestOf(result.lastCommand), result.error};
        // Runs on the user-interface thread, where the mailer lives and dies.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [lines, outcome, display, done, alive] {
                // Once the mailer is destroyed, neither display nor done is called.
                if (!*alive)
                    return;
                for (const std::string& line : *lines)
                    if (display)
                        display(line);
                done(outcome);
            },
            Qt::QueuedConnection);
    }).detach();
}

}  // namespace sv
