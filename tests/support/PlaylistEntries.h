#pragma once
// Every entry of a list given as its bytes, as the readers hand them on.
#include <string>
#include <string_view>
#include <vector>

#include "formats/io/ByteSource.h"
#include "playlists/PlaylistReadWrite.h"

namespace sv::test {

inline std::vector<PlaylistEntry> ListEntries(PlaylistKind form, std::string_view bytes,
                                              const std::string& playlistPath,
                                              LengthRule rule = LengthRule::Lenient) {
    std::vector<PlaylistEntry> entries;
    ReadPlaylist(form, MemoryByteSource(bytes), playlistPath, rule, [&](PlaylistEntry& entry) {
        entries.push_back(std::move(entry));
        return true;
    });
    return entries;
}

}  // namespace sv::test
