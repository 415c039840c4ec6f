// Start-up with the whole settings pass: the time from process start to the
// main window shown, with an empty catalog and a store holding every setting,
// under Xvfb without the desktop's accessibility and with an assistive client
// running as a screen reader does (started before the program, its own start
// not counted). Each run is a process of its own; the median of the runs is
// kept under 300 ms in both, so that one run slowed by a busy machine does not
// decide.
//
// Needs xvfb-run, dbus-run-session and at-spi2-core (scripts/install-deps).
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AssistiveClient.h"
#include "ProgramHome.h"
#include "WindowRuns.h"
#include "app/Application.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "settings/SettingsSchema.h"

namespace fs = std::filesystem;

namespace {

constexpr double AllowedSeconds = 0.300;
constexpr int Runs = 7;
constexpr char OnceArgument[] = "--once";

// Seconds since this process started, from the kernel's own record.
double SecondsSinceProcessStart() {
    std::ifstream statFile("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    // Field 22 (start time in clock ticks since boot) counts from after the command name.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22; ++i) fields >> field;
    unsigned long long startTicks = 0;
    fields >> startTicks;
    double uptime = 0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// One start of the program; prints the seconds to each stage, the main window
// shown the last, and whether the accessibility came up.
int RunOnce(int argc, char** argv, bench::Reader reader) {
    const fs::path root = bench::MakeProgramHome("startup");
    const std::string settingsFile = (root / "config" / "Sonvela.ini").string();
    {
        sv::SettingsStore full(settingsFile);
        for (const sv::SettingSpec& spec : sv::allSettings())
            full.WriteString(spec.section, spec.name, spec.defaultText);
        full.save();
    }
    // A screen reader runs before the program starts: the seconds its start
    // takes here are not the program's.
    const double beforeClient = SecondsSinceProcessStart();
    std::optional<bench::AssistiveClient> client;
    if (reader == bench::Reader::Client && !client.emplace().listening())
        return 1;
    const double clientStart = SecondsSinceProcessStart() - beforeClient;
    const auto since = [clientStart] { return SecondsSinceProcessStart() - clientStart; };

    const double atMain = since();
    {
        sv::Application app(argc, argv);
        const double atApp = since();
        sv::InitMainUnit((root / "app").string(), settingsFile);
        sv::CreateWindows();
        const double atForms = since();
        sv::frmMain->show();
        QApplication::processEvents();
        const double shown = since();
        std::printf("main=%.6f\napplication=%.6f\nwindows=%.6f\nshown=%.6f\n", atMain, atApp, atForms, shown);
        if (client)
            std::printf("active=%d\n", bench::WaitForAccessibility() ? 1 : 0);
        delete sv::frmMain;
        sv::FinalizeMainUnit();
    }
    client.reset();
    fs::remove_all(root);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], bench::ClientArgument) == 0)
        return bench::RunAssistiveClient(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], OnceArgument) == 0 && bench::ReaderNamed(argv[2]))
        return RunOnce(argc, argv, *bench::ReaderNamed(argv[2]));
    if (!bench::CanRunWindows())
        return 1;
    bool met = true;
    for (const bench::Reader reader : {bench::Reader::None, bench::Reader::Client}) {
        const char* title = bench::ReaderTitles[static_cast<int>(reader)];
        std::vector<double> times;
        for (int run = 0; run < Runs; ++run) {
            const auto values = bench::RunWindow(OnceArgument, reader);
            if (!values || !values->contains("shown") ||
                (reader == bench::Reader::Client &&
                 !(values->contains("active") && values->at("active") == 1)))
                break;
            std::printf("%s: main() %.3f  application %.3f  windows %.3f  shown %.3f\n", title,
                        values->at("main"), values->at("application"), values->at("windows"),
                        values->at("shown"));
            times.push_back(values->at("shown"));
        }
        if (times.size() != Runs) {
            std::printf("FAILED: a start %s did not get as far as the main window\n", title);
            met = false;
            continue;
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        const bool ok = median <= AllowedSeconds;
        std::printf(
            "%s, process start to main window shown: median %.3f s, best %.3f s, worst %.3f s (%d runs; at "
            "most "
            "%.3f s) %s\n",
            title, median, times.front(), times.back(), Runs, AllowedSeconds, ok ? "ok" : "MISSED");
        met = met && ok;
    }
    std::printf(met ? "all figures met\n" : "FAILED: some figures missed\n");
    return met ? 0 : 1;
}
