// Fuzz entry point: the Ogg Vorbis and FLAC comment rewrites over arbitrary
// bytes. A rewrite either refuses, leaving the file as it was, or leaves a file
// that reads back with the new title and the same audio.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/flac/Flacfile.h"
#include "formats/ogg/OggPages.h"
#include "formats/ogg/Oggvorbis.h"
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

void rewriteOgg(const std::string& bytes) {
    sv::TOggVorbis ogg;
    if (!ogg.ReadFromStream(sv::MemoryByteSource(bytes)))
        return;
    const std::string path = scratchPath(".ogg");
    sv::platform::writeFileAtomically(path, bytes);
    ogg.Title = NewTitle;
    bool saved = false;
    try {
        saved = ogg.SaveTag(path);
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
}

void rewriteFlac(const std::string& bytes) {
    sv::TFLACfile flac;
    if (!flac.ReadFromStream(sv::MemoryByteSource(bytes)))
        return;
    const std::string path = scratchPath(".flac");
    sv::platform::writeFileAtomically(path, bytes);
    flac.Title = NewTitle;
    bool saved = false;
    try {
        saved = flac.SaveToFile(path, false);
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
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    rewriteOgg(bytes);
    rewriteFlac(bytes);
    return 0;
}
