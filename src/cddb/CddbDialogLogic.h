#pragma once
// What the CD-database dialog decides without a widget: how a report of the
// client is shown, which received lines are listed, the server address typed
// by the user, and the album a match line names.
#include <string>
#include <string_view>

#include "cddb/CddbTransport.h"

namespace sv {

enum class CddbReportKind {
    requestFailed,  // the HTTP request could not start or failed
    entryRead,
    noDisc,  // no disc, no interface, unknown drive
    readingEntry,
    other,  // shown as it is, followed by "..."
};
CddbReportKind ClassifyCddbReport(std::string_view report);

// What the dialog says of a failed request, from the client's last failure:
// where no server could be reached, `cannotResolve` (the status) with
// `checkConnection` under it (the message); else "Error: " and the client's
// reason, with `checkConnection` under it only after a time-out.
struct CddbFailureTexts {
    std::string status;
    std::string message;
};
CddbFailureTexts FailedRequestTexts(CddbTransferFailure failure, const std::string& reason,
                                    const std::string& cannotResolve, const std::string& checkConnection);

// Entry lines with the disc id, disc title, year, genre or a track title.
bool IsListedEntryLine(std::string_view line);

// Without CR and LF, which must not reach a request or a mail header.
std::string WithoutLineBreaks(std::string_view text);

// "host" or "host:port"; the port is "80" unless one is given.
struct CddbServerAddress {
    std::string host;
    std::string port = "80";
};
CddbServerAddress ParseServerAddress(std::string_view text);

// A match line: category, blank, disc id, blank, disc title.
struct CddbMatchChoice {
    std::string category;
    std::string discId;
};
CddbMatchChoice ParseMatchLine(std::string_view line);

}  // namespace sv
