// Where the frames of a version 2.2, 2.3 or 2.4 tag lie, decided by one rule
// for every reader of the tag: the engine holding the tag in memory or walking
// it in the file, and the light reader. `read(position, count)` gives the tag's
// bytes there (fewer at its end).
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "formats/id3v2/Id3Types.h"
#include "formats/io/BinaryText.h"

namespace sv {

inline bool isFrameIDCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

constexpr size_t ID3FrameIDLength(TJvID3Version version) {
    return version == ive2_2 ? 3 : 4;
}

constexpr size_t ID3FrameHeaderLength(TJvID3Version version) {
    return version == ive2_2 ? 6 : 10;
}

enum class ID3FrameIDForm : uint8_t { Valid, Padding, Invalid };

// A frame ID of the version's length: the start of the padding (all NUL), or
// an ID every reader takes (A-Z and 0-9), or bytes no frame may start with.
inline ID3FrameIDForm ID3FrameIDFormOf(std::string_view id) {
    if (std::all_of(id.begin(), id.end(), [](char c) { return c == '\0'; }))
        return ID3FrameIDForm::Padding;
    return std::all_of(id.begin(), id.end(), isFrameIDCharacter) ? ID3FrameIDForm::Valid
                                                                 : ID3FrameIDForm::Invalid;
}

// The content size a frame header gives: 24 bits in version 2.2, 32 in 2.3,
// and 28 synchsafe bits in 2.4, or 32 where the tag's writer stored the plain
// sizes of 2.3 (`plainSizes`, decided for the whole tag).
inline uint32_t ID3FrameContentSize(std::string_view header, TJvID3Version version, bool plainSizes) {
    if (version == ive2_2)
        return uint32_t{static_cast<uint8_t>(header[3])} << 16 |
               uint32_t{static_cast<uint8_t>(header[4])} << 8 | static_cast<uint8_t>(header[5]);
    return version == ive2_4 && !plainSizes ? readSyncsafe32(header, 4) : readBE32(header, 4);
}

// Whether the frame list ends at `at`: the tag ends there (or before), or its
// padding begins, or too few bytes are left for a frame header.
template <class Read>
bool ID3FramesEndAt(TJvID3Version version, uint64_t at, uint64_t end, const Read& read) {
    return at >= end || end - at < ID3FrameHeaderLength(version) ||
           ID3FrameIDFormOf(read(at, ID3FrameIDLength(version))) == ID3FrameIDForm::Padding;
}

// The end of the frame whose header starts at `at`; nothing when it runs past `end`.
template <class Read>
std::optional<uint64_t> ID3FrameEnd(TJvID3Version version, bool plainSizes, uint64_t at, uint64_t end,
                                    const Read& read) {
    const size_t headerLength = ID3FrameHeaderLength(version);
    const auto header = read(at, headerLength);
    if (header.size() < headerLength)
        return std::nullopt;
    const uint64_t next = at + headerLength + ID3FrameContentSize(header, version, plainSizes);
    return next <= end ? std::optional<uint64_t>(next) : std::nullopt;
}

// The end of the frame at `at`, whose ID is not valid, when that is known: its
// size ends it where the tag ends, its padding begins or a frame with a valid
// ID and a size that fits the tag does, maybe after more frames without a
// valid ID. Nothing when a size on the way runs past the end.
template <class Read>
std::optional<uint64_t> ID3InvalidFrameEnd(TJvID3Version version, bool plainSizes, uint64_t at, uint64_t end,
                                           const Read& read) {
    const std::optional<uint64_t> first = ID3FrameEnd(version, plainSizes, at, end, read);
    for (std::optional<uint64_t> next = first; next;) {
        if (ID3FramesEndAt(version, *next, end, read))
            return first;
        const std::optional<uint64_t> after = ID3FrameEnd(version, plainSizes, *next, end, read);
        if (ID3FrameIDFormOf(read(*next, ID3FrameIDLength(version))) == ID3FrameIDForm::Valid)
            return after ? first : std::nullopt;
        next = after;
    }
    return std::nullopt;
}

// The frames from `at` with their sizes read so, walked as the frame list
// reads them (a frame whose ID is not valid passed where its end is known):
// how many have a valid ID, and whether they chain up to the end of the tag
// or its padding.
struct ID3FrameChain {
    size_t validFrames = 0;
    bool whole = false;
};

template <class Read>
ID3FrameChain ID3ChainOfFrames(TJvID3Version version, bool plainSizes, uint64_t at, uint64_t end,
                               const Read& read) {
    ID3FrameChain chain;
    while (!ID3FramesEndAt(version, at, end, read)) {
        const bool valid = ID3FrameIDFormOf(read(at, ID3FrameIDLength(version))) == ID3FrameIDForm::Valid;
        const std::optional<uint64_t> next = valid ? ID3FrameEnd(version, plainSizes, at, end, read)
                                                   : ID3InvalidFrameEnd(version, plainSizes, at, end, read);
        if (!next)
            return chain;
        chain.validFrames += valid;
        at = *next;
    }
    chain.whole = true;
    return chain;
}

// Some writers give version 2.4 frames the plain sizes of version 2.3. The
// sizes of a tag are read the way its frames chain up, and where both ways
// do (a size read wrongly may reach into the padding) or neither does, the
// way that walks more frames with a valid ID; synchsafe sizes where that ties.
template <class Read>
bool ID3PlainFrameSizes(TJvID3Version version, uint64_t begin, uint64_t end, const Read& read) {
    if (version != ive2_4)
        return false;
    const ID3FrameChain synchsafe = ID3ChainOfFrames(version, false, begin, end, read);
    const ID3FrameChain plain = ID3ChainOfFrames(version, true, begin, end, read);
    if (synchsafe.whole != plain.whole)
        return plain.whole;
    return plain.validFrames > synchsafe.validFrames;
}

// Why the frames of a tag cannot be read on from a frame with the ID `id`
// (bytes outside printable ASCII shown as \xNN).
inline std::string ID3UnsplittableReason(std::string_view id) {
    std::string shown;
    for (const char c : id) {
        if (c >= ' ' && c <= '~' && c != '"' && c != '\\') {
            shown += c;
            continue;
        }
        constexpr char kHex[] = "0123456789ABCDEF";
        const auto byte = static_cast<uint8_t>(c);
        shown += std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
    }
    return "the frame ID \"" + shown +
           "\" is not valid and its size does not lead to the next frame, so the frames from it on "
           "cannot be read";
}

}  // namespace sv
