/*
 * Parses INI text from memory and checks it through single lookups and through toText, which shows
 * the normalised form: CRLF line ends and a blank line between sections. Later tests edit a parsed
 * file, take it through disk and back, and try names and values that must be refused.
 */
#include "platform/IniFile.h"

#include "platform/FileError.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "TempTree.h"

namespace fs = std::filesystem;
using namespace sv::platform;

namespace {

TEST(IniFile, ReadsSectionsAndKeysWhateverTheLineEnds) {
    const IniFile ini = IniFile::parse(
        "\xEF\xBB\xBF"
        "orphan=before any section\r\n"
        "[Strings]\r\n"
        "; a comment=not a key\r\n"
        "  1 = one \r\n"
        "not a pair\n"
        "2=two\r"
        "[Empty]\n"
        "[Other] trailing text\n"
        "\n"
        "x=a=b\n"
        "=no key\n"
        "3=");
    // Blanks around a key go but those of the value stay, so "  1 = one " becomes "1= one ". A
    // lone CR also ends a line, and a pair splits at its first equals sign.
    EXPECT_EQ(ini.toText(), "[Strings]\r\n1= one \r\n2=two\r\n\r\n[Empty]\r\n\r\n[Other]\r\nx=a=b\r\n3=\r\n");
    EXPECT_EQ(ini.readString("Strings", "1", "?"), " one ");
    EXPECT_EQ(ini.readString("Strings", "2", "?"), "two");
    EXPECT_EQ(ini.readString("Other", "x", "?"), "a=b");
    EXPECT_EQ(ini.readString("Other", "3", "?"), "");
    EXPECT_EQ(ini.find("Empty", "1"), nullptr);
    EXPECT_EQ(ini.find("Missing", "1"), nullptr);
    EXPECT_EQ(ini.readString("Strings", "a comment", "default"), "default");
}

TEST(IniFile, MatchesNamesWithoutCaseAndKeepsTheFirstDuplicate) {
    const IniFile ini = IniFile::parse(
        "[strings]\nKey=first\nKEY=second\n"
        "[Other]\nz=1\n"
        "[STRINGS]\nkey=third\nlater=4\n");
    // The later [STRINGS] merges into [strings]: its "key" loses to the first one, while "later"
    // is added.
    EXPECT_EQ(ini.readString("Strings", "key", "?"), "first");
    EXPECT_EQ(ini.readString("sTrInGs", "LATER", "?"), "4");
    EXPECT_EQ(ini.toText(), "[strings]\r\nKey=first\r\nlater=4\r\n\r\n[Other]\r\nz=1\r\n");
}

// The literal is broken after \xDF because the following "e" is a hex digit and would be taken
// into the escape.
TEST(IniFile, DecodesLegacyTextAndKeepsUtf8) {
    // "Größe" in Windows-1252, and the euro sign at 0x80.
    EXPECT_EQ(IniFile::parse("[S]\n1=Gr\xF6\xDF"
                             "e \x80\n")
                  .readString("S", "1", ""),
              "Größe €");
    EXPECT_EQ(IniFile::parse("[S]\n1=Größe €\n").readString("S", "1", ""), "Größe €");
    // With a byte order mark but invalid bytes the mark is still no text.
    EXPECT_EQ(IniFile::parse("\xEF\xBB\xBF[S]\n1=\xE9t\xE9\n").toText(), "[S]\r\n1=\xC3\xA9t\xC3\xA9\r\n");
}

TEST(IniFile, WritesAndReadsBack) {
    IniFile ini = IniFile::parse("[Playlist]\nFile1=/m/a.mp3\nNumberOfEntries=1\n");
    // Names match without case, so this replaces the value in place and keeps the spelling already
    // there.
    ini.writeString("playlist", "numberofentries", "2");
    ini.writeString("Playlist", "File2", " /m/b c.mp3 ");
    ini.writeString("New", "k", "ä;[x]=y");
    EXPECT_EQ(ini.toText(),
              "[Playlist]\r\nFile1=/m/a.mp3\r\nNumberOfEntries=2\r\nFile2= /m/b c.mp3 \r\n"
              "\r\n[New]\r\nk=ä;[x]=y\r\n");

    const TempTree tree("ini");
    const fs::path path = tree.path("back.ini");
    ini.save(path.string());
    const IniFile back = IniFile::load(path.string());
    EXPECT_EQ(back.toText(), ini.toText());
}

TEST(IniFile, RefusesWhatCouldNotBeReadBack) {
    IniFile ini;
    // Each refused text would parse as something else: "]" ends a section name, "=" ends a key,
    // ";" starts a comment, a leading blank is trimmed and a line break splits the value.
    EXPECT_THROW(ini.writeString("A]", "k", "v"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("", "k", "v"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("A", "k=1", "v"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("A", ";k", "v"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("A", " k", "v"), std::invalid_argument);
    EXPECT_THROW(ini.writeString("A", "k", "two\nlines"), std::invalid_argument);
    EXPECT_EQ(ini.toText(), "");
    EXPECT_THROW(IniFile::load("/nonexistent/file.ini"), FileError);
}

}  // namespace
