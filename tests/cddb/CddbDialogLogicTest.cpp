/*
 * Pins the text rules that link the CD-database component to its dialog: report texts are sorted
 * into kinds, and server addresses and match lines are split into fields. The functions are called
 * directly with literal text, so no component, drive or connection takes part. The second test
 * fixes how a failed request is worded for a status line and for a longer message.
 */
#include "cddb/CddbDialogLogic.h"

#include <gtest/gtest.h>

using namespace sv;

TEST(CddbDialogLogic, ReportsListedLinesAndAddresses) {
    EXPECT_EQ(
        ClassifyCddbReport("CDDB Component Internal Error: THttpCli.GetAsync failed because of error \"x\""),
        CddbReportKind::requestFailed);
    EXPECT_EQ(ClassifyCddbReport("Entry read"), CddbReportKind::entryRead);
    EXPECT_EQ(ClassifyCddbReport("No CD/DVD drive found assigned with drive letter /dev/sr1"),
              CddbReportKind::noDisc);
    EXPECT_EQ(ClassifyCddbReport("Reading CD info"), CddbReportKind::readingEntry);
    EXPECT_EQ(ClassifyCddbReport("Found exact match"), CddbReportKind::other);

    EXPECT_TRUE(IsListedEntryLine("TTITLE12=Song"));
    EXPECT_TRUE(IsListedEntryLine("DYEAR=1999"));
    EXPECT_FALSE(IsListedEntryLine("EXTT0="));
    EXPECT_FALSE(IsListedEntryLine("# Revision: 1"));

    EXPECT_EQ(WithoutLineBreaks("a\r\nb\nc\r"), "abc");

    // The port is split off only when it is a number; otherwise it becomes 80, and in "host:port"
    // the whole text stays the host. Outer blanks and line breaks go first, so the broken "host:"
    // and "81" still give host and 81.
    const struct {
        const char* text;
        const char* host;
        const char* port;
    } addresses[] = {{"gnudb.gnudb.org", "gnudb.gnudb.org", "80"},
                     {" 127.0.0.1:8080 ", "127.0.0.1", "8080"},
                     {"host:\r\n81", "host", "81"},
                     {"host:port", "host:port", "80"}};
    for (const auto& a : addresses) {
        const CddbServerAddress address = ParseServerAddress(a.text);
        EXPECT_EQ(address.host, a.host) << a.text;
        EXPECT_EQ(address.port, a.port) << a.text;
    }

    const CddbMatchChoice choice = ParseMatchLine("rock 1301de05 C / D");
    EXPECT_EQ(choice.category, "rock");
    EXPECT_EQ(choice.discId, "1301de05");
    EXPECT_EQ(ParseMatchLine("rock").discId, "");
}

TEST(CddbDialogLogic, AFailedRequestIsToldByHowItFailed) {
    const std::string resolve = "Error: Can't resolve hostname to an IP address.";
    const std::string check = "Please, check connection with the Internet";
    // Unreachable alone replaces the reason with the resolve text. Unreachable and TimedOut add
    // the check line to the message, while None, here a completed transfer with a 500 status, and
    // Other show one text in both places.
    const struct {
        CddbTransferFailure failure;
        const char* reason;
        std::string status;
        std::string message;
    } cases[] = {
        {CddbTransferFailure::Unreachable, "Host x not found", resolve, resolve + "\n" + check},
        {CddbTransferFailure::TimedOut, "Timed out", "Error: Timed out", "Error: Timed out\n" + check},
        {CddbTransferFailure::None, "500 Internal Server Error", "Error: 500 Internal Server Error",
         "Error: 500 Internal Server Error"},
        {CddbTransferFailure::Other, "Reply larger than 4194304 bytes",
         "Error: Reply larger than 4194304 bytes", "Error: Reply larger than 4194304 bytes"},
    };
    for (const auto& c : cases) {
        const CddbFailureTexts texts = FailedRequestTexts(c.failure, c.reason, resolve, check);
        EXPECT_EQ(texts.status, c.status) << c.reason;
        EXPECT_EQ(texts.message, c.message) << c.reason;
    }
}
