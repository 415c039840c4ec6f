#pragma once
// Which catalog the program opens at start-up.
#include <optional>
#include <string>
#include <vector>

namespace sv {

inline constexpr char NoRecentCatalog[] = "?none";

// The choices of "General"/"OnStartup" besides doing nothing (0).
inline constexpr int OpenLastCatalogAtStartup = 1;
inline constexpr int ShowNewCatalogAtStartup = 2;

struct StartupChoice {
    std::vector<std::string> arguments;  // command-line arguments after the program name
    std::string currentFolder;           // to make a relative argument absolute
    int onStartup = OpenLastCatalogAtStartup;
    std::string recent = NoRecentCatalog;  // "General"/"Recent"
};

// A first argument ending in ".svl" in any letter case wins (as an absolute
// path, whether or not the file exists); otherwise the last catalog when the
// start-up option asks for it and the file still exists; otherwise nothing.
std::optional<std::string> ChooseStartupCatalog(const StartupChoice& choice);

// Whether the new-catalog window opens once the program is shown: when the
// start-up option asks for it and no catalog was named on the command line.
bool ShowsNewCatalogAtStartup(const StartupChoice& choice);

}  // namespace sv
