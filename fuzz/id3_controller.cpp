// Fuzz entry point: arbitrary bytes opened as an MP3 file through the ID3v2
// component, given a new title and committed. A commit either raises and
// leaves the file as it was, or leaves a file whose tag reads back with the
// new title, in which every other frame of the old tag (those the engine read
// and those it kept unread) is still there with its content unchanged, in its
// order, and whose bytes after the tag are those after the old tag.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/Id3FrameLayout.h"
#include "formats/id3v2/Id3HeaderRecords.h"
#include "formats/id3v2/Id3TagFile.h"
#include "formats/id3v2/Id3Unsynchronisation.h"
#include "formats/id3v2/Id3v2Component.h"
#include "formats/io/BinaryText.h"
#include "platform/SafeFile.h"

namespace {

const std::string NewTitle = "Fuzzed title";

std::string scratchPath() {
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    return std::string(folder) + "/sv-id3ctl-" + std::to_string(getpid()) + ".mp3";
}

std::string afterTag(const std::string& bytes) {
    const uint64_t area = sv::GetFileTagSize(sv::MemoryByteSource(bytes));
    return area < bytes.size() ? bytes.substr(area) : std::string();
}

// Opens the file; false when the open raised the engine's or the file's error.
bool opens(sv::TJvID3v2& id3, const std::string& path) {
    id3.SetFileName(path);
    try {
        id3.Open();
    } catch (const sv::EJvID3Error&) {
    } catch (const sv::platform::FileError&) {
    }
    return id3.Active();
}

// The frames of the tag that starts `file`, as its sizes lay them out: ID and
// content in tag order, but those of the title, which the commit changes.
using Frames = std::vector<std::pair<std::string, std::string>>;
Frames framesBesideTheTitle(const std::string& file) {
    constexpr size_t kHeader = 10;
    if (file.size() < kHeader || file.compare(0, 3, "ID3") != 0)
        return {};
    const sv::TJvID3Version version = sv::ID3_VersionOfMajor(static_cast<uint8_t>(file[3]));
    if (version < sv::ive2_2 || version > sv::ive2_4)
        return {};
    const auto flags = static_cast<uint8_t>(file[5]);
    std::string body = file.substr(kHeader, sv::readSyncsafe32(file, 6));
    if ((flags & 0x80) && version != sv::ive2_4) {
        const std::vector<uint8_t> plain =
            sv::RemoveUnsynchronisationScheme(reinterpret_cast<const uint8_t*>(body.data()), body.size());
        body.assign(plain.begin(), plain.end());
    }
    uint64_t at = 0;
    if ((flags & 0x40) && version != sv::ive2_2)
        at = std::min<uint64_t>(body.size(), version == sv::ive2_3 ? 4 + uint64_t{sv::readBE32(body, 0)}
                                                                   : sv::readSyncsafe32(body, 0));
    const auto read = [&body](uint64_t position, size_t count) {
        return std::string_view(body).substr(std::min<uint64_t>(position, body.size()), count);
    };
    const uint64_t end = body.size();
    const size_t idLength = sv::ID3FrameIDLength(version);
    const size_t headerLength = sv::ID3FrameHeaderLength(version);
    const std::string title = version == sv::ive2_2 ? "TT2" : "TIT2";
    Frames frames;
    // A frame running past the tag's end holds what the tag holds of it; one
    // whose size is wrong ends where the frames within it begin. Where what
    // follows cannot be told apart, such a tag is not written.
    sv::ID3FrameWalk walk(version, sv::ID3PlainFrameSizes(version, at, end, read), at, end, read);
    while (const std::optional<sv::ID3FrameSpan> span = walk.Next()) {
        const std::string id(read(span->at, idLength));
        if (id != title && span->contentEnd > span->at + headerLength)
            frames.emplace_back(
                id, std::string(read(span->at + headerLength, span->contentEnd - span->at - headerLength)));
    }
    return frames;
}

// Every frame of `before` is in `after`, in its order.
bool keptInOrder(const Frames& before, const Frames& after) {
    auto from = after.begin();
    for (const auto& frame : before) {
        from = std::find(from, after.end(), frame);
        if (from == after.end())
            return false;
        ++from;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = scratchPath();
    sv::platform::writeFileAtomically(path, bytes);
    sv::TJvID3v2 id3;
    if (!opens(id3, path)) {
        unlink(path.c_str());
        return 0;
    }
    id3.Texts.SetText(sv::fiTitle, NewTitle);
    bool committed = true;
    try {
        id3.Commit();
    } catch (const sv::EJvID3Error&) {
        committed = false;
    }
    const std::string after = sv::platform::readWholeFile(path);
    if (!committed && after != bytes)
        std::abort();
    if (committed) {
        sv::TJvID3v2 again;
        if (!opens(again, path) || again.Texts.GetText(sv::fiTitle) != NewTitle ||
            afterTag(after) != afterTag(bytes) ||
            !keptInOrder(framesBesideTheTitle(bytes), framesBesideTheTitle(after)))
            std::abort();
    }
    unlink(path.c_str());
    return 0;
}
