// CUE sheets from any bytes, over a BIN and a WAVE file of their own: a sheet
// either gives a table of contents within the files' lengths or is refused.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/CueSheet.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        // A plain array outlives every static object, so the clean-up at exit can use it.
        static char pattern[] = "/tmp/sv-fuzz-cue-XXXXXX";
        const std::filesystem::path made = mkdtemp(pattern);
        std::ofstream(made / "disc.bin").close();
        std::filesystem::resize_file(made / "disc.bin", 4500 * 2352);
        // A WAVE file of 75 frames of CD audio.
        const std::string head(
            "RIFF\x24\xE9\x02\x00WAVEfmt \x10\x00\x00\x00\x01\x00\x02\x00\x44\xAC\x00\x00"
            "\x10\xB1\x02\x00\x04\x00\x10\x00"
            "data\x00\xE9\x02\x00",
            44);
        std::ofstream(made / "track.wav", std::ios::binary) << head;
        std::filesystem::resize_file(made / "track.wav", 44 + 75 * 2352);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(pattern, ignored);
        });
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path cue = Folder() / "disc.cue";
    std::ofstream(cue, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const sv::platform::CdTocReading reading = sv::platform::readCueImage(cue.string());
    if (reading.status != sv::platform::CdTocStatus::read)
        return 0;
    // Tracks, then the lead-out, in ascending order and within what a TOC holds.
    const auto& entries = reading.toc.entries;
    constexpr uint32_t kTocLimit = 256 * 60 * 75;
    if (entries.size() < 2 || entries.size() > 100 || entries.back().address >= kTocLimit)
        std::abort();
    for (size_t i = 1; i < entries.size(); ++i)
        if (entries[i].address <= entries[i - 1].address)
            std::abort();
    return 0;
}
