// Loads arbitrary bytes as a settings file. Besides not crashing, saving what
// was loaded must be a fixed point: loading the saved file and saving it again
// gives the same bytes, so a round trip changes no name and no value.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/SafeFile.h"
#include "settings/SettingsStore.h"

namespace {

// The store reads and writes real files: one private folder per run, removed at exit.
struct ScratchFolder {
    ScratchFolder()
        : path(std::filesystem::temp_directory_path() / ("sv-fuzz-settings-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ScratchFolder folder;
    const std::string path = (folder.path / "Sonvela.ini").string();
    sv::platform::writeFileAtomically(path, std::string_view(reinterpret_cast<const char*>(data), size));

    const sv::SettingsStore loaded(path);
    (void)loaded.ReadInteger("General", "OnStartup", 1);
    (void)loaded.ReadSection(sv::kRecentSection);
    loaded.save();
    const std::string once = sv::platform::readWholeFile(path);
    sv::SettingsStore(path).save();
    if (sv::platform::readWholeFile(path) != once)
        std::abort();
    return 0;
}
