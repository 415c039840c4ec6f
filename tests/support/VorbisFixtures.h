#pragma once
// Fixture files on temporary copies, and an Ogg page parser of the tests' own, so
// that rewritten files are checked by other code than the one that wrote them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "TempTree.h"

namespace sv::test {

std::string fixturePath(const std::string& name);  // under tests/fixtures/vorbis/
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

// A folder of its own, removed with everything in it.
class ScratchDir : public TempTree {
  public:
    ScratchDir() : TempTree("vorbis") {}
    // A copy of a fixture, or of given bytes, named `name` in the folder.
    std::string copy(const std::string& fixture, const std::string& name) const;
    std::string put(const std::string& name, const std::string& bytes) const;
    // Names in the folder (a left-over temporary file shows here).
    std::vector<std::string> entries() const;
};

struct TestPage {
    uint8_t type = 0;
    uint64_t granule = 0;
    uint32_t serial = 0, sequence = 0;
    bool checksumOk = false;
    std::string lacing, body;
};
// Every page from `start` on; fails the test on bytes that are not pages.
std::vector<TestPage> splitPages(const std::string& bytes, size_t start = 0);
// The stream's packets in order, reassembled across pages.
std::vector<std::string> packetsOf(const std::vector<TestPage>& pages);
// The comments of a Vorbis comment header packet ("\3vorbis" first).
std::vector<std::string> commentsOf(const std::string& packet, std::string* vendor = nullptr);

// A leading ID3v2.3 tag with one title frame and padding.
std::string id3v2Prefix();

}  // namespace sv::test
