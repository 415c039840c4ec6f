#include "catalog/AudioFileDiscovery.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <system_error>
#include <unordered_set>

#include "formats/dispatch/FileTypes.h"
#include "platform/Paths.h"
#include "platform/TextCase.h"

namespace sv {

namespace fs = std::filesystem;

namespace {

// Folder of the file system as a directory search sees it: the link's target for a link.
bool StatFolder(const std::string& path, struct stat& info) {
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// For a folder path ending with '/': whether its last part is a symbolic link.
// Asked without the '/', which would lead through the link to what it names.
bool IsLink(std::string_view folderPath) {
    const std::string entry(folderPath.substr(0, folderPath.size() - 1));
    struct stat info {};
    return ::lstat(entry.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string CanonicalPath(const std::string& path) {
    std::error_code ec;
    std::string canonical = fs::canonical(path, ec).string();
    return ec ? std::string() : canonical;
}

// Calls visit(name, type) for each entry of `folder` but "." and "..", with the
// type the listing gives (DT_UNKNOWN where the file system does not say). A
// plain listing: no path object is built for each of the many files a scan
// lists. False for a folder that cannot be read, which has no entries.
template <class Visit>
bool ForEachEntry(const std::string& folder, Visit&& visit) {
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return false;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            visit(name, entry->d_type);
    }
    return true;
}

bool MatchesAnyMask(std::string_view name, std::span<const std::string_view> masks) {
    return std::any_of(masks.begin(), masks.end(),
                       [name](std::string_view mask) { return MatchesFileMask(name, mask); });
}

const ListedFolder* FindListing(const FolderListings* listed, const std::string& folder) {
    if (!listed)
        return nullptr;
    const auto it = listed->find(folder);
    return it == listed->end() ? nullptr : &it->second;
}

// Appends folder + name for every regular file among the entries that
// forEachEntry(visit) hands over, as CollectNewFiles says.
template <class ForEachEntryOf>
int CollectFiles(std::vector<std::string>& newFiles, const std::unordered_set<std::string>& knownFiles,
                 const std::string& folder, std::span<const std::string_view> masks,
                 ForEachEntryOf&& forEachEntry) {
    int tooLong = 0;
    forEachEntry([&](std::string_view name, unsigned char type) {
        if (!MatchesAnyMask(name, masks))
            return;
        std::string path;
        path.reserve(folder.size() + name.size());  // one allocation for each of the many files
        path.append(folder).append(name);
        if (IsPathTooLong(path)) {
            if (type != DT_DIR)
                ++tooLong;
            return;
        }
        // A link or an entry of unknown type counts by what it leads to.
        struct stat info {};
        const bool regular = type == DT_REG || ((type == DT_LNK || type == DT_UNKNOWN) &&
                                                ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode));
        // A plain search knows no files: its paths need no hashing.
        if (regular && (knownFiles.empty() || !knownFiles.contains(path)))
            newFiles.push_back(std::move(path));
    });
    return tooLong;
}

// The masks of the enabled types, in type order; with `addableOnly`, of the
// types "Add Items" takes.
std::vector<std::string_view> EnabledMasks(bool addableOnly) {
    std::vector<std::string_view> masks;
    for (const FileTypeRow& row : FileTypeRows())
        if (FileTypeEnabled[static_cast<size_t>(row.type)] && (row.addable || !addableOnly))
            for (std::string_view mask : AudioFileMasks(row.type)) masks.push_back(mask);
    return masks;
}

int FindFilesOfTypes(const std::vector<std::string>& folders, std::vector<std::string>& result,
                     const KeepSearching& keepSearching, bool addableOnly, const FolderListings* listed) {
    const std::vector<std::string_view> masks = EnabledMasks(addableOnly);
    int tooLong = 0;
    if (masks.empty())
        return tooLong;
    static const std::unordered_set<std::string> noKnownFiles;
    std::vector<std::string> working;
    for (const std::string& given : folders) {
        if (keepSearching && !keepSearching())
            break;
        working.clear();
        const std::string folder = platform::includeTrailingPathDelimiter(given);
        if (const ListedFolder* listing = FindListing(listed, folder))
            tooLong += CollectFiles(working, noKnownFiles, folder, masks, [listing](auto&& visit) {
                for (const auto& [name, type] : listing->entries) visit(name, type);
            });
        else
            tooLong += CollectNewFiles(working, noKnownFiles, folder, masks);
        SortPathList(working);
        result.insert(result.end(), std::make_move_iterator(working.begin()),
                      std::make_move_iterator(working.end()));
    }
    return tooLong;
}

}  // namespace

bool IsPathTooLong(std::string_view path) {
    return path.size() >= PATH_MAX;
}

void SortPathList(std::vector<std::string>& paths) {
    // Keys are made once per path, all into one buffer (a scan sorts every
    // folder's files); collating pairs inside the sort costs far more.
    struct Keyed {
        size_t keyStart;
        size_t keyLength;
        size_t path;
    };
    platform::CaselessSortKeyMaker maker;
    std::wstring keys;
    size_t pathBytes = 0;
    for (const std::string& path : paths) pathBytes += path.size();
    keys.reserve(pathBytes);  // the key of an ASCII path is at least as long as the path
    std::vector<Keyed> order;
    order.reserve(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::wstring_view key = maker.make(paths[i]);
        order.push_back({keys.size(), key.size(), i});
        keys += key;
    }
    const auto keyOf = [&keys](const Keyed& k) {
        return std::wstring_view(keys).substr(k.keyStart, k.keyLength);
    };
    std::sort(order.begin(), order.end(), [&](const Keyed& a, const Keyed& b) {
        if (const int byKey = keyOf(a).compare(keyOf(b)); byKey != 0)
            return byKey < 0;
        return paths[a.path] < paths[b.path];
    });
    std::vector<std::string> sorted;
    sorted.reserve(paths.size());
    for (const Keyed& k : order)
        if (sorted.empty() || sorted.back() != paths[k.path])
            sorted.push_back(std::move(paths[k.path]));
    paths = std::move(sorted);
}

SubFolderWalk::SubFolderWalk(bool stayOnDevice, KeepSearching keepSearching)
    : stayOnDevice_(stayOnDevice), keepSearching_(std::move(keepSearching)) {}

void SubFolderWalk::listSubFolders(const std::string& folder, std::vector<std::string>& list) {
    const std::string start = platform::includeTrailingPathDelimiter(folder);
    struct stat info {};
    if (stopped_ || !StatFolder(start, info) || !walked_.insert({info.st_dev, info.st_ino}).second)
        return;
    walk(start, {info.st_dev, info.st_ino}, list);
}

void SubFolderWalk::walk(const std::string& start, FolderId startId, std::vector<std::string>& list) {
    const dev_t device = startId.first;
    // Folders reached through links wait until the real folders are walked, so
    // a folder is listed under its own path when it lies inside the walk.
    std::vector<std::pair<std::string, FolderId>> pending{{start, startId}};
    std::vector<std::string> links;
    while (!pending.empty() || !links.empty()) {
        if (pending.empty()) {
            std::string link = std::move(links.back());
            links.pop_back();
            struct stat info {};
            if (!StatFolder(link, info) || (stayOnDevice_ && info.st_dev != device) ||
                leadsBackUp(platform::extractFilePath(platform::excludeTrailingPathDelimiter(link)), link) ||
                !walked_.insert({info.st_dev, info.st_ino}).second)
                continue;
            list.push_back(link);
            pending.emplace_back(std::move(link), FolderId{info.st_dev, info.st_ino});
        }
        if (keepSearching_ && !keepSearching_()) {
            stopped_ = true;
            return;
        }
        const std::string folder = std::move(pending.back().first);
        ListedFolder listing{.device = pending.back().second.first, .inode = pending.back().second.second};
        pending.pop_back();

        const bool read = ForEachEntry(folder, [&](std::string_view name, unsigned char type) {
            // Entries under an audio mask that are not folders for certain: the file search judges them.
            if (type != DT_DIR && MatchesAnyMask(name, AllAudioFileMasks()))
                listing.entries.emplace_back(name, type);
            if (type != DT_DIR && type != DT_LNK && type != DT_UNKNOWN)
                return;
            std::string path = folder;
            path.append(name).append(1, platform::PathDelim);
            if (IsPathTooLong(path)) {
                // Entries that may be files are left to the file listing, which counts them once.
                if (type == DT_DIR)
                    ++tooLongPaths_;
                return;
            }
            struct stat info {};
            if (type == DT_LNK || (type == DT_UNKNOWN && IsLink(path))) {
                if (StatFolder(path, info))
                    links.push_back(std::move(path));
                return;
            }
            if (!StatFolder(path, info) || (stayOnDevice_ && info.st_dev != device) ||
                !walked_.insert({info.st_dev, info.st_ino}).second)
                return;
            list.push_back(path);
            pending.emplace_back(std::move(path), FolderId{info.st_dev, info.st_ino});
        });
        // A folder that could not be read is left for the file search to try again.
        if (read)
            listings_.insert_or_assign(folder, std::move(listing));
    }
}

bool SubFolderWalk::leadsBackUp(const std::string& folder, const std::string& link) const {
    const std::string target = CanonicalPath(link);
    const std::string here = CanonicalPath(folder);
    if (target.empty() || here.empty())
        return true;
    const std::string targetFolder = platform::includeTrailingPathDelimiter(target);
    return here == target || here.starts_with(targetFolder);
}

int ListSubFolders(const std::string& folder, std::vector<std::string>& list, FolderListings* listings) {
    SubFolderWalk walk;
    walk.listSubFolders(folder, list);
    SortPathList(list);
    if (listings)
        *listings = walk.takeListings();
    return walk.tooLongPaths();
}

void DropRepeatedFolders(std::vector<std::string>& folders, const FolderListings* listed) {
    // Entries of one folder, by device and inode; a folder that cannot be
    // looked at is known by its name alone.
    std::map<std::pair<dev_t, ino_t>, std::vector<size_t>> byFolder;
    std::unordered_set<std::string> seenNames;
    std::vector<bool> drop(folders.size(), false);
    for (size_t i = 0; i < folders.size(); ++i) {
        std::string name = platform::includeTrailingPathDelimiter(folders[i]);
        struct stat info {};
        if (const ListedFolder* listing = FindListing(listed, name))
            byFolder[{listing->device, listing->inode}].push_back(i);
        else if (StatFolder(folders[i], info))
            byFolder[{info.st_dev, info.st_ino}].push_back(i);
        else
            drop[i] = !seenNames.insert(std::move(name)).second;
    }
    for (const auto& [id, entries] : byFolder) {
        if (entries.size() < 2)
            continue;
        // The folder's own path wins over a way in through a link.
        auto kept = std::find_if(entries.begin(), entries.end(), [&folders](size_t i) {
            return CanonicalPath(folders[i]) == platform::excludeTrailingPathDelimiter(folders[i]);
        });
        if (kept == entries.end())
            kept = entries.begin();
        for (size_t i : entries) drop[i] = i != *kept;
    }
    std::vector<std::string> kept;
    kept.reserve(folders.size());
    for (size_t i = 0; i < folders.size(); ++i)
        if (!drop[i])
            kept.push_back(std::move(folders[i]));
    folders = std::move(kept);
}

int FindAudioFiles(const std::vector<std::string>& folders, std::vector<std::string>& result,
                   const KeepSearching& keepSearching, const FolderListings* listed) {
    return FindFilesOfTypes(folders, result, keepSearching, false, listed);
}

int FindAddableAudioFiles(const std::vector<std::string>& folders, std::vector<std::string>& result,
                          const KeepSearching& keepSearching, const FolderListings* listed) {
    return FindFilesOfTypes(folders, result, keepSearching, true, listed);
}

void AssignFoundFiles(std::vector<std::string>& work, std::vector<std::string>&& found) {
    work = std::move(found);
    found.clear();
}

void CreateFolderPath(const std::string& path) {
    if (path.empty())
        return;
    std::error_code ignored;
    fs::create_directories(path, ignored);
}

int CollectNewFiles(std::vector<std::string>& newFiles, const std::unordered_set<std::string>& knownFiles,
                    const std::string& folder, std::string_view mask) {
    return CollectNewFiles(newFiles, knownFiles, folder, std::span<const std::string_view>(&mask, 1));
}

int CollectNewFiles(std::vector<std::string>& newFiles, const std::unordered_set<std::string>& knownFiles,
                    const std::string& folder, std::span<const std::string_view> masks) {
    return CollectFiles(newFiles, knownFiles, folder, masks,
                        [&folder](auto&& visit) { ForEachEntry(folder, visit); });
}

}  // namespace sv
