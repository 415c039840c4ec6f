#pragma once
// The changes in place the journal tests make, and the stops of them a kill
// leaves, shared by the tests of this folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "StopMidWrite.h"
#include "platform/SafeFile.h"

namespace sv::test::journal {

using namespace sv::platform;
namespace fs = std::filesystem;

// Bytes that differ at every place, so that a byte of the wrong version or at
// the wrong place shows.
inline std::string patterned(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed) % 251);
    return bytes;
}

// One write in place of a save: `bytes` at `offset`, and the length after it.
struct Region {
    uint64_t offset;
    std::string bytes;
    std::optional<uint64_t> newLength;
};

struct ChangeCase {
    const char* name;
    std::vector<Region> regions;  // made by one save, in order
};

inline std::string applied(std::string file, const std::vector<Region>& regions) {
    for (const Region& region : regions) {
        if (file.size() < region.offset + region.bytes.size())
            file.resize(region.offset + region.bytes.size());
        file.replace(region.offset, region.bytes.size(), region.bytes);
        if (region.newLength)
            file.resize(*region.newLength);
    }
    return file;
}

// The regions written by one save, which gathers them into one change.
inline void saveRegions(const std::string& path, const std::vector<Region>& regions) {
    FileSave save(path);
    save.gatherChanges();
    for (const Region& region : regions)
        writeInPlace(path, *identityOfFile(path), region.offset, region.bytes, region.newLength);
    save.commit();
}

constexpr size_t kFileSize = 300000;

// Changes a save of tags makes: both ends, a tag at the end that grows or
// shrinks, a region moved by a few bytes across many pages, one region twice.
inline std::vector<ChangeCase> changeCases() {
    const std::string old = patterned(kFileSize, 0);
    std::string moved = old.substr(1000, 30000);
    moved.insert(0, "longer title");
    moved.resize(30000);
    return {
        {"both ends", {{200, patterned(300, 7), {}}, {kFileSize - 128, patterned(128, 9), {}}}},
        {"the end grows", {{kFileSize - 200, patterned(9000, 5), kFileSize + 8800}}},
        {"the end shrinks", {{kFileSize - 7000, patterned(1000, 3), kFileSize - 6000}}},
        {"a region moved", {{1000, moved, {}}}},
        {"one region twice", {{5000, patterned(6000, 1), {}}, {7000, patterned(6000, 2), {}}}},
    };
}

inline size_t entriesIn(const std::string& folder) {
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), {}));
}

inline mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// The step of a save of `regions` into a copy of `path` that writes its
// journal's done mark (the last step that writes bytes): stopped before it,
// the file's bytes are all new and the journal is open.
inline size_t doneStepOf(const std::string& path, const std::vector<Region>& regions) {
    const std::string model = path + ".model";
    writeFileAtomically(model, readWholeFile(path));
    const size_t done = LastStepThatWritesOf([&] { saveRegions(model, regions); });
    fs::remove(model);
    return done;
}

// Leaves `path` as a kill after the file's bytes of the change and before
// its journal says it is done leaves it, with the journal beside it.
inline void stopBeforeItIsDone(const std::string& path, const std::vector<Region>& regions,
                               std::optional<size_t> done = std::nullopt) {
    ASSERT_EQ(StopBeforeStep(done ? *done : doneStepOf(path, regions), [&] { saveRegions(path, regions); }),
              true);
}

// Flips a byte of a file as another program would, in place.
inline void flipByte(const std::string& path, uint64_t at) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    char byte = 0;
    ASSERT_EQ(::pread(fd, &byte, 1, static_cast<off_t>(at)), 1);
    byte = static_cast<char>(byte ^ 0x55);
    ASSERT_EQ(::pwrite(fd, &byte, 1, static_cast<off_t>(at)), 1);
    ::close(fd);
}

}  // namespace sv::test::journal
