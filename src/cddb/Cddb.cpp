/*
 * Keeps the active drive, its disc and that disc's entry in step. Choosing a drive lists the
 * drives anew, reads the disc and derives its id; refreshing and entry parsing run through that
 * same path. A flag set at construction guards drive access: while it is false, choosing a drive
 * or asking for its name reports the missing interface and leaves the drive list alone. Status
 * texts go out through one event handler.
 */
#include "cddb/Cddb.h"

#include <stdexcept>

#include "cddb/DiscId.h"
#include "platform/Utf8Chars.h"

namespace sv {

namespace {

constexpr char kNoInterface[] = "No CD-ROM interface detected!";
constexpr char kNoDisc[] = "No CD in CD/DVD drive!";
constexpr char kEntryIsCorrupt[] = "The entry is corrupt";
constexpr char kBufferTooSmall[] = "The buffer is too small";
constexpr size_t kNoteToUserLength = 70;

// Accepts 0 up to size - 1, so with 100 servers 99 is the last index and 100 throws. A const array
// gives a const reference, which lets the const getter share this check.
template <typename Array>
auto& at(Array& array, int index) {
    if (index < 0 || static_cast<size_t>(index) >= array.size())
        throw std::out_of_range("index " + std::to_string(index) + " out of range");
    return array[index];
}

}  // namespace

TCddb::TCddb(platform::CdDriveAccess& drives, std::unique_ptr<CddbTransport> transport,
             std::unique_ptr<CddbSocket> socket, std::unique_ptr<CddbMailer> mailer)
    : drives_(drives),
      transport_(std::move(transport)),
      socket_(std::move(socket)),
      mailer_(std::move(mailer)) {
    // The handlers capture `this`, which stays valid because the component can be neither copied
    // nor moved. Working without a socket is allowed.
    if (socket_)
        socket_->setEvents(
            {[this] { SocketDataAvailable(); }, [this] { IsConnected(); }, [this] { IsDisconnected(); }});
    InternalTOCRetrieve = InterfaceInstalled(drives_);
    if (!InternalTOCRetrieve)
        return;
    // The start-up read only prepares the first drive; a drive change later
    // reports what it finds and computes the disc id.
    try {
        if (GetCdRomDrives(drives_, CdRoms, CDInterface)) {
            ReadCdTOC(drives_, CdRoms, 0, CDInfo.Toc, CDInterface);
            CdRoms.ActiveDrive = 0;
        }
    } catch (const CdInterfaceError&) {
        InternalTOCRetrieve = false;
    }
}

bool TCddb::ChangeActiveDrive(uint8_t index) {
    if (!InternalTOCRetrieve) {
        report(kNoInterface);
        return false;
    }
    TocReadOutcome outcome;
    try {
        // The result can be ignored: an empty list has DriveCount 0, so the test below turns every
        // index away.
        GetCdRomDrives(drives_, CdRoms, CDInterface);
        if (index >= CdRoms.DriveCount)
            return false;
        outcome = ReadCdTOC(drives_, CdRoms, index, CDInfo.Toc, CDInterface);
    } catch (const CdInterfaceError&) {
        report(kNoInterface);
        return false;
    }
    // The drive becomes active even when it holds no disc or cannot be opened. The old id goes at
    // once, so that it is not paired with the new TOC.
    CdRoms.ActiveDrive = index;
    CDInfo.DiscID.clear();
    switch (outcome.result) {
        case TocReadResult::tocRead:
            // A TOC that yields no id (lead-out before the first track) is no
            // disc to look up.
            if (const auto id = ComputeDiscID(CDInfo.Toc)) {
                CDInfo.DiscID = DiscIdText(*id);
                return true;
            }
            CDInfo.Toc = TCdToc{};
            report(kNoDisc);
            return false;
        case TocReadResult::cannotOpen:
            report("Cannot open the CD/DVD drive " + CdRoms.Drives[index].DriveLetter + " (" + outcome.error +
                   ")");
            return false;
        case TocReadResult::noDisc:
            break;
    }
    report(kNoDisc);
    return false;
}

bool TCddb::ChangeActiveDrive(const std::string& driveName) {
    if (!InternalTOCRetrieve) {
        report(kNoInterface);
        return false;
    }
    try {
        GetCdRomDrives(drives_, CdRoms, CDInterface);
    } catch (const CdInterfaceError&) {
        report(kNoInterface);
        return false;
    }
    // The first drive whose name matches exactly is taken. The call by index lists the drives
    // again and tests the index against that newer list.
    for (uint8_t i = 0; i < CdRoms.DriveCount; ++i)
        if (CdRoms.Drives[i].DriveLetter == driveName)
            return ChangeActiveDrive(i);
    report("No CD/DVD drive found assigned with drive letter " + driveName);
    return false;
}

bool TCddb::RefreshDrives() {
    return ChangeActiveDrive(CdRoms.ActiveDrive);
}

std::string TCddb::GetActiveDriveLetter() {
    if (!InternalTOCRetrieve) {
        report(kNoInterface);
        return {};
    }
    if (CdRoms.ActiveDrive >= CdRoms.DriveCount)
        return {};
    return CdRoms.Drives[CdRoms.ActiveDrive].DriveLetter;
}

const std::string& TCddb::GetEntryLine(int index) const {
    return at(Entry, index);
}

void TCddb::SetEntryLine(int index, std::string line) {
    at(Entry, index) = std::move(line);
}

int TCddb::ParseEntry() {
    // The parser is handed the whole of CDInfo, so the category is saved first and put back last.
    // The refresh in between reads the disc again and takes TOC and disc id from the drive. It
    // also runs after a corrupt entry, and its own failure does not change the result, which stays
    // that of the parser.
    const std::string category = CDInfo.Category;
    const int result = ParseCDDBString(CDInfo, Entry);
    if (result == kEntryCorrupt)
        report(kEntryIsCorrupt);
    RefreshDrives();
    CDInfo.Category = category;
    return result;
}

int TCddb::FormEntry() {
    for (auto& line : Entry) {
        if (line.empty())
            break;
        line.clear();
    }
    const int result = CreateCDDBString(CDInfo, Entry, versionText());
    if (result == kEntryTooLong)
        report(kBufferTooSmall);
    return result;
}

TServer& TCddb::GetServerByIndex(int index) {
    return at(Servers, index);
}

void TCddb::SetServerByIndex(int index, const TServer& server) {
    at(Servers, index) = server;
}

// The stored flag runs opposite to the enum: lctWIN has the value 0 but is stored as 1, so a plain
// cast would swap the layouts.
TLocalCDDBType TCddb::GetLocalCDDBType() const {
    return windowsLayout_ == 1 ? TLocalCDDBType::lctWIN : TLocalCDDBType::lctUNIX;
}

void TCddb::SetLocalCDDBType(TLocalCDDBType type) {
    if (type == TLocalCDDBType::lctWIN || type == TLocalCDDBType::lctUNIX)
        windowsLayout_ = type == TLocalCDDBType::lctWIN ? 1 : 0;
}

void TCddb::SetNoteToUser(const std::string& note) {
    noteToUser_ = std::string(platform::utf8Prefix(note, kNoteToUserLength));
}

// Without a handler the text is dropped, as it would be during construction, when none can be set
// yet.
void TCddb::report(const std::string& status) {
    if (OnStatusMessage)
        OnStatusMessage(*this, status);
}

std::string TCddb::versionText() const {
    return ClientName + " " + ClientVersion + " " + ClientComments;
}

}  // namespace sv
