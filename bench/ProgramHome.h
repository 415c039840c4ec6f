#pragma once
// A home of its own for a benchmark that runs the program's windows: settings
// and data go under a temporary folder named for the process, beside an empty
// program folder whose Languages the benchmark may fill.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

inline std::filesystem::path MakeProgramHome(const std::string& name) {
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("sonvela-" + name + "-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "app" / "Languages");
    setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    return root;
}

}  // namespace bench
