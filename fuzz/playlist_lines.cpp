// Playlists come from anywhere: M3U, PLS and WPL readers take any bytes (in
// UTF-8, UTF-16 or anything else) without a crash and give no more entries
// than the list has lines.
#include "formats/io/ByteSource.h"
#include "platform/Duration.h"
#include "playlists/PlaylistReadWrite.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const sv::MemoryByteSource list(bytes);
    // A line end holds a CR or LF byte in every encoding; an M3U or PLS entry
    // takes a line, a WPL one a "<media" element.
    const std::size_t lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n') +
                                                       std::count(bytes.begin(), bytes.end(), '\r')) +
                              1;
    for (const sv::PlaylistKind form :
         {sv::PlaylistKind::M3U, sv::PlaylistKind::Pls, sv::PlaylistKind::Wpl}) {
        const std::size_t entries =
            sv::ReadPlaylist(form, list, "/lists/x", sv::LengthRule::Lenient, [](sv::PlaylistEntry& entry) {
                (void)sv::platform::durationText(entry.seconds);
                return true;
            });
        if (entries > (form == sv::PlaylistKind::Wpl ? size : lines))
            std::abort();
        try {
            (void)sv::ReadPlaylist(form, list, "/lists/x", sv::LengthRule::Strict,
                                   [](sv::PlaylistEntry&) { return true; });
        } catch (const sv::PlaylistLengthError&) {
        }
    }
    return 0;
}
