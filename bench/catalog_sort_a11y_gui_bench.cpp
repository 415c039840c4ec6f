// Sorting a 100,000-row catalog by a clicked column header in the main window,
// both ways, and selecting it whole, with the desktop's accessibility bridge
// running (a session bus, the accessibility bus and its registry, as for any
// user of a screen reader) and without it, under Xvfb. Each step with the
// bridge may take at most twice what it takes without it, and with the bridge
// neither order may take more than twice the other: what the window tells a
// screen reader must not walk the rows.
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
#include <string>

#include "CatalogFileMaker.h"
#include "ProgramHome.h"
#include "Timing.h"
#include "app/CreateForms.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "catalog/CatalogColumn.h"
#include "platform/gui/GridView.h"

namespace fs = std::filesystem;

namespace {
constexpr int Rows = 100'000;
constexpr double MaxBridgeCost = 2.0;
constexpr double MaxOrderRatio = 2.0;
constexpr int Turns = 3;
constexpr char ChildArgument[] = "--sort";
const std::string AccessibilityBus = "/usr/libexec/at-spi-bus-launcher";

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

int SortInWindow(int argc, char** argv, const std::string& catalog) {
    const fs::path home = bench::MakeProgramHome("a11y");
    {
        QApplication app(argc, argv);
        sv::InitMainUnit((home / "app").string(), (home / "config" / "Sonvela.ini").string());
        sv::CreateForms();
        sv::frmMain->show();
        QApplication::processEvents();
        sv::frmMain->LoadCatalog(catalog);
        // The grid has the focus, as after a click in it.
        sv::frmMain->activateWindow();
        sv::frmMain->CatalogGridView().setFocus();
        QApplication::processEvents();
        // The bridge comes up once the window has asked the accessibility bus.
        for (int wait = 0; wait < 100 && !QAccessible::isActive() && std::getenv("DBUS_SESSION_BUS_ADDRESS");
             ++wait) {
            QApplication::processEvents();
            ::usleep(100'000);
        }
        std::printf("active=%d\n", QAccessible::isActive() ? 1 : 0);
        // Each order three times, the best counting: a busy machine slows a turn, not an order.
        double up = 1e9;
        double down = 1e9;
        for (int turn = 0; turn < Turns; ++turn) {
            up = std::min(up, ClickHeader(sv::ccTitle));
            down = std::min(down, ClickHeader(sv::ccTitle));
        }
        std::printf("up=%.6f\ndown=%.6f\n", up, down);
        std::printf("all=%.6f\n", Seconds([] {
                        sv::frmMain->Item("mSelAll")->trigger();
                        QApplication::processEvents();
                    }));
        delete sv::frmMain;
        sv::FinalizeMainUnit();
    }
    fs::remove_all(home);
    return 0;
}

// Runs the sort in a process of its own; `bridge` gives it a session bus, on
// which the accessibility bus starts when the window asks for it.
bool RunSort(const std::string& catalog, bool bridge, std::map<std::string, double>& times) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const std::string sort = "'" + self + "' " + ChildArgument + " '" + catalog + "'";
    const std::string command = bridge ? "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 dbus-run-session -- sh -c \"" +
                                             AccessibilityBus + " --launch-immediately & xvfb-run -a " +
                                             sort + "\""
                                       : "env -u DBUS_SESSION_BUS_ADDRESS xvfb-run -a " + sort;
    FILE* child = popen(("QT_QPA_PLATFORM=xcb " + command + " 2>/dev/null").c_str(), "r");
    if (!child)
        return false;
    char line[256] = {};
    while (std::fgets(line, sizeof line, child))
        if (const char* equals = std::strchr(line, '='))
            times[std::string(line, static_cast<std::size_t>(equals - line))] = std::atof(equals + 1);
    return pclose(child) == 0 && times.contains("all") && times["active"] == (bridge ? 1 : 0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], ChildArgument) == 0)
        return SortInWindow(argc, argv, argv[2]);
    if (std::system("command -v xvfb-run dbus-run-session >/dev/null") != 0 ||
        !fs::exists(AccessibilityBus)) {
        std::printf(
            "FAILED: xvfb-run, dbus-run-session and at-spi2-core are needed (scripts/install-deps)\n");
        return 1;
    }
    const fs::path folder = fs::temp_directory_path() / ("sonvela-a11y-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path catalog = folder / "catalog.svl";
    bench::MakeCatalogFile(catalog, Rows);
    std::map<std::string, double> plain;
    std::map<std::string, double> bridged;
    const bool ran = RunSort(catalog.string(), false, plain) && RunSort(catalog.string(), true, bridged);
    fs::remove_all(folder);
    if (!ran) {
        std::printf("FAILED: a sort in the window did not run to its end\n");
        return 1;
    }
    std::printf("%d rows                 Title ascending  descending  Select All\n", Rows);
    std::printf("without the bridge          %8.3f s   %8.3f s  %8.3f s\n", plain["up"], plain["down"],
                plain["all"]);
    std::printf("with the bridge             %8.3f s   %8.3f s  %8.3f s\n", bridged["up"], bridged["down"],
                bridged["all"]);
    bool met = true;
    for (const char* step : {"up", "down", "all"}) {
        const double ratio = bridged[step] / plain[step];
        const bool ok = ratio <= MaxBridgeCost;
        std::printf("%-10s with / without the bridge: %.2f (at most %.2f) %s\n", step, ratio, MaxBridgeCost,
                    ok ? "ok" : "MISSED");
        met = met && ok;
    }
    const double orders = std::max(bridged["up"], bridged["down"]) / std::min(bridged["up"], bridged["down"]);
    const bool alike = orders <= MaxOrderRatio;
    std::printf("with the bridge, the slower order / the quicker: %.2f (at most %.2f) %s\n", orders,
                MaxOrderRatio, alike ? "ok" : "MISSED");
    met = met && alike;
    std::printf(met ? "all figures met\n" : "FAILED: some figures missed\n");
    return met ? 0 : 1;
}
