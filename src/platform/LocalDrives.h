#pragma once
// The drives of this machine as a scan of "all hard drives" sees them: the
// mounted file systems that live on local disks. Virtual file systems (proc,
// sys, device and run-time folders, snap images, memory file systems) and
// network shares are not drives.
#include <string>
#include <string_view>
#include <vector>

namespace sv::platform {

// The mount points of the local disk file systems listed in `mountTable`
// (the format of /proc/self/mounts), each with a trailing delimiter, in the
// table's order, each once.
std::vector<std::string> ParseLocalDriveRoots(std::string_view mountTable);

// The same for the running system; empty when the table cannot be read.
std::vector<std::string> LocalDriveRoots();

}  // namespace sv::platform
