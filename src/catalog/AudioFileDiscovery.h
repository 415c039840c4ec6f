#pragma once
// Finding the audio files below a list of folders: the sub-folders of a folder,
// the files of the enabled types in each folder, and the work list of a scan.
// The routines work on plain lists of full paths; folder entries end with '/'.
//
// The file system is taken as it comes: unreadable folders add nothing,
// symbolic links to folders are followed once, and a link that leads back up
// its own tree is not followed at all. A folder or file whose path is too long
// for the system to name cannot be read: it is passed over and counted, so that
// the user learns why it is missing.
#include <sys/types.h>

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace sv {

// Asked once per folder while folders are walked or searched, so a long
// search can keep its window alive; false stops the search where it is.
using KeepSearching = std::function<bool()>;

// True for a full path of PATH_MAX bytes or more (a folder's with its '/'),
// which no system call accepts.
bool IsPathTooLong(std::string_view path);

// Sorts paths in the locale's order without regard to letter case and drops
// exact repeats. Paths that differ only in case both stay, in a fixed order.
void SortPathList(std::vector<std::string>& paths);

// What a walk read of one folder: its identity, and the entries that may be
// audio files (a name that some type's mask takes; never a sub-folder), in
// listing order, each with the type the listing gave (DT_UNKNOWN where the file
// system does not say).
struct ListedFolder {
    dev_t device = 0;
    ino_t inode = 0;
    std::vector<std::pair<std::string, unsigned char>> entries{};
};
// The folders a walk read, by path with its trailing '/'. The check for
// repeated folders and the file search take a folder from here rather than
// looking at it or reading it once more; a folder not here is read as usual.
using FolderListings = std::unordered_map<std::string, ListedFolder>;

// Walks folder trees for their sub-folders. Every folder walked is remembered
// by device and inode, so a folder reached a second time (through a link, a
// repeated or nested starting folder, a bind mount) adds nothing again.
class SubFolderWalk {
  public:
    // With `stayOnDevice` the walk does not enter other file systems mounted
    // below its starting folder (a drive is scanned as itself).
    explicit SubFolderWalk(bool stayOnDevice = false, KeepSearching keepSearching = {});

    // Appends every sub-folder below `folder`, depth first, each ending with
    // '/'. The folder itself is not added. Unsorted.
    void listSubFolders(const std::string& folder, std::vector<std::string>& list);
    // The sub-folders passed over so far because their paths are too long.
    int tooLongPaths() const { return tooLongPaths_; }
    // Every folder read so far, the starting folders included; the walk keeps none after.
    FolderListings takeListings() { return std::move(listings_); }

  private:
    using FolderId = std::pair<dev_t, ino_t>;
    void walk(const std::string& folder, FolderId id, std::vector<std::string>& list);
    bool leadsBackUp(const std::string& folder, const std::string& link) const;

    bool stayOnDevice_;
    KeepSearching keepSearching_;
    bool stopped_ = false;
    int tooLongPaths_ = 0;
    std::set<FolderId> walked_;
    FolderListings listings_;
};

// Appends every sub-folder below `folder` (with or without its trailing '/'),
// then sorts the whole list, the entries the caller put in before included.
// Returns the number of sub-folders passed over because their paths are too long.
// The folders read go to `listings` when given.
int ListSubFolders(const std::string& folder, std::vector<std::string>& list,
                   FolderListings* listings = nullptr);

// Keeps one entry of each folder that several entries name (the same folder
// written twice, or reached through a link): its own path when listed, else
// the first. The order of the entries kept stays.
void DropRepeatedFolders(std::vector<std::string>& folders, const FolderListings* listed = nullptr);

// Appends the regular files of the enabled types (FileTypeEnabled), folder by
// folder in the given order; within a folder sorted, each file once. Returns
// the number of such files passed over because their paths are too long.
int FindAudioFiles(const std::vector<std::string>& folders, std::vector<std::string>& result,
                   const KeepSearching& keepSearching = {}, const FolderListings* listed = nullptr);
// The same for the types the add-files window takes: never wav, cda or vqf.
int FindAddableAudioFiles(const std::vector<std::string>& folders, std::vector<std::string>& result,
                          const KeepSearching& keepSearching = {}, const FolderListings* listed = nullptr);

// The found files become the work list, in their order.
void AssignFoundFiles(std::vector<std::string>& work, std::vector<std::string>&& found);

// Creates the folder and every missing folder above it; failures are noticed
// only when the folder is used.
void CreateFolderPath(const std::string& path);

// Appends folder + name for every regular file of `folder` (which ends with '/')
// that matches `mask` and is not in `knownFiles`. Folders and other non-files are
// never taken, whatever their names; file identity is compared exactly, as the
// file system does. Returns the number of matching files passed over because
// their paths are too long.
int CollectNewFiles(std::vector<std::string>& newFiles, const std::unordered_set<std::string>& knownFiles,
                    const std::string& folder, std::string_view mask);
// The same for the files that match any of `masks`, in one read of the folder;
// a file matched by several masks is taken once.
int CollectNewFiles(std::vector<std::string>& newFiles, const std::unordered_set<std::string>& knownFiles,
                    const std::string& folder, std::span<const std::string_view> masks);

}  // namespace sv
