// Playlists come from anywhere: M3U, PLS and WPL readers take any bytes
// without a crash and give only entries whose lines are present.
#include "exchange/PlaylistFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto lines = sv::SplitPlaylistLines(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto m3u = sv::ReadM3UEntries("/lists/x.m3u", lines);
    const auto pls = sv::ReadPLSEntries(lines);
    const auto wpl = sv::ReadWPLEntries("/lists/x.wpl", lines);
    if (m3u.size() * 2 > lines.size() || pls.size() * 3 > lines.size() || wpl.size() > lines.size())
        std::abort();
    for (const auto& entry : m3u) (void)sv::DurationText(entry.seconds);
    return 0;
}
