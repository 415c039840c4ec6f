/*
 * Holds the text decisions behind the CD-database dialog: sorting status reports, wording a failed
 * request, and picking apart entry lines, server addresses and match lines. The functions are
 * independent of each other and keep no state between calls.
 */
#include "cddb/CddbDialogLogic.h"

#include <algorithm>

#include "cddb/CddbText.h"

namespace sv {

namespace {

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

// The tests are case-sensitive, look anywhere in the text, and the first hit decides. They depend
// on the wording of the reports: "No CD in CD/DVD drive!" becomes noDisc through "No CD".
CddbReportKind ClassifyCddbReport(std::string_view report) {
    if (contains(report, "THttpCli.GetAsync failed"))
        return CddbReportKind::requestFailed;
    if (contains(report, "Entry read"))
        return CddbReportKind::entryRead;
    if (contains(report, "No CD"))
        return CddbReportKind::noDisc;
    if (contains(report, "Reading CD"))
        return CddbReportKind::readingEntry;
    return CddbReportKind::other;
}

// For Unreachable, `reason` is not used. TimedOut with "Timed out" gives "Error: Timed out", and
// the second text adds the connection hint on a new line. Other failures give the same text twice.
CddbFailureTexts FailedRequestTexts(CddbTransferFailure failure, const std::string& reason,
                                    const std::string& cannotResolve, const std::string& checkConnection) {
    if (failure == CddbTransferFailure::Unreachable)
        return {cannotResolve, cannotResolve + "\n" + checkConnection};
    const std::string status = "Error: " + reason;
    if (failure == CddbTransferFailure::TimedOut)
        return {status, status + "\n" + checkConnection};
    return {status, status};
}

// The key may stand anywhere in the line, so "TTITLE0=Intro" is listed through "TTITLE".
bool IsListedEntryLine(std::string_view line) {
    for (const char* key : {"DISCID", "DTITLE", "DYEAR", "DGENRE", "TTITLE"})
        if (contains(line, key))
            return true;
    return false;
}

std::string WithoutLineBreaks(std::string_view text) {
    std::string result;
    for (const char c : text)
        if (c != '\r' && c != '\n')
            result += c;
    return result;
}

CddbServerAddress ParseServerAddress(std::string_view text) {
    CddbServerAddress address;
    const std::string plain(TrimBlanks(WithoutLineBreaks(text)));
    const size_t colon = plain.rfind(':');
    const std::string_view port =
        colon == std::string::npos ? std::string_view() : std::string_view(plain).substr(colon + 1);
    // One to five digits after the last colon make a port: "host:8080" is split, while "host:" and
    // "host:abc" stay whole as the host.
    if (!port.empty() && port.size() <= 5 &&
        std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        address.host = plain.substr(0, colon);
        address.port = std::string(port);
    } else {
        address.host = plain;
    }
    return address;
}

// "rock 7b0a1c09 Some Title" gives "rock" and "7b0a1c09". Without a blank the whole line becomes
// the category and no id is set.
CddbMatchChoice ParseMatchLine(std::string_view line) {
    line = TrimBlanks(line);
    const size_t blank = line.find(' ');
    CddbMatchChoice choice;
    choice.category = std::string(line.substr(0, blank));
    if (blank != std::string_view::npos) {
        const std::string_view rest = TrimBlanks(line.substr(blank + 1));
        choice.discId = std::string(rest.substr(0, rest.find(' ')));
    }
    return choice;
}

}  // namespace sv
