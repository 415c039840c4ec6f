#pragma once
// Moving a file to the desktop's trash, as the freedesktop.org Trash
// specification lays it out: the file goes into the trash's "files" folder
// and an "info" file records where it came from, the path percent-encoded
// byte by byte, so a name of any bytes (one that is not UTF-8 included) can
// be restored. A file on the home folder's file system goes to
// $XDG_DATA_HOME/Trash; one on another file system to the trash at the top
// of that file system ($topdir/.Trash/$uid, else $topdir/.Trash-$uid), since
// a trash never takes a file by copying it.
#include <string>

namespace sv::platform {

// Moves the file (or symbolic link) at `path` to the trash. Returns false,
// with nothing left behind in the trash, when it cannot: the file is missing,
// its folder may not be changed, no trash can be made on its file system.
bool MoveToTrash(const std::string& path);

}  // namespace sv::platform
