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
#include <unordered_map>
#include <vector>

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

// One frame as the walk lays the tag out: its header at `at`, its content up
// to `contentEnd`, where the next frame begins.
struct ID3FrameSpan {
    uint64_t at = 0;
    uint64_t contentEnd = 0;
    // Its ID is one no reader takes; it is kept as stored.
    bool validID = true;
    // Its size runs past the tag's end and no frames begin within it: its
    // content is what the tag holds, of which what is its own is unknown.
    bool cutOff = false;
    // Its size leads past the tag or to bytes no frame begins with, and frames
    // begin within it that chain up to the tag's end or its padding: it ends
    // where they begin.
    bool resized = false;
};

// Walks the frames of a tag from `begin` to `end` as every reader of the
// program lays them out, in time linear in the tag's size. A frame with a
// valid ID ends where its size says when a frame, the padding or the tag's
// end follows there. Where its size leads past the tag's end or to bytes no
// frame begins with, it ends where frames begin within it that chain up to
// the tag's end or its padding (other readers take those frames for its
// content, or stop at it); without such frames it is cut off by the tag's
// end, or ends where its size says. One whose ID is not valid is passed where
// its size leads to the tag's end, its padding or a frame with a valid ID,
// maybe after more such frames; where it does not, the frames from it on
// cannot be told apart and the walk ends (`UnsplittableID`).
template <class Read>
class ID3FrameWalk {
  public:
    ID3FrameWalk(TJvID3Version version, bool plainSizes, uint64_t begin, uint64_t end, const Read& read)
        : version_(version), plainSizes_(plainSizes), end_(end), read_(read), pos_(begin) {}

    // The next frame; nothing once the frames end.
    std::optional<ID3FrameSpan> Next() {
        if (done_)
            return std::nullopt;
        const uint64_t at = pos_;
        if (ID3FramesEndAt(version_, at, end_, read_))
            return finish();
        if (formAt(at) != ID3FrameIDForm::Valid) {
            const std::optional<uint64_t> next = at == unsplittableAt_ ? std::nullopt : invalidFrameEnd(at);
            if (!next) {
                const auto id = read_(at, ID3FrameIDLength(version_));
                unsplittableID_.assign(id.data(), id.size());
                return finish();
            }
            pos_ = *next;
            return ID3FrameSpan{.at = at, .contentEnd = *next, .validID = false};
        }
        const size_t headerLength = ID3FrameHeaderLength(version_);
        const auto header = read_(at, headerLength);
        if (header.size() < headerLength)
            return finish();
        const uint64_t contentStart = at + headerLength;
        const uint64_t claimed =
            contentStart +
            ID3FrameContentSize(std::string_view(header.data(), header.size()), version_, plainSizes_);
        if (claimed <= end_ && leadsOn(claimed)) {
            pos_ = claimed;
            return ID3FrameSpan{.at = at, .contentEnd = claimed};
        }
        // The size is wrong somewhere: a frame's content never takes the
        // frames that begin within it.
        if (const std::optional<uint64_t> start =
                chainStartWithin(contentStart + 1, std::min(claimed, end_))) {
            pos_ = *start;
            return ID3FrameSpan{.at = at, .contentEnd = *start, .resized = true};
        }
        if (claimed > end_) {
            done_ = true;
            return ID3FrameSpan{.at = at, .contentEnd = end_, .cutOff = true};
        }
        if (formAt(claimed) == ID3FrameIDForm::Invalid)
            unsplittableAt_ = claimed;  // known not to lead on
        pos_ = claimed;
        return ID3FrameSpan{.at = at, .contentEnd = claimed};
    }

    // The ID of the frame from which the frames could not be told apart;
    // empty while they can.
    const std::string& UnsplittableID() const { return unsplittableID_; }

  private:
    std::nullopt_t finish() {
        done_ = true;
        return std::nullopt;
    }

    ID3FrameIDForm formAt(uint64_t at) const {
        const auto id = read_(at, ID3FrameIDLength(version_));
        return ID3FrameIDFormOf(std::string_view(id.data(), id.size()));
    }

    std::optional<uint64_t> frameEnd(uint64_t at) const {
        return ID3FrameEnd(version_, plainSizes_, at, end_, read_);
    }

    // A frame may begin at `at`: the frames end there, or a frame with a
    // valid ID whose size fits the tag begins, or one whose ID is not valid
    // and whose end is known.
    bool leadsOn(uint64_t at) {
        if (ID3FramesEndAt(version_, at, end_, read_))
            return true;
        if (formAt(at) == ID3FrameIDForm::Valid)
            return frameEnd(at).has_value();
        return invalidFrameEnd(at).has_value();
    }

    // The end of the frame at `at`, whose ID is not valid, when it is known.
    // The walk it takes ends where the frames are seen to go on, which every
    // frame before that point then shares: it is taken once.
    std::optional<uint64_t> invalidFrameEnd(uint64_t at) {
        const std::optional<uint64_t> first = frameEnd(at);
        if (!first || at < goesOnFrom_)
            return first;
        for (std::optional<uint64_t> next = first; next; next = frameEnd(*next)) {
            if (ID3FramesEndAt(version_, *next, end_, read_) ||
                (formAt(*next) == ID3FrameIDForm::Valid && frameEnd(*next))) {
                goesOnFrom_ = *next;
                return first;
            }
            if (formAt(*next) == ID3FrameIDForm::Valid)
                return std::nullopt;
        }
        return std::nullopt;
    }

    // The first place in [from, to) where a frame with a valid ID begins from
    // which frames with valid IDs chain up to the tag's end or its padding.
    std::optional<uint64_t> chainStartWithin(uint64_t from, uint64_t to) {
        constexpr uint64_t kBlock = 64 * 1024;
        const size_t idLength = ID3FrameIDLength(version_);
        for (uint64_t block = from; block < to; block += kBlock) {
            const uint64_t count = std::min(kBlock, to - block);
            const auto bytes = read_(block, static_cast<size_t>(count + idLength - 1));
            size_t run = 0;  // valid ID characters ending at i
            for (size_t i = 0; i < bytes.size(); ++i) {
                run = isFrameIDCharacter(bytes[i]) ? run + 1 : 0;
                if (run < idLength || i + 1 - idLength >= count)
                    continue;
                const uint64_t start = block + i + 1 - idLength;
                if (chainsToTheEnd(start))
                    return start;
            }
        }
        return std::nullopt;
    }

    // Frames with valid IDs chain from `start` up to the tag's end or its
    // padding. Each place is followed once: every chain through it shares
    // the answer.
    bool chainsToTheEnd(uint64_t start) {
        std::vector<uint64_t> path;
        bool chains = false;
        for (uint64_t at = start;;) {
            if (const auto known = chains_.find(at); known != chains_.end()) {
                chains = known->second;
                break;
            }
            if (ID3FramesEndAt(version_, at, end_, read_)) {
                chains = at != start;
                break;
            }
            path.push_back(at);
            const std::optional<uint64_t> next = frameEnd(at);
            if (formAt(at) != ID3FrameIDForm::Valid || !next)
                break;
            at = *next;
        }
        for (const uint64_t at : path) chains_[at] = chains;
        return chains;
    }

    TJvID3Version version_;
    bool plainSizes_;
    uint64_t end_;
    const Read& read_;
    uint64_t pos_;
    bool done_ = false;
    std::string unsplittableID_;
    // Where a walk over frames without a valid ID was seen to go on; frames
    // before it on the way lead on.
    uint64_t goesOnFrom_ = 0;
    // Where a frame without a valid ID was seen not to lead on.
    std::optional<uint64_t> unsplittableAt_;
    std::unordered_map<uint64_t, bool> chains_;
};

// The frames from `begin` with their sizes read so: how many have a valid ID,
// how many end where frames begin within them, and whether they lay out the
// tag up to its end or its padding.
struct ID3FrameChain {
    size_t validFrames = 0;
    size_t resized = 0;
    bool whole = true;
};

template <class Read>
ID3FrameChain ID3ChainOfFrames(TJvID3Version version, bool plainSizes, uint64_t begin, uint64_t end,
                               const Read& read) {
    ID3FrameChain chain;
    ID3FrameWalk walk(version, plainSizes, begin, end, read);
    while (const std::optional<ID3FrameSpan> frame = walk.Next()) {
        chain.validFrames += frame->validID;
        chain.resized += frame->resized;
        chain.whole = chain.whole && !frame->cutOff;
    }
    chain.whole = chain.whole && walk.UnsplittableID().empty();
    return chain;
}

// Some writers give version 2.4 frames the plain sizes of version 2.3. The
// sizes of a tag are read the way its frames lay it out whole, with fewer
// frames whose size is wrong, and where that ties (a size read too large may
// reach into the padding) the way that walks more frames with a valid ID;
// synchsafe sizes where that ties too.
template <class Read>
bool ID3PlainFrameSizes(TJvID3Version version, uint64_t begin, uint64_t end, const Read& read) {
    if (version != ive2_4)
        return false;
    const ID3FrameChain synchsafe = ID3ChainOfFrames(version, false, begin, end, read);
    const ID3FrameChain plain = ID3ChainOfFrames(version, true, begin, end, read);
    if (synchsafe.whole != plain.whole)
        return plain.whole;
    if (synchsafe.resized != plain.resized)
        return plain.resized < synchsafe.resized;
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
