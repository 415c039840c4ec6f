#pragma once
// The disc of the CD-database examples (tracks at 0:02:00, 2:52:13 and 5:40:00,
// lead-out at 8:00:00, id 1301de03) and canned server replies for it.
#include <string>

#include "FakeCdDrives.h"

namespace sv::testing {

inline const platform::CdTocReading kExampleDisc = discReading(rawToc(1, {150, 12913, 25500}, 36000));

// Qt sends a URL in its normal form, in which a percent-encoded unreserved
// character is written as itself ("%2E" as "."); a server reads both alike.
inline std::string normalForm(std::string url) {
    for (size_t at; (at = url.find("%2E")) != std::string::npos;) url.replace(at, 3, ".");
    return url;
}

inline constexpr char kExampleQueryUrlTail[] =
    "/~cddb/"
    "cddb.cgi?cmd=cddb+query+1301de03+3+150+12913+25500+480&hello=user+host+testprogram+0%2E001&proto=5";

inline constexpr char kExactMatchReply[] = "200 rock 1301de03 Artist / Title\r\n";
inline constexpr char kTwoMatchesReply[] =
    "211 Found inexact matches, list follows (until terminating `.')\r\n"
    "misc 1301de04 A / B\r\n"
    "rock 1301de05 C / D\r\n"
    ".\r\n";

// An entry with an ISO-8859-1 byte (0xE9, e acute) in its artist.
inline constexpr char kEntryReply[] =
    "210 rock 1301de03 CD database entry follows (until terminating `.')\r\n"
    "# xmcd\r\n"
    "#\r\n"
    "# Track frame offsets:\r\n"
    "#\t150\r\n"
    "#\t12913\r\n"
    "#\t25500\r\n"
    "#\r\n"
    "# Disc length: 480 seconds\r\n"
    "#\r\n"
    "# Revision: 1\r\n"
    "DISCID=1301de03\r\n"
    "DTITLE=Caf\xE9 Band / First Album\r\n"
    "DYEAR=1999\r\n"
    "DGENRE=Rock\r\n"
    "TTITLE0=One\r\n"
    "TTITLE1=Two\r\n"
    "TTITLE2=Three\r\n"
    "EXTD=\r\n"
    "EXTT0=\r\n"
    "EXTT1=\r\n"
    "EXTT2=\r\n"
    "PLAYORDER=\r\n"
    ".\r\n";

}  // namespace sv::testing
