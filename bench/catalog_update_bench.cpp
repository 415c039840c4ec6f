// Update Catalog on a generated catalog of 20,000 small MP3 files (200 folders
// of 100): the time of an update where nothing changed, which must look at each
// file once and read none, and of one where 1,000 files were written since, of
// which only those are read. Read calls come from /proc/self/io.
#include <utime.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProcessIo.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "jobs/CatalogUpdate.h"
#include "platform/StringGrid.h"

namespace fs = std::filesystem;
using sv::platform::StringGrid;

namespace {

constexpr int Folders = 200;
constexpr int FilesPerFolder = 100;
constexpr int Changed = 1000;
// A fixed stamp for every file, so that the later one, 60 seconds on, differs from it whatever the
// clock says.
constexpr time_t Written = 1'000'000'000;

// Takes the update's progress calls and does nothing, so no drawing counts in the measured time.
class QuietView : public sv::CatalogUpdateView {
  public:
    void showPhase(const std::string&) override {}
    void showPercent(int) override {}
    void processMessages() override {}
};

// Sets both the access and the modification time, in whole seconds.
void SetWritten(const std::string& path, time_t when) {
    const utimbuf times{when, when};
    ::utime(path.c_str(), &times);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main() {
    const fs::path root = fs::temp_directory_path() / "sonvela-update-bench";
    // The folder's name is the same in each run, so what an interrupted run left is cleared first.
    fs::remove_all(root);
    std::string frames;
    // The length 4 is needed because the literal holds a zero byte, where a plain conversion would
    // stop. Each frame has 4 + 413 = 417 bytes, a file 1,251.
    for (int f = 0; f < 3; ++f) frames += std::string("\xFF\xFB\x90\x00", 4) + std::string(413, '\0');
    std::vector<std::string> files;
    for (int folder = 0; folder < Folders; ++folder) {
        const fs::path dir = root / ("folder" + std::to_string(folder));
        fs::create_directories(dir);
        for (int i = 0; i < FilesPerFolder; ++i) {
            files.push_back((dir / ("track" + std::to_string(i) + ".mp3")).string());
            std::ofstream(files.back(), std::ios::binary) << frames;
            // The stream is a temporary, closed by now; a later flush would overwrite the stamp.
            SetWritten(files.back(), Written);
        }
    }

    const sv::CellFormat format;
    StringGrid sg(sv::CatalogMasterColumnCount, 2);
    StringGrid sgtmp(sv::CatalogMasterColumnCount, 2);
    int counter = sg.rowCount();
    int cursor = 0;
    sv::StructTags tags;
    sv::StructHeaderInfo info;
    for (const std::string& path : files)
        sv::FillCatalogRow(sg, path, false, counter, cursor, format, tags, info);
    sg.setRowCount(counter);
    sg.setCell(sv::CatalogSourceFolderColumn, 0, root.string() + "/");
    sg.setCell(sv::ScanSubfoldersColumn, 0, "+");
    // Copied after row 0 has its folder and subfolder cells, so the copy is taken from the
    // finished grid.
    sv::CopyCatalogToMaster(sg, sgtmp);

    QuietView view;
    // The clock runs only around the update, not around the counter's own reading. One read call
    // for each of 1,000 files would show as 1,000 / 20,000 = 0.050.
    const auto run = [&](const char* what) {
        const long readsBefore = KernelReadCalls();
        const auto start = std::chrono::steady_clock::now();
        const sv::CatalogUpdateCounts counts = sv::UpdateCatalog(sg, sgtmp, false, {}, format, view);
        const double seconds = Seconds(start);
        std::printf("%-28s %6.3f s  updated %5d  added %d  read calls per file %.3f\n", what, seconds,
                    counts.updated, counts.added,
                    static_cast<double>(KernelReadCalls() - readsBefore) / static_cast<double>(files.size()));
    };
    run("nothing changed:");
    for (int i = 0; i < Changed; ++i)
        SetWritten(files[static_cast<size_t>(i) * files.size() / Changed], Written + 60);
    run("1,000 files written since:");
    fs::remove_all(root);
    return 0;
}
