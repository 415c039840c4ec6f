/*
 * Feeds a mount table as text to ParseLocalDriveRoots and compares the folders it returns, so the
 * result doesn't depend on the disks of the machine running the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LocalDrives.h"

using sv::platform::ParseLocalDriveRoots;

TEST(LocalDrives, OnlyLocalDiskFileSystemsOutsideTheSystemFolders) {
    const char* table =
        "/dev/nvme0n1p2 / ext4 rw,relatime 0 0\n"
        "proc /proc proc rw,nosuid 0 0\n"
        "sysfs /sys sysfs rw 0 0\n"
        "devtmpfs /dev devtmpfs rw 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n"
        "/dev/nvme0n1p1 /boot/efi vfat rw 0 0\n"
        "/dev/sdb1 /media/user/My\\040Music vfat rw 0 0\n"
        "/dev/sdc1 /run/media/user/USB ext4 rw 0 0\n"
        "/dev/sdd1 /run/lock/odd ext4 rw 0 0\n"
        "/dev/loop3 /snap/core22/1 squashfs ro 0 0\n"
        "server:/music /mnt/nfs nfs4 rw 0 0\n"
        "//nas/share /mnt/smb cifs rw 0 0\n"
        "user@host:/x /mnt/ssh fuse.sshfs rw 0 0\n"
        "/dev/sde1 /mnt/windows fuseblk rw 0 0\n"
        "overlay /var/lib/docker/overlay overlay rw 0 0\n"
        "/dev/nvme0n1p2 / ext4 rw,relatime 0 0\n"
        "broken line\n";
    // Roots keep the table's order and end in a slash, the second "/" line adds nothing, and the
    // octal escape \040 becomes a space. A disk under /run/media counts although one under
    // /run/lock does not, and fuseblk counts while fuse.sshfs does not.
    EXPECT_EQ(ParseLocalDriveRoots(table),
              (std::vector<std::string>{"/", "/boot/efi/", "/media/user/My Music/", "/run/media/user/USB/",
                                        "/mnt/windows/"}));
}
