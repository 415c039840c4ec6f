// The new-catalog scan through its window against the same scan without the
// window, as svtags scan runs it (listing, reading, catalog rows), and TagLib's
// reader (FileRef with audio properties, one thread), on the generated mixed
// library with a warm cache. The window may cost at most a fifth: it must
// reach 80 % of the files per second of the scan alone, and 2 times TagLib's.
// The figures, their ratios and the window's repaints of its status line are
// printed side by side, under Xvfb once without the desktop's accessibility
// and once with an assistive client connected as a screen reader is (it found
// the catalog's grid after a first scan); the figures hold in both.
//
// Needs xvfb-run, dbus-run-session and at-spi2-core (scripts/install-deps).
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "AssistiveClient.h"
#include "MixLibrary.h"
#include "ProgramHome.h"
#include "TagLibYardstick.h"
#include "WindowRuns.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "catalog/AudioFileDiscovery.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "jobs/NewCatalogScan.h"
#include "jobs/gui/NewCatalog.h"
#include "platform/Paths.h"
#include "platform/StringGrid.h"

namespace fs = std::filesystem;

namespace {

constexpr double RequiredShare = 0.8;
constexpr double RequiredTimesTagLib = 2;
constexpr char ScanArgument[] = "--scan";

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// What svtags scan does: the scan of the library with its sub-folders into a
// grid of its own, without a window.
size_t scanAlone(const std::string& root) {
    sv::SilentScanView view;
    const sv::NewCatalogScanOptions options{.folders = {sv::platform::includeTrailingPathDelimiter(root)},
                                            .includeSubfolders = true};
    sv::platform::StringGrid sg(sv::CatalogFileColumnCount, 2);
    return static_cast<size_t>(sv::ScanNewCatalog(sg, options, view, sv::CellFormat{}).rowCount - 1);
}

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// In a process of its own: the three scans in turns, after a first scan
// through the window that gives a screen reader the catalog to find.
int ScanInWindow(int argc, char** argv, const fs::path& library, bench::Reader reader) {
    const fs::path home = bench::MakeProgramHome("scan-gui");
    // A screen reader runs before the programs it reads.
    std::optional<bench::AssistiveClient> client;
    if (reader == bench::Reader::Client && !client.emplace().listening())
        return 1;
    {
        QApplication app(argc, argv);
        sv::InitMainUnit((home / "app").string(), (home / "config" / "Sonvela.ini").string());
        sv::CreateWindows();
        sv::EnableAllFileTypes();

        std::vector<std::string> folders{sv::platform::includeTrailingPathDelimiter(library.string())};
        sv::ListSubFolders(library.string(), folders);
        std::vector<std::string> list;
        sv::FindAudioFiles(folders, list);
        sv::frmMain->show();
        sv::TfrmNewCatalog* window = sv::frmNewCatalog;
        window->show();
        window->AddFolderToList(library.string());
        window->cbScanSubDirs->setChecked(true);
        PaintCounter counter;
        window->lblStatus1->installEventFilter(&counter);
        // The seconds until the last file is read; completion follows 500 ms later.
        const auto scanThroughWindow = [window] {
            sv::CatalogSaved = true;  // no question about saving the previous turn's catalog
            const auto start = std::chrono::steady_clock::now();
            window->btnScanClick();
            const double took = seconds(std::chrono::steady_clock::now() - start);
            while (window->btnStop->isEnabled()) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                QThread::msleep(5);
            }
            return took;
        };
        scanThroughWindow();
        if (client) {
            const std::string found = client->Ask("find");
            std::fprintf(stderr, "client: %s\n", found.c_str());
            std::printf("found=%d\n", found.rfind("found rows=", 0) == 0 ? 1 : 0);
        }

        // In turns, so that a busy moment of the machine falls on all three
        // alike; the best of three of each.
        double alone = 1e9, tagLib = 1e9, through = 1e9;
        size_t files = 0;
        int paints = 0;
        for (int turn = 0; turn < 3; ++turn) {
            const auto start = std::chrono::steady_clock::now();
            files = scanAlone(library.string());
            alone = std::min(alone, seconds(std::chrono::steady_clock::now() - start));
            if (sv::bench::TagLibPresent)
                tagLib = std::min(tagLib, sv::bench::TagLibSeconds(list));
            counter.paints = 0;
            const double took = scanThroughWindow();
            if (took < through) {
                through = took;
                paints = counter.paints;
            }
        }
        std::printf("files=%zu\nlisted=%zu\nalone=%.6f\ntaglib=%.6f\nthrough=%.6f\npaints=%d\nrows=%d\n",
                    files, list.size(), alone, tagLib, through, paints,
                    sv::frmMain->CatalogView().rowCount() - 1);
        delete sv::frmMain;
        sv::FinalizeMainUnit();
    }
    client.reset();
    fs::remove_all(home);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], bench::ClientArgument) == 0)
        return bench::RunAssistiveClient(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], ScanArgument) == 0 && bench::ReaderNamed(argv[3]))
        return ScanInWindow(argc, argv, argv[2], *bench::ReaderNamed(argv[3]));
    if (!bench::CanRunWindows())
        return 1;
    const fs::path library = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "sonvela-mix-bench";
    sv::bench::makeMixLibrary(library);
    if (!sv::bench::TagLibPresent)
        sv::bench::SayTagLibIsMissing();

    bool met = true;
    for (const bench::Reader reader : {bench::Reader::None, bench::Reader::Client}) {
        const char* title = bench::ReaderTitles[static_cast<int>(reader)];
        const auto values =
            bench::RunWindow(std::string(ScanArgument) + " '" + library.string() + "'", reader);
        if (!values || !values->contains("rows") ||
            (reader == bench::Reader::Client && !(values->contains("found") && values->at("found") == 1))) {
            std::printf("FAILED: the scan through the window %s did not run to its end\n", title);
            met = false;
            continue;
        }
        std::map<std::string, double> v = *values;
        const auto files = static_cast<size_t>(v["files"]);
        const int rows = static_cast<int>(v["rows"]);
        std::printf("%s:\n", title);
        std::printf("  scan alone (svtags scan):     %zu files, %8.0f files/s\n", files, files / v["alone"]);
        if (sv::bench::TagLibPresent)
            std::printf("  TagLib FileRef, one thread:   %.0f files, %8.0f files/s\n", v["listed"],
                        v["listed"] / v["taglib"]);
        std::printf(
            "  scan through the window:      %d rows,  %8.0f files/s (%.0f %% of the scan alone), status "
            "line "
            "painted %.0f times in %.2f s\n",
            rows, rows / v["through"], 100 * v["alone"] / v["through"], v["paints"], v["through"]);
        if (static_cast<size_t>(rows) != files || v["alone"] / v["through"] < RequiredShare) {
            std::printf("FAILED: expected %zu rows at %.0f %% of the scan alone\n", files,
                        100 * RequiredShare);
            met = false;
        }
        if (sv::bench::TagLibPresent) {
            const double timesTagLib = v["taglib"] / v["through"];
            std::printf("  scan through the window / TagLib: %.2f\n", timesTagLib);
            if (timesTagLib < RequiredTimesTagLib) {
                std::printf("FAILED: the scan through the window at %.0f times TagLib\n",
                            RequiredTimesTagLib);
                met = false;
            }
        }
    }
    return met ? 0 : 1;
}
