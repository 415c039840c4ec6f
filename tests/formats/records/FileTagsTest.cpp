/*
 * Checks the shared tag records, the text helpers and the dispatch by file extension, mostly by
 * comparing results with literals. A record goes through three steps that the tests keep apart: a
 * field is reached by its TagField, its spaces are normalized, and the record is reset.
 * Normalizing obeys the global RemoveUnwantedSpaces, so a test that turns it on turns it off again
 * before its next check. The collection of new files at the end works on real files in a temporary
 * tree.
 */
#include "catalog/AudioFileDiscovery.h"
#include "formats/dispatch/AudioFileTypes.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/dispatch/WritableTags.h"
#include "formats/records/FieldValues.h"
#include "formats/records/FileTags.h"
#include "platform/FileError.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>

#include "TempTree.h"

namespace fs = std::filesystem;
using namespace sv;

namespace {

// A half goes to the even second: 60.5 becomes 60 and shows 1:00, while 61.5 becomes 62 and shows
// 1:02. Minutes run on past the hour, so 4503 s is 75:03. The sign is dropped, and a NaN or an
// infinity shows 0:00, since converting either to an integer would be undefined.
TEST(DurationText, RoundsHalfToEvenAndDoesNotWrapMinutes) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},     {9.4, "0:09"}, {59.5, "1:00"},     {60.5, "1:00"},         {61.5, "1:02"},
        {4503, "75:03"}, {-61, "1:01"}, {261.2245, "4:21"}, {std::nan(""), "0:00"}, {HUGE_VAL, "0:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(DurationText(c.seconds), c.text) << c.seconds;
}

// Empty values at either end must survive the round trip. "x;y" does too, because the separator is
// a semicolon with a space after it. A list of one empty value is not among the cases: it would
// join to the same empty text as the empty list.
TEST(FieldValues, JoinAndSplitAreInverseForValuesWithoutTheSeparator) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"Solo"}, {"A", "B", "C"}, {"", "B"}, {"A", ""}, {"x;y", "z"},
    };
    for (const auto& values : cases) {
        const std::string text = JoinFieldValues(values);
        EXPECT_EQ(SplitFieldValues(text), values) << text;
    }
    EXPECT_EQ(JoinFieldValues({"A", "B"}), "A; B");
}

// The ends lose tabs, line breaks and control characters as well as spaces. Inside the text just
// runs of spaces shrink: a line break stays while the two spaces after it become one, and two
// inner tabs stay two.
TEST(CollapseSpaces, TrimsEndsAndCollapsesInnerBlanksOnly) {
    EXPECT_EQ(CollapseSpaces("  The   Band "), "The Band");
    EXPECT_EQ(CollapseSpaces("\t\r\nX\x01"), "X");
    EXPECT_EQ(CollapseSpaces("line one\r\n  line two"), "line one\r\n line two");
    EXPECT_EQ(CollapseSpaces("a\t\tb"), "a\t\tb");
    EXPECT_EQ(CollapseSpaces("   "), "");
}

TEST(TagRecords, ResetKeepsKindAndNormalizeFollowsTheOption) {
    StructTags tags;
    tags.Artist = "  Two   Words ";
    tags.Lyrics = " first\r\nsecond ";
    tags.Pictures = " jpeg, 10 bytes ";
    tags.RatingText = "\r\n4";
    tags.TagKind = TagKind::APE;

    RemoveUnwantedSpaces = false;
    NormalizeTagSpaces(tags);
    EXPECT_EQ(tags.Artist, "  Two   Words ");

    RemoveUnwantedSpaces = true;
    NormalizeTagSpaces(tags);
    RemoveUnwantedSpaces = false;
    EXPECT_EQ(tags.Artist, "Two Words");
    EXPECT_EQ(tags.Lyrics, "first\r\nsecond");
    // The picture list and the rating are exempt, so their outer space and line break must still
    // be there.
    EXPECT_EQ(tags.Pictures, " jpeg, 10 bytes ");
    EXPECT_EQ(tags.RatingText, "\r\n4");

    // Both values are moved off what the reset should give, so the checks below can tell a reset
    // from a field that was not touched. The APE kind set above has to survive it.
    tags.RatingStars = 4;
    tags.HasTag = false;
    ResetTags(tags);
    EXPECT_EQ(tags.Artist, "");
    EXPECT_EQ(tags.RatingText, "");
    EXPECT_EQ(tags.RatingStars, 0);
    EXPECT_TRUE(tags.HasTag);
    EXPECT_EQ(TagKindText(tags.TagKind), "APE");
}

// Every field reaches its own text; reset empties each, and the spaces of all
// but the picture list and the rating are collapsed.
TEST(TagRecords, EachFieldHasItsOwnText) {
    // Ties each TagField to the member it must reach, so a text can be set through the enum and
    // checked on the struct itself.
    const struct {
        TagField field;
        std::string StructTags::*member;
        bool collapsed;
    } fields[] = {
        {tfArtist, &StructTags::Artist, true},
        {tfTitle, &StructTags::Title, true},
        {tfAlbum, &StructTags::Album, true},
        {tfYear, &StructTags::Year, true},
        {tfTrack, &StructTags::Track, true},
        {tfGenre, &StructTags::Genre, true},
        {tfComment, &StructTags::Comment, true},
        {tfComposer, &StructTags::Composer, true},
        {tfOrigArtist, &StructTags::OrigArtist, true},
        {tfCopyright, &StructTags::Copyright, true},
        {tfURL, &StructTags::URL, true},
        {tfEncodedBy, &StructTags::EncodedBy, true},
        {tfLyrics, &StructTags::Lyrics, true},
        {tfPictures, &StructTags::Pictures, false},
        {tfPictureDescs, &StructTags::PictureDescs, true},
        {tfRating, &StructTags::RatingText, false},
    };
    // A TagFieldCount that grows without a new row here fails at this line.
    ASSERT_EQ(std::size(fields), size_t{TagFieldCount});
    for (const auto& f : fields) {
        StructTags tags;
        TagFieldText(tags, f.field) = " a  b ";
        EXPECT_EQ(tags.*f.member, " a  b ") << f.field;
        for (const auto& other : fields) {
            if (other.field != f.field) {
                EXPECT_EQ(tags.*other.member, "") << f.field << " reached " << other.field;
            }
        }
        RemoveUnwantedSpaces = true;
        NormalizeTagSpaces(tags);
        RemoveUnwantedSpaces = false;
        EXPECT_EQ(std::as_const(tags).*f.member, f.collapsed ? "a b" : " a  b ") << f.field;
        ResetTags(tags);
        // The const record needs the read-only form of TagFieldText, which must reach the same
        // text as the writable one used above.
        EXPECT_EQ(TagFieldText(std::as_const(tags), f.field), "") << f.field;
    }
}

TEST(FileDispatch, ExtensionIsLowerCasedAndTakenFromTheNameOnly) {
    EXPECT_EQ(LowerCaseExtension("/music/Song.MP3"), ".mp3");
    EXPECT_EQ(LowerCaseExtension("/music.d/noext"), "");
    EXPECT_EQ(LowerCaseExtension("/music/a.b.FlAc"), ".flac");
    EXPECT_TRUE(IsSupportedFile("/x/A.WV"));
    EXPECT_TRUE(IsSupportedFile("/x/a.fla"));
    EXPECT_FALSE(IsSupportedFile("/x/a.m4a"));
    EXPECT_FALSE(IsSupportedFile("/x.mp3/readme"));
    EXPECT_TRUE(IsTaggableFile("/x/a.Ac3"));
    EXPECT_FALSE(IsTaggableFile("/x/track01.cda"));
    EXPECT_FALSE(IsTaggableFile("/x/a.vqf"));
    EXPECT_FALSE(IsTaggableFile("/x/missing.wav"));
}

TEST(FileDispatch, TheTypeTableNamesEachOwnTagAndWhichTypesCarryTags) {
    const struct {
        const char* extension;
        const char* ownKind;
        bool written;
    } cases[] = {
        {".ogg", "OGG", true}, {".spx", "OGG", false}, {".flac", "FLAC", true}, {".fla", "FLAC", true},
        {".wma", "WMA", true}, {".mp3", "", false},    {".mpc", "", false},     {".ape", "", false},
    };
    for (const auto& c : cases) {
        const WritableTags takes = WritableTagsOf(c.extension);
        // A type without a tag of its own has a null ownKind, read here as an empty name. The .spx
        // row shows that kind and writing are independent: its kind is OGG, yet native is false.
        EXPECT_EQ(takes.ownKind ? TagKindText(*takes.ownKind) : std::string_view(), c.ownKind) << c.extension;
        EXPECT_EQ(takes.native, c.written) << c.extension;
        EXPECT_TRUE(IsTaggableFile(std::string("/x/a") + c.extension)) << c.extension;
    }
    EXPECT_FALSE(IsTaggableFile("/x/a.m4a"));
}

// The path does not exist and its extension is not a supported one, so nothing may be filled in or
// cleared, but the caller's own title is still normalized.
TEST(FileDispatch, UnknownExtensionLeavesRecordsButStillNormalizes) {
    StructTags tags;
    tags.Title = "  kept   title ";
    StructHeaderInfo info;
    info.BitRate = "192";
    RemoveUnwantedSpaces = true;
    ReadFileInfo("/nonexistent/file.m4a", tags, info);
    RemoveUnwantedSpaces = false;
    EXPECT_EQ(tags.Title, "kept title");
    EXPECT_EQ(info.BitRate, "192");
    // A write that reaches no writer is a failure, never a silent success.
    EXPECT_THROW(WriteFileTags("/nonexistent/file.mp2", twkID3v1v2, false, tags), platform::FileError);
}

// The star also stands for an empty run, so ".Mp3" fits "*.mp3", while "mp3" lacks the dot. A mask
// must cover the name to its end, which is why "a.mp3.txt" is refused.
TEST(FileMasks, WildcardsIgnoreLetterCase) {
    EXPECT_TRUE(MatchesFileMask("X.MP3", "*.mp3"));
    EXPECT_TRUE(MatchesFileMask("a.flac", "*.fla*"));
    EXPECT_FALSE(MatchesFileMask("a.flac", "*.fla"));
    EXPECT_TRUE(MatchesFileMask("a.b.mp3", "*.mp3"));
    EXPECT_FALSE(MatchesFileMask("mp3", "*.mp3"));
    EXPECT_TRUE(MatchesFileMask(".Mp3", "*.mp3"));
    EXPECT_FALSE(MatchesFileMask("a.mp3.txt", "*.mp3"));
    EXPECT_FALSE(MatchesFileMask("", "*.mp3"));
    EXPECT_TRUE(MatchesFileMask("a.MP4", "*.mp?"));
    EXPECT_TRUE(MatchesFileMask("ab", "a?"));
    EXPECT_EQ(AudioFileMasks(aftFlac).size(), 2u);
    // Cleared first, so that the check below cannot pass on flags that were on already.
    FileTypeEnabled.fill(false);
    EnableAllFileTypes();
    EXPECT_TRUE(std::all_of(FileTypeEnabled.begin(), FileTypeEnabled.end(), [](bool b) { return b; }));
}

// B.MP3 and b.mp3 are two files here, which needs a file system that tells letter case apart. The
// mask ignores case but the list of known files does not, so knowing b.mp3 must not hide B.MP3.
TEST(CollectNewFiles, TakesUnknownFilesNotFoldersAndComparesIdentityExactly) {
    const TempTree tree("collect");
    const fs::path dir = tree.dir();
    fs::create_directories(dir / "folder.mp3");
    for (const char* name : {"a.mp3", "B.MP3", "b.mp3", "c.ogg"}) std::ofstream(dir / name) << "x";
    const std::string folder = dir.string() + "/";

    std::vector<std::string> found;
    CollectNewFiles(found, {}, folder, "*.mp3");
    // A folder is walked in no fixed order, so the result is sorted before comparing; by bytes,
    // "B" comes before "a".
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{folder + "B.MP3", folder + "a.mp3", folder + "b.mp3"}));

    found.clear();
    CollectNewFiles(found, {folder + "a.mp3", folder + "b.mp3"}, folder, "*.mp3");
    EXPECT_EQ(found, std::vector<std::string>{folder + "B.MP3"});
}

}  // namespace
