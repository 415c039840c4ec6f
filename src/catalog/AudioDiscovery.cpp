/*
 * Lists the folders below a folder and collects audio files folder by folder, both ordered by a
 * comparison that ignores letter case. The file search runs once per mask of the enabled types and
 * remembers what it has found.
 */
#include "catalog/AudioDiscovery.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <unordered_set>

#include "formats/AudioFileTypes.h"
#include "platform/Encoding.h"
#include "platform/Paths.h"

namespace sv {

namespace {

std::wstring FoldedWide(std::string_view utf8) {
    const std::u16string utf16 = platform::utf8ToUtf16(utf8);
    std::wstring wide;
    wide.reserve(utf16.size());
    // Folds one UTF-16 unit at a time, so a character stored as a surrogate pair stays two units
    // and is not folded.
    for (const char16_t unit : utf16) wide.push_back(static_cast<wchar_t>(std::towlower(unit)));
    return wide;
}

void SortIgnoringCase(std::vector<std::string>& list) {
    // The sort is stable, so names that compare equal keep the order in which they were found.
    std::stable_sort(list.begin(), list.end(), LessIgnoringCase);
}

void AppendSubFolders(const std::string& folder, std::vector<std::string>& list) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // An error ends the listing of this folder only, and what was found so far stays in the list.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::error_code typeError;
        // is_directory follows links, so links are ruled out separately; otherwise one pointing to
        // a parent folder would send the walk in circles.
        if (!it->is_directory(typeError) || it->is_symlink(typeError))
            continue;
        list.push_back(folder + it->path().filename().string() + "/");
        AppendSubFolders(list.back(), list);
    }
}

}  // namespace

bool LessIgnoringCase(std::string_view a, std::string_view b) {
    // wcscoll follows the collation of the locale the program runs in.
    return std::wcscoll(FoldedWide(a).c_str(), FoldedWide(b).c_str()) < 0;
}

void ListSubFolders(const std::string& folder, std::vector<std::string>& list) {
    AppendSubFolders(platform::includeTrailingPathDelimiter(folder), list);
    SortIgnoringCase(list);
}

void FindAudioFiles(const std::vector<std::string>& folders, std::vector<std::string>& result) {
    for (const std::string& folder : folders) {
        std::vector<std::string> found;
        // Starts empty for each folder, so a folder given twice has its files listed twice.
        std::unordered_set<std::string> known;
        for (int type = 0; type < AudioFileTypeCount; ++type) {
            if (!FileTypeEnabled[static_cast<size_t>(type)])
                continue;
            for (const std::string_view mask : AudioFileMasks(static_cast<AudioFileType>(type))) {
                // Marks where this mask's files begin. If 3 files were found and the mask adds 2,
                // only entries 3 and 4 go into the known set, and a later mask that also matches
                // them does not add them again.
                const size_t before = found.size();
                CollectNewFiles(found, known, folder, mask);
                known.insert(found.begin() + static_cast<std::ptrdiff_t>(before), found.end());
            }
        }
        SortIgnoringCase(found);
        result.insert(result.end(), found.begin(), found.end());
    }
}

void AssignFoundFiles(std::vector<std::string>& work, const std::vector<std::string>& found) {
    work = found;
}

}  // namespace sv
