// Start-up with the whole settings pass: the time from process start to the
// main window shown, with an empty catalog and a store holding every setting
// (offscreen). Each run is a process of its own; the median of the runs is
// kept under 300 ms, so that one run slowed by a busy machine does not decide.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramHome.h"
#include "app/Application.h"
#include "app/CreateForms.h"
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

// One start of the program; prints the seconds to the main window shown.
int RunOnce(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const fs::path root = bench::MakeProgramHome("startup");
    const std::string settingsFile = (root / "config" / "Sonvela.ini").string();
    {
        sv::SettingsStore full(settingsFile);
        for (const sv::SettingSpec& spec : sv::allSettings())
            full.WriteString(spec.section, spec.name, spec.defaultText);
        full.save();
    }

    const double atMain = SecondsSinceProcessStart();
    sv::Application app(argc, argv);
    const double atApp = SecondsSinceProcessStart();
    sv::InitMainUnit((root / "app").string(), settingsFile);
    sv::CreateForms();
    const double atForms = SecondsSinceProcessStart();
    sv::frmMain->show();
    QApplication::processEvents();
    const double shown = SecondsSinceProcessStart();

    delete sv::frmMain;
    sv::FinalizeMainUnit();
    fs::remove_all(root);
    std::printf("main() %.3f  application %.3f  windows %.3f  shown %.3f\n", atMain, atApp, atForms, shown);
    return 0;
}

// The seconds a run printed, or a negative number when it printed none.
double RunChild(const std::string& self) {
    const std::string command = "'" + self + "' " + OnceArgument + " 2>/dev/null";
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return -1;
    char line[256] = {};
    double shown = -1;
    while (std::fgets(line, sizeof line, child)) {
        std::fputs(line, stdout);
        if (const char* at = std::strstr(line, "shown "))
            shown = std::atof(at + 6);
    }
    return pclose(child) == 0 ? shown : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == OnceArgument)
        return RunOnce(argc, argv);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<double> times;
    for (int run = 0; run < Runs; ++run) {
        const double shown = RunChild(self);
        if (shown < 0) {
            std::printf("FAILED: a start did not get as far as the main window\n");
            return 1;
        }
        times.push_back(shown);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("process start to main window shown: median %.3f s, best %.3f s, worst %.3f s (%d runs)\n",
                median, times.front(), times.back(), Runs);
    if (median > AllowedSeconds) {
        std::printf("FAILED: expected at most %.3f s\n", AllowedSeconds);
        return 1;
    }
    return 0;
}
