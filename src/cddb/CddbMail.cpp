/*
 * Joins the fields of a mail and a ready-made date text into one message, converted to ISO-8859-1
 * in a single step at the end.
 */
#include "cddb/CddbMail.h"

#include "platform/Encoding.h"

namespace sv {

std::string ComposeCddbMail(const CddbMail& mail, const std::string& date) {
    // Values go into the headers unchanged, so callers must remove line breaks first, as
    // smtp_submit does.
    std::string text = "From: \"" + mail.from + "\" <" + mail.from + ">\r\n";
    text += "X-Cddbd-Note: " + mail.note + "\r\n";
    text += "To: <" + mail.to + ">\r\n";
    text += "Subject: " + mail.subject + "\r\n";
    text += "Sender: <" + mail.from + ">\r\n";
    text += "Date: " + date + "\r\n";
    text += "MIME-Version: 1.0\r\n";
    text += "Content-Type: text/plain; charset=\"iso-8859-1\"\r\n";
    text += "Content-Transfer-Encoding: 8bit\r\n";
    // This empty line ends the headers.
    text += "\r\n";
    // libcurl doubles a leading "." of a body line itself.
    for (const std::string& line : mail.lines) text += line + "\r\n";
    return platform::utf8ToLatin1(text);
}

}  // namespace sv
