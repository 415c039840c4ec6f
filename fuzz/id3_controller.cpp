// Fuzz entry point: arbitrary bytes opened as an MP3 file through the ID3v2
// component, given a new title and committed. A commit either raises and
// leaves the file as it was, or leaves a file whose tag reads back with the
// new title and whose bytes after the tag are those after the old tag.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/Id3TagFile.h"
#include "formats/id3v2/Id3v2Component.h"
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
            afterTag(after) != afterTag(bytes))
            std::abort();
    }
    unlink(path.c_str());
    return 0;
}
