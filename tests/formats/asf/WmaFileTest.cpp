/*
 * Holds TWMAfile to the figures and texts it must report for intact, unusual and damaged ASF
 * input. Many tests build their bytes with AsfTestFile and hand them over in memory through
 * ReadFromSource; fixtures, the sparse large file and the missing file go through ReadFromFile. A
 * read gives two separate answers: the return value tells whether the input could be read, Valid()
 * whether it holds a usable audio stream. Texts can be present while Valid() is false, so the
 * tests check them apart.
 */
#include "formats/asf/WmaFile.h"
#include "formats/io/ByteSource.h"

#include "AsfTestFile.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace sv;
using sv::test::AsfTestFile;
using sv::test::TestDescriptor;

namespace {

class WmaFileTest : public sv::test::TempFolderTest {};

// The expected figures are fixed properties of the stored fixture, so they change only if that
// file is replaced.
TEST_F(WmaFileTest, ReadsFfmpegFixture) {
    TWMAfile wma;
    ASSERT_TRUE(wma.ReadFromFile(fixture("tagged.wma")));
    ASSERT_TRUE(wma.Valid());
    EXPECT_EQ(wma.FileSize(), std::filesystem::file_size(fixture("tagged.wma")));
    // The mode ID equals the number of channels, 1 for mono, while the bit rate below is in
    // kbit/s, not bit/s.
    EXPECT_EQ(wma.ChannelModeID(), 1);
    EXPECT_STREQ(wma.ChannelMode(), "Mono");
    EXPECT_EQ(wma.SampleRate(), 22050u);
    EXPECT_EQ(wma.BitRate(), 32u);
    EXPECT_GT(wma.Duration(), 0.5);
    EXPECT_EQ(wma.Title(), u"Silent Title");
    EXPECT_EQ(wma.Artist(), u"Some Artist");
    EXPECT_EQ(wma.Album(), u"An Album");
    EXPECT_EQ(wma.Year(), u"2004");
    EXPECT_EQ(wma.Genre(), u"Ambient");
    EXPECT_EQ(wma.Comment(), u"A comment");
    EXPECT_EQ(wma.Track(), 7);
}

TEST_F(WmaFileTest, ReadsLongValuesWhole) {
    TWMAfile wma;
    ASSERT_TRUE(wma.ReadFromFile(fixture("stereo-long-lyrics.wma")));
    ASSERT_TRUE(wma.Valid());
    EXPECT_STREQ(wma.ChannelMode(), "Stereo");
    EXPECT_EQ(wma.SampleRate(), 44100u);
    std::u16string lyrics;
    // Ten characters forty times, plus "end", make 403 characters or 806 bytes of UTF-16, so a
    // reader with a short fixed buffer would lose the ending.
    for (int i = 0; i < 40; ++i) lyrics += u"La la la, ";
    EXPECT_EQ(wma.Lyrics(), lyrics + u"end");
    EXPECT_EQ(wma.Composer(), u"A Composer");
    EXPECT_EQ(wma.Copyright(), u"(c) Nobody") << "from the Content Description Object";
}

TEST_F(WmaFileTest, DescriptorsByNameTypeAndOrder) {
    AsfTestFile file;
    file.content = {{u"CD title", u"CD author", u"CD copyright", u"CD description", u"CD rating"}};
    file.descriptors = {
        TestDescriptor::dword(u"WM/TrackNumber", 5),  // a number, and the next ones still read
        TestDescriptor::text(u"  wm/albumtitle ", u"lower-case name"),
        TestDescriptor::text(u"WM/Title", u"later title"),
        TestDescriptor::text(u"WM/Lyrics", std::u16string(600, u'x')),
        TestDescriptor::text(u"COPYRIGHT", u"  (c) someone \t"),
        TestDescriptor::text(u"WM/Unknown", u"ignored"),
    };
    TWMAfile wma;
    ASSERT_TRUE(wma.ReadFromSource(MemoryByteSource(file.bytes())));
    ASSERT_TRUE(wma.Valid());
    EXPECT_EQ(wma.Track(), 5);
    EXPECT_EQ(wma.Album(), u"lower-case name");
    EXPECT_EQ(wma.Title(), u"CD title; later title") << "both places hold a title";
    EXPECT_EQ(wma.Artist(), u"CD author");
    EXPECT_EQ(wma.Comment(), u"CD description");
    EXPECT_EQ(wma.Lyrics().size(), 600u);
    EXPECT_EQ(wma.Copyright(), u"CD copyright; (c) someone");
}

// An attribute repeated shows every value once, in file order.
TEST_F(WmaFileTest, RepeatedAttributesShowEveryValueOnce) {
    // The artist comes from one Content Description author and two "Author" descriptors, giving
    // three different values. The title is the same in both places and must not become "Title;
    // Title".
    AsfTestFile file;
    file.content = {{u"Title", u"First", u"", u"", u""}};
    file.descriptors = {TestDescriptor::text(u"Author", u"Second"),
                        TestDescriptor::text(u"WM/Title", u"Title"),
                        TestDescriptor::text(u"Author", u"Third"), TestDescriptor::text(u"WM/Genre", u"Rock"),
                        TestDescriptor::text(u"WM/Genre", u"Pop")};
    TWMAfile wma;
    ASSERT_TRUE(wma.ReadFromSource(MemoryByteSource(file.bytes())));
    EXPECT_EQ(wma.Artist(), u"First; Second; Third");
    EXPECT_EQ(wma.Title(), u"Title");
    EXPECT_EQ(wma.Genre(), u"Rock; Pop");
}

// The number before a slash counts and the total after it is ignored: "7/12" gives 7, and "1/10"
// gives 1 rather than 110. Blanks and a leading zero do no harm, and text without a number gives
// 0, which stands for no track.
TEST_F(WmaFileTest, TrackNumberText) {
    const std::pair<std::u16string, int> cases[] = {{u"7", 7},    {u" 07 ", 7}, {u"7/12", 7},
                                                    {u"1/10", 1}, {u"x", 0},    {u"", 0}};
    for (const auto& [text, track] : cases) {
        AsfTestFile file;
        file.descriptors = {TestDescriptor::text(u"WM/TrackNumber", text)};
        TWMAfile wma;
        ASSERT_TRUE(wma.ReadFromSource(MemoryByteSource(file.bytes())));
        EXPECT_EQ(wma.Track(), track) << std::string(text.begin(), text.end());
    }
}

// Writers store the track as a 32-bit number more often than as text; WORD and
// QWORD numbers read the same way, a number of the wrong length gives no track.
TEST_F(WmaFileTest, TrackNumberAsNumber) {
    // Takes the type and the raw bytes separately, so a case can pair a type with a length that
    // does not belong to it, such as a DWORD of two bytes. The byte strings are given explicit
    // lengths because they contain zero bytes, at which a plain literal would end.
    const auto number = [](uint16_t type, std::string bytes) {
        return TestDescriptor{u"WM/TrackNumber", type, std::move(bytes)};
    };
    const std::pair<TestDescriptor, int> cases[] = {
        {TestDescriptor::dword(u"WM/TrackNumber", 12), 12},
        {TestDescriptor::dword(u"wm/tracknumber", 3), 3},
        {number(asf::kWordType, std::string("\x09\x00", 2)), 9},
        {number(asf::kQwordType, std::string("\x0b\0\0\0\0\0\0\0", 8)), 11},
        {number(asf::kDwordType, std::string("\x07\0", 2)), 0},
        {number(2, std::string("\x01\0\0\0", 4)), 0},  // a boolean is no number
        {TestDescriptor::dword(u"WM/TrackNumber", 0), 0},
    };
    for (const auto& [descriptor, track] : cases) {
        AsfTestFile file;
        // The genre behind the track shows that a number which is refused is still stepped over by
        // its stored length, leaving the next descriptor readable.
        file.descriptors = {descriptor, TestDescriptor::text(u"WM/Genre", u"after")};
        TWMAfile wma;
        ASSERT_TRUE(wma.ReadFromSource(MemoryByteSource(file.bytes())));
        EXPECT_EQ(wma.Track(), track)
            << "type " << descriptor.type << ", " << descriptor.value.size() << " bytes";
        EXPECT_EQ(wma.Genre(), u"after");
    }
}

// The figures of the file's audio stream, whatever its codec (lossless and pro
// streams have more channels and bytes a second than plain WMA).
TEST_F(WmaFileTest, AnAudioStreamOfAnyCodecIsMeasured) {
    // `change` spoils or alters one property of an otherwise good file, and `valid` says whether
    // the stream still counts as measurable. Zero channels or a zero sample rate rule it out;
    // unusual rates and a missing maximum bit rate do not.
    struct Case {
        const char* what;
        void (*change)(AsfTestFile&);
        bool valid;
    };
    const Case cases[] = {
        {"plain stereo", [](AsfTestFile&) {}, true},
        {"six channels", [](AsfTestFile& f) { f.channels = 6; }, true},
        {"lossless bytes a second", [](AsfTestFile& f) { f.byteRate = 110250; }, true},
        {"sample rate 192000", [](AsfTestFile& f) { f.sampleRate = 192000; }, true},
        {"no maximum bit rate", [](AsfTestFile& f) { f.maxBitRate = 0; }, true},
        {"no channels", [](AsfTestFile& f) { f.channels = 0; }, false},
        {"no sample rate", [](AsfTestFile& f) { f.sampleRate = 0; }, false},
    };
    for (const Case& c : cases) {
        AsfTestFile file;
        file.content = {{u"Title", u"", u"", u"", u""}};
        c.change(file);
        TWMAfile wma;
        // Reading succeeds for the unusable streams too; only Valid() turns false.
        EXPECT_TRUE(wma.ReadFromSource(MemoryByteSource(file.bytes()))) << c.what;
        EXPECT_EQ(wma.Valid(), c.valid) << c.what;
        EXPECT_EQ(wma.Title(), u"Title") << c.what << ": the texts count whatever the stream";
        // An invalid stream reports 0 even where its own field was filled in: the file without
        // channels still stores a sample rate, but it is not shown.
        EXPECT_EQ(wma.SampleRate(), c.valid ? file.sampleRate : 0u) << c.what;
    }
}

// The header's play duration holds the preroll, the time a player buffers
// before it plays; a file written while broadcast has none and is timed by its size.
TEST_F(WmaFileTest, DurationIsThePlayDurationLessThePreroll) {
    // The play duration counts units of 100 ns and the preroll milliseconds, so 13.1 s less 3.1 s
    // is 10.0 s. The payload is sized to give a clearly different answer of about 25 s, which
    // would show up if the duration were taken from the file size here.
    AsfTestFile file;
    file.playDuration = 131'000'000;  // 13.1 s
    file.preroll = 3100;
    file.payload = std::string(400000, 'w');  // 25 s at the maximum bit rate
    TWMAfile wma;
    ASSERT_TRUE(wma.ReadFromSource(MemoryByteSource(file.bytes())));
    EXPECT_DOUBLE_EQ(wma.Duration(), 10.0);
}

TEST_F(WmaFileTest, DurationOfLargeFileFromItsSize) {
    AsfTestFile file;
    const std::string path = writeFile("large.wma", file.bytes());
    // 300 MiB are 314,572,800 bytes, or 2,516,582,400 bits, more than a signed 32-bit number
    // holds. At 128,000 bit/s that is 19,660.8 s.
    std::filesystem::resize_file(path, 300ull * 1024 * 1024);  // sparse
    TWMAfile wma;
    ASSERT_TRUE(wma.ReadFromFile(path));
    // The tolerance of 0.001 s is worth 16 bytes at this rate, so the whole file size has to
    // count, header included.
    EXPECT_NEAR(wma.Duration(), 300.0 * 1024 * 1024 * 8 / 128000, 0.001);
    EXPECT_EQ(wma.BitRate(), 128u);
}

TEST_F(WmaFileTest, DamagedHeaders) {
    AsfTestFile file;
    file.content = {{u"Title", u"", u"", u"", u""}};
    const std::string good = file.bytes();
    // Needed only for its length, to place a cut inside the header. "Title" with its terminator
    // takes 12 bytes, so losing the header's last 10 leaves the single letter "T".
    const std::string header = AsfTestFile::header(file.headerObjects());

    std::string countTooLarge = good;
    asf::storeU32(countTooLarge, asf::kHeaderCountOffset, 0xFFFFFFFF);
    std::string objectPastHeader = good;
    // An object starts with a 16-byte GUID followed by its 64-bit size, so this makes the first
    // object claim 2^40 bytes. Cut at the header's end, it swallows the objects after it, which is
    // why neither a valid stream nor a title is expected.
    asf::storeU64(objectPastHeader, asf::kHeaderFieldsSize + 16, 1ull << 40);
    std::string headerPastFile = good;
    asf::storeU64(headerPastFile, asf::kHeaderSizeOffset, good.size() + 1);
    // The count claims 65,535 descriptors, but a single byte follows it. File and stream
    // properties come before it and stay usable.
    std::string descriptorCountTooLarge =
        AsfTestFile::header({file.fileProperties(), file.streamProperties(),
                             sv::test::asfObject(asf::kExtendedContentDescriptionObject, "\xFF\xFF\x02")});
    // A zero-size object ends the walk; what came before it stays. Sizes and
    // counts past their object are read as far as the bytes go, as other
    // readers read them: an object past the header is cut at its end, and a
    // header past the end of the file (a file cut short) gives what it holds.
    std::string zeroSize = AsfTestFile::header(
        {file.fileProperties(), file.streamProperties(), file.contentDescription(), std::string(24, '\0')});

    // `readable` is the return value of the read. It is true for bytes of another format, which
    // are simply not valid, and false for an empty input or one that stops within the header's
    // leading fields.
    struct Case {
        const char* what;
        std::string bytes;
        bool readable;
        bool valid;
        std::u16string title;
    };
    const Case cases[] = {
        {"not ASF", "RIFF....WAVEfmt ", true, false, u""},
        {"empty", "", false, false, u""},
        {"cut inside the header", good.substr(0, header.size() - 10), true, true, u"T"},
        {"cut inside the header fields", good.substr(0, 20), false, false, u""},
        {"object count larger than the objects", countTooLarge, true, true, u"Title"},
        {"object past the header", objectPastHeader, true, false, u""},
        {"header past the file", headerPastFile, true, true, u"Title"},
        {"descriptor count larger than the object", descriptorCountTooLarge, true, true, u""},
        {"zero-size object", zeroSize, true, true, u"Title"},
    };
    for (const Case& c : cases) {
        TWMAfile wma;
        EXPECT_EQ(wma.ReadFromSource(MemoryByteSource(c.bytes)), c.readable) << c.what;
        EXPECT_EQ(wma.Valid(), c.valid) << c.what;
        // The same object now reads the same bytes from disk, so both kinds of source must agree
        // and the second read must replace the first. The title below is that of the file.
        const std::string path = writeFile("damaged.wma", c.bytes);
        EXPECT_EQ(wma.ReadFromFile(path), c.readable) << c.what << " (from a file)";
        EXPECT_EQ(wma.Title(), c.title) << c.what;
    }
}

// A missing file is reported by the return value, without an exception, and leaves the object
// invalid.
TEST_F(WmaFileTest, MissingFileIsNotRead) {
    TWMAfile wma;
    EXPECT_FALSE(wma.ReadFromFile((dir / "missing.wma").string()));
    EXPECT_FALSE(wma.Valid());
}

}  // namespace
