/*
 * Finds audio files in a folder by name masks. CollectNewFiles reads the folder once and tests
 * each entry's name through MatchesFileMask, then its file type, then the set of known paths. It
 * takes the masks it is handed and does not look at FileTypeEnabled, so the choice of types is
 * left to its callers.
 */
#include "formats/AudioFileTypes.h"

#include <algorithm>
#include <filesystem>

namespace sv {

// All types start switched off until something sets them.
std::array<bool, AudioFileTypeCount> FileTypeEnabled{};

const std::vector<std::string_view>& AudioFileMasks(AudioFileType type) {
    // The enum value is the index, so the rows must keep the order of AudioFileType; a value
    // outside it makes at() throw.
    static const std::array<std::vector<std::string_view>, AudioFileTypeCount> masks{{
        {"*.mp3"},
        {"*.ogg"},
        {"*.wma"},
        {"*.ape"},
        {"*.fla", "*.flac"},
        {"*.wav"},
        {"*.cda"},
        {"*.vqf"},
        {"*.spx"},
        {"*.tta"},
        {"*.aac"},
        {"*.mpc"},
        {"*.ac3"},
        {"*.wv"},
    }};
    return masks.at(static_cast<size_t>(type));
}

void EnableAllFileTypes() {
    FileTypeEnabled.fill(true);
}

namespace {

char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool MatchesFileMask(std::string_view name, std::string_view mask) {
    // Iterative wildcard match with one backtrack point: linear for the masks in use.
    size_t n = 0, m = 0;
    size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || asciiLower(mask[m]) == asciiLower(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            // Lets the star match nothing at first and remembers where to resume.
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            // Mismatch after a star: the star takes one more character and the rest of the mask is
            // tried again. With "*.mp3" and "a.b.mp3", the first dot fails at "b", and the match
            // succeeds from the second.
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

void CollectNewFiles(std::vector<std::string>& newFiles, const std::unordered_set<std::string>& knownFiles,
                     const std::string& folder, std::string_view mask) {
    CollectNewFiles(newFiles, knownFiles, folder, std::span<const std::string_view>(&mask, 1));
}

void CollectNewFiles(std::vector<std::string>& newFiles, const std::unordered_set<std::string>& knownFiles,
                     const std::string& folder, std::span<const std::string_view> masks) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // A folder that cannot be opened adds nothing; an error midway ends the search and keeps what
    // was found.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (std::none_of(masks.begin(), masks.end(),
                         [&name](std::string_view mask) { return MatchesFileMask(name, mask); }))
            continue;
        // A separate error code, so that one unreadable entry is skipped without ending the loop.
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        std::string path = folder + name;
        if (!knownFiles.contains(path))
            newFiles.push_back(std::move(path));
    }
}

}  // namespace sv
