#pragma once
// The developer tool run as a process, as scripts run it.
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

namespace sv::test {

// What the tool prints to standard output for `arguments` (given as a shell
// would take them); with `withErrors`, its error output too.
inline std::string SvtagsOutput(const std::string& arguments, bool withErrors = false) {
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        popen((std::string(SV_SVTAGS) + " " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null")).c_str(),
              "r"),
        pclose);
    std::string out;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
}

// A path as one word of the tool's command line.
inline std::string Quoted(const std::string& path) {
    return "'" + path + "'";
}

inline size_t EntriesIn(const std::string& folder) {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

}  // namespace sv::test
