#pragma once
// The update check's files and its verdict on a downloaded version file.
#include <cstddef>
#include <string>
#include <vector>

namespace sv {

inline constexpr char VersionFilePath[] = "/files/sonvela/version";
inline constexpr char DownloadFilePath[] = "/files/sonvela.exe";
inline constexpr char LocalVersionFileName[] = "svversion.txt";
// A version file is a few lines; anything longer is not one.
inline constexpr size_t MaxVersionFileBytes = 64 * 1024;

// The folder the version file is downloaded into, with its trailing '/':
// "Korvane/" in the user's data folder.
std::string UpdateDownloadFolder();

enum class UpdateVerdict {
    EmptyFile,    // no lines
    NewVersion,   // line 1 differs from the program's version text
    SameVersion,  // line 1 is the program's version text
};

struct UpdateEvaluation {
    UpdateVerdict verdict = UpdateVerdict::EmptyFile;
    std::string newVersion;             // line 1
    std::vector<std::string> whatsNew;  // lines 2 onward
};

// Line 1 is compared with the version text exactly: any other text counts as
// a newer version. Lines end in LF or CR LF.
UpdateEvaluation EvaluateVersionFile(const std::string& text, const std::string& currentVersion);

}  // namespace sv
