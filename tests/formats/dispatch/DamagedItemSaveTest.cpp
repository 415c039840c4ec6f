// A save of a file whose tag holds one damaged item, first, in the middle or
// last, of each kind of damage, changes one field the damaged item does not
// hold: it keeps every other item as the readers read it before and the bytes
// of every item, or it is refused with the file unchanged. For the APE tag, the
// Vorbis comments of FLAC and Ogg Vorbis, the four WMA attribute objects and the
// chunks of a WAVE file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "AsfTestFile.h"
#include "FormatFixtures.h"
#include "QuirkFiles.h"
#include "SaveKeepsWhatItDidNotChange.h"
#include "StreamHeaders.h"
#include "VorbisFixtures.h"
#include "WriteOneField.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/flac/FlacFile.h"

namespace sv::test {
namespace damaged_items {

enum class Damage { None, BadId, SizePastEnd, SizeZero, Cut };

const char* nameOf(Damage damage) {
    switch (damage) {
        case Damage::None:
            return "none";
        case Damage::BadId:
            return "bad id";
        case Damage::SizePastEnd:
            return "size past the end";
        case Damage::SizeZero:
            return "size 0";
        case Damage::Cut:
            return "cut";
    }
    return "";
}

void storeLE(std::string& bytes, size_t at, size_t width, uint64_t value) {
    for (size_t i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Where an item stores its length and its name, and what makes the name bad.
struct ItemLayout {
    size_t lengthAt;
    size_t lengthWidth;
    size_t idAt;
    char badId;
};

std::string damaged(std::string item, Damage damage, const ItemLayout& layout) {
    switch (damage) {
        case Damage::None:
            break;
        case Damage::BadId:
            item[layout.idAt] = layout.badId;
            break;
        case Damage::SizePastEnd:
            storeLE(item, layout.lengthAt, layout.lengthWidth,
                    (uint64_t{1} << (8 * layout.lengthWidth - 1)) - 16);
            break;
        case Damage::SizeZero:
            storeLE(item, layout.lengthAt, layout.lengthWidth, 0);
            break;
        case Damage::Cut:  // the length still claims the bytes
            item.resize(item.size() - 3);
            break;
    }
    return item;
}

constexpr size_t kItems = 4;

struct Family {
    const char* name;
    const char* fileName;
    TagWriteKind kind;
    // The field the first item holds, and the other reader's name of that item.
    TagField firstField;
    const char* firstItemName;
    TagField otherField;  // a field no item holds
    // Item `index` holding `value`, damaged.
    std::function<std::string(size_t index, const std::string& value, Damage)> item;
    // Of an item, the bytes a save must keep when no reader read it.
    std::function<std::string(const std::string& item)> keptPart;
    std::function<std::string(const std::vector<std::string>& items)> file;
    std::string audio;
};

std::string valueOf(size_t index) {
    return "Old value " + std::to_string(index);
}

std::string wholeItem(const std::string& item) {
    return item;
}

std::string utf16(const std::string& ascii) {
    std::string bytes;
    for (const char c : ascii) bytes += std::string{c, '\0'};
    return bytes + std::string(2, '\0');
}

// An APE tag of the items, at the end of `stream`.
Family apeFamily(const char* name, const char* fileName, TagWriteKind kind, const std::string& stream) {
    static constexpr std::array<const char*, kItems> keys{"Title", "Artist", "Album", "Comment"};
    return {name,
            fileName,
            kind,
            tfTitle,
            "APE:TITLE",
            tfComposer,
            [](size_t i, const std::string& value, Damage damage) {
                const std::string item =
                    le32(static_cast<uint32_t>(value.size())) + le32(0) + keys[i] + '\0' + value;
                return damaged(item, damage, {0, 4, 8, '\x01'});
            },
            wholeItem,
            [stream](const std::vector<std::string>& items) {
                std::string body;
                for (const std::string& item : items) body += item;
                const auto block = [&](uint32_t flags) {
                    return "APETAGEX" + le32(2000) + le32(static_cast<uint32_t>(body.size() + 32)) +
                           le32(kItems) + le32(flags) + std::string(8, '\0');
                };
                return stream + block(0xA0000000) + body + block(0x80000000);
            },
            stream};
}

const std::array<const char*, kItems> kVorbisKeys{"TITLE", "ARTIST", "ALBUM", "COMMENT"};

std::string vorbisComment(size_t i, const std::string& value, Damage damage) {
    const std::string text = std::string(kVorbisKeys[i]) + "=" + value;
    // A bad id: no "=" to end the key.
    return damaged(le32(static_cast<uint32_t>(text.size())) + text, damage,
                   {0, 4, 4 + std::string(kVorbisKeys[i]).size(), '_'});
}

std::string vorbisList(const std::vector<std::string>& items) {
    const std::string vendor = "Xiph.Org libVorbis I 20200704";
    std::string list = le32(static_cast<uint32_t>(vendor.size())) + vendor + le32(kItems);
    for (const std::string& item : items) list += item;
    return list;
}

Family vorbisFamily(const char* name, const char* fileName,
                    const std::function<std::string(const std::string& list)>& file,
                    const std::string& audio) {
    return {name,
            fileName,
            twkNative,
            tfTitle,
            "VORBIS:TITLE",
            tfComposer,
            vorbisComment,
            wholeItem,
            [file](const std::vector<std::string>& items) { return file(vorbisList(items)); },
            audio};
}

// A WMA file with `objects` in its header.
std::string wmaWith(const std::vector<std::string>& objects) {
    AsfTestFile wma;
    wma.extraObjects = objects;
    return wma.bytes();
}

const std::array<const char*, kItems> kWmaNames{"WM/AlbumTitle", "WM/Genre", "WM/Year", "WM/Composer"};

// Records of a Metadata or Metadata Library object, which share their layout
// (a Metadata record's language index is 0), in the header extension.
Family wmaRecordFamily(const char* name, const char* fileName, const asf::Guid& object) {
    return {name,
            fileName,
            twkNative,
            tfAlbum,
            "ASF:WM/ALBUMTITLE",
            tfLyrics,
            [](size_t i, const std::string& value, Damage damage) {
                const LibraryRecord record = LibraryRecord::text(
                    std::u16string(kWmaNames[i], kWmaNames[i] + std::string(kWmaNames[i]).size()),
                    std::u16string(value.begin(), value.end()));
                return damaged(record.bytes(), damage, {8, 4, 12, '\x01'});
            },
            wholeItem,
            [object](const std::vector<std::string>& items) {
                std::string body = le16(kItems);
                for (const std::string& item : items) body += item;
                return wmaWith({headerExtension(asfObject(object, body))});
            },
            "audio packets"};
}

std::vector<Family> families() {
    const std::string musepack = readFile(std::string(SV_TEST_FIXTURES) + "/formats2/sv8-48k-mono.mpc");
    const std::string monkey = monkeyNewHeader(MonkeyNew{}) + std::string(2000, '\x5A');
    const std::string id3v1 = id3v1Tag("Old title", "Old artist");
    constexpr uint64_t flacSamples = 17384;
    // The audio frames follow the metadata: those of a file whose only block is an empty one.
    const std::string flacFrames =
        flacFileWithCommentBlock("", flacSamples).substr(TFLACfile::HeaderSize + 4);
    std::vector<Family> all{
        apeFamily("APE tag of Musepack", "a.mpc", twkAPE, musepack),
        apeFamily("APE tag of Monkey's Audio", "a.ape", twkNative, monkey),
        vorbisFamily(
            "FLAC comments", "a.flac",
            [](const std::string& list) { return flacFileWithCommentBlock(list, flacSamples); }, flacFrames),
        vorbisFamily(
            "Ogg Vorbis comments", "a.ogg",
            [](const std::string& list) {
                return oggVorbisFileWithPacket(std::string("\x03vorbis", 7) + list + '\x01', 16000);
            },
            std::string(200, '\x3C')),
        {"WMA content description", "a.wma", twkNative, tfTitle, "ASF:TITLE", tfComposer,
         // Each text after its length, which the file keeps in a table before them; a
         // bad id is a length of an odd number of bytes.
         [](size_t, const std::string& value, Damage damage) {
             std::string text = utf16(value);
             std::string item = le16(static_cast<uint16_t>(text.size())) + text;
             if (damage != Damage::BadId)
                 return damaged(item, damage, {0, 2, 0, 0});
             storeLE(item, 0, 2, text.size() + 1);
             return item;
         },
         [](const std::string& item) { return item.substr(2); },
         [](const std::vector<std::string>& items) {
             std::string lengths, texts;
             for (const std::string& item : items) {
                 lengths += item.substr(0, 2);
                 texts += item.substr(2);
             }
             return wmaWith({asfObject(asf::kContentDescriptionObject, lengths + le16(0) + texts)});
         },
         "audio packets"},
        {"WMA extended content description", "b.wma", twkNative, tfAlbum, "ASF:WM/ALBUMTITLE", tfLyrics,
         [](size_t i, const std::string& value, Damage damage) {
             const std::string name = utf16(kWmaNames[i]);
             const std::string text = utf16(value);
             const std::string item = le16(static_cast<uint16_t>(name.size())) + name + le16(0) +
                                      le16(static_cast<uint16_t>(text.size())) + text;
             return damaged(item, damage, {2 + name.size() + 2, 2, 2, '\x01'});
         },
         wholeItem,
         [](const std::vector<std::string>& items) {
             std::string body = le16(kItems);
             for (const std::string& item : items) body += item;
             return wmaWith({asfObject(asf::kExtendedContentDescriptionObject, body)});
         },
         "audio packets"},
        wmaRecordFamily("WMA metadata", "c.wma", asf::kMetadataObject),
        wmaRecordFamily("WMA metadata library", "d.wma", asf::kMetadataLibraryObject),
        {"WAVE chunks", "a.wav", twkID3v1, tfTitle,
         "WAVE:TIT2",  // other readers show the ID3v1 title as the ID3 chunk's
         tfTitle,
         [](size_t i, const std::string&, Damage damage) {
             const std::string id3 = id3v2Tag(3, {{"TALB", std::string(1, '\0') + "Chunk album"}});
             const std::array<std::string, kItems> chunks{
                 waveFormatChunk({}), riffChunk("LIST", "INFO" + riffChunk("INAM", "Chunk title")),
                 riffChunk("data", std::string(400, '\x40')), riffChunk("id3 ", id3)};
             return damaged(chunks[i], damage, {4, 4, 0, '\x01'});
         },
         wholeItem,
         [id3v1](const std::vector<std::string>& items) {
             std::string chunks;
             for (const std::string& item : items) chunks += item;
             return riffWave(chunks) + id3v1;
         },
         ""},  // the data chunk is an item
    };
    return all;
}

class DamagedItemSave : public ::testing::TestWithParam<Family> {};

TEST_P(DamagedItemSave, KeepsEveryItemItDidNotChangeOrIsRefused) {
    const Family& family = GetParam();
    ScratchDir dir;
    for (const Damage damage :
         {Damage::None, Damage::BadId, Damage::SizePastEnd, Damage::SizeZero, Damage::Cut})
        for (const size_t position : {size_t{0}, size_t{2}, kItems - 1}) {
            if (damage == Damage::None && position != 0)
                continue;
            SCOPED_TRACE("item " + std::to_string(position) + ": " + nameOf(damage));
            std::vector<std::string> items;
            for (size_t i = 0; i < kItems; ++i)
                items.push_back(family.item(i, valueOf(i), i == position ? damage : Damage::None));
            // The field of the first item changes, or one no item holds when the
            // first is damaged (where the items after it are read from is unknown).
            const TagField field =
                position != 0 || damage == Damage::None ? family.firstField : family.otherField;
            TagSave save{
                [&](const std::string& path) { WriteOneField(path, family.kind, field, "New value"); },
                {field},
                {field == family.firstField ? family.firstItemName : ""},
                {},
                {family.audio}};
            for (size_t i = 0; i < kItems; ++i) save.items.push_back({family.keptPart(items[i]), valueOf(i)});
            const std::string path = dir.put(family.fileName, family.file(items));
            SaveOutcome outcome{};
            EXPECT_TRUE(SaveKeepsWhatItDidNotChange(path, save, &outcome));
            if (damage == Damage::None) {
                EXPECT_EQ(outcome, SaveOutcome::Saved);
                EXPECT_EQ(TagFieldText(ReadTags(path), field), "New value");
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Families, DamagedItemSave, ::testing::ValuesIn(families()),
                         [](const ::testing::TestParamInfo<Family>& info) {
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
                             return name;
                         });

}  // namespace damaged_items
}  // namespace sv::test
