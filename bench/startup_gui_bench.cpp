// Start-up with the whole settings pass: the time from process start to the
// main window shown, with an empty catalog and a store holding every setting
// (offscreen). Kept under 300 ms.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/Application.h"
#include "app/CreateForms.h"
#include "app/Main.h"
#include "app/MainGlobals.h"
#include "settings/SettingsSchema.h"

namespace fs = std::filesystem;

namespace {

constexpr double AllowedSeconds = 0.300;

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

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    const fs::path root = fs::temp_directory_path() / ("sonvela-startup-bench-" + std::to_string(::getpid()));
    fs::create_directories(root / "app" / "Languages");
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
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

    std::printf("process start to main(): %.3f s, Qt application made: %.3f s, windows made: %.3f s\n",
                atMain, atApp, atForms);
    std::printf("process start to main window shown: %.3f s\n", shown);
    if (shown > AllowedSeconds) {
        std::printf("FAILED: expected at most %.3f s\n", AllowedSeconds);
        return 1;
    }
    return 0;
}
