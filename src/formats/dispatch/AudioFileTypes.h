#pragma once
// The audio file types a folder search looks for, and which of them it takes.
#include <array>
#include <string>
#include <string_view>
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
    aftNumberOfTypes  // not a type: the number of types
};
inline constexpr int AudioFileTypeCount = aftNumberOfTypes;

// Search masks of one type, in search order ("*.fla" before "*.flac").
const std::vector<std::string_view>& AudioFileMasks(AudioFileType type);
// The masks of every type in type order, enabled or not.
const std::vector<std::string_view>& AllAudioFileMasks();

// True means searches look for that type; indexed by AudioFileType.
extern std::array<bool, AudioFileTypeCount> FileTypeEnabled;

void EnableAllFileTypes();

// Directory-search mask matching: '*' and '?' wildcards, letters compared
// without regard to case ("X.MP3" matches "*.mp3").
bool MatchesFileMask(std::string_view name, std::string_view mask);

}  // namespace sv
