// Every item of every ID3 tag family damaged in turn (an ID no reader takes, a
// size past the end, a size of 0, a cut), then saved through the program's
// write entry point with a field changed (in ID3v2 every field, the damaged
// item's own among them): the save is refused with the file unchanged, or
// every item reads as before and every byte no reader could read is still in
// the file.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "FormatFixtures.h"
#include "SaveKeepsWhatItDidNotChange.h"
#include "StreamHeaders.h"
#include "VorbisFixtures.h"
#include "WriteOneField.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/id3v2/Id3FrameIds.h"

namespace sv::test {
namespace {

enum class Damage { InvalidID, SizePastEnd, ZeroSize, Cut };

const char* nameOf(Damage damage) {
    switch (damage) {
        case Damage::InvalidID:
            return "an ID with a lower-case letter";
        case Damage::SizePastEnd:
            return "a size past the end";
        case Damage::ZeroSize:
            return "a size of 0";
        case Damage::Cut:
            return "a cut";
    }
    return "";
}

constexpr Damage kDamages[] = {Damage::InvalidID, Damage::SizePastEnd, Damage::ZeroSize, Damage::Cut};
constexpr size_t kPositions[] = {0, 2, 4};  // first, middle, last item of a Lyrics3 block

struct Item {
    std::string id;
    std::string content;
};

// A file of a family with one item damaged, and what of it a save must keep.
struct DamagedFile {
    std::string bytes;
    std::vector<TagSave::Item> items;
    std::vector<std::string> keptBytes;
};

void lowerSecondLetter(std::string& bytes, size_t at) {
    bytes[at + 1] = static_cast<char>(std::tolower(static_cast<unsigned char>(bytes[at + 1])));
}

std::string valueOf(size_t index) {
    return "Old value " + std::to_string(index);
}

// ID3v2: the items are frames of the version, each holding a field.
struct FieldFrame {
    TagField field;
    const char* independentName;
    Item frame;
};

std::vector<FieldFrame> fieldFramesOf(int version) {
    std::vector<FieldFrame> frames = {
        {tfArtist, "ID3:TPE1", {"TPE1", '\0' + valueOf(0)}},
        {tfTitle, "ID3:TIT2", {"TIT2", '\0' + valueOf(1)}},
        {tfAlbum, "ID3:TALB", {"TALB", '\0' + valueOf(2)}},
        {tfComposer, "ID3:TCOM", {"TCOM", '\0' + valueOf(3)}},
        {tfComment, "ID3:COMM::ENG", {"COMM", std::string("\0eng\0", 5) + valueOf(4)}}};
    if (version == 2)
        for (FieldFrame& f : frames) f.frame.id = ID3_FrameIDForLength(f.frame.id, 3);
    return frames;
}

std::string frameHeader(int version, const std::string& id, uint32_t size) {
    if (version == 2)
        return id + be32(size).substr(1);
    return id + (version == 4 ? syncsafe32(size) : be32(size)) + std::string(2, '\0');
}

// `stream` follows the tag: MPEG frames or another stream that takes ID3v2.
DamagedFile damagedID3v2(int version, size_t position, Damage damage, const std::string& stream) {
    constexpr size_t kPadding = 64;
    const std::vector<FieldFrame> frames = fieldFramesOf(version);
    const size_t headerLength = version == 2 ? 6 : 10;
    size_t bodySize = kPadding;
    for (const FieldFrame& f : frames) bodySize += headerLength + f.frame.content.size();
    std::string tag = "ID3" + std::string{static_cast<char>(version), '\0', '\0'} +
                      syncsafe32(static_cast<uint32_t>(bodySize));
    DamagedFile file;
    size_t damagedAt = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const Item& item = frames[i].frame;
        uint32_t size = static_cast<uint32_t>(item.content.size());
        if (i == position) {
            damagedAt = tag.size();
            if (damage == Damage::SizePastEnd)
                size += 1000;
            else if (damage == Damage::ZeroSize)
                size = 0;
        }
        std::string frame = frameHeader(version, item.id, size) + item.content;
        if (i == position && damage == Damage::InvalidID)
            lowerSecondLetter(frame, 0);
        file.items.push_back({frame, valueOf(i)});
        tag += frame;
    }
    tag += std::string(kPadding, '\0');
    file.bytes = tag + stream;
    file.keptBytes = {stream};
    if (damage == Damage::SizePastEnd)  // its header says what no reader takes
        file.items[position].bytes = frames[position].frame.content;
    if (damage == Damage::Cut) {
        file.bytes.resize(damagedAt + headerLength + 3);
        file.keptBytes.clear();
    }
    return file;
}

// ID3v1 with its Lyrics3 block: the items are the block's fields, which the
// save keeps as they stand; the year, which the block does not hold, is the
// field the save changes.
std::vector<Item> lyrics3Fields() {
    return {{"IND", "10"},
            {"ETT", "An extended title of more than thirty letters"},
            {"EAR", "An extended artist of more than thirty letters"},
            {"INF", "An extended comment"},
            {"LYR", "Lyrics line one\r\nline two"}};
}

std::string id3v1() {
    std::string tag = id3v1Tag("Title", "Artist", "A comment", 7, 17);
    tag.replace(63, 5, "Album");
    tag.replace(93, 4, "2004");
    return tag;
}

DamagedFile damagedID3v1(size_t position, Damage damage, const std::string& stream) {
    const std::vector<Item> fields = lyrics3Fields();
    std::string block = "LYRICSBEGIN";
    size_t fieldStart = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        size_t length = fields[i].content.size();
        if (i == position) {
            fieldStart = block.size();
            if (damage == Damage::SizePastEnd)
                length = 99999;
            else if (damage == Damage::ZeroSize)
                length = 0;
        }
        char digits[6];
        std::snprintf(digits, sizeof digits, "%05zu", length);
        block += fields[i].id + digits + fields[i].content;
    }
    char size[7];
    std::snprintf(size, sizeof size, "%06zu", block.size());
    block += std::string(size) + "LYRICS200";
    if (damage == Damage::InvalidID)
        lowerSecondLetter(block, fieldStart);
    DamagedFile file{stream + block + id3v1(), {}, {stream + block}};
    if (damage == Damage::Cut)
        file.bytes.resize(file.bytes.size() - 28);  // the ID3v1 tag cut short
    return file;
}

// A stream the tags go with, in a file of the extension, and the kinds of
// write that reach the tag.
struct StreamKinds {
    const char* extension;
    std::string stream;
    std::vector<TagWriteKind> kinds;
};

// `field` typed anew as `value`; the other reader shows it as `independentName`.
TagSave saveOf(TagWriteKind kind, TagField field, const std::string& value,
               const std::string& independentName, const DamagedFile& file) {
    return {[=](const std::string& path) { WriteOneField(path, kind, field, value); },
            {field},
            {independentName},
            file.items,
            file.keptBytes};
}

// Each frame of an ID3v2 tag of `version` damaged in turn, and each field
// edited in turn, the damaged frame's own among them.
void everyID3v2FrameDamagedWithEveryFieldEdited(int version) {
    ScratchDir dir;
    // MPEG audio, and another stream an ID3v2 tag stands in front of; the
    // second and the kind that writes ID3v1 too edit the damaged frame's field.
    const StreamKinds streams[] = {
        {".mp3", mpegFrames(8), {twkID3v2, twkID3v1v2}},
        {".tta", ttaHeader(2, 16, 44100, 44100) + std::string(400, 'a'), {twkID3v2}}};
    const std::vector<FieldFrame> frames = fieldFramesOf(version);
    for (const auto& [extension, stream, kinds] : streams)
        for (const Damage damage : kDamages)
            for (size_t position = 0; position < frames.size(); ++position)
                for (size_t edited = 0; edited < frames.size(); ++edited)
                    for (const TagWriteKind kind : kinds) {
                        if ((kind != twkID3v2 || std::string(extension) != ".mp3") && edited != position)
                            continue;
                        SCOPED_TRACE(std::string(extension) + ", ID3v2." + std::to_string(version) + ", " +
                                     nameOf(damage) + " at frame " + std::to_string(position) + ", frame " +
                                     std::to_string(edited) + " edited, kind " + std::to_string(kind));
                        const DamagedFile file = damagedID3v2(version, position, damage, stream);
                        const std::string path = dir.put("damaged" + std::string(extension), file.bytes);
                        const FieldFrame& field = frames[edited];
                        std::vector<MendedItem> mended;
                        if (damage == Damage::SizePastEnd)
                            mended.push_back({frames[position].independentName, valueOf(position)});
                        SaveOutcome outcome{};
                        EXPECT_TRUE(SaveKeepsWhatItDidNotChange(
                            path, saveOf(kind, field.field, "New value", field.independentName, file),
                            &outcome, mended));
                        // Where the frames after a damaged one cannot be told
                        // apart, or the file ends inside the tag, nothing is
                        // written; nor is a frame replaced that runs past the
                        // tag's end, since which bytes of it are its own is unknown.
                        const bool refused = damage == Damage::ZeroSize || damage == Damage::Cut ||
                                             (damage == Damage::SizePastEnd &&
                                              position == frames.size() - 1 && edited == position);
                        EXPECT_EQ(outcome, refused ? SaveOutcome::Refused : SaveOutcome::Saved);
                        if (outcome == SaveOutcome::Saved) {
                            EXPECT_EQ(TagFieldText(ReadTags(path, irmID3v2), field.field), "New value");
                        }
                    }
}

TEST(Id3DamagedItemsSave, EveryID3v22FrameDamagedInTurnIsKeptOrTheSaveRefused) {
    everyID3v2FrameDamagedWithEveryFieldEdited(2);
}

TEST(Id3DamagedItemsSave, EveryID3v23FrameDamagedInTurnIsKeptOrTheSaveRefused) {
    everyID3v2FrameDamagedWithEveryFieldEdited(3);
}

TEST(Id3DamagedItemsSave, EveryID3v24FrameDamagedInTurnIsKeptOrTheSaveRefused) {
    everyID3v2FrameDamagedWithEveryFieldEdited(4);
}

TEST(Id3DamagedItemsSave, EveryLyrics3ItemDamagedInTurnIsKeptBesideTheID3v1Tag) {
    ScratchDir dir;
    // MPEG audio, and a WAVE file, which takes the ID3v1 tag alone.
    const StreamKinds streams[] = {
        {".mp3", mpegFrames(8), {twkID3v1, twkID3v1v2}},
        {".wav", riffWave(waveFormatChunk({}) + riffChunk("data", std::string(400, '\x11'))), {twkID3v1}}};
    for (const auto& [extension, stream, kinds] : streams)
        for (const Damage damage : kDamages)
            for (const size_t position : kPositions)
                for (const TagWriteKind kind : kinds) {
                    SCOPED_TRACE(std::string(extension) + ", " + nameOf(damage) + " at item " +
                                 std::to_string(position) + ", kind " + std::to_string(kind));
                    const DamagedFile file = damagedID3v1(position, damage, stream);
                    const std::string path = dir.put("damaged" + std::string(extension), file.bytes);
                    SaveOutcome outcome{};
                    EXPECT_TRUE(SaveKeepsWhatItDidNotChange(
                        path, saveOf(kind, tfYear, "1999", "ID3:TDRC", file), &outcome));
                    EXPECT_EQ(outcome, SaveOutcome::Saved);
                    EXPECT_EQ(ReadTags(path, irmID3v1).Year, "1999");
                }
}

}  // namespace
}  // namespace sv::test
