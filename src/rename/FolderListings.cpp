/*
 * Answers whether a name exists in a folder, and with which device and inode, from a kept
 * directory read. Lookup gets the entries from Listing, which reads a folder on its first request
 * and holds the result in folders_, so entries added later stay unseen by that object. Names the
 * listing cannot settle go to LookupPath, which asks the disk.
 */
#include "rename/FolderListings.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/TextCase.h"

namespace sv {

namespace {

bool IsRegularFile(const std::string& path) {
    struct stat target {};
    return ::stat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode);
}

}  // namespace

FolderEntry LookupPath(const std::string& path) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0)
        return {};
    // lstat describes a link itself, so a second, following stat decides whether it leads to a
    // file; the inode returned stays the link's own.
    const bool regular = S_ISREG(entry.st_mode) || (S_ISLNK(entry.st_mode) && IsRegularFile(path));
    return {true, regular, entry.st_dev, entry.st_ino};
}

FolderListings::Folder& FolderListings::Listing(const std::string& folder) {
    auto [it, inserted] = folders_.try_emplace(folder);
    Folder& listing = it->second;
    // A folder that could not be opened is kept too, with listed false, and is not tried again.
    if (!inserted)
        return listing;
    struct stat info {};
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return listing;
    if (::fstat(::dirfd(dir), &info) == 0) {
        listing.listed = true;
        listing.device = info.st_dev;
        while (const dirent* entry = ::readdir(dir))
            listing.names.emplace(entry->d_name, std::make_pair(entry->d_ino, entry->d_type));
    }
    ::closedir(dir);
    return listing;
}

FolderEntry FolderListings::Lookup(const std::string& folder, std::string_view name) {
    // No name is a path of its own: "a/b" or "" name no entry of this folder.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return {};
    Folder& listing = Listing(folder);
    const std::string path = folder + std::string(name);
    if (!listing.listed)
        return LookupPath(path);
    const auto found = listing.names.find(std::string(name));
    if (found != listing.names.end()) {
        const auto [inode, type] = found->second;
        if (type == DT_REG)
            return {true, true, listing.device, inode};
        // The entry type does not say what a link points to, and some file systems report no type.
        if (type == DT_LNK || type == DT_UNKNOWN)
            return LookupPath(path);
        return {true, false, listing.device, inode};
    }
    if (!listing.foldedNames) {
        listing.foldedNames = std::make_unique<std::unordered_set<std::string>>();
        for (const auto& [entryName, unused] : listing.names)
            listing.foldedNames->insert(platform::foldCaseKey(entryName));
    }
    // With "Song.mp3" listed, "song.mp3" matches only here and the disk decides; a name missing
    // here too needs no system call.
    if (listing.foldedNames->contains(platform::foldCaseKey(name)))
        return LookupPath(path);
    return {};
}

}  // namespace sv
