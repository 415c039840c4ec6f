// Saving one changed field on 1,000 MP3 rows through the tag editor's save
// path, beside a plain safe rewrite of the same files: the floor any save
// that replaces a file through a temporary copy can reach.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog/CatalogColumn.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "tagedit/EditorRows.h"
#include "tagedit/SaveEditorTags.h"

namespace fs = std::filesystem;
using sv::platform::StringGrid;

namespace {

constexpr int FileCount = 1000;

std::string syncsafe(uint32_t v) {
    return {char((v >> 21) & 0x7F), char((v >> 14) & 0x7F), char((v >> 7) & 0x7F), char(v & 0x7F)};
}

std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string frame(const char* id, const std::string& text) {
    const std::string body = std::string(1, '\0') + text;
    return std::string(id) + be32(static_cast<uint32_t>(body.size())) + std::string(2, '\0') + body;
}

// About 90 KB: a tag with texts and padding, 200 frames of audio, an ID3v1 tag.
std::string mp3File(int i) {
    std::string frames = frame("TPE1", "Artist " + std::to_string(i)) + frame("TIT2", "Title") +
                         frame("TALB", "Album") + std::string(1024, '\0');
    std::string tag("ID3\x03\0\0", 6);
    tag += syncsafe(static_cast<uint32_t>(frames.size())) + frames;
    std::string audio;
    for (int f = 0; f < 200; ++f) audio += std::string("\xFF\xFB\x90\x00", 4) + std::string(413, '\0');
    std::string v1(128, '\0');
    v1.replace(0, 3, "TAG");
    return tag + audio + v1;
}

class NoDialog : public sv::EditorSaveView {
  public:
    void Step(int, int) override {}
    void ShowItem(const std::string&) override {}
    void ShowCounter(int, int) override {}
    bool Cancelled() const override { return false; }
    bool RefreshInCatalog() const override { return true; }
    void ReportUnknownKind(const std::string&) override {}
};

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main() {
    const fs::path dir = fs::temp_directory_path() / ("sv_tagedit_save_bench_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<std::string> files;
    for (int i = 0; i < FileCount; ++i) {
        files.push_back((dir / ("f" + std::to_string(i) + ".mp3")).string());
        sv::platform::writeFileAtomically(files.back(), mp3File(i));
    }

    auto start = std::chrono::steady_clock::now();
    for (const std::string& file : files)
        sv::platform::writeFileAtomically(file, sv::platform::readWholeFile(file));
    const double copySeconds = Seconds(start);

    StringGrid sg(sv::TagEditColumnCount, FileCount + 1);
    StringGrid sgid3v1(sv::TagEditV1ColumnCount, FileCount + 1);
    StringGrid view(sv::CatalogMasterColumnCount, FileCount + 1);
    StringGrid master(sv::CatalogMasterColumnCount, FileCount + 1);
    for (int row = 1; row <= FileCount; ++row) {
        const std::string& file = files[static_cast<size_t>(row - 1)];
        sgid3v1.setCell(sv::v1CatalogRow, row, std::to_string(row));
        sv::WriteEditorRow(sg, sgid3v1, row, file, sv::ReadEditorRowTags(file, "bytes"));
        for (StringGrid* grid : {&view, &master}) {
            grid->setCell(sv::ccFilePath, row, sv::platform::extractFilePath(file));
            grid->setCell(sv::ccFileName, row, sv::platform::extractFileName(file));
        }
        sg.setCell(sv::teAlbum, row, "Changed Album");
    }
    NoDialog dialog;
    start = std::chrono::steady_clock::now();
    const sv::EditorSaveResult result =
        sv::SaveEditorRows(sg, sgid3v1, 1, FileCount, {true, true}, {&view, &master, false}, dialog);
    const double saveSeconds = Seconds(start);

    std::printf("plain safe rewrite: %8.0f files/s\n", FileCount / copySeconds);
    std::printf("tag editor save:    %8.0f files/s (%zu failed)\n", FileCount / saveSeconds,
                result.failures.files.size());
    std::printf("editor save costs %.1fx the plain rewrite\n", saveSeconds / copySeconds);
    fs::remove_all(dir);
    return 0;
}
