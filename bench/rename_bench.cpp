// Preview and name checks of Tag to File Name over 20,000 files in 40 folders:
// every file exists on disk, a tenth of the new names are taken. Preview plus
// checks should stay under 1 s.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Timing.h"
#include "platform/StringGrid.h"
#include "rename/FileNamePattern.h"
#include "rename/NameValidation.h"
#include "rename/RenamePreview.h"
#include "rename/RenameStatus.h"

using namespace sv;
using platform::StringGrid;

namespace {

constexpr int kFiles = 20'000;
constexpr int kFolders = 40;
constexpr double kLimitMs = 1000;

void Touch(const std::string& path) {
    // The unnamed stream creates an empty file and closes it at the end of the statement. With
    // parentheses instead of braces the line would declare a variable named path.
    std::ofstream{path};
}

}  // namespace

int main() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sv-rename-bench-XXXXXX").string();
    // mkdtemp replaces the six X in place, so pattern holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data()))
        return 2;
    const std::string root = pattern + "/";

    // One row more than there are files: row 0 stays unfilled and the files take rows 1 to kFiles.
    StringGrid names(RenameColumnCount, kFiles + 1);
    StringGrid tags(PatternFieldCount, kFiles + 1);
    for (int row = 1; row <= kFiles; ++row) {
        const std::string folder = root + "Album " + std::to_string(row % kFolders) + "/";
        std::filesystem::create_directories(folder);
        const std::string name = "track" + std::to_string(row) + ".mp3";
        Touch(folder + name);
        // This name must equal the one the preview builds from the tags below, or the row does not
        // count as taken. Row 300 gives "Artist 0 - Song 300.mp3" in "Album 20". The row number in
        // each title keeps the new names distinct, so they clash with files on disk and not with
        // each other.
        if (row % 10 == 0)
            Touch(folder + "Artist " + std::to_string(row % 300) + " - Song " + std::to_string(row) + ".mp3");
        names.setCell(rcFilePath, row, folder);
        names.setCell(rcOldName, row, name);
        tags.setCell(tfArtist, row, " Artist " + std::to_string(row % 300));
        tags.setCell(tfTitle, row, "Song  " + std::to_string(row));
        tags.setCell(patDuration, row, "3:45");
    }

    const double preview = Millis([&] { PreviewNewNames(names, tags, "%ARTIST - %TITLE", TrimOptions{}); });
    const double checks = Millis([&] { ValidateNewNames(names, 1, names.rowCount()); });
    int taken = 0;
    for (int row = 1; row <= kFiles; ++row)
        taken += RenameStatusOf(names, row) == RenameStatus::FileAlreadyExist;
    std::filesystem::remove_all(root);

    const bool within = preview + checks < kLimitMs;
    std::printf("preview %8.1f ms, checks %8.1f ms of %d rows (%d names taken)%s\n", preview, checks, kFiles,
                taken, within ? "" : "  OVER THE LIMIT");
    // A wrong count of taken names fails the run even when it is fast: exactly 2,000 are expected.
    return within && taken == kFiles / 10 ? 0 : 1;
}
