#pragma once
// The machine's CD drives followed by the BIN/CUE disc images the user opened,
// so that a disc can be looked up without a drive.
#include <memory>
#include <string>
#include <vector>

#include "platform/CdRom.h"

namespace sv {

class DrivesAndImages : public platform::CdDriveAccess {
  public:
    explicit DrivesAndImages(platform::CdDriveAccess& drives);

    // A CUE sheet; one already listed is not added again.
    void AddImage(const std::string& cueSheet);
    bool IsImage(const std::string& drive) const;

    bool available() const override;
    std::vector<std::string> listDrives() override;
    std::optional<platform::CdDriveIdentity> inquire(const std::string& drive) override;
    platform::CdTocReading readToc(const std::string& drive) override;

  private:
    platform::CdDriveAccess& drives_;
    std::vector<std::string> sheets_;
    std::unique_ptr<platform::CdDriveAccess> images_;
};

}  // namespace sv
