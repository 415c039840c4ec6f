#pragma once
// What tells whether a file is still the one that was read: the same file
// (device and inode) with the same size and modification time.
#include <cstdint>
#include <optional>
#include <string>

struct stat;

namespace sv::platform {

struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity identityOf(const struct stat& st);
std::optional<FileIdentity> identityOfOpenFile(int fd);
// The file on disk, whatever a save on this thread holds for it: what is left
// of it should that save go.
std::optional<FileIdentity> identityOnDisk(const std::string& path);

}  // namespace sv::platform
