// Reads arbitrary bytes as the body of an ID3v2 tag through the frame list
// (the first byte chooses version 2.2, 2.3 or 2.4), checks and corrects the
// frames as a commit does, writes them back and checks that reading and
// writing again gives the same bytes. Then converts the tag to another version
// and writes it, which must not fail.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "formats/id3v2/Id3Controller.h"
#include "formats/id3v2/Id3Error.h"

namespace {

class ActiveController : public sv::TJvID3Controller {
  public:
    explicit ActiveController(uint8_t majorVersion) : TJvID3Controller("ID3v2") {
        Header().MajorVersion = majorVersion;
        FActive = true;
    }
};

bool readBody(sv::TJvID3Controller& controller, const uint8_t* data, size_t size) {
    controller.BeginReading();
    controller.Stream().LoadBytes(data, size);
    bool ok = true;
    try {
        controller.Stream().InitAllowedEncodings(controller.GetReadVersion(), controller.ReadEncodingAs());
        controller.Frames().Read();
    } catch (const sv::EJvID3Error&) {
        ok = false;
    }
    controller.EndReading();
    if (ok)
        controller.Frames().CheckFrames(sv::heAutoCorrect);
    return ok;
}

std::vector<uint8_t> writeBody(sv::TJvID3Controller& controller) {
    controller.BeginWriting();
    controller.Stream().InitAllowedEncodings(controller.GetWriteVersion(), controller.WriteEncodingAs());
    controller.Frames().Write();
    const std::span<const uint8_t> written = controller.Stream().Bytes();
    std::vector<uint8_t> bytes(written.begin(), written.end());
    controller.EndWriting();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const uint8_t major = static_cast<uint8_t>(2 + data[0] % 3);
    ActiveController first(major);
    if (!readBody(first, data + 1, size - 1))
        return 0;
    const std::vector<uint8_t> written = writeBody(first);

    ActiveController second(major);
    if (!readBody(second, written.data(), written.size()) || writeBody(second) != written)
        std::abort();

    const uint8_t otherMajor = static_cast<uint8_t>(2 + (major - 2 + 1 + data[0] / 3 % 2) % 3);
    second.Frames().ChangeToVersion(static_cast<sv::TJvID3Version>(otherMajor - 1));
    second.Header().MajorVersion = otherMajor;
    second.Frames().CheckFrames(sv::heAutoCorrect);
    writeBody(second);
    return 0;
}
