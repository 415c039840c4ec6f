#pragma once
// The audio file types a folder search looks for, and which of them it takes.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace sv {

enum AudioFileType : int {
    aftMp3,
    aftOgg,
    aftWma,
    aftApe,
    aftFlac,
    aftWav,
    aftCda,
    aftVqf,
    aftSpx,
    aftTta,
    aftAac,
    aftMpc,
    aftAc3,
    aftWv,
};
inline constexpr int AudioFileTypeCount = 14;

// Search masks of one type, in search order ("*.fla" before "*.flac").
const std::vector<std::string_view>& AudioFileMasks(AudioFileType type);

// True means searches look for that type; indexed by AudioFileType.
extern std::array<bool, AudioFileTypeCount> FileTypeEnabled;

void EnableAllFileTypes();

// Directory-search mask matching: '*' and '?' wildcards, letters compared
// without regard to case ("X.MP3" matches "*.mp3").
bool MatchesFileMask(std::string_view name, std::string_view mask);

// Appends folder + name for every regular file of `folder` (which ends with '/')
// that matches `mask` and is not in `knownFiles`. Folders and other non-files are
// never taken, whatever their names; file identity is compared exactly, as the
// file system does.
void CollectNewFiles(std::vector<std::string>& newFiles, const std::unordered_set<std::string>& knownFiles,
                     const std::string& folder, std::string_view mask);
// The same for the files that match any of `masks`, in one read of the folder;
// a file matched by several masks is taken once.
void CollectNewFiles(std::vector<std::string>& newFiles, const std::unordered_set<std::string>& knownFiles,
                     const std::string& folder, std::span<const std::string_view> masks);

}  // namespace sv
