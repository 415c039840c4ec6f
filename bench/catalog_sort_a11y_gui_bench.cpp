// Sorting a 100,000-row catalog by a clicked column header in the main window,
// both ways, selecting it whole and leaving by File > Exit, under Xvfb, three
// times: without the desktop's accessibility bridge; with the bridge running
// (a session bus, the accessibility bus and its registry) but no client; and
// with an assistive client connected as a screen reader is (AssistiveClient.h:
// it finds the grid and its headers, and reads about 12,000 cells before the
// sorts). Each step with the bridge or the client may take at most twice what
// it takes without them, and with either neither order may take more than
// twice the other: what the window tells a screen reader must not walk the
// rows, nor may what a screen reader read make leaving slow.
//
// Needs xvfb-run, dbus-run-session and at-spi2-core (scripts/install-deps).
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "AssistiveClient.h"
#include "CatalogFileMaker.h"
#include "ProgramHome.h"
#include "Timing.h"
#include "WindowRuns.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogState.h"
#include "platform/gui/GridView.h"

namespace fs = std::filesystem;

namespace {
constexpr int Rows = 100'000;
// About what a screen reader user reads in a long session.
constexpr int CellsRead = 12'000;
constexpr double MaxBridgeCost = 2.0;
constexpr double MaxOrderRatio = 2.0;
constexpr int Turns = 5;
constexpr char ChildArgument[] = "--sort";

using bench::Reader;

// Clicks the header of a column as a person does and waits until the window has shown it.
double ClickHeader(int column) {
    QHeaderView* header = sv::frmMain->CatalogGridView().horizontalHeader();
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    const QPointF global = header->viewport()->mapToGlobal(QPointF(centre));
    return Seconds([&] {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, QPointF(centre), global, Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(header->viewport(), &click);
        }
        QApplication::processEvents();
    });
}

int SortInWindow(int argc, char** argv, const std::string& catalog, Reader reader) {
    const fs::path home = bench::MakeProgramHome("a11y");
    // A screen reader runs before the programs it reads.
    std::optional<bench::AssistiveClient> client;
    if (reader == Reader::Client && !client.emplace().listening())
        return 1;
    auto app = std::make_unique<QApplication>(argc, argv);
    sv::InitMainUnit((home / "app").string(), (home / "config" / "Sonvela.ini").string());
    sv::CreateWindows();
    sv::frmMain->show();
    QApplication::processEvents();
    sv::frmMain->LoadCatalog(catalog);
    // The grid has the focus, as after a click in it.
    sv::frmMain->activateWindow();
    sv::frmMain->CatalogGridView().setFocus();
    QApplication::processEvents();
    if (reader != Reader::None)
        bench::WaitForAccessibility();
    std::printf("active=%d\n", QAccessible::isActive() ? 1 : 0);
    if (client) {
        const std::string found = client->Ask("find");
        std::fprintf(stderr, "client: %s\n", found.c_str());
        std::printf("found=%d\n", found.rfind("found rows=", 0) == 0 ? 1 : 0);
        // The sorts come after a screen reader user's reading, not before it.
        const std::string read = client->Ask("read " + std::to_string(CellsRead));
        std::fprintf(stderr, "client: %s\n", read.c_str());
        std::printf("read=%d\n", read == "read " + std::to_string(CellsRead) ? 1 : 0);
    }
    // Each order five times, the best counting: a busy machine slows a turn, not an order.
    double up = 1e9;
    double down = 1e9;
    for (int turn = 0; turn < Turns; ++turn) {
        up = std::min(up, ClickHeader(sv::ccArtist));
        down = std::min(down, ClickHeader(sv::ccArtist));
    }
    std::printf("up=%.6f\ndown=%.6f\n", up, down);
    std::printf("all=%.6f\n", Seconds([] {
                    sv::frmMain->Item("mSelAll")->trigger();
                    QApplication::processEvents();
                }));
    // The sorted catalog is left as it is, as the user chose: File > Exit, and
    // everything the program does until it has ended.
    sv::CatalogSaved = true;
    std::printf("exit=%.6f\n", Seconds([&] {
                    sv::frmMain->Item("mExit")->trigger();
                    QApplication::processEvents();
                    sv::DestroyWindows();
                    sv::FinalizeMainUnit();
                    app.reset();
                }));
    client.reset();
    fs::remove_all(home);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], bench::ClientArgument) == 0)
        return bench::RunAssistiveClient(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], ChildArgument) == 0 && bench::ReaderNamed(argv[3]))
        return SortInWindow(argc, argv, argv[2], *bench::ReaderNamed(argv[3]));
    if (!bench::CanRunWindows())
        return 1;
    const fs::path folder = fs::temp_directory_path() / ("sonvela-a11y-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path catalog = folder / "catalog.svl";
    bench::MakeCatalogFile(catalog, Rows);
    std::map<std::string, double> runs[3];
    bool ran = true;
    for (const Reader reader : {Reader::None, Reader::Bridge, Reader::Client}) {
        const auto values =
            bench::RunWindow(std::string(ChildArgument) + " '" + catalog.string() + "'", reader);
        ran = ran && values && values->contains("exit") &&
              values->at("active") == (reader == Reader::None ? 0 : 1) &&
              (reader != Reader::Client || (values->at("found") == 1 && values->at("read") == 1));
        if (ran)
            runs[static_cast<int>(reader)] = *values;
    }
    fs::remove_all(folder);
    if (!ran) {
        std::printf("FAILED: a sort in the window did not run to its end\n");
        return 1;
    }
    const char* const steps[] = {"up", "down", "all", "exit"};
    std::printf("%d rows              Artist ascending  descending  Select All        Exit\n", Rows);
    for (int reader = 0; reader < 3; ++reader) {
        std::printf("%-22s", bench::ReaderTitles[reader]);
        for (const char* step : steps) std::printf("  %8.3f s", runs[reader][step]);
        std::printf("\n");
    }
    std::printf("(the client read %d cells of the grid before the sorts)\n", CellsRead);
    bool met = true;
    for (const int reader : {1, 2}) {
        std::map<std::string, double>& with = runs[reader];
        for (const char* step : steps) {
            const double ratio = with[step] / runs[0][step];
            const bool ok = ratio <= MaxBridgeCost;
            std::printf("%-4s %s / without: %.2f (at most %.2f) %s\n", step, bench::ReaderTitles[reader],
                        ratio, MaxBridgeCost, ok ? "ok" : "MISSED");
            met = met && ok;
        }
        const double orders = std::max(with["up"], with["down"]) / std::min(with["up"], with["down"]);
        const bool alike = orders <= MaxOrderRatio;
        std::printf("%s, the slower order / the quicker: %.2f (at most %.2f) %s\n",
                    bench::ReaderTitles[reader], orders, MaxOrderRatio, alike ? "ok" : "MISSED");
        met = met && alike;
    }
    std::printf(met ? "all figures met\n" : "FAILED: some figures missed\n");
    return met ? 0 : 1;
}
