/*
 * Turns the answers of a drive-access backend into the records its callers work with: a list of
 * drives and the table of contents of one disc. Listing comes first, because reading a disc takes
 * an index into that list and hands the drive's name back to the backend. Both steps check the
 * requested interface before they change anything.
 */
#include "cddb/CdDrives.h"

namespace sv {

namespace {

constexpr size_t kMaxIdentityText = 255;

void requireInterface(const platform::CdDriveAccess& access, TCDInterface cdInterface) {
    const bool served = cdInterface == cdiAutoDetect || cdInterface == cdiNTSCSI;
    if (!served || !access.available())
        throw CdInterfaceError("No usable interface available or selected interface not available");
}

std::string cut(std::string text) {
    if (text.size() > kMaxIdentityText)
        text.resize(kMaxIdentityText);
    return text;
}

// A drive that gives no identity is still listed, described by its name and with the identity
// texts empty.
TCdRom describeDrive(platform::CdDriveAccess& access, const std::string& name) {
    TCdRom drive;
    drive.DriveLetter = name;
    if (auto identity = access.inquire(name)) {
        drive.VendorId = cut(identity->vendor);
        drive.ProductId = cut(identity->product);
        drive.ProductRevision = cut(identity->revision);
        drive.VendorSpecific = cut(identity->vendorSpecific);
        // Three parts of up to 255 bytes can join to 765, so the joined text is cut again.
        drive.Description = cut(drive.VendorId + drive.ProductId + drive.ProductRevision);
    } else {
        drive.Description = cut(name);
    }
    return drive;
}

// Address 150 gives 150 / 4500 = 0 minutes, 150 / 75 % 60 = 2 seconds and frame 0, that is
// 0:02:00. The minute must fit a byte, so 1152000 (minute 256) is the first address refused.
bool toPosition(uint32_t address, bool audio, TCdTocTrack& position) {
    const uint32_t minute = address / (60 * kFramesPerSecond);
    if (minute > 255)
        return false;
    position.Minute = static_cast<uint8_t>(minute);
    position.Second = static_cast<uint8_t>(address / kFramesPerSecond % 60);
    position.Frame = static_cast<uint8_t>(address % kFramesPerSecond);
    position.AudioTrack = audio;
    return true;
}

}  // namespace

bool InterfaceInstalled(const platform::CdDriveAccess& access) {
    return access.available();
}

bool GetCdRomDrives(platform::CdDriveAccess& access, TCdRoms& drives, TCDInterface cdInterface) {
    requireInterface(access, cdInterface);
    const auto names = access.listDrives();
    drives.DriveCount = 0;
    for (const auto& name : names) {
        if (drives.DriveCount == kMaxDrives)
            break;
        drives.Drives[drives.DriveCount++] = describeDrive(access, name);
    }
    return drives.DriveCount > 0;
}

TocReadOutcome ReadCdTOC(platform::CdDriveAccess& access, const TCdRoms& drives, int index, TCdToc& toc,
                         TCDInterface cdInterface) {
    requireInterface(access, cdInterface);
    if (index < 0 || index >= drives.DriveCount)
        throw std::out_of_range("CD drive index beyond the drive list");
    const auto reading = access.readToc(drives.Drives[index].DriveLetter);
    // Cleared here because ConvertTOC leaves its target alone on failure; otherwise the previous
    // disc's tracks would survive.
    toc = TCdToc{};
    switch (reading.status) {
        case platform::CdTocStatus::read:
            if (ConvertTOC(&reading.toc, toc))
                return {TocReadResult::tocRead, {}};
            return {TocReadResult::noDisc, {}};
        case platform::CdTocStatus::cannotOpen:
            return {TocReadResult::cannotOpen, reading.error};
        case platform::CdTocStatus::noDisc:
            break;
    }
    return {TocReadResult::noDisc, {}};
}

bool ConvertTOC(const platform::CdRawToc* raw, TCdToc& toc) {
    if (raw == nullptr || raw->firstTrack == 0 || raw->lastTrack < raw->firstTrack)
        return false;
    // Tracks 1 to 12 give a count of 12 and need 13 entries, since entries[12], the one after the
    // last track, holds the lead-out.
    const int count = raw->lastTrack - raw->firstTrack + 1;
    if (count > kMaxTracks || raw->entries.size() < static_cast<size_t>(count) + 1)
        return false;
    // Built in a local record so that a bad position halfway through changes nothing for the
    // caller.
    TCdToc converted;
    converted.TrackCount = static_cast<uint8_t>(count);
    for (int i = 0; i < count; ++i) {
        const auto& entry = raw->entries[i];
        if (!toPosition(entry.address, !entry.dataTrack, converted.Tracks[i]))
            return false;
    }
    if (!toPosition(raw->entries[count].address, false, converted.LeadOut))
        return false;
    toc = converted;
    return true;
}

}  // namespace sv
