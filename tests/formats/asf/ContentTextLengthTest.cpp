// A content description whose text length is off (odd, as UTF-16 text never
// is): the texts are read each by its length, one after the other, so the
// texts from the odd one on cannot be told apart. None of them is shown, and a
// save keeps their bytes or is refused.
#include <gtest/gtest.h>

#include "AsfTestFile.h"
#include "ReadTags.h"
#include "TestFiles.h"
#include "VorbisFixtures.h"
#include "WriteOneField.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/FileError.h"

namespace sv::test {
namespace {

// The title "Old title" stored with its length `offBy` bytes off, the author
// "Kept artist" and a description; the same title and author as attributes, as
// many writers store them both ways.
std::string wmaWithTitleLengthOff(int offBy) {
    AsfTestFile wma;
    wma.descriptors = {TestDescriptor::text(u"WM/Author", u"Kept artist"),
                       TestDescriptor::text(u"WM/Title", u"Old title"),
                       TestDescriptor::text(u"WM/AlbumTitle", u"Kept album")};
    const std::array<std::string, asf::kContentFieldCount> texts{
        storedText(u"Old title"), storedText(u"Kept artist"), "", storedText(u"Kept comment"), ""};
    std::string lengths, body;
    for (size_t i = 0; i < texts.size(); ++i) {
        asf::appendU16(lengths, static_cast<uint16_t>(texts[i].size() + (i == 0 ? offBy : 0)));
        body += texts[i];
    }
    wma.extraObjects = {asfObject(asf::kContentDescriptionObject, lengths + body)};
    return wma.bytes();
}

class ContentTextLengthTest : public TempFolderTest {
  protected:
    // The reason a save of `field` was refused; "" when it was written.
    static std::string saveField(const std::string& path, TagField field, const std::string& value) {
        try {
            WriteOneField(path, twkNative, field, value);
        } catch (const platform::FileError& error) {
            return error.reason();
        }
        return {};
    }
};

TEST_F(ContentTextLengthTest, TextsFromAnOddLengthOnShowNothing) {
    for (const int offBy : {1, -3}) {
        SCOPED_TRACE(offBy);
        const StructTags tags = ReadTags(writeFile("odd.wma", wmaWithTitleLengthOff(offBy)));
        EXPECT_EQ(tags.Title, "Old title");
        EXPECT_EQ(tags.Artist, "Kept artist");
        EXPECT_EQ(tags.Comment, "");
        EXPECT_EQ(tags.Album, "Kept album");
    }
}

TEST_F(ContentTextLengthTest, ASaveKeepsTheTextsOrIsRefused) {
    const std::string bytes = wmaWithTitleLengthOff(1);
    const std::string path = writeFile("odd.wma", bytes);
    // A title or an artist written there would lie where no reader finds it, or
    // give the texts after it bytes no reader took for them.
    for (const TagField field : {tfTitle, tfArtist}) {
        const std::string reason = saveField(path, field, "New");
        EXPECT_TRUE(
            reason.starts_with("WMA header: the content description's title has an odd length (21 bytes)"))
            << reason;
        EXPECT_TRUE(readFile(path) == bytes);
    }
    // Another field leaves the texts as they are.
    EXPECT_EQ(saveField(path, tfAlbum, "New album"), "");
    const std::string saved = readFile(path);
    EXPECT_NE(saved.find(storedText(u"Old title") + storedText(u"Kept artist") + storedText(u"Kept comment")),
              std::string::npos);
    EXPECT_EQ(ReadTags(path).Album, "New album");
    EXPECT_EQ(ReadTags(path).Artist, "Kept artist");

    // Clearing empties every text: none is kept where it cannot be read.
    StructTags none;
    ResetTags(none);
    WriteFileTags(path, twkNative, true, none);
    EXPECT_EQ(readFile(path).find(storedText(u"Kept artist")), std::string::npos);
}

}  // namespace
}  // namespace sv::test
