// Files whose blocks, lists or objects state sizes or counts that run past
// their container or disagree with what they hold, and the file of every
// writable type cut short: what is there is read, as other readers read it,
// instead of no tags at all; no size is trusted beyond the bytes present.
#include <gtest/gtest.h>

#include <filesystem>

#include "AsfTestFile.h"
#include "FileOfEachType.h"
#include "FormatFixtures.h"
#include "QuirkFiles.h"
#include "ReadTags.h"
#include "StreamHeaders.h"
#include "TagFrames.h"
#include "VorbisFixtures.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/WritableTags.h"
#include "platform/FileError.h"

namespace sv::test {
namespace {

void putLe32(std::string& bytes, size_t at, uint32_t v) {
    bytes.replace(at, 4, le32(v));
}

// A Vorbis comment list: the vendor, the stated count, the comments; a
// comment's stated length may be given apart from its bytes.
struct ListComment {
    std::string text;
    uint32_t statedLength = 0;  // 0: its true length
};
std::string commentList(uint32_t count, const std::vector<ListComment>& comments) {
    const std::string vendor = "reference libFLAC 1.3.2 20170101";
    std::string list = le32(static_cast<uint32_t>(vendor.size())) + vendor + le32(count);
    for (const ListComment& c : comments)
        list += le32(c.statedLength ? c.statedLength : static_cast<uint32_t>(c.text.size())) + c.text;
    return list;
}

const std::vector<ListComment> kTwoComments{{"TITLE=Title"}, {"ARTIST=Artist"}};

std::string oggWithList(const std::string& list) {
    return oggVorbisFileWithPacket(std::string("\x03vorbis", 7) + list + '\x01', 16000);
}

// A FLAC file whose comment block holds `list` and states `statedLength`.
std::string flacWithList(const std::string& list, uint32_t statedLength) {
    std::string file = flacFile({"TITLE=x"}, 17384);
    const size_t block = 42;  // "fLaC" and the stream info
    const size_t oldLength = static_cast<uint8_t>(file[block + 1]) << 16 |
                             static_cast<uint8_t>(file[block + 2]) << 8 |
                             static_cast<uint8_t>(file[block + 3]);
    const uint32_t length = statedLength ? statedLength : static_cast<uint32_t>(list.size());
    const std::string header{'\x84', static_cast<char>(length >> 16), static_cast<char>(length >> 8),
                             static_cast<char>(length)};
    return file.replace(block, 4 + oldLength, header + list);
}

std::string monkey(const std::string& tag) {
    return monkeyNewHeader({}) + std::string(3000, 'a') + tag;
}

// The APE tag of `items` with its footer's count (and header's) set to `count`.
std::string apeWithCount(const std::vector<ApeItem>& items, uint32_t count) {
    std::string tag = apeTag(items);
    putLe32(tag, 16, count);
    putLe32(tag, tag.size() - 16, count);
    return tag;
}

std::string wmaWithExtended(const std::string& extendedBody, bool content = true) {
    AsfTestFile wma;
    if (content)
        wma.content = {{u"Title", u"Artist", u"", u"", u""}};
    wma.extraObjects = {asfObject(asf::kExtendedContentDescriptionObject, extendedBody)};
    return wma.bytes();
}

std::string descriptor(std::u16string_view name, std::u16string_view value, int extraLength = 0) {
    std::string out;
    const std::string n = storedText(name);
    const std::string v = storedText(value);
    asf::appendU16(out, static_cast<uint16_t>(n.size()));
    out += n;
    asf::appendU16(out, asf::kUnicodeStringType);
    asf::appendU16(out, static_cast<uint16_t>(static_cast<int>(v.size()) + extraLength));
    return out + v;
}

std::string count16(uint16_t n) {
    std::string out;
    asf::appendU16(out, n);
    return out;
}

// A Header Extension holding one Metadata Library object with the album,
// whose record count and whose own size state more than they hold.
std::string wmaWithLibrary(uint16_t count, uint64_t librarySize) {
    const std::string name = storedText(u"WM/AlbumTitle");
    const std::string value = storedText(u"Album");
    std::string records = count16(count);
    asf::appendU16(records, 0);  // language
    asf::appendU16(records, 0);  // stream: the file's own
    asf::appendU16(records, static_cast<uint16_t>(name.size()));
    asf::appendU16(records, asf::kUnicodeStringType);
    asf::appendU32(records, static_cast<uint32_t>(value.size()));
    std::string library = asfObject(asf::kMetadataLibraryObject, records + name + value);
    asf::storeU64(library, 16, librarySize ? librarySize : library.size());
    std::string extension(16, '\x11');  // reserved GUID
    asf::appendU16(extension, 6);
    asf::appendU32(extension, static_cast<uint32_t>(library.size()));
    AsfTestFile wma;
    wma.content = {{u"Title", u"Artist", u"", u"", u""}};
    wma.extraObjects = {asfObject(asf::kHeaderExtensionObject, extension + library)};
    return wma.bytes();
}

// A save of such a file: refused where the Ogg, FLAC or WMA header the write
// rewrites is damaged, or where a WAVE file's tag would be played as audio;
// written where the tag lies apart from the oversize claim, and a damaged APE
// tag gives way to what was read of it. Either, for a file cut short, where
// that depends on where the tag lies.
enum class Save { refused, written, either };

struct Oversize {
    std::string name;  // its extension is the file's
    std::string bytes;
    std::string title;
    std::string artist;
    Save save;
    std::string album = "";
};

// The audio of the file: for Ogg, FLAC and WMA as their format lays it out,
// for the others what lies between an ID3v2 tag in front and the APE tag or
// ID3v1 tag at the end.
std::string audioOf(const std::string& extension, const std::string& bytes) {
    if (WritableTagsOf(extension).native)
        return AudioOf(extension, bytes, "");
    size_t end = bytes.size();
    if (end >= 128 && bytes.compare(end - 128, 3, "TAG") == 0)
        end -= 128;
    else if (end >= 32 && bytes.compare(end - 32, 8, "APETAGEX") == 0)
        end -= le32At(bytes, end - 20) + (le32At(bytes, end - 12) & 0x80000000u ? 32 : 0);
    const size_t start = rawID3v2(bytes).size;
    return bytes.substr(start, end - start);
}

// How a refused save names the tag it was writing.
std::string refusedTagOf(const std::string& extension) {
    return extension == ".wma" ? "WMA header: " : extension == ".wav" ? "ID3v1 tag: " : "Vorbis comments: ";
}

// The list's file of each writable type cut halfway into its audio, so that
// every size reaching past the cut runs past the file: the tags in front of
// the audio read as in the whole file, those at its end are gone.
std::vector<Oversize> cutInTheirAudio() {
    std::vector<Oversize> rows;
    ScratchDir dir;
    for (const FileOfType& type : FilesOfEachWritableType()) {
        EXPECT_TRUE(Listed(type));
        if (!type.file)
            continue;
        const std::string& whole = type.file->bytes;
        const std::string name = "cut-in-audio" + type.extension;
        const bool tagsInFront = type.file->id3v2 || type.row->takes.native;
        const StructTags tags = tagsInFront ? ReadShownFile(dir.put(name, whole)).tags : StructTags{};
        size_t cut = whole.size() - type.file->audio.size() / 2;
        // An Ogg stream at the start of a page, so that its packets still split.
        if (type.extension == ".ogg")
            cut = whole.rfind("OggS", cut);
        rows.push_back({name, whole.substr(0, cut), tags.Title, tags.Artist, Save::either, tags.Album});
    }
    return rows;
}

TEST(OversizeSizes, WhatIsThereIsRead) {
    std::string longerObject = wmaWithExtended(count16(1) + descriptor(u"WM/AlbumTitle", u"Album"));
    // The Extended Content Description (the last header object) states more than the header holds.
    const size_t extended = longerObject.find(
        std::string(reinterpret_cast<const char*>(asf::kExtendedContentDescriptionObject.bytes.data()), 16));
    asf::storeU64(longerObject, extended + 16, 100000);
    AsfTestFile moreObjects;
    moreObjects.content = {{u"Title", u"Artist", u"", u"", u""}};
    std::string countedMore = moreObjects.bytes();
    asf::storeU32(countedMore, asf::kHeaderCountOffset, 9);

    // A file cut inside its comment header, just after the title comment.
    const std::string whole = oggWithList(commentList(2, kTwoComments));
    const std::string cutInComments = whole.substr(0, whole.find("TITLE=Title") + 11);
    MonkeyNew oversizeMonkey;
    oversizeMonkey.descriptorBytes = 0x7FFFFFF0;
    oversizeMonkey.headerBytes = 0x7FFFFFF0;

    const Oversize quirks[] = {
        {"cut-in-comments.ogg", cutInComments, "Title", "", Save::refused},
        {"descriptor-past-file.ape",
         monkeyNewHeader(oversizeMonkey) + std::string(500, 'a') +
             apeTag({{"Title", "Title"}, {"Artist", "Artist"}}),
         "Title", "Artist", Save::written},
        {"count-too-large.ogg", oggWithList(commentList(9, kTwoComments)), "Title", "Artist", Save::refused},
        {"comment-past-packet.ogg", oggWithList(commentList(2, {{"TITLE=Title"}, {"ARTIST=Artist", 5000}})),
         "Title", "", Save::refused},
        {"count-too-large.flac", flacWithList(commentList(9, kTwoComments), 0), "Title", "Artist",
         Save::refused},
        {"comment-past-block.flac",
         flacWithList(commentList(2, {{"TITLE=Title"}, {"ARTIST=Artist", 5000}}), 0), "Title", "",
         Save::refused},
        {"block-past-file.flac", flacWithList(commentList(2, kTwoComments), 0xFFFFFF), "Title", "Artist",
         Save::refused},
        {"count-too-large.ape", monkey(apeWithCount({{"Title", "Title"}, {"Artist", "Artist"}}, 9)), "Title",
         "Artist", Save::written},
        {"item-past-tag.ape",
         monkey(apeTag({{"Title", "Title"}, {"Artist", "Artist"}})
                    .replace(32 + (8 + 6 + 5), 4,
                             le32(5000))),  // after the header and "Title": the second length
         "Title", "", Save::written},
        {"count-too-large.wma", wmaWithExtended(count16(9) + descriptor(u"WM/AlbumTitle", u"Album")), "Title",
         "Artist", Save::refused, "Album"},
        {"value-past-object.wma", wmaWithExtended(count16(1) + descriptor(u"WM/AlbumTitle", u"Album", 3000)),
         "Title", "Artist", Save::refused},
        {"object-past-header.wma", longerObject, "Title", "Artist", Save::refused, "Album"},
        {"objects-counted-more.wma", countedMore, "Title", "Artist", Save::refused},
        {"library-count-too-large.wma", wmaWithLibrary(9, 0), "Title", "Artist", Save::written, "Album"},
        {"library-past-extension.wma", wmaWithLibrary(1, 5000), "Title", "Artist", Save::written, "Album"},
        {"block-past-file.wv",
         wavPackV4Header(4 | 1, 1000, 0x7FFFFFF0) + std::string(500, 'w') +
             apeTag({{"Title", "Title"}, {"Artist", "Artist"}}),
         "Title", "Artist", Save::written},
        {"header-past-file.mpc",
         musepackV7Header(0xFFFFFFFF) + apeTag({{"Title", "Title"}, {"Artist", "Artist"}}), "Title", "Artist",
         Save::written},
        {"reserved-rate.ac3",
         std::string("\x0B\x77\x00\x00\x3F\x00\x40", 7) + std::string(500, 'c') +
             apeTag({{"Title", "Title"}, {"Artist", "Artist"}}),
         "Title", "Artist", Save::written},
        {"samples-past-file.tta",
         ttaHeader(1, 16, 44100, 0x7FFFFFF0) + std::string(500, 't') +
             apeTag({{"Title", "Title"}, {"Artist", "Artist"}}),
         "Title", "Artist", Save::written},
        // An ADTS frame whose stated length (8191 bytes) runs past the file.
        {"frame-past-file.aac",
         std::string("\xFF\xF1\x50\x83\xFF\xFF\xFC", 7) + std::string(500, 'f') +
             apeTag({{"Title", "Title"}, {"Artist", "Artist"}}),
         "Title", "Artist", Save::written},
        {"data-past-file.wav",
         // MPEG audio in WAVE, whose tags a full read shows.
         riffWave(waveFormatChunk({.formatTag = 85,
                                   .channels = 1,
                                   .sampleRate = 8000,
                                   .blockAlign = 2,
                                   .bytesPerSecond = 16000}) +
                  "data" + le32(0x7FFFFFF0) + std::string(400, 'd')) +
             id3v1Tag("Title", "Artist"),
         "Title", "Artist", Save::refused},
    };
    std::vector<Oversize> cases(std::begin(quirks), std::end(quirks));
    for (const Oversize& c : cutInTheirAudio()) cases.push_back(c);
    ScratchDir dir;
    for (const Oversize& c : cases) {
        const std::string path = dir.put(c.name, c.bytes);
        const StructTags tags = test::ReadShownFile(path).tags;
        EXPECT_EQ(tags.Title, c.title) << c.name;
        EXPECT_EQ(tags.Artist, c.artist) << c.name;
        EXPECT_EQ(tags.Album, c.album) << c.name;
        StructTags only = test::ReadTags(path);
        EXPECT_EQ(only.Title, c.title) << c.name;

        // A refused write leaves the file; a written one changes the title
        // alone, and the stream still opens as it did.
        const std::string extension = LowerCaseExtension(path);
        const WritableTags takes = WritableTagsOf(extension);
        const ShownFile shown = test::ReadShownFile(path);
        only.Title = "New";
        only.Fields.reset().set(tfTitle);
        const TagWriteKind kind = takes.ownTagOnly() ? twkNative
                                  : takes.ape        ? twkAPE
                                  : takes.id3v2      ? twkID3v2
                                                     : twkID3v1;
        bool written = false;
        try {
            WriteFileTags(path, kind, false, only);
            written = true;
        } catch (const platform::FileError& error) {
            EXPECT_NE(c.save, Save::written) << c.name << ": " << error.reason();
            // The reason names the tag the save was writing.
            EXPECT_TRUE((c.save == Save::either || error.reason().starts_with(refusedTagOf(extension))) &&
                        error.reason().ends_with("; the file was left unchanged"))
                << c.name << ": " << error.reason();
        }
        if (!written) {
            EXPECT_EQ(hashBytes(readFile(path)), hashBytes(c.bytes)) << c.name;
        } else {
            EXPECT_NE(c.save, Save::refused) << c.name << ": written";
            const ShownFile back = test::ReadShownFile(path);
            EXPECT_EQ(back.tags.Title, "New") << c.name;
            for (int field = 0; field < TagFieldCount; ++field) {
                if (field != tfTitle) {
                    EXPECT_EQ(TagFieldText(back.tags, field), TagFieldText(shown.tags, field))
                        << c.name << ": " << kTagFields[field].caption;
                }
            }
            EXPECT_EQ(back.info.Duration, shown.info.Duration) << c.name;
            EXPECT_EQ(back.info.SampleRate, shown.info.SampleRate) << c.name;
            EXPECT_EQ(back.info.BitRate, shown.info.BitRate) << c.name;
            EXPECT_EQ(hashBytes(audioOf(extension, readFile(path))), hashBytes(audioOf(extension, c.bytes)))
                << c.name;
        }
        EXPECT_EQ(dir.entries().size(), 1u) << c.name;
        std::filesystem::remove(path);
    }
}

}  // namespace
}  // namespace sv::test
