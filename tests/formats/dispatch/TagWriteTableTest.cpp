// Every writable format through the dispatch: what is written reads back, a
// second write of the same values changes no byte, the audio and what the
// program does not own stay as they were, a small change is written in place
// where the tag's area allows, a truncated copy is refused with the reason,
// and neither the file-size limit nor a write stopped at any byte leaves
// anything but the old or the new file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>
#include <functional>

#include "AsfTestFile.h"
#include "FileOfEachType.h"
#include "FormatFixtures.h"
#include "QuirkFiles.h"
#include "ReadTags.h"
#include "StopMidWrite.h"
#include "StreamHeaders.h"
#include "TagFrames.h"
#include "TempTree.h"
#include "Unprivileged.h"
#include "VorbisFixtures.h"
#include "formats/asf/AsfDescriptions.h"
#include "formats/asf/AsfObjects.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/FileTypes.h"
#include "formats/dispatch/FormatRoutines.h"
#include "formats/dispatch/WritableTags.h"
#include "formats/flac/FlacFile.h"
#include "formats/io/ByteSource.h"
#include "platform/SafeFile.h"

namespace sv::test {
namespace {

std::string fixture(const std::string& folder, const std::string& name) {
    return readFile(std::string(SV_TEST_FIXTURES) + "/" + folder + "/" + name);
}

bool endsWithID3v1(const std::string& file) {
    return file.size() >= 128 && file.compare(file.size() - 128, 3, "TAG") == 0 &&
           !(file.size() >= 32 && file.compare(file.size() - 32, 8, "APETAGEX") == 0);
}

// Where the tags at the end (APE, then ID3v1) begin.
size_t endTagsStart(const std::string& file) {
    size_t end = file.size() - (endsWithID3v1(file) ? 128 : 0);
    if (end >= 32 && file.compare(end - 32, 8, "APETAGEX") == 0) {
        const uint32_t size = le32At(file, end - 20);
        const bool header = le32At(file, end - 12) & 0x80000000u;
        end -= size + (header ? 32 : 0);
    }
    return end;
}

// The audio of a file with ID3v2 in front and APE or ID3v1 at the end.
std::string taggedAudio(const std::string& file) {
    const size_t start = rawID3v2(file).size;
    return file.substr(start, endTagsStart(file) - start);
}

std::string flacAudio(const std::string& file) {
    TFLACfile flac;
    flac.ReadFromStream(MemoryByteSource(file));
    return file.substr(static_cast<size_t>(flac.AudioOffset));
}

std::string oggAudio(const std::string& file) {
    const std::vector<std::string> packets = packetsOf(splitPages(file));
    std::string audio;
    for (size_t i = 3; i < packets.size(); ++i) audio += packets[i];
    return audio;
}

std::string wmaAudio(const std::string& file) {
    return file.substr(static_cast<size_t>(asf::locateHeader(file.substr(0, 30), file.size()).size));
}

// ---- What the program does not own ----

std::string id3Unowned(const std::string& file) {
    std::string kept;
    for (const char* id : {"TXXX", "PRIV", "TSO2"})
        for (const std::string& body : rawID3v2(file).bodies(id)) kept += std::string(id) + body;
    return kept;
}

std::string apeUnowned(const std::string& file) {
    const size_t start = endTagsStart(file);
    const size_t itemsEnd = file.size() - (endsWithID3v1(file) ? 128 : 0) - 32;
    if (start >= itemsEnd)
        return {};
    const std::string items = file.substr(start, itemsEnd - start);
    const size_t at = items.find("REPLAYGAIN_TRACK_GAIN");
    return at == std::string::npos ? std::string() : items.substr(at, 30);
}

std::string vorbisUnowned(const std::vector<std::string>& comments) {
    std::string kept;
    for (const std::string& c : comments)
        if (c.starts_with("REPLAYGAIN") || c.starts_with("MUSICBRAINZ"))
            kept += c + "\n";
    return kept;
}

std::string oggUnowned(const std::string& file) {
    return vorbisUnowned(commentsOf(packetsOf(splitPages(file)).at(1)));
}

// A repeated key the program writes belongs to its field, which a write
// replaces whole; the comments of other programs stay.
std::string flacUnowned(const std::string& file) {
    TFLACfile flac;
    flac.ReadFromStream(MemoryByteSource(file));
    std::string kept;
    for (const auto& [key, value] : flac.ExtraFields)
        if (key.starts_with("REPLAYGAIN") || key.starts_with("MUSICBRAINZ"))
            kept += key + "=" + value + "\n";
    return kept;
}

std::string wmaUnowned(const std::string& file) {
    const std::string header = file.substr(0, file.size() - wmaAudio(file).size());
    const bool mood = header.find(asf::encodeUtf16le(u"WM/Mood")) != std::string::npos &&
                      header.find(asf::encodeUtf16le(u"Calm")) != std::string::npos;
    return mood ? "WM/Mood=Calm" : "";
}

// ---- The files ----

std::string apic(const std::string& description, size_t size) {
    return std::string(1, '\0') + "image/jpeg" + '\0' + '\x03' + description + '\0' +
           std::string(size, '\x5A');
}

std::string mp3(size_t pictures, bool id3v2, bool id3v1) {
    std::vector<std::pair<std::string, std::string>> frames{
        {"TIT2", latin1Body("Old title")},
        {"TXXX", latin1Body(std::string("REPLAYGAIN_TRACK_GAIN\0-3.50 dB", 30))},
        {"PRIV", std::string("owner\0data\x01\x02", 12)}};
    for (size_t i = 0; i < pictures; ++i) frames.push_back({"APIC", apic("p" + std::to_string(i), 40 + i)});
    return (id3v2 ? id3v2Tag(3, frames, 4096) : std::string()) + mpegFrames(40) +
           (id3v1 ? id3v1Tag("Old v1 title", "Old artist") : std::string());
}

std::string withApeItems(std::string audio) {
    return audio + apeTag({{"Title", "Old title"}, {"REPLAYGAIN_TRACK_GAIN", "-3.50 dB"}});
}

// tags.flac without its padding block: the last block before it becomes the last.
std::string flacWithoutPadding() {
    std::string file = fixture("vorbis", "tags.flac");
    size_t pos = 4;
    size_t previous = 0;
    for (bool last = false; !last;) {
        const auto type = static_cast<uint8_t>(file[pos]) & 0x7F;
        last = static_cast<uint8_t>(file[pos]) & 0x80;
        const size_t length = static_cast<uint8_t>(file[pos + 1]) << 16 |
                              static_cast<uint8_t>(file[pos + 2]) << 8 | static_cast<uint8_t>(file[pos + 3]);
        if (type == 1) {
            file.erase(pos, 4 + length);
            if (last)
                file[previous] = static_cast<char>(file[previous] | 0x80);
            continue;
        }
        previous = pos;
        pos += 4 + length;
    }
    return file;
}

std::string wmaWithPadding() {
    // The fixture's header gains a padding object, counted in its fields.
    std::string file = fixture("wma", "tagged.wma");
    const auto headerSize = static_cast<size_t>(asf::locateHeader(file.substr(0, 30), file.size()).size);
    std::string padding(reinterpret_cast<const char*>(asf::kPaddingObject.bytes.data()), 16);
    asf::appendU64(padding, 24 + 2000);
    padding.append(2000, '\0');
    file.insert(headerSize, padding);
    asf::storeU64(file, asf::kHeaderSizeOffset, headerSize + padding.size());
    asf::storeU32(file, asf::kHeaderCountOffset, le32At(file, asf::kHeaderCountOffset) + 1);
    return file;
}

struct Case {
    std::string name;  // its extension is the file's
    std::function<std::string()> bytes;
    TagWriteKind kind;
    std::function<std::string(const std::string&)> audio;
    std::function<std::string(const std::string&)> unowned;
    // The first write changes the file in place, as its tags fit their areas:
    // the file keeps its inode. (Two tags that fit are one change of a new
    // version of the file, as two writes in place would not be.) None: either.
    std::optional<bool> inPlace;
    size_t truncateAt;  // a copy cut here is refused (0: a copy cut in half has no tag left to refuse)
    std::optional<FileOfType> listed = std::nullopt;  // the type whose file the list gives
};

// A row from the list fails, naming its type, when the list has no file of it.
testing::AssertionResult hasFile(const Case& c) {
    return c.listed ? Listed(*c.listed) : testing::AssertionSuccess();
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// What the program does not own in a file of the type.
std::string unownedOf(const std::string& extension, const std::string& file) {
    if (extension == ".ogg")
        return oggUnowned(file);
    if (extension == ".flac" || extension == ".fla")
        return flacUnowned(file);
    if (extension == ".wma")
        return wmaUnowned(file);
    return id3Unowned(file) + apeUnowned(file);
}

// The tags the tag editor writes to the type: its own, else ID3v1 and ID3v2
// where it takes ID3v2, else APE, else ID3v1.
TagWriteKind editorKind(const WritableTags& takes) {
    return takes.ownTagOnly() ? twkNative : takes.id3v2 ? twkID3v1v2 : takes.ape ? twkAPE : twkID3v1;
}

// The list's file of a type. A copy cut halfway into the ID3v2 tag in front
// or into the header its own tag lies in is refused; one cut before tags at
// the end is cut in half.
Case listedCase(const FileOfType& type) {
    const std::string extension = type.extension;
    const FormatFileBytes file = type.file.value_or(FormatFileBytes{});
    const bool ownHeader = type.row->takes.native;
    return {"listed" + extension,
            [file] { return file.bytes; },
            editorKind(type.row->takes),
            [extension](const std::string& bytes) { return AudioOf(extension, bytes, taggedAudio(bytes)); },
            [extension](const std::string& bytes) { return unownedOf(extension, bytes); },
            std::nullopt,
            file.id3v2  ? rawID3v2(file.bytes).size / 2
            : ownHeader ? (file.bytes.size() - file.audio.size()) / 2
                        : 0,
            type};
}

// Files with quirks of their format: pictures, both ID3 tags, padding or
// none, an encoder's APE tag.
const std::vector<Case>& quirkCases() {
    static const std::vector<Case> all = {
        {"id3v2-no-pictures.mp3", [] { return mp3(0, true, false); }, twkID3v2, taggedAudio, id3Unowned, true,
         2000},
        {"id3v2-one-picture-id3v1.mp3", [] { return mp3(1, true, true); }, twkID3v1v2, taggedAudio,
         id3Unowned, true, 2000},
        {"id3v2-three-pictures.mp3", [] { return mp3(3, true, false); }, twkID3v2, taggedAudio, id3Unowned,
         true, 2000},
        {"id3v1-only.mp3", [] { return mp3(0, false, true); }, twkID3v1, taggedAudio, id3Unowned, true, 0},
        {"untagged-gets-id3v2.mp3", [] { return mp3(0, false, false); }, twkID3v2, taggedAudio, id3Unowned,
         false, 0},
        {"tags.ogg", [] { return fixture("vorbis", "tags.ogg"); }, twkNative, oggAudio, oggUnowned, false,
         200},
        {"padded.flac", [] { return fixture("vorbis", "tags.flac"); }, twkNative, flacAudio, flacUnowned,
         true, 300},
        {"unpadded.flac", flacWithoutPadding, twkNative, flacAudio, flacUnowned, false, 300},
        {"monkey.ape", [] { return withApeItems("MAC " + std::string(3000, '\x11')); }, twkNative,
         taggedAudio, apeUnowned, true, 0},
        {"mono.wv", [] { return withApeItems(fixture("ffmpeg-mpcenc", "mono.wv")); }, twkAPE, taggedAudio,
         apeUnowned, true, 0},
        {"stream.mpc", [] { return withApeItems("MP+\x07" + std::string(3000, '\x22')); }, twkAPE,
         taggedAudio, apeUnowned, true, 0},
        {"mono.tta", [] { return fixture("ffmpeg-mpcenc", "mono.tta"); }, twkAPE, taggedAudio, apeUnowned,
         true, 0},
        {"adts-lc.aac",
         [] { return mp3(0, true, true).substr(0, 4096) + fixture("ffmpeg-mpcenc", "adts-lc.aac"); },
         twkID3v1v2, taggedAudio, id3Unowned, true, 2000},
        {"stereo-64k.ac3", [] { return withApeItems(fixture("ffmpeg-mpcenc", "stereo-64k.ac3")); }, twkNative,
         taggedAudio, apeUnowned, true, 0},
        {"stereo-long-lyrics.wma", [] { return fixture("wma", "stereo-long-lyrics.wma"); }, twkNative,
         wmaAudio, wmaUnowned, false, 100},
        {"padded.wma", wmaWithPadding, twkNative, wmaAudio, wmaUnowned, true, 100},
    };
    return all;
}

// The list's file of every writable type, and the files with quirks.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = [] {
        std::vector<Case> rows;
        for (const FileOfType& type : FilesOfEachWritableType()) rows.push_back(listedCase(type));
        rows.insert(rows.end(), quirkCases().begin(), quirkCases().end());
        return rows;
    }();
    return all;
}

// The file's own record with the sample values over it, so that its pictures
// and the fields not set here are written back as they are.
StructTags sampleTags(StructTags tags = {}) {
    tags.Artist = "Artist";
    tags.Title = "A title";
    tags.Album = "Album";
    tags.Year = "2004";
    tags.Track = "7";
    tags.Genre = "Rock";
    tags.Comment = "Comment";
    // Long enough that a tag without padding grows.
    tags.Composer = std::string(200, 'k');
    tags.Copyright = std::string(200, 'r');
    tags.RatingText = "-1";
    return tags;
}

ino_t inodeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_ino;
}

class TagWriteTable : public testing::TestWithParam<Case> {};

TEST_P(TagWriteTable, WritesReadBackKeepTheRestAndRepeatToTheSameBytes) {
    const Case& c = GetParam();
    ASSERT_TRUE(hasFile(c));
    ScratchDir dir;
    const std::string original = c.bytes();
    const std::string path = dir.put(c.name, original);

    const ino_t inode = inodeOf(path);
    StructTags tags = sampleTags(test::ReadTags(path));
    WriteFileTags(path, c.kind, false, tags);
    const std::string first = readFile(path);
    if (c.inPlace == true) {
        EXPECT_EQ(inodeOf(path), inode) << "written in place";
    } else if (c.inPlace == false) {
        EXPECT_NE(inodeOf(path), inode) << "rewritten through a new file";
    }
    const StructTags back = test::ReadTags(path);
    EXPECT_EQ(back.Title, "A title");
    EXPECT_EQ(back.Artist, "Artist");
    EXPECT_EQ(back.Album, "Album");
    EXPECT_EQ(back.Year, "2004");
    EXPECT_EQ(back.Comment, "Comment");
    EXPECT_EQ(hashBytes(c.audio(first)), hashBytes(c.audio(original)));
    EXPECT_EQ(c.unowned(first), c.unowned(original));

    StructTags again = back;
    again.RatingText = "-1";
    WriteFileTags(path, c.kind, false, again);
    EXPECT_EQ(readFile(path), first) << "the same values write the same bytes";

    EXPECT_EQ(dir.entries().size(), 1u);
}

// A tag at the start that claims more than the file holds is refused with
// the reason; a file cut before its tags at the end simply gets a new one,
// but for an AC-3 stream, which gets no new tag, a WAVE file whose data chunk
// then claims more than it holds, which players would play the tag as, and a
// stream whose last frame is then cut short, which decoders would take the
// tag into.
TEST_P(TagWriteTable, ATruncatedCopyIsRefusedWithTheReasonOrTaggedWithoutHarm) {
    const Case& c = GetParam();
    ASSERT_TRUE(hasFile(c));
    ScratchDir dir;
    const std::string whole = c.bytes();
    const std::string cut = whole.substr(0, c.truncateAt ? c.truncateAt : whole.size() / 2);
    const std::string path = dir.put(c.name, cut);
    StructTags tags = sampleTags();
    const FileTypeRow& type = *FileTypeOfExtension(LowerCaseExtension(path));
    if (c.truncateAt == 0 && (type.takes.apeOnlyWhenPresent || type.waveContainer ||
                              (type.lastFrameCut && type.lastFrameCut(MemoryByteSource(cut))))) {
        EXPECT_THROW(WriteFileTags(path, c.kind, false, tags), platform::FileError) << "no new tag";
        EXPECT_EQ(readFile(path), cut);
        return;
    }
    if (c.truncateAt == 0) {
        WriteFileTags(path, c.kind, false, tags);
        EXPECT_EQ(c.audio(readFile(path)), cut);
        EXPECT_EQ(test::ReadTags(path).Title, "A title");
        return;
    }
    try {
        WriteFileTags(path, c.kind, false, tags);
        ADD_FAILURE() << "no error";
    } catch (const platform::FileError& error) {
        // The reason, not only that reading failed.
        const std::string why = std::string(error.what()).substr(path.size());
        EXPECT_GT(why.size(), std::string(": Stream read error").size()) << why;
    }
    EXPECT_EQ(readFile(path), cut);
    EXPECT_EQ(dir.entries().size(), 1u);
}

TEST_P(TagWriteTable, TheFileSizeLimitLeavesTheOriginalAndNoTemporaryFile) {
    const Case& c = GetParam();
    ASSERT_TRUE(hasFile(c));
    ScratchDir dir;
    const std::string original = c.bytes();
    const std::string path = dir.put(c.name, original);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{original.size() / 2, original.size() / 2};
        bool refused = false;
        try {
            StructTags tags = sampleTags();
            tags.Comment = std::string(5000, 'c');  // too long for any padding
            ::setrlimit(RLIMIT_FSIZE, &limit);
            WriteFileTags(path, c.kind, false, tags);
        } catch (const platform::FileError&) {
            refused = true;
        }
        ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "refused with an error, not ended by a signal";
    EXPECT_EQ(readFile(path), original);
    EXPECT_EQ(dir.entries().size(), 1u);
}

// Another user's file in a folder everyone may write is refused, not
// replaced; root's edit of a user's file leaves it the user's.
TEST_P(TagWriteTable, OwnersAreKeptAndOtherUsersFilesRefused) {
    const Case& c = GetParam();
    ASSERT_TRUE(hasFile(c));
    if (::geteuid() != 0)
        GTEST_SKIP() << "a second user is available only to root";
    TempTree tree("owners");
    const std::string folder = tree.folder("shared");
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    const std::string original = c.bytes();
    const std::string path = folder + c.name;
    writeFile(path, original);
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);

    const std::optional<bool> refused = RunUnprivileged([&] {
        StructTags tags = sampleTags();
        try {
            WriteFileTags(path, c.kind, false, tags);
        } catch (const platform::FileError& error) {
            return std::string(error.what()).find("may not write") != std::string::npos;
        }
        return false;
    });
    if (!refused)
        GTEST_SKIP() << "privileges cannot be dropped here";
    EXPECT_TRUE(*refused);
    EXPECT_EQ(readFile(path), original);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

    ASSERT_TRUE(GiveToNobody(path));
    struct stat before {};
    ::stat(path.c_str(), &before);
    StructTags tags = sampleTags(test::ReadTags(path));
    WriteFileTags(path, c.kind, false, tags);
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

// A test name from a case's file name.
template <class Info>
std::string caseName(const Info& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Formats, TagWriteTable, testing::ValuesIn(cases()),
                         caseName<testing::TestParamInfo<Case>>);

// ---- A save of one field keeps every other as the program that wrote it stored it ----

// The comments of a FLAC file's comment block, one a line.
std::string flacComments(const std::string& file) {
    std::string lines;
    for (size_t pos = 4; pos + 4 <= file.size();) {
        const auto type = static_cast<uint8_t>(file[pos]) & 0x7F;
        const bool last = static_cast<uint8_t>(file[pos]) & 0x80;
        const size_t length = static_cast<uint8_t>(file[pos + 1]) << 16 |
                              static_cast<uint8_t>(file[pos + 2]) << 8 | static_cast<uint8_t>(file[pos + 3]);
        if (type == 4) {
            size_t at = pos + 4;
            at += 4 + le32At(file, at);
            const uint32_t count = le32At(file, at);
            at += 4;
            for (uint32_t i = 0; i < count; ++i) {
                const uint32_t size = le32At(file, at);
                lines += file.substr(at + 4, size) + "\n";
                at += 4 + size;
            }
        }
        if (last)
            break;
        pos += 4 + length;
    }
    return lines;
}

// The items of the APE tag at the end, one a line: flags, key, value.
std::string apeItems(const std::string& file) {
    const size_t end = file.size() - (endsWithID3v1(file) ? 128 : 0);
    if (end < 32 || file.compare(end - 32, 8, "APETAGEX") != 0)
        return {};
    std::string lines;
    size_t at = end - le32At(file, end - 20);
    for (uint32_t i = le32At(file, end - 16); i > 0; --i) {
        const uint32_t size = le32At(file, at);
        const size_t keyEnd = file.find('\0', at + 8);
        lines += std::to_string(le32At(file, at + 4)) + " " + file.substr(at + 8, keyEnd - at - 8) + "=" +
                 file.substr(keyEnd + 1, size) + "\n";
        at = keyEnd + 1 + size;
    }
    return lines;
}

// The attributes of a WMA header as stored, one a line: the content
// description's texts, then each descriptor's name, type and value bytes.
std::string wmaAttributes(const std::string& file) {
    const std::string header = file.substr(0, file.size() - wmaAudio(file).size());
    std::string lines;
    for (const asf::Object& object : asf::splitHeader(header).objects) {
        if (object.guid == asf::kContentDescriptionObject)
            for (const std::string_view text : asf::parseContentDescription(object.bytes))
                lines += "content " + std::string(text) + "\n";
        if (object.guid == asf::kExtendedContentDescriptionObject)
            for (const asf::Descriptor& d : asf::parseExtendedContentDescription(object.bytes))
                lines +=
                    std::string(d.name) + " " + std::to_string(d.type) + " " + std::string(d.value) + "\n";
    }
    return lines;
}

// The lines of `stored` that do not hold `edited`, the field's stored name.
std::string linesWithout(const std::string& stored, const std::string& edited) {
    std::string kept;
    for (size_t start = 0; start < stored.size();) {
        const size_t end = stored.find('\n', start);
        const std::string line = stored.substr(start, end - start);
        if (line.find(edited) == std::string::npos)
            kept += line + "\n";
        start = end + 1;
    }
    return kept;
}

std::string wmaWith(std::vector<test::TestDescriptor> descriptors) {
    test::AsfTestFile wma;
    wma.content = {{u"Old title", u"Old artist", u"", u"", u""}};
    wma.descriptors = std::move(descriptors);
    wma.payload = std::string(3000, 'w');
    return wma.bytes();
}

// As a common player writes them: a DWORD track, an attribute spelled in
// mixed case, a field of several values in the order the user gave them.
std::string typedWma() {
    using test::TestDescriptor;
    return wmaWith({TestDescriptor::dword(u"WM/TrackNumber", 7),
                    TestDescriptor::text(u"WM/OriginalArtist", u"Orig"),
                    TestDescriptor::text(u"WM/Genre", u"Rock"), TestDescriptor::text(u"WM/Composer", u"Zed"),
                    TestDescriptor::text(u"WM/Genre", u"Pop"), TestDescriptor::text(u"WM/Composer", u"Abe"),
                    TestDescriptor::text(u"WM/Mood", u"Calm")});
}

std::string garbageTrackWma() {
    return wmaWith({test::TestDescriptor::text(u"WM/TrackNumber", u"garbage"),
                    test::TestDescriptor::text(u"WM/Year", u"2001")});
}

std::string oggWithTotal() {
    return test::oggVorbisFile({"TITLE=Old title", "TRACKNUMBER=1/2", "ARTIST=piman", "ARTIST=jzig",
                                "REPLAYGAIN_TRACK_GAIN=-3.50 dB"},
                               16000);
}

std::string flacWithTotal() {
    return test::flacFile({"TITLE=Old title", "TRACKNUMBER=1/2", "ARTIST=piman", "ARTIST=jzig"}, 17384);
}

std::string apeTagWithTotal() {
    return apeTag({{"Title", "Old title"}, {"Track", "1/2"}, {"Artist", std::string("piman\0jzig", 10)}});
}

std::string apeWithTotal() {
    return "MAC " + std::string(3000, '\x11') + apeTagWithTotal();
}

// As a tagger leaves the other types: WavPack with APE and ID3v1 tags,
// Musepack with its encoder's APE tag replaced, AC-3 with an APE tag an
// earlier program appended; True Audio, AAC and MPEG audio with ID3v2 in
// front (and ID3v1 at the end), WAVE with ID3v1 after its RIFF data.
std::string wvWithTotal() {
    return fixture("ffmpeg-mpcenc", "mono.wv") + apeTagWithTotal() +
           id3v1Tag("Old title", "piman", "Note", 1, 17);
}

std::string mpcWithTotal() {
    const std::string mpc = fixture("ffmpeg-mpcenc", "sv8-44k-stereo-ape.mpc");
    return mpc.substr(0, mpc.size() - 105) + apeTagWithTotal();  // the encoder's tag is 105 bytes
}

std::string ac3WithTotal() {
    return fixture("ffmpeg-mpcenc", "stereo-64k.ac3") + apeTagWithTotal();
}

std::string id3v2WithTotal(int version) {
    using namespace std::string_literals;
    return id3v2Tag(version,
                    {{"TIT2", latin1Body("Old title")},
                     {"TPE1", latin1Body(version == 4 ? "piman\0jzig"s : "piman/jzig"s)},
                     {"TRCK", latin1Body("1/2")},
                     {"TCON", latin1Body("(13)")},
                     {"COMM", latin1Body("eng\0Note"s)},
                     {"TXXX", latin1Body("REPLAYGAIN_TRACK_GAIN\0-3.50 dB"s)},
                     {"PRIV", "owner\0data\x01\x02"s},
                     {"APIC", apic("cover", 64)}},
                    2048);
}

std::string ttaWithTotal() {
    return id3v2WithTotal(4) + fixture("ffmpeg-mpcenc", "mono.tta") +
           id3v1Tag("Old title", "piman", "Note", 1, 13);
}

std::string aacWithTotal() {
    return id3v2WithTotal(4) + fixture("ffmpeg-mpcenc", "adts-lc.aac");
}

std::string mp3WithTotal() {
    return id3v2WithTotal(3) + mpegFrames(40) + id3v1Tag("Old title", "piman", "Note", 1, 13);
}

std::string wavWithTrack() {
    return fixture("ffmpeg-mpcenc", "list-chunk.wav") + id3v1Tag("Old title", "Old artist", "Note", 1, 17);
}

struct OneFieldSave {
    const char* name;  // its extension is the file's
    std::function<std::string()> bytes;
    TagField field;  // the one field typed
    const char* typed;
    std::string storedName;  // how the file names that field: its other entries stay as stored
    std::function<std::string(const std::string&)> audio;
    std::function<std::string(const std::string&)> stored;  // every entry of the tag, as stored
    // As the tag editor saves the file's tag.
    TagWriteKind kind = twkNative;
};

void PrintTo(const OneFieldSave& c, std::ostream* out) {
    *out << c.name;
}

std::string oggComments(const std::string& file) {
    std::string lines;
    for (const std::string& c : commentsOf(packetsOf(splitPages(file)).at(1))) lines += c + "\n";
    return lines;
}

// The frames of the ID3v2 tag, one a line, then the fields of the ID3v1 tag
// named by the frames that hold them in ID3v2.
std::string id3Frames(const std::string& file) {
    std::string lines;
    for (const RawFrame& frame : rawID3v2(file).frames) lines += frame.id + " " + frame.body + "\n";
    const std::string v1 = file.size() >= 128 ? file.substr(file.size() - 128) : std::string();
    if (!v1.starts_with("TAG"))
        return lines;
    const bool v11 = v1[125] == '\0';
    const struct {
        const char* frame;
        size_t at, size;
    } texts[] = {
        {"TIT2", 3, 30}, {"TPE1", 33, 30}, {"TALB", 63, 30}, {"TYER", 93, 4}, {"COMM", 97, v11 ? 28u : 30u}};
    for (const auto& [frame, at, size] : texts)
        lines += "v1 " + std::string(frame) + " " + v1.substr(at, size) + "\n";
    if (v11)
        lines += "v1 TRCK " + std::to_string(static_cast<uint8_t>(v1[126])) + "\n";
    lines += "v1 TCON " + std::to_string(static_cast<uint8_t>(v1[127])) + "\n";
    return lines;
}

const std::vector<OneFieldSave>& oneFieldSaves() {
    static const std::vector<OneFieldSave> all = {
        {"total-title.ogg", oggWithTotal, tfTitle, "New title", "TITLE=", oggAudio, oggComments},
        {"total-track.ogg", oggWithTotal, tfTrack, "3/12", "TRACKNUMBER=", oggAudio, oggComments},
        {"total-title.flac", flacWithTotal, tfTitle, "New title", "TITLE=", flacAudio, flacComments},
        {"total-track.flac", flacWithTotal, tfTrack, "3/12", "TRACKNUMBER=", flacAudio, flacComments},
        {"total-title.ape", apeWithTotal, tfTitle, "New title", "Title=", taggedAudio, apeItems},
        {"total-track.ape", apeWithTotal, tfTrack, "3/12", "Track=", taggedAudio, apeItems},
        {"typed-title.wma", typedWma, tfTitle, "New title", "content", wmaAudio, wmaAttributes},
        {"typed-track.wma", typedWma, tfTrack, "8", asf::encodeUtf16le(u"WM/TrackNumber"), wmaAudio,
         wmaAttributes},
        {"spelled-original-artist.wma", typedWma, tfOrigArtist, "New orig",
         asf::encodeUtf16le(u"WM/OriginalArtist"), wmaAudio, wmaAttributes},
        {"garbage-track-title.wma", garbageTrackWma, tfTitle, "New title", "content", wmaAudio,
         wmaAttributes},
        {"total-title.wv", wvWithTotal, tfTitle, "New title", "Title=", taggedAudio, apeItems, twkAPE},
        {"total-track.wv", wvWithTotal, tfTrack, "3/12", "Track=", taggedAudio, apeItems, twkAPE},
        {"total-title.mpc", mpcWithTotal, tfTitle, "New title", "Title=", taggedAudio, apeItems, twkAPE},
        {"total-track.mpc", mpcWithTotal, tfTrack, "3/12", "Track=", taggedAudio, apeItems, twkAPE},
        {"total-title.ac3", ac3WithTotal, tfTitle, "New title", "Title=", taggedAudio, apeItems},
        {"total-track.ac3", ac3WithTotal, tfTrack, "3/12", "Track=", taggedAudio, apeItems},
        {"total-title.tta", ttaWithTotal, tfTitle, "New title", "TIT2", taggedAudio, id3Frames, twkID3v1v2},
        {"total-track.tta", ttaWithTotal, tfTrack, "3/12", "TRCK", taggedAudio, id3Frames, twkID3v1v2},
        {"total-title.aac", aacWithTotal, tfTitle, "New title", "TIT2", taggedAudio, id3Frames, twkID3v2},
        {"total-track.aac", aacWithTotal, tfTrack, "3/12", "TRCK", taggedAudio, id3Frames, twkID3v2},
        {"total-title.mp3", mp3WithTotal, tfTitle, "New title", "TIT2", taggedAudio, id3Frames, twkID3v1v2},
        {"total-track.mp3", mp3WithTotal, tfTrack, "3/12", "TRCK", taggedAudio, id3Frames, twkID3v1v2},
        {"track-title.wav", wavWithTrack, tfTitle, "New title", "TIT2", taggedAudio, id3Frames, twkID3v1},
        {"track-track.wav", wavWithTrack, tfTrack, "3", "TRCK", taggedAudio, id3Frames, twkID3v1},
    };
    return all;
}

class OneFieldSaves : public testing::TestWithParam<OneFieldSave> {};

// The record as a window fills it: what the file shows, one field typed over
// it and marked as the one changed.
TEST_P(OneFieldSaves, TheTypedFieldHoldsWhatWasTypedAndEveryOtherStaysAsStored) {
    const OneFieldSave& c = GetParam();
    ScratchDir dir;
    const std::string original = c.bytes();
    const std::string path = dir.put(c.name, original);
    const StructTags before = test::ReadTags(path);
    const StructHeaderInfo stream = test::ReadShownFile(path).info;
    StructTags tags = before;
    TagFieldText(tags, c.field) = c.typed;
    tags.Fields.reset().set(c.field);
    WriteFileTags(path, c.kind, false, tags);

    const std::string now = readFile(path);
    const StructHeaderInfo streamNow = test::ReadShownFile(path).info;
    EXPECT_EQ(streamNow.Duration, stream.Duration) << "the file still opens as its own format";
    EXPECT_EQ(streamNow.SampleRate, stream.SampleRate);
    const StructTags back = test::ReadTags(path);
    EXPECT_EQ(TagFieldText(back, c.field), c.typed);
    for (int field = 0; field < TagFieldCount; ++field) {
        if (field != c.field) {
            EXPECT_EQ(TagFieldText(back, field), TagFieldText(before, field)) << kTagFields[field].caption;
        }
    }
    EXPECT_EQ(hashBytes(c.audio(now)), hashBytes(c.audio(original)));
    EXPECT_EQ(linesWithout(c.stored(now), c.storedName), linesWithout(c.stored(original), c.storedName));
    EXPECT_EQ(dir.entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Quirks, OneFieldSaves, testing::ValuesIn(oneFieldSaves()),
                         caseName<testing::TestParamInfo<OneFieldSave>>);

// What the rows above rely on, shown as stored: the total of a track, a
// track that is no number, a number attribute that stays one.
TEST(OneFieldSaves, TracksShowAsStoredAndEditedAttributesKeepTheirForm) {
    ScratchDir dir;
    for (const auto& [name, bytes] :
         std::vector<std::pair<std::string, std::string>>{{"a.ogg", oggWithTotal()},
                                                          {"a.flac", flacWithTotal()},
                                                          {"a.ape", apeWithTotal()},
                                                          {"a.wv", wvWithTotal()},
                                                          {"a.mpc", mpcWithTotal()},
                                                          {"a.ac3", ac3WithTotal()},
                                                          {"a.tta", ttaWithTotal()},
                                                          {"a.aac", aacWithTotal()},
                                                          {"a.mp3", mp3WithTotal()}})
        EXPECT_EQ(test::ReadTags(dir.put(name, bytes)).Track, "1/2") << name;
    EXPECT_EQ(test::ReadTags(dir.put("a.wav", wavWithTrack())).Track, "1");
    EXPECT_EQ(test::ReadTags(dir.put("g.wma", garbageTrackWma())).Track, "garbage");

    const std::string path = dir.put("t.wma", typedWma());
    StructTags tags = test::ReadTags(path);
    EXPECT_EQ(tags.Track, "7");
    EXPECT_EQ(tags.Genre, "Rock; Pop");
    EXPECT_EQ(tags.Composer, "Zed; Abe");
    tags.Track = "8";
    tags.OrigArtist = "New orig";
    tags.Genre = "Pop; Rock; Jazz";
    tags.Fields.reset().set(tfTrack).set(tfOrigArtist).set(tfGenre);
    WriteFileTags(path, twkNative, false, tags);
    const std::string attributes = wmaAttributes(readFile(path));
    EXPECT_NE(attributes.find(asf::encodeUtf16le(u"WM/TrackNumber") + std::string(2, '\0') + " 3 " +
                              std::string("\x08\0\0\0", 4)),
              std::string::npos)
        << "a DWORD still";
    EXPECT_NE(attributes.find(asf::encodeUtf16le(u"WM/OriginalArtist")), std::string::npos);
    EXPECT_EQ(attributes.find(asf::encodeUtf16le(u"WM/ORIGINALARTIST")), std::string::npos);
    EXPECT_EQ(test::ReadTags(path).Genre, "Pop; Rock; Jazz") << "in the order typed";
}

// ---- Nothing to write, nothing written ----

// A save that changes no field, whether it marks none or marks every field
// with what the file shows (as the developer tool once did), leaves every
// byte and the modification time; an AC-3 stream without a tag gets none.
TEST(NothingToWrite, LeavesTheFileAsItIs) {
    struct File {
        std::string name, bytes;
        TagWriteKind kind;
    };
    std::vector<File> files;
    // (An ID3 write to a file without that tag creates it from the record: the
    // tag editor asks for that when the user switches a tag on.)
    for (const Case& c : cases())
        if (c.name != "untagged-gets-id3v2.mp3") {
            ASSERT_TRUE(hasFile(c));
            files.push_back({c.name, c.bytes(), c.kind});
        }
    files.push_back({"tagless.ac3", fixture("ffmpeg-mpcenc", "stereo-64k.ac3"), twkNative});
    files.push_back({"tagless.ape", "MAC " + std::string(3000, '\x11'), twkNative});
    files.push_back({"tagless.wv", fixture("ffmpeg-mpcenc", "mono.wv"), twkAPE});
    files.push_back({"typed.wma", typedWma(), twkNative});
    files.push_back({"total.ogg", oggWithTotal(), twkNative});
    files.push_back({"total.flac", flacWithTotal(), twkNative});
    for (const auto& [name, bytes, kind] : files) {
        ScratchDir dir;
        const std::string path = dir.put(name, bytes);
        const timespec old{1'000'000'000, 0};
        const timespec times[2] = {old, old};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        StructTags none = test::ReadTags(path);
        none.Fields.reset();
        WriteFileTags(path, kind, false, none);
        EXPECT_EQ(hashBytes(readFile(path)), hashBytes(bytes)) << name << ": no field marked";
        if (WritableTagsOf(LowerCaseExtension(path)).ownTagOnly()) {
            StructTags same = test::ReadTags(path);
            WriteFileTags(path, kind, false, same);
            EXPECT_EQ(hashBytes(readFile(path)), hashBytes(bytes))
                << name << ": every field marked with what the file shows";
        }
        struct stat st {};
        ::stat(path.c_str(), &st);
        EXPECT_EQ(st.st_mtim.tv_sec, old.tv_sec) << name;
    }
}

// Decoders that frame an AC-3 stream by its sync words take what follows the
// last frame for part of it, and drop that frame: a tag is not added to a
// stream without one, and the refusal says why. One an earlier program
// added is still written, and can be removed.
TEST(NothingToWrite, AnAc3StreamGetsNoNewTag) {
    ScratchDir dir;
    const std::string bare = fixture("ffmpeg-mpcenc", "stereo-64k.ac3");
    const std::string path = dir.put("bare.ac3", bare);
    StructTags tags = test::ReadTags(path);
    tags.Title = "A title";
    tags.Fields.reset().set(tfTitle);
    for (const TagWriteKind kind : {twkNative, twkAPE, twkID3v2, twkID3v1v2}) {
        try {
            WriteFileTags(path, kind, false, tags);
            ADD_FAILURE() << kind << ": no error";
        } catch (const platform::FileError& error) {
            EXPECT_NE(error.reason().find("no new APE tag"), std::string::npos) << error.reason();
        }
        EXPECT_EQ(readFile(path), bare);
    }
    WriteFileTags(path, twkNative, true, tags);
    EXPECT_EQ(readFile(path), bare) << "clearing a stream without a tag changes nothing";

    const std::string tagged = dir.put("tagged.ac3", bare + apeTag({{"Title", "Old"}}));
    WriteFileTags(tagged, twkNative, false, tags);
    EXPECT_EQ(test::ReadTags(tagged).Title, "A title");
    WriteFileTags(tagged, twkNative, true, tags);
    EXPECT_EQ(readFile(tagged), bare);
}

// ---- Which tags each type takes, and where each kind of write goes ----

TEST(WritableTagsTable, EachTypeTakesTheTagsItCarries) {
    for (const test::TypeFacts& facts : test::EveryTypeFacts()) {
        for (const std::string& extension : facts.extensions) {
            const WritableTags t = WritableTagsOf(extension);
            EXPECT_EQ((std::array{t.id3v1, t.id3v2, t.ape, t.native}),
                      (std::array{facts.id3v1, facts.id3v2, facts.ape, facts.native}))
                << extension;
            EXPECT_EQ(t.any(), facts.id3v1 || facts.id3v2 || facts.ape || facts.native) << extension;
        }
    }
    EXPECT_FALSE(WritableTagsOf("").any()) << "a file of no type takes no tag";
}

std::string id3v1Block(const std::string& file) {
    return endsWithID3v1(file) ? file.substr(file.size() - 128) : std::string();
}

std::string apeBlock(const std::string& file) {
    const size_t start = endTagsStart(file);
    return file.substr(start, file.size() - (endsWithID3v1(file) ? 128 : 0) - start);
}

std::string id3v2Block(const std::string& file) {
    return file.substr(0, rawID3v2(file).size);
}

enum class Reads { Merged, APE, ID3v1 };

// The file's fields as the tag that a write changed holds them.
StructTags readTag(const std::string& path, Reads reads) {
    if (reads == Reads::APE)
        return test::ReadAPETag(path);
    if (reads == Reads::ID3v1)
        return test::ReadID3Tag(path, irmID3v1);
    return test::ReadTags(path);
}

using Block = std::string (*)(const std::string&);

struct Route {
    const char* name;  // its extension is the file's
    std::function<std::string()> bytes;
    TagWriteKind kind;
    bool flag;
    const char* magic;             // what the file starts with afterwards
    Reads reads;                   // where the written fields are read back
    std::vector<Block> untouched;  // tags the write leaves byte for byte
    std::vector<Block> gone;       // tags the write removes
};

void PrintTo(const Route& r, std::ostream* out) {
    *out << r.name;
}

std::string mpcWithApeAndID3v1() {
    return fixture("ffmpeg-mpcenc", "sv8-44k-stereo-ape.mpc") + id3v1Tag("v1 title", "v1 artist");
}

// What the earlier File Name to Tag left: an ID3v2 tag in front of the stream.
std::string mpcWithID3v2InFront(bool picture) {
    std::vector<std::pair<std::string, std::string>> frames{{"TIT2", latin1Body("Front title")},
                                                            {"TPE1", latin1Body("Front artist")}};
    if (picture)
        frames.push_back({"APIC", apic("cover", 40)});
    return id3v2Tag(3, frames, 600) + fixture("ffmpeg-mpcenc", "sv8-48k-mono.mpc");
}

std::string ttaWithBothID3() {
    return id3v2Tag(3, {{"TIT2", latin1Body("Old v2 title")}, {"TCOM", latin1Body("Old composer")}}, 1024) +
           fixture("ffmpeg-mpcenc", "mono.tta") + id3v1Tag("Old v1 title", "Old v1 artist");
}

const std::vector<Route>& routes() {
    static const std::vector<Route> all = {
        // File Name to Tag's ID3v2 half, the tag editor's APE row, and the ID3v1 half.
        {"ape-and-v1-kind2.mpc", mpcWithApeAndID3v1, twkID3v2, false, "MPCK", Reads::APE, {id3v1Block}, {}},
        {"ape-and-v1-kind0.mpc", mpcWithApeAndID3v1, twkNative, false, "MPCK", Reads::APE, {id3v1Block}, {}},
        {"ape-and-v1-kind1.mpc", mpcWithApeAndID3v1, twkID3v1, true, "MPCK", Reads::ID3v1, {apeBlock}, {}},
        {"ape-and-v1-kind3.mpc", mpcWithApeAndID3v1, twkID3v1v2, false, "MPCK", Reads::APE, {}, {}},
        {"ape-and-v1-kind2-flag.mpc",
         mpcWithApeAndID3v1,
         twkID3v2,
         true,
         "MPCK",
         Reads::APE,
         {},
         {id3v1Block}},
        // An APE item's bytes that read "TAG" 128 bytes before the end are not an ID3v1 tag.
        {"tag-in-ape-item-kind1.wv",
         [] {
             return fixture("ffmpeg-mpcenc", "mono.wv") +
                    apeTag({{"Title", "Old"}, {"Comment", "TAG" + std::string(93, 'y')}});
         },
         twkID3v1,
         false,
         "wvpk",
         Reads::ID3v1,
         {apeBlock},
         {}},
        // A Musepack file without an ID3v1 tag gets none: its decoders would read it as audio.
        {"ape-only-kind3.mpc",
         [] {
             return fixture("ffmpeg-mpcenc", "sv8-48k-mono.mpc") + apeTag({{"Title", "Old"}});
         },
         twkID3v1v2,
         false,
         "MPCK",
         Reads::APE,
         {},
         {id3v1Block}},
        {"v1-only-kind2.wv",
         [] { return fixture("ffmpeg-mpcenc", "mono.wv") + id3v1Tag("v1 title"); },
         twkID3v2,
         false,
         "wvpk",
         Reads::APE,
         {id3v1Block},
         {}},
        {"v1-only-kind4.wv",
         [] { return fixture("ffmpeg-mpcenc", "mono.wv") + id3v1Tag("v1 title"); },
         twkAPE,
         false,
         "wvpk",
         Reads::APE,
         {id3v1Block},
         {}},
        {"id3v2-in-front.mpc",
         [] { return mpcWithID3v2InFront(false); },
         twkID3v2,
         false,
         "MPCK",
         Reads::APE,
         {},
         {id3v2Block}},
        {"both-id3-kind3.tta", ttaWithBothID3, twkID3v1v2, false, "ID3", Reads::Merged, {}, {}},
        {"both-id3-kind4.tta",
         ttaWithBothID3,
         twkAPE,
         false,
         "ID3",
         Reads::APE,
         {id3v2Block, id3v1Block},
         {}},
        {"id3v2-only-kind2.aac",
         [] {
             return id3v2Tag(3, {{"TIT2", latin1Body("Old")}}, 512) + fixture("ffmpeg-mpcenc", "adts-lc.aac");
         },
         twkID3v2,
         false,
         "ID3",
         Reads::Merged,
         {id3v1Block},
         {}},
        {"list-chunk-kind1.wav",
         [] { return fixture("ffmpeg-mpcenc", "list-chunk.wav"); },
         twkID3v1,
         false,
         "RIFF",
         Reads::ID3v1,
         {},
         {}},
        {"list-chunk-kind3.wav",
         [] { return fixture("ffmpeg-mpcenc", "list-chunk.wav"); },
         twkID3v1v2,
         false,
         "RIFF",
         Reads::ID3v1,
         {},
         {}},
        {"kind0.ac3",
         [] {
             return fixture("ffmpeg-mpcenc", "stereo-64k.ac3") + apeTag({{"Title", "Old"}});
         },
         twkNative,
         false,
         "\x0B\x77",
         Reads::APE,
         {},
         {}},
        {"kind3.ape",
         [] { return withApeItems("MAC " + std::string(3000, '\x11')); },
         twkID3v1v2,
         false,
         "MAC ",
         Reads::APE,
         {},
         {}},
    };
    return all;
}

class TagWriteRoutes : public testing::TestWithParam<Route> {};

// The file keeps its own magic and its audio; the written tag reads back the
// record (the file's fields with two edits); the tags the write does not
// concern stay byte for byte.
TEST_P(TagWriteRoutes, WriteTheTagTheTypeTakesAndKeepTheRest) {
    const Route& r = GetParam();
    ScratchDir dir;
    const std::string original = r.bytes();
    const std::string path = dir.put(r.name, original);
    StructTags record = test::ReadTags(path);
    record.Title = "New title";
    if (r.reads != Reads::ID3v1)
        record.Composer = "New composer";
    record.RatingText = "-1";
    WriteFileTags(path, r.kind, r.flag, record);

    const std::string now = readFile(path);
    EXPECT_TRUE(now.starts_with(r.magic)) << now.substr(0, 4);
    EXPECT_EQ(hashBytes(taggedAudio(now)), hashBytes(taggedAudio(original)));
    const StructTags back = readTag(path, r.reads);
    EXPECT_EQ(back.Title, "New title");
    EXPECT_EQ(back.Artist, record.Artist.substr(0, r.reads == Reads::ID3v1 ? 30 : std::string::npos));
    EXPECT_EQ(back.Album, record.Album);
    EXPECT_EQ(back.Year, record.Year);
    if (r.reads != Reads::ID3v1) {
        EXPECT_EQ(back.Composer, "New composer");
        for (std::string StructTags::*f :
             {&StructTags::Track, &StructTags::Genre, &StructTags::Comment, &StructTags::OrigArtist,
              &StructTags::Copyright, &StructTags::URL, &StructTags::EncodedBy, &StructTags::Lyrics})
            EXPECT_EQ(back.*f, record.*f);
    }
    for (Block block : r.untouched) EXPECT_EQ(block(now), block(original));
    for (Block block : r.gone) EXPECT_EQ(block(now), "");
    if (!WritableTagsOf(LowerCaseExtension(path)).id3v2) {
        EXPECT_EQ(rawID3v2(now).version, 0) << "no ID3v2 tag in front of a stream that does not take one";
    }
    EXPECT_EQ(dir.entries().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TagWriteRoutes, testing::ValuesIn(routes()),
                         caseName<testing::TestParamInfo<Route>>);

// Taggers that edit an ID3v1 tag in place leave the rest of a longer old text
// after a field's terminating zero. A write of one field keeps the bytes of the
// others, on every type that takes an ID3v1 tag, and the file stays its type.
TEST(TagWriteRoutes, AnID3v1WriteKeepsTheBytesOfFieldsNotChanged) {
    const struct {
        const char* name;
        std::string audio;
        const char* magic;
    } files[] = {
        {"a.mp3", mp3(0, false, false), "\xFF"},
        {"b.wav", fixture("ffmpeg-mpcenc", "list-chunk.wav"), "RIFF"},
        {"c.mpc", fixture("ffmpeg-mpcenc", "sv8-48k-mono.mpc"), "MPCK"},
        {"d.wv", fixture("ffmpeg-mpcenc", "mono.wv"), "wvpk"},
        {"e.tta", fixture("ffmpeg-mpcenc", "mono.tta"), "TTA1"},
        {"f.aac", fixture("ffmpeg-mpcenc", "adts-lc.aac"), "\xFF"},
    };
    std::string tag = id3v1Tag("Old title", "Old artist", "Old note", 4, 17);
    constexpr size_t kTitleEnd = 3 + 30;
    tag.replace(3 + 10, 10, std::string("\0 leftover", 10));  // "Old title" then a zero and old bytes
    for (const auto& f : files) {
        ScratchDir dir;
        const std::string path = dir.put(f.name, f.audio + tag);
        StructTags tags = test::ReadTags(path);
        ASSERT_EQ(tags.Title, "Old title") << f.name;
        tags.Artist = "New artist";
        tags.Fields.reset();
        tags.Fields.set(tfArtist);
        WriteFileTags(path, twkID3v1, false, tags);

        const std::string now = readFile(path);
        EXPECT_TRUE(now.starts_with(f.magic)) << f.name;
        ASSERT_EQ(now.size(), f.audio.size() + 128) << f.name;
        EXPECT_EQ(hashBytes(now.substr(0, f.audio.size())), hashBytes(f.audio)) << f.name;
        const std::string written = now.substr(f.audio.size());
        EXPECT_EQ(written.substr(0, kTitleEnd), tag.substr(0, kTitleEnd)) << f.name;
        EXPECT_EQ(written.substr(kTitleEnd + 30), tag.substr(kTitleEnd + 30)) << f.name;
        EXPECT_EQ(test::ReadTags(path).Artist, "New artist") << f.name;
    }
}

// A kind the type does not take, a type that takes no tags and a file that
// cannot take the tag safely are refused with the reason, the file untouched.
TEST(TagWriteRoutes, WhatReachesNoWriterIsRefusedWithTheReason) {
    std::string cutWave = fixture("ffmpeg-mpcenc", "list-chunk.wav");
    cutWave.resize(cutWave.size() - 1000);
    const struct {
        const char* name;
        std::string bytes;
        int kind;
        const char* reason;
    } refusals[] = {
        {"a.mp3", mp3(0, true, false), twkNative, "no tag of their own"},
        {"b.mp3", mp3(0, true, false), twkAPE, "APE tag is not written"},
        {"c.mp3", mp3(0, true, false), 9, "unknown kind"},
        {"d.wav", fixture("ffmpeg-mpcenc", "list-chunk.wav"), twkID3v2,
         "an ID3v2 tag is not written to .wav files; write ID3v1"},
        {"e.wav", fixture("ffmpeg-mpcenc", "list-chunk.wav"), twkNative,
         "have no tag of their own; write ID3v1"},
        {"e2.mp3", mp3(0, true, false), twkNative, "have no tag of their own; write ID3v1 or ID3v2"},
        {"f.wav", cutWave, twkID3v1, "cut short"},
        // Its last 128 bytes may be audio the chunk claims: shown as a tag, not removed.
        {"f2.wav", cutWave + id3v1Tag("Shown"), twkErase, "cut short"},
        {"g.spx", fixture("vorbis", "tags.ogg"), twkNative, "not written to .spx"},
        {"h.ogg", fixture("vorbis", "tags.ogg"), twkID3v1, "ID3v1 tag is not written"},
        {"i.flac", fixture("vorbis", "tags.flac"), twkAPE, "APE tag is not written to .flac files; its own"},
        {"j.ape", withApeItems("MAC " + std::string(3000, '\x11')), twkID3v1, "ID3v1 tag is not written"},
        {"k.mp2", mp3(0, true, false), twkID3v1v2, "not written to .mp2"},
        {"l.mpc", mpcWithID3v2InFront(true), twkID3v2, "pictures or other frames"},
        {"m.mpc",
         fixture("ffmpeg-mpcenc", "sv8-48k-mono.mpc") +
             apeTag({{"Title", "Old"}, {"Comment", "TAG" + std::string(93, 'y')}}),
         twkID3v1, "no new ID3v1 tag"},
    };
    for (const auto& r : refusals) {
        ScratchDir dir;
        const std::string path = dir.put(r.name, r.bytes);
        StructTags tags = sampleTags();
        try {
            WriteFileTags(path, static_cast<TagWriteKind>(r.kind), false, tags);
            ADD_FAILURE() << r.name << ": no error";
        } catch (const platform::FileError& error) {
            EXPECT_NE(error.reason().find(r.reason), std::string::npos) << r.name << ": " << error.reason();
            EXPECT_TRUE(error.reason().ends_with("; the file was left unchanged")) << r.name;
        }
        EXPECT_EQ(readFile(path), r.bytes) << r.name;
        EXPECT_EQ(dir.entries().size(), 1u) << r.name;
    }
}

// A row read from the ID3v2 tag in front never showed the fields only the
// APE tag at the end holds: folding the front tag in keeps them, while a field
// the front tag held and the record now leaves empty goes.
TEST(TagWriteRoutes, FoldingTheFrontTagKeepsWhatOnlyTheApeTagHeld) {
    ScratchDir dir;
    const std::string path =
        dir.put("both.mpc",
                id3v2Tag(3, {{"TIT2", latin1Body("Front")}, {"TCOM", latin1Body("Front composer")}}, 300) +
                    fixture("ffmpeg-mpcenc", "sv8-48k-mono.mpc") +
                    apeTag({{"Title", "Ape title"},
                            {"Artist", "Ape artist"},
                            {"Album", "Ape album"},
                            {"Composer", "Ape composer"}}) +
                    id3v1Tag("v1 title", "v1 artist"));
    StructTags record = test::ReadTags(path);
    ASSERT_EQ(record.Album, "");
    ASSERT_EQ(record.Artist, "v1 artist");
    record.Title = "New title";
    record.Composer = "";
    record.Artist = "";
    WriteFileTags(path, twkID3v2, false, record);
    EXPECT_EQ(rawID3v2(readFile(path)).version, 0);
    const StructTags back = readTag(path, Reads::APE);
    EXPECT_EQ(back.Title, "New title");
    EXPECT_EQ(back.Album, "Ape album");
    EXPECT_EQ(back.Composer, "");
    EXPECT_EQ(back.Artist, "");
}

// "No Tags" on a type with tags at its end takes every tag off, the one an
// earlier program put in front included, and leaves the stream as it was.
TEST(TagWriteRoutes, EraseLeavesTheBareStream) {
    ScratchDir dir;
    const std::string bare = fixture("ffmpeg-mpcenc", "sv8-48k-mono.mpc");
    const std::string path = dir.put("all.mpc", id3v2Tag(3, {{"TIT2", latin1Body("Front")}}, 300) + bare +
                                                    apeTag({{"Title", "Old"}}) + id3v1Tag("v1"));
    StructTags tags = sampleTags();
    WriteFileTags(path, twkErase, true, tags);
    EXPECT_EQ(readFile(path), bare);
}

// WAVE samples whose last 128 bytes begin with "TAG" are audio, not an ID3v1
// tag: a write appends its tag after them and "No Tags" leaves them alone.
TEST(TagWriteRoutes, AWaveWhoseAudioEndsInTagKeepsItsAudio) {
    std::string samples(2000, '\x31');
    samples.replace(samples.size() - 128, 16, "TAGnot a tag....");
    const std::string wave = riffWave(
        waveFormatChunk({.channels = 1, .sampleRate = 8000, .blockAlign = 2, .bytesPerSecond = 16000}) +
        riffChunk("data", samples));
    ScratchDir dir;
    const std::string path = dir.put("tagged-audio.wav", wave);
    EXPECT_EQ(readTag(path, Reads::ID3v1).Title, "");

    StructTags tags = sampleTags();
    WriteFileTags(path, twkErase, true, tags);
    EXPECT_EQ(hashBytes(readFile(path)), hashBytes(wave));

    WriteFileTags(path, twkID3v1, false, tags);
    const std::string written = readFile(path);
    ASSERT_EQ(written.size(), wave.size() + 128);
    EXPECT_EQ(hashBytes(written.substr(0, wave.size())), hashBytes(wave));
    EXPECT_EQ(readTag(path, Reads::ID3v1).Title, "A title");

    tags.Title = "Second";
    WriteFileTags(path, twkID3v1, false, tags);
    EXPECT_EQ(readFile(path).size(), written.size()) << "the tag after the audio is replaced";
    WriteFileTags(path, twkErase, true, tags);
    EXPECT_EQ(hashBytes(readFile(path)), hashBytes(wave));
}

// The system's own words reach the reason: an immutable file.
TEST(TagWriteRoutes, AnImmutableFileIsRefusedInTheSystemsWords) {
    ScratchDir dir;
    const std::string original = mp3(0, true, true);
    const std::string path = dir.put("locked.mp3", original);
    const int fd = ::open(path.c_str(), O_RDONLY);
    int flags = 0;
    const bool immutable = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                           (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (!immutable) {
        ::close(fd);
        GTEST_SKIP() << "the file system or this user cannot make a file immutable";
    }
    StructTags tags = sampleTags();
    for (TagWriteKind kind : {twkID3v1, twkID3v2}) {
        try {
            WriteFileTags(path, kind, false, tags);
            ADD_FAILURE() << "no error";
        } catch (const platform::FileError& error) {
            const std::string& reason = error.reason();
            EXPECT_NE(reason.find(std::strerror(EPERM)), std::string::npos) << reason;
            // What became of the file is said once, at the end.
            EXPECT_TRUE(reason.ends_with("; the file was left unchanged")) << reason;
            EXPECT_EQ(reason.find("left unchanged"), reason.rfind("left unchanged")) << reason;
        }
    }
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    EXPECT_EQ(readFile(path), original);
}

// A cover of 300 KiB whose bytes differ from place to place, so a moved one shows.
std::string largeCover() {
    std::string cover;
    for (size_t i = 0; i < 300 * 1024; ++i) cover += static_cast<char>(i * 31 % 251);
    return cover;
}

uint32_t be32At(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

std::string be32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

// The row's file with a large cover where its tag takes one: an ID3v2.3 APIC
// frame, a FLAC PICTURE block after the stream info, an APE cover item in place
// of the APE tag's items (a file written with APE gains one). Ogg, WMA and
// MP3 files without ID3v2 stay as made.
std::string withLargeCover(const Case& c) {
    std::string file = c.bytes();
    const std::string cover = largeCover();
    const std::string extension = std::filesystem::path(c.name).extension().string();
    if (file.starts_with("ID3\x03")) {
        const std::string body = apic("cover", 0) + cover;
        const uint32_t size = be32At(file, 6);
        const uint32_t tagSize =
            (size >> 24 & 0x7F) << 21 | (size >> 16 & 0x7F) << 14 | (size >> 8 & 0x7F) << 7 | (size & 0x7F);
        file.insert(10, "APIC" + be32(static_cast<uint32_t>(body.size())) + std::string(2, '\0') + body);
        file.replace(6, 4, syncsafe32(tagSize + 10 + static_cast<uint32_t>(body.size())));
    } else if (extension == ".flac") {
        const std::string picture = be32(3) + be32(10) + "image/jpeg" + be32(0) + be32(500) + be32(500) +
                                    be32(24) + be32(0) + be32(static_cast<uint32_t>(cover.size())) + cover;
        file.insert(42, char(6) + be32(static_cast<uint32_t>(picture.size())).substr(1) + picture);
    } else if (c.kind == twkAPE || endTagsStart(file) < file.size() - (endsWithID3v1(file) ? 128 : 0)) {
        const size_t end = file.size() - (endsWithID3v1(file) ? 128 : 0);
        file.replace(endTagsStart(file), end - endTagsStart(file),
                     apeTag({{"Title", "Old title"},
                             {"REPLAYGAIN_TRACK_GAIN", "-3.50 dB"},
                             {"Cover Art (Front)", "cover.jpg" + std::string(1, '\0') + cover, 2}}));
    }
    return file;
}

// A write stopped after any number of its bytes, as a kill stops it, leaves
// the old file or the new one, whole, and nothing beside it; the new file opens
// as its own format with its audio as it was.
class TagWriteStopped : public testing::TestWithParam<Case> {};

TEST_P(TagWriteStopped, AStoppedWriteLeavesTheOldOrTheNewFileAndNothingElse) {
    const Case& c = GetParam();
    ASSERT_TRUE(hasFile(c));
    const std::string original = withLargeCover(c);
    TempTree tree("stopped");
    const CompletedWrite model =
        ExpectEveryStopLeavesOldOrNew(tree, c.name, original, [&](const std::string& path) {
            StructTags tags = sampleTags(test::ReadTags(path));
            WriteFileTags(path, c.kind, false, tags);
        });
    EXPECT_EQ(hashBytes(c.audio(model.bytes)), hashBytes(c.audio(original)));
    const StructHeaderInfo before = ReadShownFile(tree.file(std::string("before/") + c.name, original)).info;
    const StructHeaderInfo after = ReadShownFile(model.path).info;
    EXPECT_NE(after.Duration, "");
    EXPECT_EQ(after.Duration, before.Duration) << "the file still opens as its own format";
    EXPECT_EQ(after.SampleRate, before.SampleRate);
    EXPECT_EQ(test::ReadTags(model.path).Title, "A title");
}

// The table's rows (of the quirk rows, those that write one kind of tag) and
// a WAVE file with ID3v1 at its end.
std::vector<Case> stoppedCases() {
    std::vector<Case> rows{{"list-chunk.wav",
                            [] { return fixture("ffmpeg-mpcenc", "list-chunk.wav") + id3v1Tag("Old title"); },
                            twkID3v1, taggedAudio, id3Unowned, true, 0}};
    for (const Case& c : cases())
        if (c.kind != twkID3v1v2 || c.listed)
            rows.push_back(c);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Formats, TagWriteStopped, testing::ValuesIn(stoppedCases()),
                         caseName<testing::TestParamInfo<Case>>);

// A tag at the end that grows or shrinks changes in place, journaled: stopped
// before any step of its save, the next read leaves the old file or the new
// one, and the file keeps its inode.
TEST(TagWriteKilled, ATagAtTheEndThatGrowsOrShrinksChangesInPlaceAsOneStep) {
    const struct {
        const char* name;
        std::string bytes;
        TagWriteKind kind;
    } growing[] = {
        {"ape.wv", withApeItems(fixture("ffmpeg-mpcenc", "mono.wv")), twkAPE},
        {"ape-and-v1.mpc", mpcWithApeAndID3v1(), twkID3v1v2},
        {"monkey.ape", withApeItems("MAC " + std::string(3000, '\x11')), twkNative},
        {"v1-added.mp3", mp3(0, true, false), twkID3v1},
        {"shrinking.ac3",
         fixture("ffmpeg-mpcenc", "stereo-64k.ac3") + apeTag({{"Lyrics", std::string(5000, 'l')}}),
         twkNative},
    };
    for (const auto& g : growing) {
        SCOPED_TRACE(g.name);
        ScratchDir dir;
        const StructTags tags = sampleTags(test::ReadTags(dir.put(g.name, g.bytes)));
        const auto save = [&](const std::string& path) {
            StructTags copy = tags;
            WriteFileTags(path, g.kind, false, copy);
        };
        const std::string model = dir.put(std::string("model ") + g.name, g.bytes);
        const uint64_t inode = platform::identityOfFile(model)->inode;
        const size_t steps = StepsOf([&] { save(model); });
        const std::string fresh = readFile(model);
        EXPECT_NE(fresh, g.bytes);
        EXPECT_EQ(platform::identityOfFile(model)->inode, inode) << "changed in place";
        for (size_t step = 0; step < steps; ++step) {
            SCOPED_TRACE(step);
            const std::string path = dir.put(std::to_string(step) + " " + g.name, g.bytes);
            EXPECT_EQ(StopBeforeStep(step, [&] { save(path); }), true);
            const std::string now = ReadAsAReaderDoes(path);
            EXPECT_TRUE(now == g.bytes || now == fresh) << "a mix of the old file and the new one";
        }
    }
}

}  // namespace
}  // namespace sv::test
