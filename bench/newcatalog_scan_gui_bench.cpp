// The new-catalog scan through its window (offscreen) against the same scan
// without the window, as svtags scan runs it (listing, reading, catalog rows),
// and TagLib's reader (FileRef with audio properties, one thread), on the
// generated mixed library with a warm cache. The window may cost at most a
// fifth: it must reach 80 % of the files per second of the scan alone, and 2
// times TagLib's. The figures, their ratios and the window's repaints of its
// status line are printed side by side.
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QThread>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "MixLibrary.h"
#include "ProgramHome.h"
#include "TagLibYardstick.h"
#include "app/CreateForms.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "catalog/AudioFileDiscovery.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "jobs/NewCatalogScan.h"
#include "jobs/gui/Newcatalog.h"
#include "platform/Paths.h"
#include "platform/StringGrid.h"

namespace fs = std::filesystem;

namespace {

constexpr double RequiredShare = 0.8;
constexpr double RequiredTimesTagLib = 2;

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

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const fs::path library = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path() / "sonvela-mix-bench";
    sv::bench::makeMixLibrary(library);
    const fs::path home = bench::MakeProgramHome("scan-gui");

    QApplication app(argc, argv);
    sv::InitMainUnit((home / "app").string(), (home / "config" / "Sonvela.ini").string());
    sv::CreateForms();
    sv::EnableAllFileTypes();

    std::vector<std::string> folders{sv::platform::includeTrailingPathDelimiter(library.string())};
    sv::ListSubFolders(library.string(), folders);
    std::vector<std::string> list;
    sv::FindAudioFiles(folders, list);
    if (!sv::bench::TagLibPresent)
        sv::bench::SayTagLibIsMissing();
    sv::TfrmNewCatalog* window = sv::frmNewCatalog;
    window->show();
    window->AddFolderToList(library.string());
    window->cbScanSubDirs->setChecked(true);
    PaintCounter counter;
    window->lblStatus1->installEventFilter(&counter);

    // In turns, so that a busy moment of the machine falls on all three alike;
    // the best of three of each.
    double alone = 1e9, tagLib = 1e9, through = 1e9;
    size_t files = 0;
    int paints = 0;
    for (int turn = 0; turn < 3; ++turn) {
        const auto start = std::chrono::steady_clock::now();
        files = scanAlone(library.string());
        alone = std::min(alone, seconds(std::chrono::steady_clock::now() - start));
        if (sv::bench::TagLibPresent)
            tagLib = std::min(tagLib, sv::bench::TagLibSeconds(list));

        sv::CatalogSaved = true;  // no question about saving the previous turn's catalog
        counter.paints = 0;
        const auto windowStart = std::chrono::steady_clock::now();
        window->btnScanClick();  // returns when the last file is read; completion follows 500 ms later
        const double took = seconds(std::chrono::steady_clock::now() - windowStart);
        if (took < through) {
            through = took;
            paints = counter.paints;
        }
        while (window->IsScanning()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(5);
        }
    }
    const int rows = sv::frmMain->CatalogView().rowCount() - 1;

    delete sv::frmMain;
    sv::FinalizeMainUnit();
    fs::remove_all(home);

    std::printf("scan alone (svtags scan):     %zu files, %8.0f files/s\n", files, files / alone);
    if (sv::bench::TagLibPresent)
        std::printf("TagLib FileRef, one thread:   %zu files, %8.0f files/s\n", list.size(),
                    list.size() / tagLib);
    std::printf(
        "scan through the window:      %d rows,  %8.0f files/s (%.0f %% of the scan alone), status line "
        "painted %d times in %.2f s\n",
        rows, rows / through, 100 * alone / through, paints, through);
    bool met = true;
    if (static_cast<size_t>(rows) != files || alone / through < RequiredShare) {
        std::printf("FAILED: expected %zu rows at %.0f %% of the scan alone\n", files, 100 * RequiredShare);
        met = false;
    }
    if (sv::bench::TagLibPresent) {
        const double timesTagLib = tagLib / through;
        std::printf("scan through the window / TagLib: %.2f\n", timesTagLib);
        if (timesTagLib < RequiredTimesTagLib) {
            std::printf("FAILED: the scan through the window at %.0f times TagLib\n", RequiredTimesTagLib);
            met = false;
        }
    }
    return met ? 0 : 1;
}
