#include "formats/mpeg/Id3libTags.h"

#include <id3/tag.h>
#include <id3/writers.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/id3v2/Id3TagFile.h"
#include "formats/id3v2/Id3TermCompare.h"
#include "formats/id3v2/Id3v2Component.h"
#include "formats/io/FileRewrite.h"
#include "formats/mpeg/Id3TagTexts.h"
#include "platform/Encoding.h"
#include "platform/SafeFile.h"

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
constexpr const char* kUnknownLanguage = "XXX";

// id3lib holds UTF-16 code units byte-swapped: it writes them big-endian after
// a little-endian byte order mark. Swapping on the way in and out makes the
// file hold plain little-endian UTF-16 that every other reader understands.
std::u16string byteSwapped(std::u16string units) {
    for (char16_t& unit : units) unit = static_cast<char16_t>((unit << 8) | (unit >> 8));
    return units;
}

// id3lib's raw texts are not terminated: their length is the field's size in bytes.
std::string fieldText(const ID3_Field& field) {
    const size_t bytes = field.Size();
    if (field.GetEncoding() == ID3TE_UTF16 || field.GetEncoding() == ID3TE_UTF16BE) {
        const unicode_t* raw = field.GetRawUnicodeText();
        if (raw == nullptr)
            return {};
        std::u16string units(raw, raw + bytes / sizeof(unicode_t));
        units.erase(std::find(units.begin(), units.end(), u'\0'), units.end());
        return platform::utf16ToUtf8(byteSwapped(std::move(units)));
    }
    const char* raw = field.GetRawText();
    if (raw == nullptr)
        return {};
    const std::string latin1(raw, std::find(raw, raw + bytes, '\0'));
    return platform::latin1ToUtf8(latin1);
}

// One text of a frame and the field that holds it.
struct FieldText {
    ID3_FieldID field;
    std::string text;
};

// Sets every text of a frame in the one encoding that can hold all of them.
void setFrameTexts(ID3_Frame& frame, std::initializer_list<FieldText> texts) {
    const bool latin1 = std::all_of(texts.begin(), texts.end(),
                                    [](const FieldText& t) { return platform::fitsLatin1(t.text); });
    const ID3_TextEnc encoding = latin1 ? ID3TE_ISO8859_1 : ID3TE_UTF16;
    if (ID3_Field* textEncoding = frame.GetField(ID3FN_TEXTENC))
        textEncoding->Set(static_cast<uint32>(encoding));
    for (const FieldText& t : texts) {
        ID3_Field* field = frame.GetField(t.field);
        if (field == nullptr)
            continue;
        field->SetEncoding(encoding);
        if (latin1) {
            field->Set(platform::utf8ToLatin1(t.text).c_str());
        } else {
            const std::u16string units = byteSwapped(platform::utf8ToUtf16(t.text));
            field->Set(reinterpret_cast<const unicode_t*>(units.c_str()));
        }
    }
}

void removeFrame(ID3_Tag& tag, ID3_Frame* frame) {
    delete tag.RemoveFrame(frame);
}

std::string fieldTextOf(const ID3_Frame& frame, ID3_FieldID id) {
    const ID3_Field* field = frame.GetField(id);
    return field == nullptr ? std::string() : fieldText(*field);
}

// The comment or lyrics frame a read shows, by the ID3 engine's rule
// (TJvID3ContentFrame::FindShown): the first with an empty description, one
// in the tag's language before others; else the first.
ID3_Frame* shownContentFrame(ID3_Tag& tag, ID3_FrameID id) {
    const ID3_Frame* languageFrame = tag.Find(ID3FID_LANGUAGE);
    std::string tagLanguage = languageFrame ? fieldTextOf(*languageFrame, ID3FN_TEXT) : std::string();
    tagLanguage.erase(std::min(tagLanguage.find('/'), tagLanguage.size()));  // its first language
    ID3_Frame* first = nullptr;
    ID3_Frame* undescribed = nullptr;
    const std::unique_ptr<ID3_Tag::Iterator> frames(tag.CreateIterator());
    while (ID3_Frame* frame = frames->GetNext()) {
        if (frame->GetID() != id)
            continue;
        if (!first)
            first = frame;
        if (!fieldTextOf(*frame, ID3FN_DESCRIPTION).empty())
            continue;
        if (!tagLanguage.empty() && id3::sameText(fieldTextOf(*frame, ID3FN_LANGUAGE), tagLanguage))
            return frame;
        if (!undescribed)
            undescribed = frame;
    }
    return undescribed ? undescribed : first;
}

// Sets the frame's main text, keeping its description; an empty text removes
// the frame, as a commit through the ID3 engine drops empty frames.
void setFrame(ID3_Tag& tag, ID3_FrameID id, ID3_FieldID field, const std::string& text) {
    const bool content = id == ID3FID_COMMENT || id == ID3FID_UNSYNCEDLYRICS;
    ID3_Frame* frame = content ? shownContentFrame(tag, id) : tag.Find(id);
    if (text.empty()) {
        if (frame != nullptr)
            removeFrame(tag, frame);
        return;
    }
    if (frame == nullptr) {
        frame = new ID3_Frame(id);
        // id3lib would leave the language of a new comment or lyrics frame as three zero bytes.
        if (ID3_Field* language = frame->GetField(ID3FN_LANGUAGE))
            language->Set(kUnknownLanguage);
        tag.AttachFrame(frame);
    }
    if (field == ID3FN_URL) {  // links are ISO-8859-1 by definition
        frame->GetField(ID3FN_URL)->Set(platform::utf8ToLatin1(text).c_str());
        setFrameTexts(*frame, {{ID3FN_DESCRIPTION, fieldTextOf(*frame, ID3FN_DESCRIPTION)}});
    } else if (frame->GetField(ID3FN_DESCRIPTION) != nullptr) {
        setFrameTexts(*frame, {{ID3FN_DESCRIPTION, fieldTextOf(*frame, ID3FN_DESCRIPTION)}, {field, text}});
    } else {
        setFrameTexts(*frame, {{field, text}});
    }
}

std::string yearText(const std::string& fileName, const std::string& year) {
    const uint32_t number = ID3v2YearForFile(fileName, year);
    return number == 0 ? std::string() : std::to_string(number);
}

std::vector<ID3_Frame*> pictureFrames(ID3_Tag& tag) {
    std::vector<ID3_Frame*> pictures;
    const std::unique_ptr<ID3_Tag::Iterator> frames(tag.CreateIterator());
    while (ID3_Frame* frame = frames->GetNext())
        if (frame->GetID() == ID3FID_PICTURE)
            pictures.push_back(frame);
    return pictures;
}

void setPictureDescriptions(ID3_Tag& tag, const StructTags& tags) {
    if (tags.Pictures.empty())
        return;
    const std::vector<ID3_Frame*> pictures = pictureFrames(tag);
    const std::vector<std::string> descriptions = TagTextLines(tags.PictureDescs);
    for (size_t i = 0; i < pictures.size() && i < descriptions.size(); ++i)
        setFrameTexts(*pictures[i], {{ID3FN_DESCRIPTION, descriptions[i]}});
}

void setTextFrames(const std::string& fileName, ID3_Tag& tag, const StructTags& tags) {
    const std::pair<ID3_FrameID, const std::string&> texts[] = {
        {ID3FID_TITLE, tags.Title},           {ID3FID_LEADARTIST, tags.Artist},
        {ID3FID_ALBUM, tags.Album},           {ID3FID_TRACKNUM, tags.Track},
        {ID3FID_CONTENTTYPE, tags.Genre},     {ID3FID_COMMENT, tags.Comment},
        {ID3FID_COMPOSER, tags.Composer},     {ID3FID_ORIGARTIST, tags.OrigArtist},
        {ID3FID_COPYRIGHT, tags.Copyright},   {ID3FID_ENCODEDBY, tags.EncodedBy},
        {ID3FID_UNSYNCEDLYRICS, tags.Lyrics},
    };
    for (const auto& [id, text] : texts) setFrame(tag, id, ID3FN_TEXT, text);
    setFrame(tag, ID3FID_YEAR, ID3FN_TEXT, yearText(fileName, tags.Year));
    setFrame(tag, ID3FID_WWWUSER, ID3FN_URL, tags.URL);
    setPictureDescriptions(tag, tags);
}

// The IDs of the frames id3lib parsed, sorted.
std::vector<std::string> parsedFrameIDs(ID3_Tag& tag) {
    std::vector<std::string> ids;
    const std::unique_ptr<ID3_Tag::Iterator> frames(tag.CreateIterator());
    while (const ID3_Frame* frame = frames->GetNext()) {
        const char* id = frame->GetTextID();
        ids.emplace_back(id == nullptr ? "" : id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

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
    const uint64_t area =
        oldArea > size ? oldArea
                       : size + ComputePadding(static_cast<uint32_t>(oldArea), static_cast<uint32_t>(size));
    bytes.resize(static_cast<size_t>(area), '\0');
    const uint64_t body = area - kHeaderSize;
    for (int i = 0; i < 4; ++i)
        bytes[kHeaderSize - 1 - static_cast<size_t>(i)] = static_cast<char>((body >> (7 * i)) & 0x7F);
    return bytes;
}

// The tag of the file as id3lib reads it, and the size of the area it replaces;
// none when id3lib would lose frames the ID3 engine reads.
struct LinkedTag {
    ID3_Tag tag;
    uint64_t oldTagSize = 0;
};

bool LinkGuarded(LinkedTag& linked, const std::string& fileName, const ByteSource& source,
                 size_t framesInTag) {
    uint8_t magic[kID3v2Magic.size()] = {};
    const bool hasID3v2 = source.readAt(0, magic, sizeof magic) == sizeof magic &&
                          std::string_view(reinterpret_cast<const char*>(magic), sizeof magic) == kID3v2Magic;
    // Parsing only; the file is written in one step from `source`.
    linked.tag.Link(fileName.c_str(), ID3TT_ID3V2);
    linked.oldTagSize = linked.tag.GetPrependedBytes();
    if ((hasID3v2 && linked.oldTagSize == 0) || linked.oldTagSize > source.size() ||
        linked.tag.NumFrames() < framesInTag)
        return false;
    // A frame id3lib holds without knowing it is not rendered again.
    const std::unique_ptr<ID3_Tag::Iterator> frames(linked.tag.CreateIterator());
    while (const ID3_Frame* frame = frames->GetNext())
        if (frame->GetID() == ID3FID_NOFRAME)
            return false;
    return true;
}

}  // namespace

size_t ID3v2FrameCount(const std::string& fileName) {
    TJvID3v2 id3v2;
    id3v2.SetFileName(fileName);
    id3v2.Open();
    return id3v2.Active() ? static_cast<size_t>(id3v2.GetFrameCount()) : 0;
}

bool AddID3v2Pictures(const std::string& fileName, const std::vector<ID3v2Picture>& pictures,
                      size_t framesInTag) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    LinkedTag linked;
    if (!LinkGuarded(linked, fileName, source, framesInTag))
        return false;
    for (const ID3v2Picture& picture : pictures) {
        auto* frame = new ID3_Frame(ID3FID_PICTURE);
        frame->GetField(ID3FN_MIMETYPE)->Set(picture.mime.c_str());
        frame->GetField(ID3FN_PICTURETYPE)->Set(static_cast<uint32>(ID3PT_OTHER));
        frame->GetField(ID3FN_DATA)
            ->Set(reinterpret_cast<const uchar*>(picture.data.data()), picture.data.size());
        linked.tag.AttachFrame(frame);
    }
    ReplaceTagArea(fileName, source, linked.oldTagSize, renderedID3v2(linked.tag, linked.oldTagSize));
    return true;
}

std::optional<size_t> DeleteID3v2Pictures(const std::string& fileName, size_t framesInTag) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    LinkedTag linked;
    if (!LinkGuarded(linked, fileName, source, framesInTag))
        return std::nullopt;
    const std::vector<ID3_Frame*> pictures = pictureFrames(linked.tag);
    for (ID3_Frame* picture : pictures) removeFrame(linked.tag, picture);
    if (!pictures.empty())
        ReplaceTagArea(fileName, source, linked.oldTagSize, renderedID3v2(linked.tag, linked.oldTagSize));
    return pictures.size();
}

std::optional<size_t> DeleteID3v2PicturesAt(const std::string& fileName, const std::vector<size_t>& positions,
                                            size_t framesInTag) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    LinkedTag linked;
    if (!LinkGuarded(linked, fileName, source, framesInTag))
        return std::nullopt;
    const std::vector<ID3_Frame*> pictures = pictureFrames(linked.tag);
    size_t removed = 0;
    for (const size_t position : positions)
        if (position < pictures.size()) {
            removeFrame(linked.tag, pictures[position]);
            ++removed;
        }
    if (removed > 0)
        ReplaceTagArea(fileName, source, linked.oldTagSize, renderedID3v2(linked.tag, linked.oldTagSize));
    return removed;
}

bool WriteID3v2TextFrames(const std::string& fileName, const StructTags& tags,
                          std::vector<std::string> framesInTag) {
    const FileByteSource source(fileName);
    RequireOpen(source, fileName);
    LinkedTag linked;
    std::sort(framesInTag.begin(), framesInTag.end());
    if (!LinkGuarded(linked, fileName, source, framesInTag.size()) ||
        parsedFrameIDs(linked.tag) != framesInTag)
        return false;
    setTextFrames(fileName, linked.tag, tags);
    ReplaceTagArea(fileName, source, linked.oldTagSize, renderedID3v2(linked.tag, linked.oldTagSize));
    return true;
}

}  // namespace sv
