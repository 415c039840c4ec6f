#pragma once
// What the name checks ask of the disk, answered from one listing per folder:
// checking thousands of rows stats no file one by one. A folder that cannot be
// listed is asked name by name instead.
#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace sv {

struct FolderEntry {
    bool exists = false;       // any entry: file, folder, link (even a broken one)
    bool regularFile = false;  // a file, or a link to one
    dev_t device = 0;
    ino_t inode = 0;  // of the entry itself, so two names of one file compare equal

    bool sameEntryAs(const FolderEntry& other) const {
        return exists && other.exists && device == other.device && inode == other.inode;
    }
};

class FolderListings {
  public:
    // `folder` ends with its delimiter. A name that the listing holds only in
    // another letter case is looked up on disk, so a file system that folds
    // case answers for itself.
    FolderEntry Lookup(const std::string& folder, std::string_view name);

  private:
    struct Folder {
        bool listed = false;
        dev_t device = 0;
        std::unordered_map<std::string, std::pair<ino_t, unsigned char>> names;  // inode, d_type
        std::unique_ptr<std::unordered_set<std::string>> foldedNames;            // made on first need
    };
    Folder& Listing(const std::string& folder);

    std::unordered_map<std::string, Folder> folders_;
};

// The entry at `path` as the disk shows it now.
FolderEntry LookupPath(const std::string& path);

}  // namespace sv
