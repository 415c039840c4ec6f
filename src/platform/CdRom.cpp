/*
 * Reads tables of contents from CD drives through libcdio and the Linux CD-ROM ioctl, or from cue
 * sheets in place of drives, behind one interface. For a real drive the kernel is first asked,
 * within a time limit, whether a disc is ready; unless that settles the answer, libcdio then opens
 * the device and reads the tracks. Failures of a real drive come back as a status in the reading.
 * The system drives share one object, while a set of images belongs to whoever asked for it.
 */
#include "platform/CdRom.h"

#include <cdio/cdio.h>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>

#include "platform/CueSheet.h"

namespace sv::platform {

namespace {

using Clock = std::chrono::steady_clock;

// A drive still spinning up a disc is asked again for this long; after that
// the window gets its answer ("no disc") rather than waiting for the drive.
constexpr auto kDriveReadyWait = std::chrono::seconds(2);
constexpr auto kDriveReadyPoll = std::chrono::milliseconds(100);

struct CdioCloser {
    void operator()(CdIo_t* cdio) const { cdio_destroy(cdio); }
};
using CdioHandle = std::unique_ptr<CdIo_t, CdioCloser>;

CdTocReading failure(CdTocStatus status, std::string error = {}) {
    CdTocReading reading;
    reading.status = status;
    reading.error = std::move(error);
    return reading;
}

// Fills a short field with blanks to its fixed width: "TEAC" at width 8 gets four. A longer text
// is not cut.
std::string padded(const char* text, size_t width) {
    std::string field(text);
    if (field.size() < width)
        field.resize(width, ' ');
    return field;
}

// Builds one entry per track and a last one for the lead-out, so tracks 1 to 12 give 13 entries.
// One unusable address gives up the whole reading, so a caller never gets part of a table.
CdTocReading readOpenDisc(CdIo_t* cdio) {
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t last = cdio_get_last_track_num(cdio);
    if (first == CDIO_INVALID_TRACK || last == CDIO_INVALID_TRACK)
        return failure(CdTocStatus::noDisc);
    CdTocReading reading;
    reading.status = CdTocStatus::read;
    reading.toc.firstTrack = first;
    reading.toc.lastTrack = last;
    auto addEntry = [&](int track, uint8_t number) {
        // libcdio's LBA counts the 150 sectors before the program area, so a track at logical
        // sector 0 has address 150.
        const lba_t lba = cdio_get_track_lba(cdio, static_cast<track_t>(track));
        if (lba == CDIO_INVALID_LBA || lba < 0)
            return false;
        // The lead-out has no track format, so it is not asked for one and counts as not data.
        const bool data = number != CDIO_CDROM_LEADOUT_TRACK &&
                          cdio_get_track_format(cdio, static_cast<track_t>(track)) != TRACK_FORMAT_AUDIO;
        reading.toc.entries.push_back({number, data, static_cast<uint32_t>(lba)});
        return true;
    };
    for (int track = first; track <= last; ++track)
        if (!addEntry(track, static_cast<uint8_t>(track)))
            return failure(CdTocStatus::noDisc);
    // Without the lead-out's address the end of the last track would be unknown.
    if (!addEntry(CDIO_CDROM_LEADOUT_TRACK, CDIO_CDROM_LEADOUT_TRACK))
        return failure(CdTocStatus::noDisc);
    return reading;
}

std::optional<CdDriveIdentity> identityOf(CdIo_t* cdio) {
    cdio_hwinfo_t info{};
    if (!cdio_get_hwinfo(cdio, &info))
        return std::nullopt;
    return CdDriveIdentity{padded(info.psz_vendor, CDIO_MMC_HW_VENDOR_LEN),
                           padded(info.psz_model, CDIO_MMC_HW_MODEL_LEN),
                           padded(info.psz_revision, CDIO_MMC_HW_REVISION_LEN),
                           {}};
}

// Opens the device without waiting for a disc and asks the kernel whether one
// is ready, so that an empty or spinning drive never blocks the caller.
std::optional<CdTocReading> checkDriveReady(const std::string& device) {
    const int fd = ::open(device.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // An open refused for want of a medium means an empty drive, not a device that cannot be
        // opened.
        if (errno == ENOMEDIUM)
            return failure(CdTocStatus::noDisc);
        return failure(CdTocStatus::cannotOpen, std::strerror(errno));
    }
    const auto deadline = Clock::now() + kDriveReadyWait;
    std::optional<CdTocReading> verdict;
    for (;;) {
        // A failed call gives -1, which matches none of the states below and so leaves the loop
        // without a verdict.
        const int status = ::ioctl(fd, CDROM_DRIVE_STATUS, CDSL_CURRENT);
        if (status == CDS_NO_DISC || status == CDS_TRAY_OPEN) {
            verdict = failure(CdTocStatus::noDisc);
            break;
        }
        if (status != CDS_DRIVE_NOT_READY)
            break;  // a disc is ready, or the device cannot tell: let the TOC read decide
        // Checked after the query, so the drive is asked at least once, and then about every 100
        // ms for two seconds.
        if (Clock::now() >= deadline) {
            verdict = failure(CdTocStatus::noDisc);
            break;
        }
        std::this_thread::sleep_for(kDriveReadyPoll);
    }
    ::close(fd);
    // An empty verdict means that the caller should go on and read the disc.
    return verdict;
}

class SystemCdDrives final : public CdDriveAccess {
  public:
    bool available() const override {
        // Tells whether libcdio has a driver for this system, not whether a drive is connected.
        return cdio_os_driver != DRIVER_UNKNOWN && cdio_have_driver(cdio_os_driver);
    }

    std::vector<std::string> listDrives() override {
        std::vector<std::string> drives;
        char** devices = cdio_get_devices(DRIVER_DEVICE);
        if (devices == nullptr)
            return drives;
        // /dev/cdrom and /dev/sr0 are often one drive under two names.
        std::set<std::filesystem::path> seen;
        for (char** device = devices; *device != nullptr; ++device) {
            std::error_code error;
            // Links are resolved only to compare drives; the name listed first is the one
            // returned. A path that cannot be resolved is compared as it stands.
            auto real = std::filesystem::canonical(*device, error);
            if (seen.insert(error ? std::filesystem::path(*device) : real).second)
                drives.emplace_back(*device);
        }
        // Frees the names with the list, so they must have been copied by now.
        cdio_free_device_list(devices);
        return drives;
    }

    std::optional<CdDriveIdentity> inquire(const std::string& drive) override {
        CdioHandle cdio(cdio_open(drive.c_str(), DRIVER_DEVICE));
        return cdio ? identityOf(cdio.get()) : std::nullopt;
    }

    CdTocReading readToc(const std::string& drive) override {
        // A verdict here is final, so cdio_open is not called on a drive known to be empty.
        if (auto verdict = checkDriveReady(drive))
            return *verdict;
        CdioHandle cdio(cdio_open(drive.c_str(), DRIVER_DEVICE));
        if (!cdio)
            return failure(CdTocStatus::cannotOpen, "the device is not a CD/DVD drive");
        return readOpenDisc(cdio.get());
    }
};

class CdImageDrives final : public CdDriveAccess {
  public:
    explicit CdImageDrives(std::vector<std::string> cueSheets) : cueSheets_(std::move(cueSheets)) {}

    bool available() const override { return true; }
    std::vector<std::string> listDrives() override { return cueSheets_; }
    // An image has no drive to identify; it is known by its sheet's path.
    std::optional<CdDriveIdentity> inquire(const std::string&) override { return std::nullopt; }
    CdTocReading readToc(const std::string& drive) override { return readCueImage(drive); }

  private:
    std::vector<std::string> cueSheets_;
};

}  // namespace

CdDriveAccess& systemCdDrives() {
    // Created at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static SystemCdDrives drives;
    return drives;
}

std::unique_ptr<CdDriveAccess> makeCdImageDrives(std::vector<std::string> cueSheets) {
    return std::make_unique<CdImageDrives>(std::move(cueSheets));
}

}  // namespace sv::platform
