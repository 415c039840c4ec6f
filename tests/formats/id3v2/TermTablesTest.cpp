/*
 * Checks the fixed tables behind the tag code: frame identifiers, genres, languages, and the texts
 * derived from genres and MIME types. Each table is asked in both directions, and loops over whole
 * tables make sure that an entry leads back to itself. Much of the rest pins what happens to input
 * that is in no table, since the lookups answer with special values such as fiUnknownFrame, 255 or
 * an empty string instead of failing. Expected counts and sort orders are written out, so a
 * changed table needs a changed test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "formats/id3v2/Id3Error.h"
#include "formats/id3v2/Id3FrameIds.h"
#include "formats/id3v2/Id3GenreMimeTexts.h"
#include "formats/id3v2/Id3Genres.h"
#include "formats/id3v2/Id3Languages.h"

using namespace sv;
using namespace std::string_literals;

TEST(Id3FrameIds, TextToIdentifier) {
    // Three or four capitals or digits that are in no table give the unknown frame, so "XYZW" is
    // acceptable. Lower case, a hyphen or a wrong length gives the error frame. Empty text or
    // nothing but NULs is padding, while letters mixed with NULs are an error. The s suffix keeps
    // the NULs in the literals.
    const struct {
        std::string text;
        TJvID3FrameID id;
    } cases[] = {
        {"TIT2", fiTitle},
        {"TT2", fiTitle},
        {"tit2", fiErrorFrame},
        {"XYZW", fiUnknownFrame},
        {"TIT", fiUnknownFrame},
        {"TI", fiErrorFrame},
        {"TIT2X", fiErrorFrame},
        {"TSS", fiEncoderSettings},
        {"", fiPaddingFrame},
        {"\0\0\0"s, fiPaddingFrame},
        {"\0\0\0\0"s, fiPaddingFrame},
        {"TI\0\0"s, fiErrorFrame},
        {"WRA", fiWWWRadioPage},
        {"WPY", fiWWWPayment},
        {"CRM", fiMetaCrypto},
        {"T-T2", fiErrorFrame},
    };
    for (const auto& c : cases) EXPECT_EQ(ID3_StringToFrameID(c.text), c.id) << c.text;
}

TEST(Id3FrameIds, VersionFormsMapEachOther) {
    // An identifier without a form in one version yields NULs of the requested length, not an
    // empty string: fiRecordingTime has no three-character form and fiMetaCompression no
    // four-character one.
    const struct {
        TJvID3FrameID id;
        std::string v22, v23;
    } cases[] = {
        {fiPicture, "PIC", "APIC"},
        {fiComment, "COM", "COMM"},
        {fiRecordingTime, "\0\0\0"s, "TDRC"},
        {fiMetaCompression, "CDM", "\0\0\0\0"s},
        {fiErrorFrame, "\0\0\0"s, "\0\0\0\0"s},
        {fiUserText, "TXX", "TXXX"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ID3_FrameIDToString(c.id, 3), c.v22);
        EXPECT_EQ(ID3_FrameIDToString(c.id, 4), c.v23);
    }
    // Every form found in the table leads back to its own identifier.
    for (int i = 0; i < kID3FrameIDCount; ++i) {
        const auto id = static_cast<TJvID3FrameID>(i);
        for (int size : {3, 4}) {
            const std::string text = ID3_FrameIDToString(id, size);
            // A leading NUL marks a form that does not exist. It would be read back as padding, so
            // it is left out of the round trip.
            if (text.front() != '\0') {
                EXPECT_EQ(ID3_StringToFrameID(text), id) << text;
            }
        }
    }
    EXPECT_THROW(
        {
            try {
                ID3_FrameIDToString(fiTitle, 5);
            } catch (const EJvID3Error& e) {
                EXPECT_STREQ(e.what(), "Frame ID size can only be 3 or 4");
                // Thrown again so that the surrounding EXPECT_THROW still sees the exception; the
                // inner catch is there only to compare the message.
                throw;
            }
        },
        EJvID3Error);
}

TEST(Id3FrameIds, KindOfEachIdentifier) {
    EXPECT_EQ(ID3_FrameKindOf(fiTitle), TJvID3FrameKind::Text);
    EXPECT_EQ(ID3_FrameKindOf(fiYear), TJvID3FrameKind::Number);
    EXPECT_EQ(ID3_FrameKindOf(fiRecordingTime), TJvID3FrameKind::Timestamp);
    EXPECT_EQ(ID3_FrameKindOf(fiContentType), TJvID3FrameKind::SimpleList);
    EXPECT_EQ(ID3_FrameKindOf(fiInvolvedPeople2), TJvID3FrameKind::DoubleList);
    EXPECT_EQ(ID3_FrameKindOf(fiWWWUser), TJvID3FrameKind::URLUser);
    EXPECT_EQ(ID3_FrameKindOf(fiCDID), TJvID3FrameKind::Binary);
    EXPECT_EQ(ID3_FrameKindOf(fiPrivate), TJvID3FrameKind::Skip);
    EXPECT_EQ(ID3_FrameKindOf(fiUnknownFrame), TJvID3FrameKind::Skip);
    // Counts the identifiers that have a kind of their own. Giving a skipped frame a kind, or
    // adding one to the table, changes the 72 expected below.
    int parsed = 0;
    for (int i = 0; i < kID3FrameIDCount; ++i)
        parsed += ID3_FrameKindOf(static_cast<TJvID3FrameID>(i)) != TJvID3FrameKind::Skip;
    EXPECT_EQ(parsed, 72);
}

TEST(Id3Genres, NameAndNumber) {
    // Without extended names an unknown text falls back to 12, with them to 255. "Folk" shows the
    // difference: it is number 80, an extended genre, so the basic lookup gives the fallback 12.
    // Both spellings of "Psychedelic" lead to 67.
    const struct {
        std::string name;
        bool extended;
        int id;
    } toID[] = {
        {"hard rock", true, 79},   {"Psychadelic", false, 67}, {"Psychedelic", false, 67},
        {"PSYCHADELIC", true, 67}, {"Folk", false, 12},        {"Folk", true, 80},
        {"nonsense", true, 255},   {"nonsense", false, 12},    {"", true, 255},
        {"Blues", false, 0},
    };
    for (const auto& c : toID) EXPECT_EQ(ID3_GenreToID(c.name, c.extended), c.id) << c.name;

    EXPECT_EQ(ID3_IDToGenre(80, false), "");
    EXPECT_EQ(ID3_IDToGenre(79, false), "Hard Rock");
    EXPECT_EQ(ID3_IDToGenre(147, true), "SynthPop");
    // 147 is the last genre, so 148 and negative numbers yield an empty name.
    EXPECT_EQ(ID3_IDToGenre(148, true), "");
    EXPECT_EQ(ID3_IDToGenre(-1, true), "");
    EXPECT_EQ(ID3_IDToGenre(67, false), "Psychedelic");
}

TEST(Id3Genres, LongGenreEndsAtWordBoundary) {
    // The longest name at the start of the text wins, provided that it ends where a word ends.
    // "Rock & Roll Forever" gives 78 and not 17 for "Rock", "Pop-Folk songs" gives 53 and not 13,
    // and "Rocky" matches nothing.
    const struct {
        std::string text;
        int id;
    } cases[] = {
        {"Rock & Roll Forever", 78}, {"Rocky", 255}, {"Rock", 17},           {"rock steady", 17},
        {"Pop-Folk songs", 53},      {"Pop", 13},    {"Hard Rock Cafe", 79}, {"Psychedelic Rock", 93},
        {"psychadelic", 67},         {"", 255},      {"Zzz", 255},           {"Jazz+Funk", 29},
    };
    for (const auto& c : cases) EXPECT_EQ(ID3_LongGenreToID(c.text, true), c.id) << c.text;
    EXPECT_EQ(ID3_LongGenreToID("Folk music", false), 12) << "extended genre filtered";
    // Each full name must find its own number, which fails if a shorter name that begins it is
    // taken first.
    for (int id = 0; id < kID3GenreCount; ++id)
        EXPECT_EQ(ID3_LongGenreToID(ID3_IDToGenre(id, true), true), id) << ID3_IDToGenre(id, true);
}

TEST(Id3Genres, SortedLists) {
    const auto basic = ID3_Genres(false);
    ASSERT_EQ(basic.size(), 80u);
    EXPECT_EQ(basic.front(), (TJvID3TermItem{"Acid", 34}));
    const auto extended = ID3_Genres(true);
    // The extended list has the genres 0 to 147 and, in front of them, an empty entry with 255 for
    // no genre.
    ASSERT_EQ(extended.size(), 149u);
    EXPECT_EQ(extended.front(), (TJvID3TermItem{"", 255}));
    // The order ignores case and is checked from the second element on, past the empty entry.
    EXPECT_TRUE(std::is_sorted(extended.begin() + 1, extended.end(), [](const auto& a, const auto& b) {
        return std::lexicographical_compare(a.Text.begin(), a.Text.end(), b.Text.begin(), b.Text.end(),
                                            [](char x, char y) { return std::tolower(x) < std::tolower(y); });
    }));
}

TEST(Id3Languages, CodesAndNames) {
    EXPECT_TRUE(ISO_639_2IsCode("ENG"));
    // French has two codes, and both are accepted.
    EXPECT_TRUE(ISO_639_2IsCode("fra"));
    EXPECT_TRUE(ISO_639_2IsCode("fre"));
    EXPECT_FALSE(ISO_639_2IsCode("XXX"));
    EXPECT_FALSE(ISO_639_2IsCode("en"));
    EXPECT_FALSE(ISO_639_2IsCode("engl"));
    EXPECT_FALSE(ISO_639_2IsCode("qaa"));
    EXPECT_EQ(ISO_639_2CodeToName("deu"), "German");
    EXPECT_EQ(ISO_639_2CodeToName("GER"), "German");
    EXPECT_EQ(ISO_639_2CodeToName("zha"), "Zhuang; Chuang");
    EXPECT_EQ(ISO_639_2CodeToName("zz"), "");
    EXPECT_EQ(ISO_639_2NameToCode("german"), "deu") << "first entry of the name";
    EXPECT_EQ(ISO_639_2NameToCode("Afar"), "aar");
    EXPECT_EQ(ISO_639_2NameToCode("Elvish"), "");

    const auto names = ISO_639_2Names();
    // A language with two codes, such as deu and ger, must not appear as two neighbouring entries
    // of the same name.
    EXPECT_TRUE(std::adjacent_find(names.begin(), names.end(), [](const auto& a, const auto& b) {
                    return a.Text == b.Text;
                }) == names.end());
    const auto german =
        std::find_if(names.begin(), names.end(), [](const auto& n) { return n.Text == "German"; });
    // Has to stop the test on failure, because the iterator is turned into an index next.
    ASSERT_NE(german, names.end());
    EXPECT_EQ(ISO_639_2CodeToName("deu"), names[static_cast<size_t>(german - names.begin())].Text);
}

TEST(Id3GenreTexts, ContentTypeToNiceGenre) {
    // A number in parentheses becomes its name, RX and CR become "Remix" and "Cover". Text after a
    // number is dropped if it only repeats the genre, whatever its case or leading space, and is
    // appended otherwise. An unknown number stays as written, empty parentheses vanish, and a
    // doubled parenthesis stands for a literal one.
    const struct {
        std::string in, out;
    } cases[] = {
        {"(17)", "Rock"},           {"(17)Rock", "Rock"},        {"(17) rock", "Rock"},
        {"(4)(RX)", "Disco Remix"}, {"(17)(CR)", "Rock Cover"},  {"(17)(RX)Extra", "Rock Remix Extra"},
        {"(999)", "(999)"},         {"(17)(999)", "Rock (999)"}, {"", ""},
        {"Rock", "Rock"},           {"((text", "(text"},         {"()(17)", "Rock"},
    };
    for (const auto& c : cases) EXPECT_EQ(GenreToNiceGenre(c.in), c.out) << c.in;
}

TEST(Id3GenreTexts, NiceGenreToContentType) {
    // The suffixes count only as whole words after a genre, so "remixes" stays as it is. A text
    // that begins with a parenthesis gets a second one, or it would be read back as a reference.
    const struct {
        std::string in, out;
    } cases[] = {
        {"Disco Remix", "(4)(RX)"},
        {"Rock & Roll Cover", "(78)(CR)"},
        {"Unknown stuff", "Unknown stuff"},
        {"Rock", "(17)"},
        {"Hard Rock extra", "(79)extra"},
        {"(weird", "((weird"},
        {"remixes", "remixes"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NiceGenreToGenre(c.in), c.out) << c.in;
    for (int id = 0; id < kID3GenreCount; ++id)
        EXPECT_EQ(GenreToNiceGenre(NiceGenreToGenre(ID3_IDToGenre(id, true))), ID3_IDToGenre(id, true));
}

TEST(Id3MimeTexts, ExtensionsAndTypes) {
    // Known extensions are found regardless of case. Others are put behind "image/" as they are,
    // which is why ".PNG" keeps its capitals.
    const std::pair<std::string, std::string> toMime[] = {
        {".jpg", "image/jpeg"},   {".JPEG", "image/jpeg"}, {".tiff", "image/tif"},
        {".bmp", "image/bitmap"}, {".PNG", "image/PNG"},   {"", "image/"},
    };
    for (const auto& [ext, mime] : toMime) EXPECT_EQ(ExtToMIMEType(ext), mime) << ext;
    // The way back ignores case and accepts a missing "image/" as well as several x- names. It is
    // no exact inverse: ".bmp" becomes "image/bitmap", but three different types can share one
    // extension.
    const std::pair<std::string, std::string> toExt[] = {
        {"image/png", ".png"},   {"IMAGE/JPEG", ".jpg"},     {"jpeg", ".jpg"},
        {"image/x-png", ".png"}, {"image/x-ms-bmp", ".bmp"}, {"image/bitmap", ".bmp"},
        {"image/tiff", ".tif"},  {"image/x-pict", ".pic"},
    };
    for (const auto& [mime, ext] : toExt) EXPECT_EQ(MIMETypeToExt(mime), ext) << mime;
}
