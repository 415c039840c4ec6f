/*
 * What a player or another program is given when tracks are handed over is compared here as exact
 * text: playlist lines, arguments, bus names, a convert list and the program behind a file type.
 * Files live in temporary trees, and lookups come in as functions or folders, so the results do
 * not hang on what the machine has installed. The track details take two routes, from the catalog
 * grid or from a reader of the file's tags, and each route has its own test data.
 */
#include <gtest/gtest.h>

#include "CatalogRows.h"
#include "FormatFixtures.h"
#include "TempTree.h"
#include "catalog/CatalogColumn.h"
#include "player/ConvertList.h"
#include "player/DesktopDefaultApp.h"
#include "player/HandOff.h"

namespace sv {
namespace {

using test::id3v1Tag;
using test::id3v2Tag;
using test::mpegFrames;

TEST(HandOffList, InfoLinesComeFromTheCatalogThenTheFileAndMissingFilesHavePathsOnly) {
    TempTree tree("handoff");
    const std::string onDisk = tree.file("disk.mp3", mpegFrames(40));
    platform::StringGrid master(CatalogMasterColumnCount, 1);
    test::FillCatalog(master,
                      {{"/Music/A/one.mp3", {{ccDuration, "3:05"}, {ccArtist, "Band"}, {ccTitle, "Song"}}},
                       {"/music/b/Two.MP3", {{ccDuration, "75:03"}, {ccTitle, "Long\r\nLine"}}}});
    // Knowing one path alone, the reader proves that the first two tracks got their details from
    // the catalog, and it makes the last path count as missing.
    const HandOffTrackReader reader = [&](const std::string& path, HandOffTrack& track) {
        if (path != onDisk)
            return false;
        track = {"Abcdef", "Disk", 61};
        return true;
    };
    std::vector<std::string> entries;
    std::vector<std::string> missing;
    // The second catalog row is found though its folder and name differ in case.
    // A line break in a text or a path cannot split its line.
    BuildM3UEntries({"/Music/A/one.mp3", "/Music/B/two.mp3", onDisk, "/gone/x\n.mp3"}, entries, master,
                    reader, &missing);
    // 3:05 gives 185 seconds and 75:03 gives 4503, so minutes may pass 59. A track without an
    // artist keeps the separator, and the line break in its title becomes one space. The path is
    // written as the caller spelled it, not as the catalog does. The missing file gets no info
    // line, and its line feed is escaped as %0A in a file URL.
    const std::vector<std::string> expected = {"#EXTINF:185,Band - Song",   "/Music/A/one.mp3",
                                               "#EXTINF:4503, - Long Line", "/Music/B/two.mp3",
                                               "#EXTINF:61,Abcdef - Disk",  onDisk,
                                               "file:///gone/x%0A.mp3"};
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(missing, std::vector<std::string>{"/gone/x\n.mp3"});
    EXPECT_EQ(HandOffListText({"a", "b"}), "#EXTM3U\r\na\r\nb\r\n");
}

TEST(HandOffList, FileTagsTakeTheLongerOfTheTwoTagsFieldByField) {
    TempTree tree("handoff-tags");
    // The zero byte in front of each text is the ID3v2 encoding mark. It is built with
    // std::string(1, '\0') because a "\0" literal would end at once and add nothing.
    const auto v2 = [](const std::string& artist, const std::string& title) {
        return id3v2Tag(3, {{"TPE1", std::string(1, '\0') + artist}, {"TIT2", std::string(1, '\0') + title}});
    };
    // The artist comes from the ID3v2 tag, as "Abcdef" is longer than "Abc", but the title from
    // the ID3v1 tag, as "Title" is longer than "T".
    const std::string both =
        tree.file("both.mp3", v2("Abcdef", "T") + mpegFrames(40) + id3v1Tag("Title", "Abc"));
    // Both fields are equally long in the two tags, and then the ID3v1 text wins.
    const std::string equal =
        tree.file("equal.mp3", v2("Xyz", "Title") + mpegFrames(40) + id3v1Tag("Tit1e", "Abc"));
    HandOffTrack track;
    ASSERT_TRUE(ReadHandOffTrack(both, track));
    EXPECT_EQ(track.artist, "Abcdef");
    EXPECT_EQ(track.title, "Title");
    EXPECT_EQ(track.seconds, 1);
    ASSERT_TRUE(ReadHandOffTrack(equal, track));
    EXPECT_EQ(track.artist, "Abc");
    EXPECT_EQ(track.title, "Tit1e");
}

TEST(HandOffList, PlayerQuestionsCommandLinesAndBusNames) {
    // The player's name replaces Winamp in whatever case the message spells it.
    EXPECT_EQ(PlayerNotFoundText("Winamp not found. Adjust the way to WinAmp now?", "AIMP"),
              "AIMP not found. Adjust the way to AIMP now?");
    EXPECT_EQ(PlayerNotFoundText("WINAMP fehlt", "AIMP"), "AIMP fehlt");
    EXPECT_EQ(PlayerArguments("/usr/bin/audacious", {"/d/l.m3u"}, true),
              (std::vector<std::string>{"--enqueue", "/d/l.m3u"}));
    EXPECT_EQ(PlayerArguments("/usr/bin/audacious", {"/d/l.m3u"}, false),
              std::vector<std::string>{"/d/l.m3u"});
    // A player without a known add flag gets the files as they are.
    EXPECT_EQ(PlayerArguments("/opt/odd", {"a b.mp3"}, true), std::vector<std::string>{"a b.mp3"});
    // The folder is dropped and the name put in lower case; an empty program gives no name instead
    // of a bare prefix.
    EXPECT_EQ(MprisServiceName("/usr/bin/VLC"), "org.mpris.MediaPlayer2.vlc");
    EXPECT_EQ(MprisServiceName(""), "");
    // Line ends of either order, \r\n or \n\r, leave no empty entries.
    EXPECT_EQ(SplitFileList("/a.mp3\r\n/b.mp3\n\r/c.mp3"),
              (std::vector<std::string>{"/a.mp3", "/b.mp3", "/c.mp3"}));
}

TEST(ConvertList, CountsEveryPathAndSkipsTheRowsOfMissingFiles) {
    TempTree tree("convert");
    const std::string first = tree.file("a/one.mp3", "x");
    const std::string third = tree.file("c/three.mp3", "x");
    const ConvertList list =
        BuildConvertList({first, tree.path("b/two.mp3"), third},
                         [](const std::string& path) { return std::filesystem::exists(path); });
    EXPECT_EQ(list.missing, std::vector<std::string>{tree.path("b/two.mp3")});
    EXPECT_EQ(list.existing, 2);
    const std::string& text = list.text;
    // Eight columns and four rows: the header and all three paths, the missing one included.
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "8,4");
    EXPECT_NE(text.find("cw 7,68\r\n0,0,#\r\n1,0,File Name\r\n"), std::string::npos);
    EXPECT_NE(text.find("0,1,1.\r\n1,1,one.mp3\r\n2,1," + tree.path("a/") + "\r\n3,1,\r\n"),
              std::string::npos);
    // Cells are written as column, row, text, so no ",2," means row 2 has no cells. The third file
    // still keeps row 3 and the number "3.".
    EXPECT_EQ(text.find(",2,"), std::string::npos);
    EXPECT_NE(text.find("0,3,3.\r\n1,3,three.mp3\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("7,3,\r\n"));
    EXPECT_EQ(ConvertFormatText(4), "FLAC");
    // A number without a format gives an empty text.
    EXPECT_EQ(ConvertFormatText(11), "");
}

TEST(DesktopDefaultApp, FollowsTheUsersListBeforeTheSystemsAndReadsExec) {
    TempTree tree("mimeapps");
    const std::string home = tree.folder("config");
    const std::string data = tree.folder("data");
    tree.file("data/applications/sys.desktop", "[Desktop Entry]\nExec=sysplayer %U\n");
    // The Exec of the other group comes first and must be passed over; the quotes keep the space
    // inside the program's path.
    tree.file("data/applications/mine.desktop",
              "[Desktop Action x]\nExec=no\n[Desktop Entry]\nExec=\"/opt/my player\" %F\n");
    tree.file("data/applications/mimeinfo.cache", "[MIME Cache]\naudio/mpeg=sys.desktop;\n");
    // With no user list yet, the system cache decides, and the %U placeholder is not part of the
    // program.
    EXPECT_EQ(DefaultApplicationProgram("audio/mpeg", {home}, {data}), "sysplayer");
    // The first default has no desktop file, so the next one in the list is taken.
    tree.file("config/mimeapps.list",
              "[Added Associations]\naudio/mpeg=sys.desktop;\n"
              "[Default Applications]\naudio/mpeg=gone.desktop;mine.desktop;\n");
    EXPECT_EQ(DefaultApplicationProgram("audio/mpeg", {home}, {data}), "/opt/my player");
    EXPECT_EQ(DefaultApplicationProgram("audio/ogg", {home}, {data}), "");
}

}  // namespace
}  // namespace sv
