// WMA files whose Metadata Library (or Metadata) object holds a record whose
// length runs past the object, as in files whose length field lost its high
// bytes: a save that succeeds shows exactly the values written, to this
// program and to another tag library; the damaged record stays byte for byte,
// or the save is refused with the file left as it was.
#include <gtest/gtest.h>

#include "AsfTestFile.h"
#include "IndependentTags.h"
#include "ReadTags.h"
#include "TestFiles.h"
#include "VorbisFixtures.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/FileError.h"

namespace sv::test {
namespace {

constexpr uint32_t kClaimsTooMuch = 0x11000000;  // 285,212,672 bytes
constexpr uint16_t kByteArrayType = 1;

// A record whose value length claims 285,212,672 bytes while the object holds `held` of them.
LibraryRecord claimingRecord(std::u16string name, uint16_t type, std::string held) {
    return {std::move(name), type, std::move(held), kClaimsTooMuch};
}

std::string wmaWith(const std::string& extension) {
    AsfTestFile wma;
    wma.content = {{u"a title", u"Artist", u"", u"", u""}};
    wma.extraObjects = {extension};
    return wma.bytes();
}

// A title in the Metadata Library, then a picture whose length field claims
// 285,212,672 bytes.
const std::string kPictureBytes = "\x03" + std::string("image/jpeg\0", 11) + std::string(60, '\xD8');
const LibraryRecord kSecondTitle = LibraryRecord::text(u"Title", u"yet another title");
const LibraryRecord kDamagedPicture = claimingRecord(u"WM/Picture", kByteArrayType, kPictureBytes);

void saveField(const std::string& path, TagField field, const std::string& value) {
    StructTags tags = ReadTags(path);
    TagFieldText(tags, field) = value;
    tags.Fields.reset().set(field);
    WriteFileTags(path, twkNative, false, tags);
}

class DamagedMetadataTest : public TempFolderTest {};

TEST_F(DamagedMetadataTest, ASaveShowsExactlyTheValuesWrittenAndKeepsTheDamagedRecord) {
    const std::string damaged = kDamagedPicture.bytes();
    const struct {
        const char* name;
        std::string bytes;
        std::string titleBefore;
        bool damagedRecordStays;  // false: it is a title, replaced with the others
    } cases[] = {
        {"picture claims too much",
         wmaWith(headerExtension(metadataLibrary(2, {kSecondTitle, kDamagedPicture}))),
         "a title; yet another title", true},
        // The damaged record is the last title: it goes with the others.
        {"last title claims too much",
         wmaWith(headerExtension(metadataLibrary(
             2, {kSecondTitle,
                 claimingRecord(u"Title", asf::kUnicodeStringType, storedText(u"damaged title"))}))),
         "a title; yet another title", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeFile("damaged.wma", c.bytes);
        EXPECT_EQ(ReadTags(path).Title, c.titleBefore);

        saveField(path, tfTitle, "New");
        EXPECT_EQ(ReadShownFile(path).tags.Title, "New");
        EXPECT_EQ(ReadTags(path).Artist, "Artist");
        const std::string now = readFile(path);
        EXPECT_EQ(now.find(storedText(u"yet another title")), std::string::npos);
        EXPECT_EQ(now.find(damaged) != std::string::npos, c.damagedRecordStays);
        if (std::optional<IndependentTags> other = ReadIndependently(path)) {
            EXPECT_EQ((*other)["ASF:TITLE"], std::vector<std::string>{"New"});
        }

        // A field whose attributes lie elsewhere leaves the library's bytes as they are.
        saveField(path, tfAlbum, "Album");
        EXPECT_EQ(ReadTags(path).Album, "Album");
        EXPECT_EQ(readFile(path).find(damaged) != std::string::npos, c.damagedRecordStays);
        std::filesystem::remove(path);
    }
}

// Where the record that cannot be told apart from those after it, or an
// object running past the header extension, holds the field's attribute,
// readers would go on showing it: the save is refused.
TEST_F(DamagedMetadataTest, ATitleThatCannotBeReplacedRefusesTheSave) {
    const std::string library3 = metadataLibrary(
        3, {kSecondTitle, claimingRecord(u"Title", asf::kUnicodeStringType, storedText(u"damaged")),
            LibraryRecord::text(u"WM/AlbumTitle", u"Album")});
    const std::string cutLibrary = metadataLibrary(1, {kSecondTitle});
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"damaged title before other records", wmaWith(headerExtension(library3)),
         "the \"Title\" attribute of the header extension runs past its object, and the attributes after it "
         "cannot be told apart"},
        {"library past the extension",
         wmaWith(headerExtension(cutLibrary, uint32_t(cutLibrary.size() + 500))),
         "an object of the header extension runs past its end, so its \"Title\" attribute cannot be "
         "replaced"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writeFile("refused.wma", c.bytes);
        EXPECT_EQ(ReadTags(path).Title, "a title; yet another title");
        try {
            saveField(path, tfTitle, "New");
            ADD_FAILURE() << "written";
        } catch (const platform::FileError& error) {
            EXPECT_EQ(error.reason(),
                      std::string("WMA header: ") + c.reason + "; the file was left unchanged");
        }
        EXPECT_TRUE(readFile(path) == c.bytes);
        EXPECT_FALSE(hasTemporaryFiles());
        // The other fields are still written.
        saveField(path, tfArtist, "Someone");
        EXPECT_EQ(ReadTags(path).Artist, "Someone");
        std::filesystem::remove(path);
    }
}

}  // namespace
}  // namespace sv::test
