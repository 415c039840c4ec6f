#pragma once
// A disk that fills up, made for one check: a child process gets a mount
// namespace of its own (and a user namespace where it is not root), mounts a
// small tmpfs there and runs the check in it. Nothing outside the child sees
// the mount, and it goes with the child.
#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "CheckInChild.h"

namespace sv::test {

// The check's answer, run on a file system of `bytes` bytes mounted at the
// folder it is given; nothing when this system lets no process mount one.
inline std::optional<bool> OnSmallDisk(uint64_t bytes,
                                       const std::function<bool(const std::string& folder)>& check) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        const bool root = uid == 0;
        if (::unshare(CLONE_NEWNS | (root ? 0 : CLONE_NEWUSER)) != 0)
            ::_exit(CannotMount);
        if (!root) {
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        std::string folder = (std::filesystem::temp_directory_path() / "sv-small-disk-XXXXXX").string();
        const std::string size = "size=" + std::to_string(bytes);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 || !::mkdtemp(folder.data()) ||
            ::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0)
            ::_exit(CannotMount);
        const bool passed = PassesIn(check, folder);
        ::umount(folder.c_str());
        ::rmdir(folder.c_str());
        ::_exit(passed ? 0 : 1);
    }
    return AnswerOf(child);
}

// Fills the disk of `folder` and then gives back `room` bytes of it.
inline void LeaveRoom(const std::string& folder, uint64_t room) {
    const std::string filler = folder + "/filler";
    const int fd = ::open(filler.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0600);
    const std::string page(4096, 'f');
    off_t size = 0;
    while (::write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size())) size += 4096;
    ::ftruncate(fd, size - static_cast<off_t>(room));
    ::close(fd);
}

}  // namespace sv::test
