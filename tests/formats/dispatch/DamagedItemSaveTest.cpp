// A save of a file whose tag holds one damaged item, first, in the middle or
// last, of each kind of damage, changes one field: each field an item holds in
// turn, the damaged one's included, and one no item holds. It keeps every
// other item as the readers read it before and the bytes of every item no
// reader read, and leaves no second item of the field it wrote, or it is
// refused with the file unchanged. For the APE tag, the Vorbis comments of FLAC
// and Ogg Vorbis, the four WMA attribute objects, the chunks of a WAVE file
// and the Lyrics3 block before an ID3v1 tag.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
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
#include "formats/id3v1/Id3v1.h"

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
    // The field each item holds (for an item that holds none, one no other
    // item holds), and the other reader's name of the item it shows that field
    // as ("" when it shows none).
    std::array<TagField, kItems> fields;
    std::array<const char*, kItems> itemNames;
    TagField otherField;  // a field no item holds
    // Of each item, the bytes that name its field in the file; "" where items
    // have no names.
    std::array<std::string, kItems> keys;
    // Item `index` holding `value`, damaged.
    std::function<std::string(size_t index, const std::string& value, Damage)> item;
    // Of an item, the bytes a save must keep when no reader read it.
    std::function<std::string(const std::string& item)> keptPart;
    std::function<std::string(const std::vector<std::string>& items)> file;
    std::string audio;
    // The field as the format's readers show it; the record's text when unset.
    std::function<std::string(const std::string& path, TagField field)> shown = {};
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
            {tfTitle, tfArtist, tfAlbum, tfComment},
            {"APE:TITLE", "APE:ARTIST", "APE:ALBUM", "APE:COMMENT"},
            tfComposer,
            {std::string("Title") + '\0', std::string("Artist") + '\0', std::string("Album") + '\0',
             std::string("Comment") + '\0'},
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
            {tfTitle, tfArtist, tfAlbum, tfComment},
            {"VORBIS:TITLE", "VORBIS:ARTIST", "VORBIS:ALBUM", "VORBIS:COMMENT"},
            tfComposer,
            {"TITLE=", "ARTIST=", "ALBUM=", "COMMENT="},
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
constexpr std::array<TagField, kItems> kWmaFields{tfAlbum, tfGenre, tfYear, tfComposer};
constexpr std::array<const char*, kItems> kWmaItemNames{"ASF:WM/ALBUMTITLE", "ASF:WM/GENRE", "ASF:WM/YEAR",
                                                        "ASF:WM/COMPOSER"};
const std::array<std::string, kItems> kWmaKeys{utf16(kWmaNames[0]), utf16(kWmaNames[1]), utf16(kWmaNames[2]),
                                               utf16(kWmaNames[3])};

// Records of a Metadata or Metadata Library object, which share their layout
// (a Metadata record's language index is 0), in the header extension.
Family wmaRecordFamily(const char* name, const char* fileName, const asf::Guid& object) {
    return {name,
            fileName,
            twkNative,
            kWmaFields,
            kWmaItemNames,
            tfLyrics,
            kWmaKeys,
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

// The fields of a Lyrics3 block before an ID3v1 tag, which readers of the
// block show in place of the tag's texts.
Family lyrics3Family() {
    static constexpr std::array<const char*, kItems> names{"ETT", "EAR", "EAL", "INF"};
    const std::string stream = mpegFrames(8);
    return {"Lyrics3 block",
            "a.mp3",
            twkID3v1,
            {tfTitle, tfArtist, tfAlbum, tfComment},
            {"", "", "", ""},  // the other reader shows no Lyrics3 field
            tfYear,
            {names[0], names[1], names[2], names[3]},
            [](size_t i, const std::string& value, Damage damage) {
                char length[6];
                std::snprintf(length, sizeof length, "%05zu", value.size());
                std::string item = names[i] + std::string(length) + value;
                switch (damage) {
                    case Damage::None:
                        break;
                    case Damage::BadId:  // no reader takes a lower-case letter
                        item[1] = static_cast<char>(std::tolower(item[1]));
                        break;
                    case Damage::SizePastEnd:
                        item.replace(3, 5, "99999");
                        break;
                    case Damage::SizeZero:
                        item.replace(3, 5, "00000");
                        break;
                    case Damage::Cut:
                        item.resize(item.size() - 3);
                        break;
                }
                return item;
            },
            wholeItem,
            [stream](const std::vector<std::string>& items) {
                std::string block = "LYRICSBEGIN";
                for (const std::string& item : items) block += item;
                char size[7];
                std::snprintf(size, sizeof size, "%06zu", block.size());
                return stream + block + size + "LYRICS200" + id3v1Tag("Title", "Artist");
            },
            stream,
            [](const std::string& path, TagField field) {
                TID3v1 tag;
                tag.ReadFromFile(path);
                switch (field) {
                    case tfTitle:
                        return tag.Title();
                    case tfArtist:
                        return tag.Artist();
                    case tfAlbum:
                        return tag.Album();
                    case tfComment:
                        return tag.Comment();
                    default:
                        return tag.Year();
                }
            }};
}

std::vector<Family> families() {
    const std::string musepack = readFile(std::string(SV_TEST_FIXTURES) + "/ffmpeg-mpcenc/sv8-48k-mono.mpc");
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
        {"WMA content description",
         "a.wma",
         twkNative,
         {tfTitle, tfArtist, tfCopyright, tfComment},
         {"ASF:TITLE", "ASF:AUTHOR", "ASF:COPYRIGHT", "ASF:DESCRIPTION"},
         tfComposer,
         {},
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
        {"WMA extended content description", "b.wma", twkNative, kWmaFields, kWmaItemNames, tfLyrics,
         kWmaKeys,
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
        // The ID3v1 tag takes the edits; the format and data chunks hold no field.
        {"WAVE chunks",
         "a.wav",
         twkID3v1,
         {tfArtist, tfTitle, tfComment, tfAlbum},
         // other readers show the ID3v1 texts as the ID3 chunk's
         {"WAVE:TPE1", "WAVE:TIT2", "WAVE:COMM:ID3V1 COMMENT:ENG", "WAVE:TALB"},
         tfYear,
         {},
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
        lyrics3Family(),
    };
    return all;
}

size_t occurrences(const std::string& bytes, const std::string& part) {
    size_t count = 0;
    for (size_t at = bytes.find(part); at != std::string::npos; at = bytes.find(part, at + 1)) ++count;
    return count;
}

void PrintTo(const Family& family, std::ostream* out) {
    *out << family.name;
}

class DamagedItemSave : public ::testing::TestWithParam<Family> {};

TEST_P(DamagedItemSave, KeepsEveryItemItDidNotChangeOrIsRefused) {
    const Family& family = GetParam();
    const auto shown = [&](const std::string& path, TagField field) {
        return family.shown ? family.shown(path, field) : TagFieldText(ReadTags(path), field);
    };
    ScratchDir dir;
    for (const Damage damage :
         {Damage::None, Damage::BadId, Damage::SizePastEnd, Damage::SizeZero, Damage::Cut})
        for (const size_t position : {size_t{0}, size_t{2}, kItems - 1}) {
            if (damage == Damage::None && position != 0)
                continue;
            std::vector<std::string> items;
            for (size_t i = 0; i < kItems; ++i)
                items.push_back(family.item(i, valueOf(i), i == position ? damage : Damage::None));
            // The field of each item in turn, then one no item holds.
            for (size_t edited = 0; edited <= kItems; ++edited) {
                const bool held = edited < kItems;
                const TagField field = held ? family.fields[edited] : family.otherField;
                const std::string value = field == tfYear ? "2001" : "New value";  // an ID3v1 year takes four
                SCOPED_TRACE("item " + std::to_string(position) + ": " + nameOf(damage) + "; " +
                             std::string(kTagFields[field].name) + " changed");
                TagSave save{[&](const std::string& path) { WriteOneField(path, family.kind, field, value); },
                             {field},
                             {held ? family.itemNames[edited] : ""},
                             {},
                             {family.audio}};
                // The edited item's bytes are the user's to replace.
                for (size_t i = 0; i < kItems; ++i)
                    if (i != edited)
                        save.items.push_back({family.keptPart(items[i]), valueOf(i)});
                const std::string path = dir.put(family.fileName, family.file(items));
                std::vector<std::string> othersBefore;
                for (const TagField other : family.fields) othersBefore.push_back(shown(path, other));
                SaveOutcome outcome{};
                EXPECT_TRUE(SaveKeepsWhatItDidNotChange(path, save, &outcome));
                if (damage == Damage::None) {
                    EXPECT_EQ(outcome, SaveOutcome::Saved);
                }
                if (outcome != SaveOutcome::Saved)
                    continue;
                EXPECT_EQ(shown(path, field), value);
                for (size_t i = 0; i < kItems; ++i) {
                    if (family.fields[i] != field) {
                        EXPECT_EQ(shown(path, family.fields[i]), othersBefore[i])
                            << kTagFields[family.fields[i]].name;
                    }
                }
                if (held && !family.keys[edited].empty()) {
                    EXPECT_LE(occurrences(readFile(path), family.keys[edited]), 1u)
                        << "an item of the field stays beside the one written";
                }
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
