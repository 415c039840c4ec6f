// Saving one changed field on 2,000 small MP3 files (an ID3v2 tag and an
// ID3v1 tag each) through the tag editor's save path, beside the same writes
// made by WriteFileTags in a plain loop on copies of the files: the ratio is
// what the window's save costs beyond its writes. Both sides sync each write
// as the program does (one fdatasync per write in place). Five rounds on
// fresh files, in turn which side goes first; the fastest round of each side
// counts, so that a busy machine shows less in the ratio.
//
// Then the same save in the real window under Xvfb: the editor opened on the
// files, a comment in every row, Save Tags, until every file is written and
// the window answers; once without the desktop's accessibility and once with
// an assistive client connected as a screen reader is (it found the editor's
// grid and its headers). The run fails when a ratio misses its figure or a
// file differs between the two sides.
#include <QAction>
#include <QApplication>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "AssistiveClient.h"
#include "ProgramHome.h"
#include "Timing.h"
#include "WindowRuns.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogColumn.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/Paths.h"
#include "platform/SafeFile.h"
#include "tagedit/EditorRows.h"
#include "tagedit/SaveEditorTags.h"
#include "tagedit/gui/TagEditor.h"

namespace fs = std::filesystem;
using sv::platform::StringGrid;

namespace {

constexpr int FileCount = 2000;
constexpr int Rounds = 5;
constexpr int WindowRounds = 3;
constexpr const char* ChangedAlbum = "Changed Album";
constexpr const char* ChangedComment = "Changed comment";
constexpr char WindowArgument[] = "--window";
// The window's save may cost at most this many times the plain writes.
constexpr double MostRatio = 1.3;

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

// The benchmark's files in `dir`, in their order.
std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> files;
    for (int i = 0; i < FileCount; ++i) files.push_back((dir / ("f" + std::to_string(i) + ".mp3")).string());
    return files;
}

std::vector<std::string> MakeFiles(const fs::path& dir) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<std::string> files = FilesIn(dir);
    for (int i = 0; i < FileCount; ++i)
        sv::platform::writeFileAtomically(files[static_cast<size_t>(i)], mp3File(i));
    return files;
}

// The editor as its worker fills it, each row linked to a catalog row, the
// album edited in every row; saved through the window's save path.
double WindowSave(const std::vector<std::string>& files, size_t& failed) {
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
        sg.setCell(sv::teAlbum, row, ChangedAlbum);
    }
    NoDialog dialog;
    sv::EditorSaveResult result;
    std::vector<int> rows(FileCount);
    std::iota(rows.begin(), rows.end(), 1);
    const double seconds = Seconds([&] {
        result = sv::SaveEditorRows(sg, sgid3v1, rows, {true, true}, {&view, &master, false}, dialog);
    });
    failed += result.failures.files.size();
    return seconds;
}

// The same writes: the field's text into each file's ID3v2 tag.
double PlainWrites(const std::vector<std::string>& files, sv::TagField field = sv::tfAlbum,
                   const char* text = ChangedAlbum) {
    return Seconds([&] {
        for (const std::string& file : files) {
            sv::StructTags tags;
            sv::ResetTags(tags);
            tags.*sv::kTagFields[field].text = text;
            tags.Fields = sv::TagFieldSet().set(field);
            sv::WriteFileTags(file, sv::twkID3v2, false, tags);
        }
    });
}

// In a process of its own: the editor opened on the files, a comment typed
// into every row, and Save Tags as the user chooses it.
int SaveInWindow(int argc, char** argv, const fs::path& dir, bench::Reader reader) {
    const fs::path home = bench::MakeProgramHome("tagsave");
    std::optional<bench::AssistiveClient> client;
    if (reader == bench::Reader::Client && !client.emplace().listening())
        return 1;
    int status = 0;
    {
        QApplication app(argc, argv);
        sv::InitMainUnit((home / "app").string(), (home / "config" / "Sonvela.ini").string());
        sv::CreateWindows();
        sv::frmMain->show();
        sv::TfrmTagEdit& editor = *sv::frmTagEdit;
        editor.AddFiles(FilesIn(dir), {}, &editor);
        editor.show();
        QApplication::processEvents();
        if (client) {
            const std::string found = client->Ask("find");
            const std::string grid = "found rows=" + std::to_string(FileCount) + " ";
            std::printf("found=%d\n", found.rfind(grid, 0) == 0 ? 1 : 0);
            std::fprintf(stderr, "client: %s\n", found.c_str());
        }
        for (int row = 1; row <= FileCount; ++row) editor.sg.setCell(sv::teComment, row, ChangedComment);
        editor.sg.setSelection({0, 1, 0, FileCount});
        std::printf("window=%.6f\n", Seconds([&] {
                        editor.mTagsRefresh->trigger();
                        QApplication::processEvents();
                    }));
        status = editor.sg.rowCount() == FileCount + 1 ? 0 : 1;
        sv::DestroyWindows();
        sv::FinalizeMainUnit();
    }
    client.reset();
    fs::remove_all(home);
    return status;
}

// The window's save against the plain writes, best of a few rounds on fresh
// files; false when a window run failed or its files differ from the plain ones.
bool CompareWindow(const fs::path& root, bench::Reader reader, double& window, double& plain) {
    window = std::numeric_limits<double>::max();
    plain = std::numeric_limits<double>::max();
    for (int round = 0; round < WindowRounds; ++round) {
        const std::vector<std::string> windowFiles = MakeFiles(root / "window");
        const std::vector<std::string> plainFiles = MakeFiles(root / "plain");
        plain = std::min(plain, PlainWrites(plainFiles, sv::tfComment, ChangedComment));
        const auto values =
            bench::RunWindow(std::string(WindowArgument) + " '" + (root / "window").string() + "'", reader);
        if (!values || !values->contains("window") ||
            (reader == bench::Reader::Client && values->at("found") != 1))
            return false;
        window = std::min(window, values->at("window"));
        for (int i = 0; i < FileCount; ++i)
            if (sv::platform::readWholeFile(windowFiles[static_cast<size_t>(i)]) !=
                sv::platform::readWholeFile(plainFiles[static_cast<size_t>(i)]))
                return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], bench::ClientArgument) == 0)
        return bench::RunAssistiveClient(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], WindowArgument) == 0 && bench::ReaderNamed(argv[3]))
        return SaveInWindow(argc, argv, argv[2], *bench::ReaderNamed(argv[3]));
    if (!bench::CanRunWindows())
        return 1;
    const fs::path root = fs::temp_directory_path() / ("sv_tagedit_save_bench_" + std::to_string(::getpid()));
    double window = std::numeric_limits<double>::max();
    double plain = std::numeric_limits<double>::max();
    size_t failed = 0;
    size_t alike = 0;
    for (int round = 0; round < Rounds; ++round) {
        const std::vector<std::string> windowFiles = MakeFiles(root / "window");
        const std::vector<std::string> plainFiles = MakeFiles(root / "plain");
        if (round % 2 == 0) {
            window = std::min(window, WindowSave(windowFiles, failed));
            plain = std::min(plain, PlainWrites(plainFiles));
        } else {
            plain = std::min(plain, PlainWrites(plainFiles));
            window = std::min(window, WindowSave(windowFiles, failed));
        }
        if (round == 0)
            for (int i = 0; i < FileCount; ++i)
                alike += sv::platform::readWholeFile(windowFiles[static_cast<size_t>(i)]) ==
                         sv::platform::readWholeFile(plainFiles[static_cast<size_t>(i)]);
    }
    std::printf("WriteFileTags in a loop: %8.0f files/s\n", FileCount / plain);
    std::printf("tag editor save:         %8.0f files/s (%zu failed, %zu of %d files alike)\n",
                FileCount / window, failed, alike, FileCount);
    const double ratio = window / plain;
    std::printf("the editor's save takes %.2fx the plain writes (figure: at most %.1fx)\n", ratio, MostRatio);
    bool met = ratio <= MostRatio && failed == 0 && alike == FileCount;

    // The window, a comment into every file, until it answers again.
    for (const bench::Reader reader : {bench::Reader::None, bench::Reader::Client}) {
        double windowSave = 0;
        double plainSave = 0;
        if (!CompareWindow(root, reader, windowSave, plainSave)) {
            std::printf("FAILED: Save Tags in the window %s did not write every file as the plain writes\n",
                        bench::ReaderTitles[static_cast<int>(reader)]);
            met = false;
            continue;
        }
        const double windowRatio = windowSave / plainSave;
        std::printf(
            "Save Tags in the window %-18s %.3f s, WriteFileTags in a loop %.3f s: %.2fx (at most %.1fx) "
            "%s\n",
            bench::ReaderTitles[static_cast<int>(reader)], windowSave, plainSave, windowRatio, MostRatio,
            windowRatio <= MostRatio ? "ok" : "MISSED");
        met = met && windowRatio <= MostRatio;
    }
    fs::remove_all(root);
    return met ? 0 : 1;
}
