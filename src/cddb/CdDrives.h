#pragma once
// Listing the CD drives and reading the table of contents of a disc, over a
// drive-access backend (the machine's drives, disc images, or a test double).
#include <stdexcept>
#include <string>

#include "cddb/CdToc.h"
#include "platform/CdRom.h"

namespace sv {

// No way to reach drives through the requested interface.
class CdInterfaceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

enum class TocReadResult { tocRead, noDisc, cannotOpen };

struct TocReadOutcome {
    TocReadResult result = TocReadResult::noDisc;
    std::string error;  // why the drive could not be opened
};

bool InterfaceInstalled(const platform::CdDriveAccess& access);

// Lists at most 26 drives into `drives`; false when none is found. Throws
// CdInterfaceError when the interface cannot be used.
bool GetCdRomDrives(platform::CdDriveAccess& access, TCdRoms& drives, TCDInterface cdInterface);

// Reads the TOC of listed drive `index` into `toc`. Anything but tocRead
// leaves `toc` empty (no tracks). Throws CdInterfaceError as above and
// std::out_of_range for an index beyond the list.
TocReadOutcome ReadCdTOC(platform::CdDriveAccess& access, const TCdRoms& drives, int index, TCdToc& toc,
                         TCDInterface cdInterface);

// False, leaving `toc` untouched, when the drive's answer does not fit the
// record: no tracks, more than 99, numbering out of order, a missing entry or
// a position beyond 255 minutes.
bool ConvertTOC(const platform::CdRawToc* raw, TCdToc& toc);

}  // namespace sv
