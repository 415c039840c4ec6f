#pragma once
// The hidden names the program gives its own new files beside the file they
// replace: ".<name>.sv-new-" and sixteen lowercase hex digits, eight random
// (each write its own) and eight that check them and the name, so that a file
// a user named so is not taken for one of the program's. The check digits also
// tell a sealed version of a copy into a file with several names from a new
// file that was to take the file's place: only the second is redundant once
// the file is whole, so only it goes when its content cannot be checked.
#include <optional>
#include <string>
#include <vector>

namespace sv::platform {

std::string folderOf(const std::string& path);

// The file a write of `path` changes: a symbolic link stays a link, and its
// target is what gets replaced.
std::string fileBehind(const std::string& path);

// ".<name>.sv-new-" beside the file; a name near the length limit keeps its
// start and a hash of the whole, so that the suffix still fits.
std::string newFileStem(const std::string& path);

enum class NewFileKind {
    Replacement,  // takes the file's place by a rename
    CopyVersion,  // sealed, copied into a file with several names
    Journal,      // the old bytes of a change in place, sealed (platform/FileJournal)
};

// A name no other file has yet, most likely; the exclusive creation decides.
std::string uniqueNewFileName(const std::string& stem, NewFileKind kind);

bool isNewFileName(const std::string& stem, const std::string& candidate);
// Whether `candidate` is named as the program names any new file, beside
// whichever file; the kind it names, when it is.
std::optional<NewFileKind> newFileKindOf(const std::string& candidate);

// The paths of the files beside `path` named as the program names its new
// files of that very file. A batch of writes in place leaves the folder's
// entries as they were, so one listing serves while the folder's time stays.
std::vector<std::string> newFilesBeside(const std::string& path);

// Creates an unnamed file in `folder` (a kill leaves nothing of it), held
// locked (flock) while it is open; -1 with errno set where the file system or
// the folder does not allow one.
int createUnnamedFile(const std::string& folder);

// Creates the new file `name`, which no file may have, held locked; -1 with
// errno set (EEXIST when one has it).
int createNamedFile(const std::string& name);

// Gives the unnamed file open as `fd` the name `name`, which no file may
// have; false with errno set (EEXIST when one has it).
bool linkNewFile(int fd, const std::string& name);

// Creates a new file beside `path`: unnamed where the file system allows
// (a kill then leaves nothing), else under a hidden name of the kind
// Replacement, which `name` takes; held locked (flock) while it is open, so
// that no touch of the file takes it for a leftover meanwhile. -1 with errno
// set when it cannot be created.
int createNewFileBeside(const std::string& path, std::string& name);

// Gives the new file open as `fd` (named `name`, or unnamed while that is
// empty) a hidden name of `kind` beside `path` that no other file has, in one
// step; `name` takes it. False with errno set when it cannot be named.
bool nameNewFile(int fd, const std::string& path, std::string& name, NewFileKind kind);

// After a name of those went: the folder is listed again next time.
void forgetFolderListing(const std::string& path);

}  // namespace sv::platform
