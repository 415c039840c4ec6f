#include "formats/id3/Id3libTags.h"

#include <id3/tag.h>
#include <id3/writers.h>

#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

#include "formats/id3v2/Id3TagFile.h"
#include "formats/id3v2/Id3v2Component.h"
#include "formats/io/FileRewrite.h"

#if defined(__SANITIZE_ADDRESS__)
// id3lib deletes its frame iterators through a base class without a virtual
// destructor, also inside its own rendering; the sanitizer would stop every
// program that writes through it.
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0";
}
#endif

namespace sv {
namespace {

constexpr std::string_view kID3v2Magic = "ID3";

// The tag as id3lib renders it without padding, then padded by the engine's
// rule: to the old area when it fits there (written in place), else to a
// larger one.
std::string renderedID3v2(ID3_Tag& tag, uint64_t oldArea) {
    tag.SetPadding(false);
    std::ostringstream rendered;
    ID3_OStreamWriter writer(rendered);
    tag.Render(writer, ID3TT_ID3V2);
    std::string bytes = rendered.str();
    constexpr size_t kHeaderSize = 10;
    if (bytes.size() < kHeaderSize)
        return bytes;
    const uint64_t size = bytes.size();
    const uint64_t area = oldArea > size ? oldArea : size + ComputePadding(size);
    bytes.resize(static_cast<size_t>(area), '\0');
    const uint64_t body = area - kHeaderSize;
    for (int i = 0; i < 4; ++i)
        bytes[kHeaderSize - 1 - static_cast<size_t>(i)] = static_cast<char>((body >> (7 * i)) & 0x7F);
    return bytes;
}

// Why the ID3 engine does not read the file's whole ID3v2 tag (empty when it
// does): where it cannot tell the frames apart, id3lib's count of the frames
// before says nothing of those after.
std::string engineReadInPart(const std::string& fileName) {
    try {
        TJvID3v2 engine;
        engine.SetFileName(fileName);
        engine.Open();
        return engine.PartReason();
    } catch (const std::exception& error) {
        return error.what();
    }
}

// The tag of the file as id3lib reads it, and the size of the area it replaces.
struct LinkedTag {
    ID3_Tag tag;
    uint64_t oldTagSize = 0;
};

// Links the tag; why id3lib would lose frames the ID3 engine reads, empty when
// it would not.
std::string LinkGuarded(LinkedTag& linked, const std::string& fileName, const ByteSource& source,
                        size_t framesInTag) {
    uint8_t magic[kID3v2Magic.size()] = {};
    const bool hasID3v2 = source.readAt(0, magic, sizeof magic) == sizeof magic &&
                          std::string_view(reinterpret_cast<const char*>(magic), sizeof magic) == kID3v2Magic;
    // Parsing only; the file is written in one step from `source`.
    linked.tag.Link(fileName.c_str(), ID3TT_ID3V2);
    linked.oldTagSize = linked.tag.GetPrependedBytes();
    if ((hasID3v2 && linked.oldTagSize == 0) || linked.oldTagSize > source.size())
        return "id3lib, which adds pictures, cannot read its ID3v2 tag";
    if (std::string reason = engineReadInPart(fileName); !reason.empty())
        return reason;
    // A frame id3lib holds without knowing it is not rendered again.
    std::string unknown;
    const std::unique_ptr<ID3_Tag::Iterator> frames(linked.tag.CreateIterator());
    while (const ID3_Frame* frame = frames->GetNext())
        if (frame->GetID() == ID3FID_NOFRAME)
            unknown += (unknown.empty() ? "" : ", ") + std::string(frame->GetTextID());
    if (!unknown.empty())
        return "id3lib, which adds pictures, does not know its frames " + unknown + " and would drop them";
    if (linked.tag.NumFrames() < framesInTag)
        return "id3lib, which adds pictures, reads " + std::to_string(linked.tag.NumFrames()) + " of its " +
               std::to_string(framesInTag) + " frames and would drop the others";
    return {};
}

}  // namespace

std::string AddID3v2Pictures(const std::string& fileName, const std::vector<ID3v2Picture>& pictures,
                             size_t framesInTag) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    LinkedTag linked;
    if (std::string refusal = LinkGuarded(linked, fileName, source, framesInTag); !refusal.empty())
        return refusal;
    for (const ID3v2Picture& picture : pictures) {
        auto* frame = new ID3_Frame(ID3FID_PICTURE);
        frame->GetField(ID3FN_MIMETYPE)->Set(picture.mime.c_str());
        frame->GetField(ID3FN_PICTURETYPE)->Set(static_cast<uint32>(ID3PT_OTHER));
        frame->GetField(ID3FN_DATA)
            ->Set(reinterpret_cast<const uchar*>(picture.data.data()), picture.data.size());
        linked.tag.AttachFrame(frame);
    }
    ReplaceTagArea(fileName, source, linked.oldTagSize, renderedID3v2(linked.tag, linked.oldTagSize));
    return {};
}

}  // namespace sv
