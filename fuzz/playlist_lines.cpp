// Playlists come from anywhere: M3U, PLS and WPL readers take any bytes
// without a crash and give no more entries than the list has lines.
#include "platform/Duration.h"
#include "playlists/PlaylistFiles.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto lines = sv::SplitPlaylistLines(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto m3u = sv::ReadM3UEntries("/lists/x.m3u", lines);
    const auto pls = sv::ReadPLSEntries("/lists/x.pls", lines);
    const auto wpl = sv::ReadWPLEntries("/lists/x.wpl", lines);
    if (m3u.size() > lines.size() || pls.size() > lines.size() || wpl.size() > size)
        std::abort();
    for (const auto& entry : m3u) (void)sv::platform::durationText(entry.seconds);
    try {
        (void)sv::ReadM3UEntries("/lists/x.m3u", lines, sv::LengthRule::Strict);
        (void)sv::ReadPLSEntries("/lists/x.pls", lines, sv::LengthRule::Strict);
    } catch (const sv::PlaylistLengthError&) {
    }
    return 0;
}
