#pragma once
// The records of the CD drive list and of one disc's table of contents.
#include <array>
#include <cstdint>
#include <string>

namespace sv {

// The interface a caller asks for. This platform reaches drives through its
// own device layer, which serves cdiAutoDetect and cdiNTSCSI; cdiASPI has no
// counterpart here.
enum TCDInterface : uint8_t { cdiAutoDetect = 0, cdiASPI = 1, cdiNTSCSI = 2 };

constexpr int kFramesPerSecond = 75;
constexpr int kLeadInFrames = 150;
constexpr int kMaxTracks = 99;
constexpr int kMaxDrives = 26;

// A position as minute, second and frame of the absolute address, so the
// first track of a disc usually starts at 0:02:00.
struct TCdTocTrack {
    uint8_t Minute = 0;
    uint8_t Second = 0;
    uint8_t Frame = 0;
    bool AudioTrack = false;
};

inline int FrameOffset(const TCdTocTrack& track) {
    return track.Minute * 60 * kFramesPerSecond + track.Second * kFramesPerSecond + track.Frame;
}

inline int WholeSeconds(const TCdTocTrack& track) {
    return track.Minute * 60 + track.Second;
}

struct TCdToc {
    uint8_t TrackCount = 0;
    TCdTocTrack LeadOut;
    std::array<TCdTocTrack, 100> Tracks{};
};

struct TCdRom {
    std::string VendorId;
    std::string ProductId;
    std::string ProductRevision;
    std::string VendorSpecific;
    std::string Description;
    // On this platform a drive is named by its device path ("/dev/sr0"); it is
    // what identifies the drive to the user, as a drive letter would.
    std::string DriveLetter;
};

struct TCdRoms {
    uint8_t ActiveDrive = 0;
    uint8_t DriveCount = 0;
    std::array<TCdRom, kMaxDrives> Drives{};
};

}  // namespace sv
