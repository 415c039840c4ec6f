// The catalog in the main window at scale, beside the program's own core
// doing the same work on a bare grid in the same run.
//
// A catalog of 1,000,000 rows (about 333 MB) is opened in the window, sorted
// by its Title column both ways, selected whole with the status bar's totals,
// searched with Find and saved; a catalog of 100,000 rows is grouped by
// artist and one artist's rows are shown. Each part runs in a process of its
// own, so that one part's memory does not count for another.
//
// Figures, each on a quiet machine in seconds and held here as a share of its
// reference, so that a busy machine slows both alike (the share allowed is the
// goal over the reference's own seconds on a quiet machine, measured anew
// whenever the reference's code changes):
//   open                      1.0 s    the core reader opening the same file
//                                      into a bare grid; both are the best of
//                                      their turns, taken in turn in one process
//   sort a text column        1.0 s    the core reader's first open (the work
//                                      every open does)
//   Select All with totals    0.5 s    the core reader's first open
//   Save                      1.0 s    writing the file's bytes (write, sync, rename)
//   artist values, 100,000    0.3 s    the core value list on the bare master
//   one artist's rows         0.2 s    the core filter on bare grids, from a
//                                      view of every row as the window's
// and memory, peak of the window above its start-up: at most 1.5 times the
// file, after opening, after sorting it both ways, after Select All, Find and
// Save, and after opening the file again over the catalog shown. The sort's
// own rise above the open's peak is shown beside them.
//
// The peaks up to Save are measured again under Xvfb without and with an
// assistive client connected as a screen reader is (WindowRuns.h,
// AssistiveClient.h: it finds the grid and reads a few hundred cells after the
// open and after the sorts), side by side, each at most 1.5 times the file:
// on the catalog above and on one of the same rows with fewer and shorter
// cells, as many a library's rows are, whose cells weigh more beside its bytes.
//
// Needs xvfb-run, dbus-run-session and at-spi2-core (scripts/install-deps).
#include <QApplication>
#include <QComboBox>
#include <QListWidget>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "AssistiveClient.h"
#include "CatalogFileMaker.h"
#include "ProcessMemory.h"
#include "ProgramHome.h"
#include "Timing.h"
#include "WindowRuns.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogFile.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogLoad.h"
#include "catalog/CatalogSort.h"
#include "catalog/Groups.h"
#include "catalog/SelectionTotals.h"
#include "exchange/gui/Find.h"
#include "platform/SafeFile.h"

namespace fs = std::filesystem;
using sv::platform::StringGrid;

namespace {

constexpr int BigRows = 1'000'000;
constexpr int SmallRows = 100'000;
constexpr double MaxMemoryOverFile = 1.5;
// An open takes seconds, and a busy machine slows some of them: each side
// opens this many times and its best turn counts.
constexpr int OpenTurns = 5;
// The groups' steps take tenths of a second: each runs this many times, in the
// window as in the core, from a view of every row, and the best turn counts.
constexpr int GroupTurns = 7;
// What a screen reader user reads of the grid after the open and after the sorts.
constexpr int CellsRead = 300;
constexpr char SourceFolder[] = "/home/user/Music/";

using Figures = std::map<std::string, double>;

void Put(const char* name, double value) {
    std::printf("%s=%.6f\n", name, value);
    std::fflush(stdout);
}

double Megabytes(double bytes) {
    return bytes / 1048576.0;
}

// ---- The core on bare grids (one process)

int CoreParts(const std::string& path, const std::string& savePath) {
    const std::size_t before = process_memory::ResidentBytes();
    process_memory::ResetPeak();
    StringGrid sg(sv::CatalogUserColumnCount, 2);
    Put("core.openFirst", Seconds([&] { sv::LoadCatalogFile(sg, path); }));
    Put("core.peak", static_cast<double>(process_memory::PeakResidentBytes() - before));
    Put("core.sort", Seconds([&] {
            sg.reorderRows(sv::CatalogSortOrder(sg, sv::ccTitle, sv::platform::SortOrder::Ascending));
        }));
    std::vector<int> rows(static_cast<std::size_t>(sg.rowCount() - 1));
    std::iota(rows.begin(), rows.end(), 1);
    Put("core.totals", Seconds([&] { sv::SelectionTotalsText(sg, rows, {}, '.'); }));
    Put("core.save", Seconds([&] { sv::WriteCatalogView(sg, savePath); }));
    const std::string bytes = sv::platform::readWholeFile(path);
    Put("floor.save", Seconds([&] { sv::platform::writeFileAtomically(savePath, bytes); }));
    return 0;
}

int CoreGroups(const std::string& path) {
    StringGrid sgtmp(sv::CatalogMasterColumnCount, 2);
    sv::LoadCatalogFile(sgtmp, path);
    StringGrid sg(sv::CatalogFileColumnCount, 2);
    std::vector<std::string> values;
    const auto listValues = [&] { values = sv::CollectGroupValues(sgtmp, sv::gkArtist, SourceFolder); };
    const auto sameMaster = [] {};
    Put("core.values", BestSeconds(GroupTurns, sameMaster, listValues));
    const std::vector<std::string> one = {values[values.size() / 2]};
    const auto showEveryRow = [&] { sv::RestoreCatalogFromMaster(sg, sgtmp); };
    const auto filter = [&] {
        sv::FillFilteredView(sg, sgtmp, sv::MatchGroupRows(sgtmp, sv::gkArtist, one, SourceFolder));
    };
    Put("core.filter", BestSeconds(GroupTurns, showEveryRow, filter));
    return 0;
}

// ---- The window (one process each)

// The main window shown offscreen in a home of its own.
class Window {
  public:
    Window(int& argc, char** argv) : root_(bench::MakeProgramHome("window")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app_ = std::make_unique<QApplication>(argc, argv);
        sv::InitMainUnit((root_ / "app").string(), (root_ / "config" / "Sonvela.ini").string());
        sv::CreateWindows();
        sv::frmMain->show();
        Settle();
    }
    ~Window() {
        // The catalog is left saved, so closing asks nothing.
        delete sv::frmMain;
        sv::FinalizeMainUnit();
        fs::remove_all(root_);
    }

    static void Settle() { QApplication::processEvents(); }

  private:
    fs::path root_;
    std::unique_ptr<QApplication> app_;
};

// The work and what comes of it in the window (painting included).
template <typename Work>
double InWindow(Work&& work) {
    return Seconds([&] {
        work();
        Window::Settle();
    });
}

// The steps in the window, and the peak of its memory after each. With a
// reader, the window runs under Xvfb as WindowRuns.h starts it; with a client,
// the client reads the grid after the open and after the sorts.
int WindowParts(int argc, char** argv, const std::string& path, std::optional<bench::Reader> reader = {}) {
    // A screen reader runs before the programs it reads.
    std::optional<bench::AssistiveClient> client;
    if (reader == bench::Reader::Client && !client.emplace().listening())
        return 1;
    Window window(argc, argv);
    const std::size_t before = process_memory::ResidentBytes();
    process_memory::ResetPeak();
    // The peak so far above the start-up, after each step.
    const auto peak = [before](const char* name) {
        Put(name, static_cast<double>(process_memory::PeakResidentBytes() - before));
    };
    // The client reads the grid on, as a screen reader user does: 1 when it read every cell asked.
    const auto readCells = [&client](const char* name) {
        Put(name, client->Ask("read " + std::to_string(CellsRead)) == "read " + std::to_string(CellsRead));
    };
    Put("window.openFirst", InWindow([&] { sv::frmMain->LoadCatalog(path); }));
    peak("window.peakOpen");
    if (client) {
        bench::WaitForAccessibility();
        Put("window.gridFound", client->Ask("find").rfind("found rows=", 0) == 0);
        readCells("window.readAfterOpen");
        peak("window.peakRead");
    }
    Put("window.sortUp",
        InWindow([] { sv::frmMain->sgClickSort(sv::ccTitle, sv::platform::SortOrder::Ascending); }));
    Put("window.sortDown",
        InWindow([] { sv::frmMain->sgClickSort(sv::ccTitle, sv::platform::SortOrder::Descending); }));
    if (client)
        readCells("window.readAfterSort");
    peak("window.peakSort");
    Put("window.selectAll", InWindow([] { sv::frmMain->mSelAllClick(); }));
    peak("window.peakSelectAll");
    sv::frmFind->ComboBox->setCurrentText(QString::fromStdString(bench::CatalogArtist(1234)));
    Put("window.find", InWindow([] { sv::frmFind->btnFindClick(); }));
    Put("window.found", sv::frmFind->sg.rowCount() - 1);
    peak("window.peakFind");
    Put("window.save", InWindow([] { sv::frmMain->mSaveClick(); }));
    peak("window.peakAll");
    // Opening a catalog over another must not hold both at once.
    Put("window.reopen", InWindow([&] { sv::frmMain->LoadCatalog(path); }));
    peak("window.peakReopen");
    return 0;
}

// The open figure's turns: the window and the core reader on a bare grid take
// turns in one process, so that both meet the same load of a busy machine and
// the same memory, and each turn starts as the first one does: both catalogs
// emptied (the window's as Select All and Remove Items leave it) and their
// memory given back to the system, so that no turn finds the last one's rows
// still mapped. A process of its own keeps the turns out of the memory figures.
int Opens(int argc, char** argv, const std::string& path) {
    Window window(argc, argv);
    StringGrid bare(sv::CatalogUserColumnCount, 2);
    const auto emptyBoth = [&bare] {
        sv::ResetToEmptyCatalog(bare);
        sv::frmMain->mSelAllClick();
        sv::frmMain->mRowsDelClick();
        Window::Settle();
        malloc_trim(0);
    };
    std::vector<double> core;
    std::vector<double> inWindow;
    const auto coreTurn = [&] {
        emptyBoth();
        core.push_back(Seconds([&] { sv::LoadCatalogFile(bare, path); }));
    };
    const auto windowTurn = [&] {
        emptyBoth();
        inWindow.push_back(InWindow([&] { sv::frmMain->LoadCatalog(path); }));
    };
    // Neither side always goes first; the window's turn is the last, so that
    // its catalog is there for the pictures below.
    static_assert(OpenTurns % 2 == 1);
    for (int turn = 0; turn < OpenTurns; ++turn) {
        if (turn % 2 == 0) {
            coreTurn();
            windowTurn();
        } else {
            windowTurn();
            coreTurn();
        }
    }
    Put("core.open", *std::min_element(core.begin(), core.end()));
    Put("window.open", *std::min_element(inWindow.begin(), inWindow.end()));
    // Open and the recent list draw the rating pictures after the load: shown
    // beside the figure, each turn from the view without pictures a load leaves.
    StringGrid& sg = sv::frmMain->CatalogView();
    const auto withoutPictures = [&sg] {
        sg.clearObjects({sv::ccRating, 0, sv::ccRating, sg.rowCount() - 1});
        malloc_trim(0);
    };
    Put("window.ratings", BestSeconds(OpenTurns, withoutPictures, [] {
            sv::frmMain->RefreshRatingColumn();
            Window::Settle();
        }));
    return 0;
}

int WindowGroups(int argc, char** argv, const std::string& path) {
    Window window(argc, argv);
    sv::frmMain->LoadCatalog(path);
    sv::frmMain->Item("mGroups")->trigger();
    Window::Settle();
    auto* kinds = sv::frmMain->findChild<QListWidget*>(QStringLiteral("ListBoxGr"));
    auto* values = sv::frmMain->findChild<QListWidget*>(QStringLiteral("ListBox"));
    // Back to every row through the panel's first entry, then the artist kind chosen.
    const auto showEveryRow = [kinds] {
        kinds->setCurrentRow(sv::gkAll);
        sv::frmMain->ListBoxGrClick();
        Window::Settle();
        kinds->setCurrentRow(sv::gkArtist);
    };
    // The first listing after the open is shown beside the best, as the user meets it once.
    kinds->setCurrentRow(sv::gkArtist);
    Put("window.valuesFirst", InWindow([] { sv::frmMain->ListBoxGrClick(); }));
    Put("window.values", BestSeconds(GroupTurns, showEveryRow, [] {
            sv::frmMain->ListBoxGrClick();
            Window::Settle();
        }));
    const auto listArtists = [&] {
        showEveryRow();
        sv::frmMain->ListBoxGrClick();
        Window::Settle();
        values->setCurrentRow(values->count() / 2);
    };
    Put("window.filter", BestSeconds(GroupTurns, listArtists, [] {
            sv::frmMain->ListBoxClick();
            Window::Settle();
        }));
    Put("window.filtered", sv::frmMain->CatalogView().rowCount() - 1);
    return 0;
}

// ---- The parent: makes the catalogs, runs the parts, judges the figures

// Runs a part of this program in a process of its own, its figures added to `figures`.
bool RunPart(const std::string& arguments, Figures& figures) {
    const auto values = bench::CollectValues("'" + bench::ThisProgram() + "' " + arguments + " 2>/dev/null");
    if (values)
        for (const auto& [name, value] : *values) figures[name] = value;
    return values.has_value();
}

struct Check {
    const char* what;
    double seconds;
    double reference;
    const char* referenceName;
    double goalSeconds;
    // The reference's seconds on a quiet machine, as its code stands.
    double quietReference;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--core") == 0)
        return CoreParts(argv[2], argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "--core-groups") == 0)
        return CoreGroups(argv[2]);
    if (argc == 2 && std::strcmp(argv[1], bench::ClientArgument) == 0)
        return bench::RunAssistiveClient(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--window") == 0)
        return WindowParts(argc, argv, argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--window") == 0 && bench::ReaderNamed(argv[3]))
        return WindowParts(argc, argv, argv[2], bench::ReaderNamed(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], "--opens") == 0)
        return Opens(argc, argv, argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--window-groups") == 0)
        return WindowGroups(argc, argv, argv[2]);

    if (!bench::CanRunWindows())
        return 1;
    const fs::path folder =
        fs::temp_directory_path() / ("sonvela-window-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path big = folder / "big.svl";
    const fs::path small = folder / "small.svl";
    const fs::path shortRows = folder / "short.svl";
    const double bigBytes = static_cast<double>(bench::MakeCatalogFile(big, BigRows));
    const double shortBytes =
        static_cast<double>(bench::MakeCatalogFile(shortRows, BigRows, bench::CatalogRows::Short));
    bench::MakeCatalogFile(small, SmallRows);
    std::printf("%d rows: %.1f MB, and with short rows %.1f MB; %d rows for the groups\n", BigRows,
                Megabytes(bigBytes), Megabytes(shortBytes), SmallRows);

    Figures f;
    bool ran = RunPart("--core '" + big.string() + "' '" + (folder / "core.svl").string() + "'", f) &&
               RunPart("--window '" + big.string() + "'", f) &&
               RunPart("--opens '" + big.string() + "'", f) &&
               RunPart("--core-groups '" + small.string() + "'", f) &&
               RunPart("--window-groups '" + small.string() + "'", f);
    // The peaks with and without a screen reader, under Xvfb alike, on both catalogs.
    struct PeakRun {
        const char* catalogName;
        double bytes;
        Figures without;
        Figures with;
    };
    PeakRun peakRuns[] = {{"full rows", bigBytes, {}, {}}, {"short rows", shortBytes, {}, {}}};
    for (const auto& [file, run] : {std::pair{big, &peakRuns[0]}, std::pair{shortRows, &peakRuns[1]}}) {
        const std::string arguments = "--window '" + file.string() + "'";
        const auto without = ran ? bench::RunWindow(arguments, bench::Reader::None) : std::nullopt;
        const auto with = without ? bench::RunWindow(arguments, bench::Reader::Client) : std::nullopt;
        ran = with && with->contains("window.peakAll") && with->at("window.gridFound") == 1 &&
              with->at("window.readAfterOpen") == 1 && with->at("window.readAfterSort") == 1;
        if (ran) {
            run->without = *without;
            run->with = *with;
        }
    }
    fs::remove_all(folder);
    if (!ran) {
        std::printf("FAILED: a part of the benchmark did not run to its end\n");
        return 1;
    }

    std::printf("\n%-36s %9s %9s %-22s %7s\n", "figure", "seconds", "ref. s", "reference", "ratio");
    const Check checks[] = {
        // The reader takes its rows from huge-page mappings: about 0.55 s for
        // the best of its turns, 0.6 s for a first open in a new process.
        {"open 1,000,000 rows", f["window.open"], f["core.open"], "core reader", 1.0, 0.55},
        {"sort Title ascending", f["window.sortUp"], f["core.openFirst"], "core reader, 1st", 1.0, 0.6},
        {"sort Title descending", f["window.sortDown"], f["core.openFirst"], "core reader, 1st", 1.0, 0.6},
        {"Select All with totals", f["window.selectAll"], f["core.openFirst"], "core reader, 1st", 0.5, 0.6},
        {"Save", f["window.save"], f["floor.save"], "write floor", 1.0, 0.3},
        // The groups' references as the best of their turns give them: at most
        // these on a busy machine, so the ratios allowed err on the strict side.
        {"artist values, 100,000 rows", f["window.values"], f["core.values"], "core value list", 0.3, 0.05},
        {"one artist's rows, 100,000 rows", f["window.filter"], f["core.filter"], "core filter", 0.2, 0.025},
    };
    bool met = true;
    for (const Check& c : checks) {
        const double ratio = c.seconds / c.reference;
        const double allowed = c.goalSeconds / c.quietReference;
        const bool ok = ratio <= allowed;
        std::printf("%-36s %9.3f %9.3f %-22s %7.2f  (at most %.2f) %s\n", c.what, c.seconds, c.reference,
                    c.referenceName, ratio, allowed, ok ? "ok" : "MISSED");
        met = met && ok;
    }
    std::printf("%-36s %9.3f %9.3f %-22s %7.2f\n", "open, window beside the core reader", f["window.open"],
                f["core.open"], "", f["window.open"] / f["core.open"]);
    std::printf("%-36s %9.3f %9.3f %-22s\n", "open, first (window / core process)", f["window.openFirst"],
                f["core.openFirst"], "");
    std::printf("%-36s %9.3f %9s %-22s\n", "open again over the catalog shown", f["window.reopen"], "", "");
    std::printf("%-36s %9.3f %9s %-22s\n", "rating pictures after an open", f["window.ratings"], "", "");
    std::printf("%-36s %9.3f %9.3f %-22s\n", "Find (found rows)", f["window.find"], f["window.found"], "");
    std::printf("%-36s %9.3f %9s %-22s\n", "artist values, first after open", f["window.valuesFirst"], "",
                "");
    std::printf("%-36s %9.3f %9.3f %-22s\n", "core: sort / totals", f["core.sort"], f["core.totals"], "");
    std::printf("%-36s %9.3f %9s %-22s\n", "core: save", f["core.save"], "", "");
    const auto memory = [&](const char* what, double bytes) {
        const double ratio = bytes / bigBytes;
        const bool ok = ratio <= MaxMemoryOverFile;
        std::printf("%-36s %9.1f MB %6.2f x the file (at most %.2f) %s\n", what, Megabytes(bytes), ratio,
                    MaxMemoryOverFile, ok ? "ok" : "MISSED");
        met = met && ok;
    };
    std::printf("%-36s %9.1f MB %6.2f x the file\n", "core reader's peak", Megabytes(f["core.peak"]),
                f["core.peak"] / bigBytes);
    memory("window's peak after open", f["window.peakOpen"]);
    memory("after sorting it both ways", f["window.peakSort"]);
    std::printf("%-36s %9.1f MB %6.2f x the file\n", "  the sort's rise above the open",
                Megabytes(f["window.peakSort"] - f["window.peakOpen"]),
                (f["window.peakSort"] - f["window.peakOpen"]) / bigBytes);
    for (const char* step : {"window.peakSelectAll", "window.peakFind"})
        std::printf("%-36s %9.1f MB %6.2f x the file\n", step, Megabytes(f[step]), f[step] / bigBytes);
    memory("after Sort, Select All, Find and Save", f["window.peakAll"]);
    memory("after opening it again over itself", f["window.peakReopen"]);
    std::printf(
        "\n1,000,000 rows under Xvfb, peak above the start-up   without a client      "
        "with a client reading %d cells after the open and after the sorts\n",
        CellsRead);
    for (PeakRun& run : peakRuns) {
        std::printf("%s, %.1f MB (%.0f bytes a row)\n", run.catalogName, Megabytes(run.bytes),
                    run.bytes / BigRows);
        for (const auto& [what, name] : {std::pair{"  after open", "window.peakOpen"},
                                         {"  after sorting it both ways", "window.peakSort"},
                                         {"  after Sort, Select All, Find and Save", "window.peakAll"}}) {
            std::printf("%-48s", what);
            for (Figures* figures : {&run.without, &run.with}) {
                const double ratio = (*figures)[name] / run.bytes;
                const bool ok = ratio <= MaxMemoryOverFile;
                std::printf(" %7.1f MB %5.2f x %-6s", Megabytes((*figures)[name]), ratio,
                            ok ? "ok" : "MISSED");
                met = met && ok;
            }
            std::printf("\n");
        }
        std::printf("%-48s %24s %7.1f MB %5.2f x\n", "  after the client's first reading", "",
                    Megabytes(run.with["window.peakRead"]), run.with["window.peakRead"] / run.bytes);
        std::printf("%-48s", "  sort Title ascending / descending, seconds");
        for (Figures* figures : {&run.without, &run.with})
            std::printf("   %6.3f / %6.3f        ", (*figures)["window.sortUp"],
                        (*figures)["window.sortDown"]);
        std::printf("\n");
    }
    std::printf("(each at most %.2f times the file)\n", MaxMemoryOverFile);
    std::printf(met ? "all figures met\n" : "FAILED: some figures missed\n");
    return met ? 0 : 1;
}
