/*
 * Saves texts with TWMATagEditor and checks what became of the file, both as raw header objects
 * through split() and as texts through TWMAfile. The editor's Texts array is the full wanted
 * state: a filled entry replaces or adds its attribute, an empty one deletes it, so a test has to
 * set again whatever should stay. Objects and descriptors outside those fields must come through
 * unchanged, as must everything after the header. A save that cannot be done raises FileError and
 * leaves the file's bytes as they were.
 */
#include "formats/asf/WmaReader.h"

#include "AsfTestFile.h"
#include "TestFiles.h"
#include "formats/asf/WmaFile.h"
#include "platform/SafeFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>

using namespace sv;
using sv::platform::FileError;
using sv::platform::readWholeFile;
using sv::test::AsfTestFile;
using sv::test::TestDescriptor;

namespace {

// A file taken apart for comparison: `header` runs from the first byte to the size the header
// states, and `rest` is everything after it, so the two together are the whole file.
struct SplitFile {
    std::string header;
    std::vector<asf::Object> objects;
    std::string rest;  // data and index objects
};

// Works only on a file with an intact header, since it expects the header to be found and its
// objects to fill it completely. Locating needs just the leading fields and the total file size;
// the objects are then cut from the header alone.
SplitFile split(const std::string& bytes) {
    const auto location = asf::locateHeader(bytes.substr(0, asf::kHeaderFieldsSize), bytes.size());
    EXPECT_EQ(location.start, asf::HeaderStart::Found);
    SplitFile file{bytes.substr(0, location.size), {}, bytes.substr(location.size)};
    const auto objects = asf::splitHeader(file.header);
    EXPECT_TRUE(objects.complete);
    file.objects = objects.objects;
    return file;
}

// Objects other than the two the editor rebuilds and the padding it sizes.
std::vector<asf::Object> keptObjects(const SplitFile& file) {
    // File order is preserved, so the lists from before and after a save can be compared index by
    // index. The File Properties Object is among those kept, although a save updates the file size
    // stored in it.
    std::vector<asf::Object> kept;
    for (const auto& object : file.objects)
        if (object.guid != asf::kContentDescriptionObject &&
            object.guid != asf::kExtendedContentDescriptionObject && object.guid != asf::kPaddingObject)
            kept.push_back(object);
    return kept;
}

// Gives the descriptors in stored order, or an empty list if the header has no Extended Content
// Description Object.
std::vector<asf::Descriptor> descriptorsOf(const SplitFile& file) {
    for (const auto& object : file.objects)
        if (object.guid == asf::kExtendedContentDescriptionObject)
            return asf::parseExtendedContentDescription(object.bytes);
    return {};
}

// Decodes and trims the name but leaves its case alone, so a test can tell a kept "WM/Genre" from
// a duplicate "wm/genre".
std::u16string nameOf(const asf::Descriptor& d) {
    return asf::trimText(asf::decodeUtf16le(d.name));
}

// Fills the text fields with values that are easy to tell apart, so that two swapped fields would
// be noticed. The artist includes a character outside Latin-1, and the lyrics, 1,011 characters
// with a line break, check that long text is neither cut nor altered.
std::array<std::u16string, TagFieldCount> allAttributes() {
    std::array<std::u16string, TagFieldCount> data;
    data[tfEncodedBy] = u"Encoder person";
    data[tfGenre] = u"Jazz";
    data[tfArtist] = u"Ärtist ✓";
    data[tfComposer] = u"Composer";
    data[tfTitle] = u"New title";
    data[tfAlbum] = u"New album";
    data[tfYear] = u"1999";
    data[tfTrack] = u"12";
    data[tfURL] = u"https://example.org/";
    data[tfCopyright] = u"(c) 1999 Someone";
    data[tfOrigArtist] = u"Original";
    data[tfComment] = u"New comment";
    data[tfLyrics] = std::u16string(1000, u'l') + u"\r\nlast line";
    return data;
}

class WmaWriterTest : public sv::test::TempFolderTest {};

TEST_F(WmaWriterTest, RoundTripKeepsAudioAndOtherObjects) {
    for (const std::string name : {"tagged.wma", "stereo-long-lyrics.wma"}) {
        SCOPED_TRACE(name);
        const std::string path = copyFixture(name);
        ::chmod(path.c_str(), 0444);
        // Taken after the copy was made read-only and before the save, as the reference for
        // everything that must not change.
        const SplitFile before = split(readWholeFile(path));

        TWMATagEditor editor;
        editor.Texts = allAttributes();
        ASSERT_TRUE(editor.SaveToFile(path));

        const std::string written = readWholeFile(path);
        const SplitFile after = split(written);
        EXPECT_TRUE(after.rest == before.rest) << "data and index objects are byte-identical";
        const auto keptBefore = keptObjects(before);
        const auto keptAfter = keptObjects(after);
        // Stops the test when the counts differ, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(keptAfter.size(), keptBefore.size());
        for (size_t i = 0; i < keptBefore.size(); ++i) {
            // The one difference allowed in a kept object is the file size inside File Properties,
            // which has to state the new length. It is patched into the expected bytes, so the
            // rest of that object is still compared exactly.
            std::string expected(keptBefore[i].bytes);
            if (keptBefore[i].guid == asf::kFilePropertiesObject)
                asf::storeU64(expected, asf::kFilePropertiesFileSizeOffset, written.size());
            EXPECT_TRUE(keptAfter[i].bytes == expected) << "object " << i;
        }
        // The copy had mode 0444 before the save, so a read-only file must be written and come out
        // with the same permissions. The mask drops the file type and keeps the permission and
        // special bits.
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0444u);
        EXPECT_FALSE(hasTemporaryFiles());

        TWMAfile wma;
        ASSERT_TRUE(wma.ReadFromFile(path));
        ASSERT_TRUE(wma.Valid());
        const auto& data = editor.Texts;
        EXPECT_EQ(wma.EncodedBy(), data[tfEncodedBy]);
        EXPECT_EQ(wma.Genre(), data[tfGenre]);
        EXPECT_EQ(wma.Artist(), data[tfArtist]);
        EXPECT_EQ(wma.Composer(), data[tfComposer]);
        EXPECT_EQ(wma.Title(), data[tfTitle]);
        EXPECT_EQ(wma.Album(), data[tfAlbum]);
        EXPECT_EQ(wma.Year(), data[tfYear]);
        // The text "12" that was written is read back as a number, because Track() returns an
        // integer.
        EXPECT_EQ(wma.Track(), 12);
        EXPECT_EQ(wma.URL(), data[tfURL]);
        EXPECT_EQ(wma.Copyright(), data[tfCopyright]);
        EXPECT_EQ(wma.OrigArtist(), data[tfOrigArtist]);
        EXPECT_EQ(wma.Comment(), data[tfComment]);
        EXPECT_EQ(wma.Lyrics(), data[tfLyrics]);
        EXPECT_EQ(wma.FileSize(), written.size());

        // Comparing the whole file also covers the padding, which a repeated save therefore must
        // not resize.
        ASSERT_TRUE(editor.SaveToFile(path));
        EXPECT_TRUE(readWholeFile(path) == written) << "writing the same values again changes nothing";
    }
}

// Six descriptors become five: "title" goes because the new title is stored in the Content
// Description Object, the second genre goes as a duplicate, and the composer is appended. The
// others keep their positions, and names written in another case still count as the same
// attribute.
TEST_F(WmaWriterTest, ReplacesInPlaceAddsAndKeepsUnknownDescriptors) {
    // The explicit length keeps the zero byte inside the value. The type and all six bytes must
    // survive, since the editor has no text for this attribute.
    const std::string picture("\x89PNG\0\x01", 6);
    const std::string extension =
        sv::test::asfObject(asf::guidFromText("5FBF03B5-A92E-11CF-8EE3-00C00C205365"),
                            std::string(22, '\x07') + "metadata inside");
    // No Content Description is given, so the save has to create that object to hold the title.
    AsfTestFile file;
    file.descriptors = {
        TestDescriptor::text(u"WM/Mood", u"Calm"),
        TestDescriptor::text(u"WM/Genre", u"Old genre"),
        TestDescriptor::dword(u"WM/TrackNumber", 3),
        TestDescriptor::text(u"title", u"Copy of the old title"),
        {u"WM/Picture", 1, picture},
        TestDescriptor::text(u"wm/genre", u"Duplicate genre"),
    };
    file.extraObjects = {extension};
    const std::string path = writeFile("edit.wma", file.bytes());

    TWMATagEditor editor;
    editor.Texts[tfGenre] = u"New genre";
    // Given as text, but the existing descriptor is a DWORD, so it must be stored as the four
    // little-endian bytes checked below and not as a string.
    editor.Texts[tfTrack] = u"4";
    editor.Texts[tfTitle] = u"New title";
    editor.Texts[tfComposer] = u"Added";
    ASSERT_TRUE(editor.SaveToFile(path));

    const SplitFile after = split(readWholeFile(path));
    const auto descriptors = descriptorsOf(after);
    // An assertion that ends the test, since the lines below index the list up to 4.
    ASSERT_EQ(descriptors.size(), 5u);
    EXPECT_EQ(nameOf(descriptors[0]), u"WM/Mood");
    EXPECT_EQ(descriptors[0].value, sv::test::storedText(u"Calm"));
    EXPECT_EQ(nameOf(descriptors[1]), u"WM/Genre");
    EXPECT_EQ(descriptors[1].value, sv::test::storedText(u"New genre"));
    EXPECT_EQ(nameOf(descriptors[2]), u"WM/TrackNumber");
    EXPECT_EQ(descriptors[2].type, asf::kDwordType) << "a number stays a number";
    EXPECT_EQ(descriptors[2].value, std::string("\x04\0\0\0", 4));
    EXPECT_EQ(nameOf(descriptors[3]), u"WM/Picture");
    EXPECT_EQ(descriptors[3].type, 1);
    EXPECT_EQ(descriptors[3].value, picture);
    EXPECT_EQ(nameOf(descriptors[4]), u"WM/Composer");
    EXPECT_EQ(after.objects[3].bytes, extension) << "kept in its place; a new Content Description follows";
    EXPECT_EQ(after.objects[4].guid, asf::kContentDescriptionObject);

    TWMAfile wma;
    ASSERT_TRUE(wma.ReadFromFile(path));
    EXPECT_EQ(wma.Title(), u"New title");
    EXPECT_EQ(wma.Genre(), u"New genre");
    EXPECT_EQ(wma.Track(), 4);
    EXPECT_EQ(wma.Composer(), u"Added");
}

TEST_F(WmaWriterTest, EmptyAttributesAreDeleted) {
    AsfTestFile file;
    file.content = {{u"Title", u"Author", u"Copyright", u"Description", u"Rating"}};
    file.descriptors = {
        TestDescriptor::text(u"WM/Genre", u"Genre"), TestDescriptor::text(u"WM/Mood", u"Calm"),
        TestDescriptor::text(u"WM/Lyrics", u"Lyrics"), TestDescriptor::text(u"COPYRIGHT", u"(c)")};
    const std::string path = writeFile("clear.wma", file.bytes());

    // With nothing assigned, each entry of Texts is empty, which asks for every attribute the
    // editor handles to be removed. "WM/Mood" is not one of them and stays.
    TWMATagEditor editor;
    ASSERT_TRUE(editor.SaveToFile(path));

    const SplitFile after = split(readWholeFile(path));
    const auto descriptors = descriptorsOf(after);
    ASSERT_EQ(descriptors.size(), 1u);
    EXPECT_EQ(nameOf(descriptors[0]), u"WM/Mood");
    for (const auto& object : after.objects)
        if (object.guid == asf::kContentDescriptionObject) {
            const auto fields = asf::parseContentDescription(object.bytes);
            EXPECT_EQ(fields[size_t(asf::ContentField::Rating)], sv::test::storedText(u"Rating"));
            EXPECT_TRUE(fields[size_t(asf::ContentField::Title)].empty());
        }
    TWMAfile wma;
    ASSERT_TRUE(wma.ReadFromFile(path));
    EXPECT_EQ(wma.Title() + wma.Artist() + wma.Copyright() + wma.Comment() + wma.Genre() + wma.Lyrics(), u"");
}

// The writer is stricter than the reader: an object past the header, a zero-size object and a
// header cut short can still be read for their texts, but a save into them is refused.
TEST_F(WmaWriterTest, FailuresRaiseAndLeaveTheFileAsItWas) {
    AsfTestFile file;
    const std::string good = file.bytes();
    std::string objectPastHeader = good;
    // Overwrites the size field behind the first object's 16-byte GUID, making it claim 2^40
    // bytes.
    asf::storeU64(objectPastHeader, asf::kHeaderFieldsSize + 16, 1ull << 40);
    const std::string zeroSize =
        AsfTestFile::header({file.fileProperties(), file.streamProperties(), std::string(24, '\0')}) + "data";
    const std::string noFileProperties = AsfTestFile::header({file.streamProperties()}) + "data";
    // Claims five descriptors and a first name of 16 bytes, then ends, so the list cannot be taken
    // apart and rebuilt.
    const std::string badDescriptors =
        AsfTestFile::header(
            {file.fileProperties(),
             sv::test::asfObject(asf::kExtendedContentDescriptionObject, "\x05\x00\x10\x00")}) +
        "data";

    struct Case {
        const char* what;
        std::string bytes;
        // Most cases fail because of their bytes and use this short title. The last has a good
        // file but 40,000 characters, or 80,000 bytes of UTF-16, more than the 65,535 that a
        // 16-bit length can state.
        std::u16string title = u"Title";
    };
    const Case cases[] = {
        {"not ASF", "ID3\x03 not a WMA file at all, just some bytes"},
        {"cut inside the header", good.substr(0, 100)},
        {"object past the header", objectPastHeader},
        {"zero-size object", zeroSize},
        {"no File Properties Object", noFileProperties},
        {"descriptors past their object", badDescriptors},
        {"text too long", good, std::u16string(40000, u'x')},
    };
    for (const Case& c : cases) {
        const std::string path = writeFile("bad.wma", c.bytes);
        TWMATagEditor editor;
        editor.Texts[tfTitle] = c.title;
        try {
            editor.SaveToFile(path);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const FileError& error) {
            // The error must name the file the caller asked to save, not a temporary one beside
            // it.
            EXPECT_EQ(error.path(), path) << c.what;
        }
        EXPECT_TRUE(readWholeFile(path) == c.bytes) << c.what;
        EXPECT_FALSE(hasTemporaryFiles()) << c.what;
    }
    // Saving into a missing file throws, unlike TWMAfile::ReadFromFile, which returns false, and
    // no new file is created in its place as a success.
    TWMATagEditor editor;
    EXPECT_THROW(editor.SaveToFile((dir / "missing.wma").string()), FileError);
}

// A damaged header size makes neither the reader nor the writer take the
// claimed bytes into memory; the refusal says why.
TEST_F(WmaWriterTest, AHeaderClaimingTooMuchIsRefusedWithItsReason) {
    const std::string good = AsfTestFile().bytes();
    // A header past the file's end is read as far as the file goes, but not written.
    const auto refusal = [&](uint64_t claimed, uint64_t fileSize, bool readable) {
        // Writes the false header size, brings the file to the wanted length, checks whether it
        // can be read, then tries to save. The result is the error's message, or "no error", which
        // contains neither of the phrases looked for below and so fails the test.
        std::string bytes = good;
        asf::storeU64(bytes, asf::kHeaderSizeOffset, claimed);
        const std::string path = writeFile("claims.wma", bytes);
        std::filesystem::resize_file(path, fileSize);  // sparse: no disk space is used
        TWMAfile wma;
        EXPECT_EQ(wma.ReadFromFile(path) && wma.Valid(), readable);
        TWMATagEditor editor;
        editor.Texts[tfTitle] = u"Title";
        try {
            editor.SaveToFile(path);
        } catch (const FileError& error) {
            EXPECT_EQ(std::filesystem::file_size(path), fileSize);
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // 400 MiB are the 419,430,400 bytes of the message. The file is made larger than that, so the
    // header would fit in it and only the 64 MB limit can cause the refusal.
    EXPECT_NE(refusal(400ull << 20, 410ull << 20, false).find("claims 419430400 bytes, more than 64 MB"),
              std::string::npos);
    // Here the claim is far below the limit but larger than the file, so the other check has to
    // answer. The file can still be read, as far as it goes.
    EXPECT_NE(refusal(5000, good.size(), true).find("claims 5000 bytes, but the file holds only"),
              std::string::npos);
}

// A header with padding takes changed attributes in place: the file keeps
// its size and inode, the padding shrinks or grows by the difference.
TEST_F(WmaWriterTest, AttributesThatFitThePaddingAreWrittenInPlace) {
    // The padding holds 1,000 bytes, enough for the first two titles but not for the third.
    AsfTestFile file;
    file.content =
        std::array<std::u16string, asf::kContentFieldCount>{u"Old title", u"Author", u"", u"", u""};
    file.extraObjects.push_back(sv::test::asfObject(asf::kPaddingObject, std::string(1000, '\0')));
    const std::string original = file.bytes();
    const std::string path = writeFile("padded.wma", original);
    const auto inode = [&] {
        struct stat st {};
        ::stat(path.c_str(), &st);
        return st.st_ino;
    };
    // A file replaced by a new one gets another inode, so an unchanged number shows that the save
    // wrote into the existing file.
    const auto before = inode();
    // Both titles go into the same file, one after the other. The first is 22 characters longer
    // than "Old title" and takes 44 bytes from the padding; the second is 30 shorter than the
    // first and gives 60 back.
    for (const std::u16string& title :
         {std::u16string(u"A much longer title than before"), std::u16string(u"T")}) {
        TWMATagEditor editor;
        editor.Texts[tfTitle] = title;
        // Set again because an empty entry would delete the author.
        editor.Texts[tfArtist] = u"Author";
        ASSERT_TRUE(editor.SaveToFile(path));
        const std::string now = readWholeFile(path);
        EXPECT_EQ(now.size(), original.size());
        EXPECT_EQ(split(now).rest, split(original).rest);
        EXPECT_EQ(inode(), before);
        TWMAfile wma;
        ASSERT_TRUE(wma.ReadFromFile(path));
        EXPECT_EQ(wma.Title(), title);
    }
    // Too long for the padding: the file is rewritten and grows, with new
    // padding that takes the next changes: in place when their bytes lie within
    // one page, else beside the file, at the same size.
    TWMATagEditor editor;
    // 2,000 characters take 4,000 bytes, four times the padding, so the header has to grow and the
    // data after it has to move.
    editor.Texts[tfTitle] = std::u16string(2000, u'x');
    ASSERT_TRUE(editor.SaveToFile(path));
    const std::string grown = readWholeFile(path);
    EXPECT_GT(grown.size(), original.size());
    EXPECT_EQ(split(grown).rest, split(original).rest);
    const auto rewritten = inode();
    // Same length with only the first letter changed, so the differing bytes lie together and the
    // save must keep the inode.
    editor.Texts[tfTitle] = u"y" + std::u16string(1999, u'x');
    ASSERT_TRUE(editor.SaveToFile(path));
    EXPECT_EQ(inode(), rewritten);
    EXPECT_EQ(readWholeFile(path).size(), grown.size());
    // The inode is not checked this time, because a change this wide may be written beside the
    // file. The size must stay the same all the same, with the padding taking up the space the
    // title gives back.
    editor.Texts[tfTitle] = u"Short again";  // the 4000 bytes behind it move
    ASSERT_TRUE(editor.SaveToFile(path));
    EXPECT_EQ(readWholeFile(path).size(), grown.size());
    EXPECT_EQ(split(readWholeFile(path)).rest, split(original).rest);
}

}  // namespace
