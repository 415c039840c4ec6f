/*
 * Reduces a stat result to the fields that identify a file's state, taken from an open descriptor
 * or a path; a failed stat gives nullopt, and a symbolic link is followed to its target.
 */
#include "platform/FileIdentity.h"

#include <sys/stat.h>

namespace sv::platform {

FileIdentity identityOf(const struct stat& st) {
    return FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                        static_cast<uint64_t>(st.st_size), st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

std::optional<FileIdentity> identityOfOpenFile(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

std::optional<FileIdentity> identityOnDisk(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

}  // namespace sv::platform
