// Fuzz entry point: the WMA attribute, APE tag and ID3v1 tag writers over
// arbitrary bytes, each on a copy in memory-backed scratch space. A write
// either refuses, leaving the copy as it was, or leaves a file that reads back
// with what was written and keeps every byte it must not touch.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "formats/apetag/Apetag.h"
#include "formats/asf/AsfObjects.h"
#include "formats/asf/Wmafile.h"
#include "formats/asf/Wmareader.h"
#include "formats/io/ByteSource.h"
#include "formats/id3v2/Id3v1Component.h"
#include "platform/SafeFile.h"

namespace {

const std::string NewTitle = "Fuzzed title";

// Writes `bytes` to a scratch file, runs `write` on it and hands the outcome
// and the file's bytes afterwards to `check`; a refusal must leave the bytes.
void onScratchCopy(const std::string& bytes, const char* extension,
                   const std::function<void(const std::string&)>& write,
                   const std::function<bool(const std::string&)>& check) {
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    const std::string path = std::string(folder) + "/sv-writers-" + std::to_string(getpid()) + extension;
    sv::platform::writeFileAtomically(path, bytes);
    bool written = false;
    try {
        write(path);
        written = true;
    } catch (const sv::platform::FileError&) {
    }
    const std::string after = sv::platform::readWholeFile(path);
    unlink(path.c_str());
    if (written ? !check(after) : after != bytes)
        std::abort();
}

void writeWma(const std::string& bytes) {
    const sv::asf::HeaderLocation location = sv::asf::locateHeader(bytes.substr(0, 30), bytes.size());
    // The editor keeps objects it does not read byte for byte, also those the
    // reader finds faulty; such a file need not read afterwards either.
    const bool readable = sv::TWMAfile().ReadFromSource(sv::MemoryByteSource(bytes));
    onScratchCopy(
        bytes, ".wma",
        [](const std::string& path) {
            sv::TWMATagEditor editor;
            editor.Texts[sv::tfTitle] = u"Fuzzed title";
            editor.SaveToFile(path);
        },
        [&](const std::string& after) {
            sv::TWMAfile wma;
            const sv::asf::HeaderLocation now = sv::asf::locateHeader(after.substr(0, 30), after.size());
            const bool readsBack = wma.ReadFromSource(sv::MemoryByteSource(after)) &&
                                   (!wma.Valid() || wma.Title() == u"Fuzzed title");
            return now.start == sv::asf::HeaderStart::Found &&
                   after.substr(now.size) == bytes.substr(location.size) && (readsBack || !readable);
        });
}

void writeApe(const std::string& bytes) {
    const bool hadID3v1 = bytes.size() > 128 && bytes.compare(bytes.size() - 128, 3, "TAG") == 0 &&
                          bytes.compare(bytes.size() - 32, 8, "APETAGEX") != 0;
    onScratchCopy(
        bytes, ".ape",
        [](const std::string& path) {
            sv::TAPETag tag;
            tag.AppendField("Title", NewTitle);
            tag.AppendField("Empty", "");
            tag.WriteTagInFile(path);
        },
        [&](const std::string& after) {
            sv::TAPETag tag;
            const bool read = tag.ReadFromStream(sv::MemoryByteSource(after));
            const bool id3v1Kept =
                !hadID3v1 || after.compare(after.size() - 128, 128, bytes, bytes.size() - 128) == 0;
            return read && tag.Exists && tag.SeekField("title") == NewTitle && id3v1Kept;
        });
}

void writeID3v1(const std::string& bytes) {
    sv::TID3v1Tag tag{};
    std::memcpy(tag.data(), "TAG", 3);
    std::memcpy(tag.data() + 3, NewTitle.data(), NewTitle.size());
    // Only what the reader takes for the tag is replaced: "TAG" inside an APE
    // tag or inside a WAVE file's audio is kept.
    bool hadTag = false;
    onScratchCopy(
        bytes, ".mp3",
        [&](const std::string& path) {
            hadTag = sv::HasID3v1Tag(path);
            sv::WriteID3v1Tag(path, tag);
        },
        [&](const std::string& after) {
            const std::string kept = bytes.substr(0, bytes.size() - (hadTag ? 128 : 0));
            return after.size() == kept.size() + 128 && after.compare(0, kept.size(), kept) == 0 &&
                   std::equal(tag.begin(), tag.end(), after.end() - 128,
                              [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
        });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    writeWma(bytes);
    writeApe(bytes);
    writeID3v1(bytes);
    return 0;
}
