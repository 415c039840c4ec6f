/*
 * Checks lyrics on their way in from a file and back out: plain or rich text becomes UTF-8 with
 * bare line feeds, and saving puts CR LF back.
 */
#include <gtest/gtest.h>

#include "tagedit/LyricsFiles.h"

using namespace sv;

TEST(LyricsFiles, PlainTextWithAnyLineEnds) {
    EXPECT_EQ(LyricsFileText("one\r\ntwo\rthree\nfour", false), "one\ntwo\nthree\nfour");
    EXPECT_EQ(LyricsFileText("\xEF\xBB\xBF"
                             "caf\xC3\xA9",
                             false),
              "caf\xC3\xA9");
    EXPECT_EQ(LyricsFileText("caf\xE9", false), "caf\xC3\xA9");  // Windows-1252
}

TEST(LyricsFiles, RichTextGivesItsPlainText) {
    const std::string rtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "{\\*\\generator Writer;}\\pard\\f0\\fs20 First \\b line\\b0\\par\r\n"
        "Caf\\'e9 \\{x\\} \\u8364?\\tab end\\line last\\par}";
    EXPECT_EQ(LyricsFileText(rtf, true), "First line\nCaf\xC3\xA9 {x} \xE2\x82\xAC\tend\nlast");
    EXPECT_EQ(RtfToPlainText("not rtf at all"), "not rtf at all");
    // Cut short or unbalanced: no crash, what was read is kept.
    EXPECT_EQ(RtfToPlainText("{\\rtf1 abc\\'"), "abc");
    EXPECT_EQ(RtfToPlainText("{\\rtf1 a}}}b"), "ab");
}

TEST(LyricsFiles, SavedLinesEndWithCrLfAndNamesGetAnExtension) {
    EXPECT_EQ(LyricsFileBytes("one\ntwo"), "one\r\ntwo\r\n");
    // Existing CR LF pairs are not doubled, and the blank line stays.
    EXPECT_EQ(LyricsFileBytes("one\r\n\r\ntwo\n"), "one\r\n\r\ntwo\r\n");
    EXPECT_EQ(LyricsFileBytes(""), "");
    EXPECT_EQ(LyricsSaveName("/tmp/song"), "/tmp/song.txt");
    EXPECT_EQ(LyricsSaveName("/tmp/song."), "/tmp/song.txt");
    EXPECT_EQ(LyricsSaveName("/tmp/song.lyr"), "/tmp/song.lyr");
    // The dot belongs to the folder, so the name still lacks an extension.
    EXPECT_EQ(LyricsSaveName("/tmp.d/song"), "/tmp.d/song.txt");
}
