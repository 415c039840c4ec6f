// Fuzz entry point: the Ogg Vorbis and FLAC comment rewrites over arbitrary
// bytes, changing the title as the program's save does. A rewrite either
// refuses, leaving the file as it was, or leaves a file that reads back with
// the new title, every other comment as it was, the bytes after the comments,
// every FLAC block in its place, the same audio, and no damaged page given a
// checksum that passes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "formats/flac/FlacFile.h"
#include "formats/ogg/OggPages.h"
#include "formats/ogg/OggVorbis.h"
#include "formats/vorbiscomment/VorbisComment.h"
#include "platform/SafeFile.h"

namespace {

const std::string NewTitle = "Fuzzed title";

std::string scratchPath(const char* extension) {
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(folder) + "/sv-rewrite-" + std::to_string(getpid()) + extension;
}

// Every packet after the three headers.
std::string audioPackets(const std::string& bytes, uint64_t start) {
    const sv::MemoryByteSource source(bytes);
    sv::OggPacketReader reader(source, start);
    sv::OggPacket packet;
    std::string audio;
    for (int i = 0; reader.Next(packet); ++i)
        if (i >= 3)
            audio += sv::OggPacketSource(source, packet).read(0, packet.Size) + '|';
    return audio;
}

// The comments other than the title's, as stored, in order.
std::vector<std::string> otherComments(const sv::TVorbisComment& list) {
    std::vector<std::string> others;
    for (size_t i = 0; i < list.Count(); ++i)
        if (list.GetKey(i) != "TITLE")
            others.push_back(list.Comments[i]);
    return others;
}

// The comment packet's list and what follows it in the packet.
struct OggComments {
    sv::TVorbisComment list;
    std::string trailer;
};

OggComments oggComments(const std::string& bytes, uint64_t start) {
    const sv::MemoryByteSource source(bytes);
    sv::OggPacketReader reader(source, start);
    sv::OggPacket packet;
    OggComments comments;
    if (reader.Next(packet) && reader.Next(packet)) {
        const sv::OggPacketSource body(source, packet);
        uint64_t end = 0;
        comments.list.LoadFromSource(body, 7, &end);
        comments.trailer = body.read(end, static_cast<size_t>(packet.Size - end));
    }
    return comments;
}

// The pages from `start` on as long as one follows another.
struct Pages {
    std::set<std::string> whole, damaged;  // bodies of pages whose checksum checks, and of others
    bool numbered = true;                  // the first stream's numbers follow one another
};

Pages pagesOf(const std::string& bytes, uint64_t start) {
    const sv::MemoryByteSource source(bytes);
    Pages pages;
    sv::OggPage page;
    std::optional<sv::OggPage> previous;
    for (uint64_t pos = start; sv::ReadOggPage(source, pos, page); pos = page.End()) {
        const std::string body = bytes.substr(page.BodyOffset(), page.BodySize);
        (sv::OggPageChecks(page, body) ? pages.whole : pages.damaged).insert(body);
        if (previous && page.Serial == previous->Serial && !(page.HeaderType & sv::OggFirstPage))
            pages.numbered &= page.Sequence == previous->Sequence + 1;
        if (!previous || page.Serial == previous->Serial)
            previous = page;
    }
    return pages;
}

// A save renumbers pages only where each checks: no damaged page comes out with
// a checksum that passes, and numbers that followed one another still do.
bool pagesKept(const Pages& was, const Pages& now) {
    for (const std::string& body : now.whole)
        if (was.damaged.contains(body) && !was.whole.contains(body))
            return false;
    return now.numbered || !was.numbered;
}

void rewriteOgg(const std::string& bytes) {
    sv::TOggVorbis ogg;
    if (!ogg.ReadFromStream(sv::MemoryByteSource(bytes)))
        return;
    const std::string path = scratchPath(".ogg");
    sv::platform::writeFileAtomically(path, bytes);
    ogg.Title = NewTitle;
    bool saved = false;
    try {
        saved = ogg.SaveTag(path, sv::TagFieldSet().set(sv::tfTitle));
    } catch (const sv::platform::FileError&) {
    }
    const std::string after = sv::platform::readWholeFile(path);
    unlink(path.c_str());
    if (!saved) {
        if (after != bytes)
            std::abort();
        return;
    }
    sv::TOggVorbis again;
    if (!again.ReadFromStream(sv::MemoryByteSource(after)) || again.Title != NewTitle ||
        audioPackets(after, again.ID3v2Size) != audioPackets(bytes, ogg.ID3v2Size))
        std::abort();
    const OggComments was = oggComments(bytes, ogg.ID3v2Size), now = oggComments(after, again.ID3v2Size);
    if (otherComments(now.list) != otherComments(was.list) || now.list.Vendor != was.list.Vendor ||
        (!was.trailer.empty() && now.trailer != was.trailer))
        std::abort();
    // Bytes after the list other than the framing bit and padding show a
    // length that is wrong somewhere in it: such a list is not changed.
    const bool onlyFraming =
        was.trailer.empty() ||
        ((was.trailer[0] & 1) && was.trailer.find_first_not_of('\0', 1) == std::string::npos);
    if (!onlyFraming && was.list.Comments != now.list.Comments)
        std::abort();
    if (!pagesKept(pagesOf(bytes, ogg.ID3v2Size), pagesOf(after, again.ID3v2Size)))
        std::abort();
}

// The comment block's list and the bytes after it in the block.
struct FlacComments {
    sv::TVorbisComment list;
    std::string trailer;
};

FlacComments flacComments(const std::string& bytes, const sv::TFLACfile& flac) {
    FlacComments comments;
    if (flac.VorbisIndex == 0)
        return comments;
    const std::string data = bytes.substr(flac.VCOffset, flac.TagSize);
    uint64_t end = 0;
    comments.list.LoadFromSource(sv::MemoryByteSource(data), 0, &end);
    comments.trailer = data.substr(end);
    return comments;
}

// The types of the file's blocks but padding, in order; without the first
// comment block when `withoutComment`.
std::vector<int> blockTypesBesidePadding(const sv::TFLACfile& flac, bool withoutComment) {
    std::vector<int> types;
    for (size_t i = 0; i < flac.MetaBlocks.size(); ++i)
        if (flac.MetaBlocks[i].Type != 1 && !(withoutComment && static_cast<int>(i) + 1 == flac.VorbisIndex))
            types.push_back(flac.MetaBlocks[i].Type);
    return types;
}

void rewriteFlac(const std::string& bytes) {
    sv::TFLACfile flac;
    if (!flac.ReadFromStream(sv::MemoryByteSource(bytes)))
        return;
    const std::string path = scratchPath(".flac");
    sv::platform::writeFileAtomically(path, bytes);
    bool saved = false;
    try {
        saved = flac.SaveValues(path, {{"TITLE", {NewTitle}}});
    } catch (const sv::platform::FileError&) {
    }
    const std::string after = sv::platform::readWholeFile(path);
    unlink(path.c_str());
    if (!saved) {
        if (after != bytes)
            std::abort();
        return;
    }
    sv::TFLACfile again;
    if (!again.ReadFromStream(sv::MemoryByteSource(after)) || again.Title != NewTitle ||
        after.substr(again.AudioOffset) != bytes.substr(flac.AudioOffset))
        std::abort();
    const FlacComments was = flacComments(bytes, flac), now = flacComments(after, again);
    if (otherComments(now.list) != otherComments(was.list) || now.trailer != was.trailer)
        std::abort();
    // Every block but the padding keeps its place, a new comment block going
    // after the others; every other block stays byte for byte.
    if (blockTypesBesidePadding(again, flac.VorbisIndex == 0) != blockTypesBesidePadding(flac, false))
        std::abort();
    for (const sv::TFlacBlock& block : flac.MetaBlocks)
        if (block.Type != 1 && block.Type != 4 &&
            after.find(bytes.substr(block.DataOffset - 4, block.Length + 4).substr(1)) == std::string::npos)
            std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    rewriteOgg(bytes);
    rewriteFlac(bytes);
    return 0;
}
