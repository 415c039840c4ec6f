#pragma once
// A disk as a USB stick or a Windows partition brings it: exFAT through FUSE,
// with no extended attributes, no unnamed files, no hard links and no mode
// bits of its own. A child process gets a mount namespace of its own, formats
// a small image, mounts it through a loop device and runs the check in it;
// nothing outside the child sees the mount, and the loop device lets go of
// the image once the mount is gone.
#include <fcntl.h>
#include <linux/loop.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "CheckInChild.h"

namespace sv::test {

// The image attached to a free loop device, which detaches itself when the
// last user lets go of it; -1 when none could be had.
inline int AttachToLoopDevice(const std::string& image, std::string& device) {
    const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    const int file = ::open(image.c_str(), O_RDWR | O_CLOEXEC);
    int loop = -1;
    // Another process may take the free device first: the next is tried.
    for (int attempt = 0; attempt < 8 && loop < 0 && control >= 0 && file >= 0; ++attempt) {
        const int number = ::ioctl(control, LOOP_CTL_GET_FREE);
        if (number < 0)
            break;
        device = "/dev/loop" + std::to_string(number);
        loop = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
        loop_config config{};
        config.fd = static_cast<unsigned>(file);
        config.info.lo_flags = LO_FLAGS_AUTOCLEAR;
        if (loop >= 0 && ::ioctl(loop, LOOP_CONFIGURE, &config) != 0) {
            ::close(loop);
            loop = -1;
        }
    }
    if (file >= 0)
        ::close(file);
    if (control >= 0)
        ::close(control);
    return loop;
}

// The check's answer, run in the folder where an exFAT disk is mounted
// through FUSE; nothing when this machine cannot mount one (it takes root,
// loop devices, /dev/fuse and the exfat-fuse and exfatprogs packages).
inline std::optional<bool> OnDiskWithoutMarks(const std::function<bool(const std::string& folder)>& check) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        const std::string base = (std::filesystem::temp_directory_path() / "sv-exfat-XXXXXX").string();
        std::string place = base;
        if (::geteuid() != 0 || ::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 || !::mkdtemp(place.data()))
            ::_exit(CannotMount);
        const std::string image = place + "/disk.img";
        const std::string folder = place + "/disk";
        std::filesystem::create_directory(folder);
        const std::string tools = "PATH=/usr/sbin:/sbin:$PATH ";
        std::string device;
        int loop = -1;
        bool mounted = false;
        const int fd = ::open(image.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        const bool made = fd >= 0 && ::ftruncate(fd, 48 << 20) == 0;
        if (fd >= 0)
            ::close(fd);
        if (made && std::system((tools + "mkfs.exfat " + image + " >/dev/null 2>&1").c_str()) == 0)
            loop = AttachToLoopDevice(image, device);
        if (loop >= 0)
            mounted = std::system((tools + "mount.exfat-fuse -o uid=" + std::to_string(::geteuid()) + " " +
                                   device + " " + folder + " >/dev/null 2>&1")
                                      .c_str()) == 0;
        if (loop >= 0)
            ::close(loop);
        if (!mounted) {
            std::filesystem::remove_all(place);
            ::_exit(CannotMount);
        }
        const bool passed = PassesIn(check, folder);
        ::umount2(folder.c_str(), MNT_DETACH);
        std::error_code ec;
        std::filesystem::remove_all(place, ec);
        ::_exit(passed ? 0 : 1);
    }
    return AnswerOf(child);
}

}  // namespace sv::test
