/*
 * Builds the message as "path: reason" and keeps both parts separately.
 */
#include "platform/FileError.h"

namespace sv::platform {

FileError::FileError(const std::string& path, const std::string& reason)
    : std::runtime_error(path + ": " + reason), path_(path), reason_(reason) {}

}  // namespace sv::platform
