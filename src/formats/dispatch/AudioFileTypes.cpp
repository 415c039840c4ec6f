/*
 * Gathers search masks per audio type from the file type table and matches file names against
 * them. Both mask lists are built on first use and kept for the program's life, the combined one
 * from the per-type ones. The enabled flags play no part in either list, so callers apply them
 * themselves.
 */
#include "formats/dispatch/AudioFileTypes.h"

#include <algorithm>

#include "formats/dispatch/FileTypes.h"

namespace sv {

// Starts all false, so no type is enabled until the flags are set.
std::array<bool, AudioFileTypeCount> FileTypeEnabled{};

const std::vector<std::string_view>& AudioFileMasks(AudioFileType type) {
    static const std::array<std::vector<std::string_view>, AudioFileTypeCount> masks = [] {
        std::array<std::vector<std::string_view>, AudioFileTypeCount> byType;
        for (const FileTypeRow& row : FileTypeRows())
            for (std::string_view mask : row.masks)
                if (!mask.empty())
                    byType[static_cast<size_t>(row.type)].push_back(mask);
        return byType;
    }();
    // A value outside the real types, such as aftNumberOfTypes, throws std::out_of_range.
    return masks.at(static_cast<size_t>(type));
}

const std::vector<std::string_view>& AllAudioFileMasks() {
    static const std::vector<std::string_view> masks = [] {
        std::vector<std::string_view> all;
        for (int type = 0; type < AudioFileTypeCount; ++type)
            for (std::string_view mask : AudioFileMasks(static_cast<AudioFileType>(type)))
                all.push_back(mask);
        return all;
    }();
    return masks;
}

void EnableAllFileTypes() {
    FileTypeEnabled.fill(true);
}

namespace {

// Folds A to Z only, whatever the locale; other bytes must match exactly.
char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool MatchesFileMask(std::string_view name, std::string_view mask) {
    // A star and a plain ending ("*.mp3"), as every type's mask is: the name's
    // end decides. A scan asks this for every file of every folder.
    if (mask.size() > 1 && mask.front() == '*' && mask.find_first_of("*?", 1) == std::string_view::npos) {
        const std::string_view ending = mask.substr(1);
        return name.size() >= ending.size() &&
               std::equal(ending.begin(), ending.end(),
                          name.end() - static_cast<std::ptrdiff_t>(ending.size()),
                          [](char a, char b) { return asciiLower(a) == asciiLower(b); });
    }
    // Iterative wildcard match with one backtrack point: linear for the masks in use.
    size_t n = 0, m = 0;
    size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || asciiLower(mask[m]) == asciiLower(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            // The star first stands for nothing; its place is kept for a retry.
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            // The latest star swallows one more character and matching resumes after it. For
            // "xabac" and "x*ac", "a" fits but "c" meets "b", so the star grows to "ab" and "ac"
            // then matches.
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    // The name is used up: "a*" accepts "a", but "a?" does not.
    return m == mask.size();
}

}  // namespace sv
