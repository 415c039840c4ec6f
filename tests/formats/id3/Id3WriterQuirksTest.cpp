// ID3v2 tags as other writers damage them, read by every reader of the
// program alike and saved through its write entry point with the title typed
// anew: every frame the save did not change reads as before, or the save is
// refused with the reason and the file as it was.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FormatFixtures.h"
#include "ReadTags.h"
#include "SaveKeepsWhatItDidNotChange.h"
#include "WriteOneField.h"
#include "formats/dispatch/FileDispatch.h"
#include "formats/id3/Id3v2.h"

namespace sv::test {
namespace {

std::string sizeField(int version, uint32_t size, bool plain) {
    return version == 4 && !plain ? syncsafe32(size) : be32(size);
}

std::string frame(int version, const std::string& id, const std::string& content, bool plainSize = false) {
    return id + sizeField(version, static_cast<uint32_t>(content.size()), plainSize) + std::string(2, '\0') +
           content;
}

std::string tagOf(int version, const std::string& frames, size_t padding) {
    return "ID3" + std::string{static_cast<char>(version), '\0', '\0'} +
           syncsafe32(static_cast<uint32_t>(frames.size() + padding)) + frames + std::string(padding, '\0');
}

std::string latin1(const std::string& text) {
    return '\0' + text;
}

// Only the title typed anew, as a window's save of that field does; `kept`
// are runs of bytes the file must still hold.
TagSave titleSave(std::vector<std::string> kept) {
    return {[](const std::string& path) { WriteOneField(path, twkID3v2, tfTitle, "New"); },
            {tfTitle},
            {"ID3:TIT2"},
            {},
            std::move(kept)};
}

// Sizes written as plain numbers in a version 2.4 tag, as a well-known encoder
// does: a comment of 200 bytes, whose size read as synchsafe ends it inside its
// text, cut it and hid the frames after it.
TEST(Id3WriterQuirks, Version24FrameSizesStoredAsPlainNumbersReadWhole) {
    TempDir dir;
    const std::string text = std::string("A COMMENT OF TWO HUNDRED BYTES ").append(200, 'X').substr(0, 195);
    const std::string audio = mpegFrames(8);
    for (const bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "plain sizes" : "synchsafe sizes");
        const std::string frames =
            frame(4, "TIT2", latin1("Title"), plain) + frame(4, "TPE1", latin1("Artist"), plain) +
            frame(4, "COMM", std::string("\0eng\0", 5) + text, plain) +
            frame(4, "TDRC", latin1("2004"), plain) + frame(4, "TCON", latin1("Rock"), plain) +
            frame(4, "TALB", latin1("Album"), plain);
        const std::string bytes = tagOf(4, frames, 100) + audio;
        const std::string path = dir.write("plain.mp3", bytes);
        // The engine, reading every frame or those a catalog row shows, and the light reader agree.
        for (const StructTags& shown : {ReadTags(path, irmID3v2), ReadShownFile(path).tags}) {
            EXPECT_EQ(shown.Comment, text);
            EXPECT_EQ(shown.Year, "2004");
            EXPECT_EQ(shown.Genre, "Rock");
            EXPECT_EQ(shown.Album, "Album");
        }
        TID3v2 light;
        ASSERT_TRUE(light.ReadFromFile(path));
        EXPECT_EQ(light.Comment, text);
        EXPECT_EQ(light.Year, "2004");
        EXPECT_EQ(light.Album, "Album");

        SaveOutcome outcome{};
        EXPECT_TRUE(SaveKeepsWhatItDidNotChange(path, titleSave({audio}), &outcome));
        EXPECT_EQ(outcome, SaveOutcome::Saved);
        EXPECT_EQ(ReadTags(path, irmID3v2).Comment, text);
    }
}

// A synchsafe tag whose sizes read as plain numbers would also end at the
// tag's end (the comment's 128 bytes read as 256 take the album in) is read
// as synchsafe.
TEST(Id3WriterQuirks, ASynchsafeTagThatAlsoChainsAsPlainReadsSynchsafe) {
    TempDir dir;
    const std::string comment = std::string("\0eng\0", 5) + std::string(123, 'c');
    const std::string album = std::string(117, 'a');
    const std::string bytes =
        tagOf(4, frame(4, "COMM", comment) + frame(4, "TALB", latin1(album)), 0) + mpegFrames(8);
    const std::string path = dir.write("synchsafe.mp3", bytes);
    const StructTags shown = ReadTags(path, irmID3v2);
    EXPECT_EQ(shown.Comment, std::string(123, 'c'));
    EXPECT_EQ(shown.Album, album);
    TID3v2 light;
    ASSERT_TRUE(light.ReadFromFile(path));
    EXPECT_EQ(light.Album, album);
}

// One letter of the second frame's ID lower-cased (or an ID with a blank or
// lower-case letters): its size still leads to the next frame, so it is kept
// byte for byte and every frame after it (129 chapters here) reads and stays.
TEST(Id3WriterQuirks, AFrameIDNoReaderTakesKeepsTheFramesAfterIt) {
    TempDir dir;
    std::string chapters;
    for (int i = 0; i < 129; ++i) {
        const std::string element = "chp" + std::to_string(i);
        chapters +=
            frame(3, "CHAP", element + '\0' + be32(i * 1000) + be32(i * 1000 + 999) + be32(~0u) + be32(~0u));
    }
    const std::string audio = mpegFrames(8);
    for (const std::string id : {"TpE1", "Txxx", "TX X"}) {
        SCOPED_TRACE(id);
        const std::string damaged = frame(3, id, latin1("Artist"));
        const std::string frames = frame(3, "TIT2", latin1("Title")) + damaged +
                                   frame(3, "TALB", latin1("Album")) + frame(3, "TYER", latin1("2004")) +
                                   chapters;
        const std::string bytes = tagOf(3, frames, 200) + audio;
        const std::string path = dir.write("lower.mp3", bytes);
        EXPECT_EQ(ReadTags(path, irmID3v2).Album, "Album");
        TID3v2 light;
        ASSERT_TRUE(light.ReadFromFile(path));
        EXPECT_EQ(light.Year, "2004");
        SaveOutcome outcome{};
        EXPECT_TRUE(SaveKeepsWhatItDidNotChange(path, titleSave({damaged, chapters, audio}), &outcome));
        EXPECT_EQ(outcome, SaveOutcome::Saved);
    }
}

// An ID no reader takes whose size leads nowhere: the frames after it cannot
// be told apart, so the tag shows what came before it and a save is refused
// with the reason, the file as it was.
TEST(Id3WriterQuirks, AFrameIDNoReaderTakesWithASizeLeadingNowhereRefusesTheSave) {
    TempDir dir;
    for (const int version : {3, 4}) {
        SCOPED_TRACE(version);
        const std::string frames = frame(version, "TPE1", latin1("Artist")) + "TpE2" +
                                   sizeField(version, 3, false) + std::string(2, '\0') + latin1("Band") +
                                   frame(version, "TALB", latin1("Album"));
        const std::string bytes = tagOf(version, frames, 50) + mpegFrames(8);
        const std::string path = dir.write("nowhere.mp3", bytes);
        EXPECT_EQ(ReadTags(path, irmID3v2).Artist, "Artist");
        try {
            WriteOneField(path, twkID3v1v2, tfTitle, "New");
            ADD_FAILURE() << "saved";
        } catch (const std::exception& refusal) {
            EXPECT_NE(
                std::string(refusal.what())
                    .find("ID3v2." + std::to_string(version) +
                          " tag: the frame ID \"TpE2\" is not valid and its size does not lead to the next "
                          "frame, so the frames from it on cannot be read; the file was left unchanged"),
                std::string::npos)
                << refusal.what();
        }
        EXPECT_EQ(TempDir::read(path), bytes);
    }
}

}  // namespace
}  // namespace sv::test
