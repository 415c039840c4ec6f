#pragma once
// Access to CD drives and disc images: which drives exist, what they are, and
// the table of contents of the disc inside. Everything above this interface
// works with whatever backend it is given, so tests run without a drive.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sv::platform {

// The identification fields of a drive's inquiry data, padded with blanks to
// their inquiry widths (vendor 8, product 16, revision 4) as drives send them.
struct CdDriveIdentity {
    std::string vendor;
    std::string product;
    std::string revision;
    std::string vendorSpecific;
};

struct CdTocEntry {
    uint8_t trackNumber = 0;
    bool dataTrack = false;
    // Absolute frame address, including the 150-frame lead-in.
    uint32_t address = 0;
};

// As a drive reports it: the tracks first..last in order, then the lead-out.
struct CdRawToc {
    uint8_t firstTrack = 0;
    uint8_t lastTrack = 0;
    std::vector<CdTocEntry> entries;
};

enum class CdTocStatus { read, noDisc, cannotOpen };

struct CdTocReading {
    CdTocStatus status = CdTocStatus::noDisc;
    CdRawToc toc;
    std::string error;  // why the drive could not be opened
};

class CdDriveAccess {
  public:
    virtual ~CdDriveAccess() = default;
    // False when this machine has no way to reach CD drives at all.
    virtual bool available() const = 0;
    // Names of the drives (device paths), in a stable order.
    virtual std::vector<std::string> listDrives() = 0;
    virtual std::optional<CdDriveIdentity> inquire(const std::string& drive) = 0;
    // Returns within a few seconds even when the drive does not answer.
    virtual CdTocReading readToc(const std::string& drive) = 0;
};

// The machine's CD and DVD drives.
CdDriveAccess& systemCdDrives();

// Disc images standing in for drives; each CUE sheet path is one drive.
std::unique_ptr<CdDriveAccess> makeCdImageDrives(std::vector<std::string> cueSheets);

}  // namespace sv::platform
