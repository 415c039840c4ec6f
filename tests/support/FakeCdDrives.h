#pragma once
// A drive-access backend whose drives and discs a test states directly: the
// cases a disc image cannot express (no disc, a refused device, a drive that
// answers nonsense, more than 99 tracks).
#include <optional>
#include <string>
#include <vector>

#include "platform/CdRom.h"

namespace sv::testing {

// A drive answer with tracks first, first + 1, ... at the given absolute
// frame addresses, then the lead-out.
inline platform::CdRawToc rawToc(uint8_t firstTrack, const std::vector<uint32_t>& trackStarts,
                                 uint32_t leadOut) {
    platform::CdRawToc toc;
    toc.firstTrack = firstTrack;
    toc.lastTrack = static_cast<uint8_t>(firstTrack + trackStarts.size() - 1);
    for (size_t i = 0; i < trackStarts.size(); ++i)
        toc.entries.push_back({static_cast<uint8_t>(firstTrack + i), false, trackStarts[i]});
    toc.entries.push_back({0xAA, false, leadOut});
    return toc;
}

inline platform::CdTocReading discReading(platform::CdRawToc toc) {
    return {platform::CdTocStatus::read, std::move(toc), {}};
}

class FakeCdDrives : public platform::CdDriveAccess {
  public:
    struct Drive {
        std::string name;
        platform::CdTocReading reading;
        std::optional<platform::CdDriveIdentity> identity;
    };

    bool isAvailable = true;
    std::vector<Drive> drives;
    int tocReads = 0;

    bool available() const override { return isAvailable; }

    std::vector<std::string> listDrives() override {
        std::vector<std::string> names;
        for (const auto& drive : drives) names.push_back(drive.name);
        return names;
    }

    std::optional<platform::CdDriveIdentity> inquire(const std::string& name) override {
        const Drive* drive = find(name);
        return drive ? drive->identity : std::nullopt;
    }

    platform::CdTocReading readToc(const std::string& name) override {
        ++tocReads;
        const Drive* drive = find(name);
        if (drive == nullptr)
            return {platform::CdTocStatus::cannotOpen, {}, "No such file or directory"};
        return drive->reading;
    }

  private:
    const Drive* find(const std::string& name) const {
        for (const auto& drive : drives)
            if (drive.name == name)
                return &drive;
        return nullptr;
    }
};

}  // namespace sv::testing
