#pragma once
// One CD-database entry in the xmcd text format, as a record and as lines.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "cddb/CdToc.h"

namespace sv {

constexpr int kEntryLineCount = 1024;
// Longest line written into an entry, key and "=" included.
constexpr size_t kEntryLineWidth = 255;

using TStringArray = std::array<std::string, 100>;
// One line each, without line ends; an entry ends at its first empty line.
using TEntryArray = std::array<std::string, kEntryLineCount>;

struct TCDInfo {
    std::string DiscID;
    std::string DiscArtist;
    std::string DiscTitle;
    std::string DiscYear;
    std::string DiscGenre;
    std::string DiscExtData;
    TStringArray TrackTitles;
    TStringArray TrackExtData;
    // The freedb category; not part of the entry text, set by the caller.
    std::string Category;
    int32_t Revision = 0;
    TCdToc Toc;
};

constexpr int kEntryComplete = 0;
constexpr int kEntryCorrupt = -4;
constexpr int kEntryTooLong = -1;

// Fills `info` from the entry (keeping its Category) and gives kEntryComplete,
// or kEntryCorrupt when a required line is missing or a number is bad; the
// record then keeps what could be read.
int ParseCDDBString(TCDInfo& info, const TEntryArray& entry);

// Writes the entry from line 0 on; lines after the last one written are left
// as they were. kEntryTooLong when the text needs more than 1024 lines.
// `version` is the "submitted via" text.
int CreateCDDBString(const TCDInfo& info, TEntryArray& entry, const std::string& version);

// Backslash, line breaks and TAB as the entry format writes them.
std::string EscapeEntryValue(std::string_view value);
// One left-to-right pass: "\\" is a backslash, "\n" CR LF, "\t" a TAB; any
// other backslash stays as it is.
std::string UnescapeEntryValue(std::string_view value);

}  // namespace sv
