#pragma once
// Runs a window benchmark's measured part in a process of its own under Xvfb,
// as a user with or without a screen reader has it, and collects the
// "name=value" lines it prints; CollectValues does so for any part.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace bench {

// Who listens to the window's accessibility.
enum class Reader {
    // No session bus: the toolkit's accessibility stays off.
    None,
    // The desktop's accessibility bus and registry, the toolkit's bridge
    // forced on as a desktop may, but no client: nothing is told.
    Bridge,
    // The bus, the registry and an assistive client, which the measured
    // process starts first (AssistiveClient.h): it switches the bridge on as
    // a screen reader does.
    Client,
};
inline constexpr const char* ReaderNames[] = {"none", "bridge", "client"};
inline constexpr const char* ReaderTitles[] = {"without the bridge", "with the bridge", "with a client"};

inline constexpr char AccessibilityBus[] = "/usr/libexec/at-spi-bus-launcher";

inline std::optional<Reader> ReaderNamed(const char* name) {
    for (int reader = 0; reader < 3; ++reader)
        if (std::strcmp(ReaderNames[reader], name) == 0)
            return static_cast<Reader>(reader);
    return std::nullopt;
}

// This very program, as a benchmark starts itself again for a part of its own.
inline std::string ThisProgram() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

// False, with the reason printed, when the tools to run windows are missing.
inline bool CanRunWindows() {
    if (std::system("command -v xvfb-run dbus-run-session >/dev/null") == 0 &&
        std::filesystem::exists(AccessibilityBus))
        return true;
    std::printf("FAILED: xvfb-run, dbus-run-session and at-spi2-core are needed (scripts/install-deps)\n");
    return false;
}

// Runs the shell command and collects the "name=value" lines it prints; none
// when it failed.
inline std::optional<std::map<std::string, double>> CollectValues(const std::string& command) {
    FILE* child = popen(command.c_str(), "r");
    if (!child)
        return std::nullopt;
    std::map<std::string, double> values;
    char line[512] = {};
    while (std::fgets(line, sizeof line, child))
        if (const char* equals = std::strchr(line, '='))
            values[std::string(line, static_cast<std::size_t>(equals - line))] = std::atof(equals + 1);
    if (pclose(child) != 0)
        return std::nullopt;
    return values;
}

// Runs this very program with `arguments` (already quoted for the shell) and
// the reader's name as its last argument; the values it printed, or none
// when it failed.
inline std::optional<std::map<std::string, double>> RunWindow(const std::string& arguments, Reader reader) {
    const std::string run =
        "'" + ThisProgram() + "' " + arguments + " " + ReaderNames[static_cast<int>(reader)];
    const std::string onBus = "dbus-run-session -- sh -c \"" + std::string(AccessibilityBus) +
                              " --launch-immediately & xvfb-run -a " + run + "\"";
    const std::string command = reader == Reader::None ? "env -u DBUS_SESSION_BUS_ADDRESS xvfb-run -a " + run
                                : reader == Reader::Bridge
                                    ? "QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 " + onBus
                                    : "env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON " + onBus;
    return CollectValues("QT_QPA_PLATFORM=xcb " + command + " 2>/dev/null");
}

}  // namespace bench
