/*
 * Presents real CD drives and opened CUE sheets as one list of drives. A sheet's path serves as
 * its drive name: IsImage looks it up in sheets_, and each request goes to images_ or drives_
 * accordingly.
 */
#include "cddb/DrivesAndImages.h"

#include <algorithm>

namespace sv {

// The drives are held by reference and must outlive this object.
DrivesAndImages::DrivesAndImages(platform::CdDriveAccess& drives)
    : drives_(drives), images_(platform::makeCdImageDrives({})) {}

void DrivesAndImages::AddImage(const std::string& cueSheet) {
    if (IsImage(cueSheet))
        return;
    sheets_.push_back(cueSheet);
    // The image drives are made from the complete list, so they are built anew whenever a sheet
    // joins it.
    images_ = platform::makeCdImageDrives(sheets_);
}

bool DrivesAndImages::IsImage(const std::string& drive) const {
    return std::find(sheets_.begin(), sheets_.end(), drive) != sheets_.end();
}

bool DrivesAndImages::available() const {
    return drives_.available() || (!sheets_.empty() && images_->available());
}

std::vector<std::string> DrivesAndImages::listDrives() {
    std::vector<std::string> names = drives_.available() ? drives_.listDrives() : std::vector<std::string>();
    names.insert(names.end(), sheets_.begin(), sheets_.end());
    return names;
}

std::optional<platform::CdDriveIdentity> DrivesAndImages::inquire(const std::string& drive) {
    return IsImage(drive) ? images_->inquire(drive) : drives_.inquire(drive);
}

platform::CdTocReading DrivesAndImages::readToc(const std::string& drive) {
    return IsImage(drive) ? images_->readToc(drive) : drives_.readToc(drive);
}

}  // namespace sv
