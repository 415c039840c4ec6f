#include "platform/LocalDrives.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "platform/Paths.h"

namespace sv::platform {

namespace {

// File systems that keep files on a local disk; everything else (proc, sysfs,
// tmpfs, overlay, squashfs, nfs, cifs, fuse.sshfs...) is not a drive.
constexpr std::array<std::string_view, 16> DiskFileSystems = {
    "ext2",  "ext3",    "ext4", "xfs", "btrfs",    "vfat",    "exfat", "ntfs",
    "ntfs3", "fuseblk", "f2fs", "jfs", "reiserfs", "hfsplus", "zfs",   "bcachefs"};

// Folders of the running system that no disk mounted below them holds music in;
// removable disks mounted by the desktop below /run/media/ are drives.
constexpr std::array<std::string_view, 5> SystemFolders = {"/proc/", "/sys/", "/dev/", "/run/", "/snap/"};
constexpr std::string_view RemovableMedia = "/run/media/";

// The table writes blanks, tabs, newlines and backslashes of paths as octal escapes.
std::string DecodeMountField(std::string_view field) {
    auto isOctal = [](char c) { return c >= '0' && c <= '7'; };
    std::string text;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) && isOctal(field[i + 2]) &&
            isOctal(field[i + 3])) {
            text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                      (field[i + 3] - '0'));
            i += 3;
        } else {
            text += field[i];
        }
    }
    return text;
}

bool IsDiskFileSystem(std::string_view type) {
    return std::find(DiskFileSystems.begin(), DiskFileSystems.end(), type) != DiskFileSystems.end();
}

bool IsSystemFolder(const std::string& folder) {
    if (folder.starts_with(RemovableMedia))
        return false;
    return std::any_of(SystemFolders.begin(), SystemFolders.end(),
                       [&folder](std::string_view system) { return folder.starts_with(system); });
}

}  // namespace

std::vector<std::string> ParseLocalDriveRoots(std::string_view mountTable) {
    std::vector<std::string> roots;
    std::istringstream lines{std::string(mountTable)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, type;
        if (!(fields >> device >> mountPoint >> type) || !IsDiskFileSystem(type))
            continue;
        const std::string root = includeTrailingPathDelimiter(DecodeMountField(mountPoint));
        if (!isAbsolutePath(root) || IsSystemFolder(root) ||
            std::find(roots.begin(), roots.end(), root) != roots.end())
            continue;
        roots.push_back(root);
    }
    return roots;
}

std::vector<std::string> LocalDriveRoots() {
    std::ifstream table("/proc/self/mounts");
    std::stringstream text;
    text << table.rdbuf();
    return ParseLocalDriveRoots(text.str());
}

}  // namespace sv::platform
