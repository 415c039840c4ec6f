// Opening, committing and erasing ID3v2 tags of MP3 files through the controller.
#include <gtest/gtest.h>

#include "Id3FileFixtures.h"
#include "JobFiles.h"
#include "formats/id3v2/Id3TagFile.h"
#include "formats/id3v2/Id3Unsynchronisation.h"
#include "formats/id3v2/Id3v2Component.h"
#include "formats/id3v2/frames/Id3TextFrame.h"
#include "platform/SafeFile.h"

namespace sv::test {
namespace {

// Decodes the synchsafe size in bytes 6 to 9, seven bits from each. For example, 00 00 0F 76 gives
// 15 * 128 + 118 = 2038. The size leaves out the 10-byte header, so callers add 10 to get the end
// of the tag, here 2048.
uint32_t tagSizeField(const std::string& file) {
    return uint32_t(file[6] & 0x7F) << 21 | uint32_t(file[7] & 0x7F) << 14 | uint32_t(file[8] & 0x7F) << 7 |
           uint32_t(file[9] & 0x7F);
}

class ControllerFile : public ::testing::Test {
  protected:
    std::string write(const std::string& content) { return tree.file("song.mp3", content); }
    // May be called while id3 is active. SetFileName then closes the old file and opens the new
    // one itself, and the Open that follows does nothing; ClientsHearEachActivationChange pins
    // this down.
    void open(const std::string& path) {
        id3.SetFileName(path);
        id3.Open();
    }

    TempTree tree{"id3ctl"};
    TJvID3v2 id3;
    const std::string audio = silentFrames(12);
    const Bytes titleAndArtist = frame23("TIT2", latin1Text("Song")) + frame23("TPE1", latin1Text("Artist"));
};

TEST_F(ControllerFile, OpensTheTagAndTheAudioInformationAfterIt) {
    open(write(tag(3, titleAndArtist, 500) + audio));
    ASSERT_TRUE(id3.Active());
    EXPECT_EQ(id3.GetVersion(), ive2_3);
    EXPECT_EQ(id3.Texts.GetText(fiTitle), "Song");
    EXPECT_EQ(id3.Texts.GetList(fiLeadArtist), TJvID3StringList{"Artist"});
    const TJvID3FileInfo& info = id3.FileInfo();
    EXPECT_TRUE(info.IsValid());
    // The first audio frame is expected right behind the 10-byte tag header, the frames and the
    // 500 bytes of padding.
    EXPECT_EQ(info.HeaderPosition, static_cast<int64_t>(10 + titleAndArtist.size() + 500));
    EXPECT_EQ(info.Bitrate, 128);
    EXPECT_EQ(info.SamplingRate, 44100);
    // 144 * 128000 / 44100 is 417 after rounding down; the frame's padding byte makes it 418.
    EXPECT_EQ(info.FrameLength, 418);
}

TEST_F(ControllerFile, CommitInPlaceWhenThePaddingAbsorbsTheChange) {
    const std::string path = write(tag(3, titleAndArtist, 500) + audio);
    const size_t before = contentOf(path).size();
    open(path);
    // The new title is 22 letters longer than "Song", far less than the 500 bytes of padding. The
    // file must therefore keep its size, and the audio its place.
    id3.Texts.SetText(fiTitle, "A longer title than before");
    EXPECT_TRUE(id3.Modified());
    id3.Commit();
    EXPECT_FALSE(id3.Modified());

    const std::string after = contentOf(path);
    EXPECT_EQ(after.size(), before);
    EXPECT_EQ(hashOf(audioAfterTag(after)), hashOf(audio));
    // A second component reads the file afresh, so the texts compared come from the disk and not
    // from what id3 still holds in memory.
    TJvID3v2 reread;
    reread.SetFileName(path);
    reread.Open();
    EXPECT_EQ(reread.Texts.GetText(fiTitle), "A longer title than before");
    EXPECT_EQ(reread.Texts.GetList(fiLeadArtist), TJvID3StringList{"Artist"});
}

TEST_F(ControllerFile, ATagThatOutgrowsItsAreaMovesTheAudioUnchanged) {
    // 20 bytes of padding cannot take a 3000-letter album, so the tag needs a larger area and the
    // audio has to move back.
    const std::string path = write(tag(3, titleAndArtist, 20) + audio);
    open(path);
    id3.Texts.SetText(fiAlbum, std::string(3000, 'x'));
    id3.Commit();

    const std::string after = contentOf(path);
    // The area counts the tag header too; it is this sum, not the size field alone, that is a
    // multiple of 2048.
    const uint32_t area = 10 + tagSizeField(after);
    EXPECT_EQ(area % 2048, 0u);
    EXPECT_EQ(after.size(), area + audio.size());
    EXPECT_EQ(hashOf(audioAfterTag(after)), hashOf(audio));
    TJvID3v2 reread;
    reread.SetFileName(path);
    reread.Open();
    EXPECT_EQ(reread.Texts.GetText(fiAlbum), std::string(3000, 'x'));
    EXPECT_EQ(reread.FileInfo().HeaderPosition, static_cast<int64_t>(area));
}

TEST_F(ControllerFile, AFileWithoutTagGetsAVersion24TagOfWholePaddingUnits) {
    const std::string path = write(audio);
    open(path);
    EXPECT_FALSE(id3.Header().HasTag);
    id3.Texts.SetText(fiTitle, "New");
    id3.Commit();

    const std::string after = contentOf(path);
    EXPECT_EQ(after.substr(0, 5), std::string("ID3\x04\x00", 5));
    // At least 2,048 bytes of padding, rounded up to whole units of 2,048.
    EXPECT_EQ(after.size(), 4096 + audio.size());
    EXPECT_EQ(audioAfterTag(after), audio);
}

TEST_F(ControllerFile, ATagThatExactlyFillsItsAreaIsGivenALargerOne) {
    // The tag is built without padding and nothing is edited, yet Commit still enlarges the area.
    // The old area, header included, is what ComputePadding gets.
    const Bytes body = frame23("TIT2", latin1Text("Song"));
    const std::string path = write(tag(3, body) + audio);
    open(path);
    id3.Commit();

    const std::string after = contentOf(path);
    const uint32_t old = 10 + static_cast<uint32_t>(body.size());
    EXPECT_EQ(10 + tagSizeField(after), old + ComputePadding(old));
    EXPECT_EQ(audioAfterTag(after), audio);
}

TEST_F(ControllerFile, ForcedAndOwnWriteVersions) {
    struct Case {
        std::string file;
        TJvID3ForceVersion forced;
        char writtenMajor;
    };
    // Without a forced version a tag keeps its own, and a file that has none gets 2.4. A forced
    // version wins in both directions: 2.3 is raised to 2.4 and 2.4 lowered to 2.3.
    const Case cases[] = {
        {audio, ifvDontCare, 4},
        {audio, ifv2_3, 3},
        {tag(3, titleAndArtist, 100) + audio, ifvDontCare, 3},
        {tag(3, titleAndArtist, 100) + audio, ifv2_4, 4},
        {tag(4, frame24("TIT2", latin1Text("Song")), 100) + audio, ifv2_3, 3},
    };
    for (const Case& c : cases) {
        const std::string path = write(c.file);
        // Each case gets a new component, so a version forced in one cannot carry over to the
        // next.
        TJvID3v2 writer;
        writer.SetWriteVersionAs(c.forced);
        writer.SetFileName(path);
        writer.Open();
        writer.Texts.SetText(fiTitle, "Written");
        writer.Commit();
        const std::string after = contentOf(path);
        // Byte 3 of the file, right after "ID3", is the major version.
        EXPECT_EQ(after[3], c.writtenMajor) << int(c.forced);
        EXPECT_EQ(audioAfterTag(after), audio);
        TJvID3v2 reader;
        reader.SetFileName(path);
        reader.Open();
        EXPECT_EQ(reader.Texts.GetText(fiTitle), "Written") << int(c.forced);
    }
}

TEST_F(ControllerFile, SetVersionConvertsTheFramesAndTheHeaderOnlyWhenTheVersionDiffers) {
    // Version 2.3 has no single recording time. The conversion splits it into the year 2004 and a
    // date written day first, so 6 May becomes "0605".
    open(write(tag(4, frame24("TDRC", latin1Text("2004-05-06T07:08:09")), 100) + audio));
    id3.SetVersion(ive2_3);
    EXPECT_EQ(id3.Header().MajorVersion, 3);
    EXPECT_FALSE(id3.HasFrame(fiRecordingTime));
    EXPECT_EQ(id3.Texts.GetNumber(fiYear), 2004u);
    EXPECT_EQ(id3.Texts.GetText(fiDate), "0605");

    // "3113" would be day 31 of month 13. It survives because the tag is already of version 2.3
    // and its frames are not converted.
    open(tree.file("v23.mp3", tag(3, frame23("TDAT", latin1Text("3113")), 100) + audio));
    id3.SetVersion(ive2_3);
    EXPECT_EQ(id3.Texts.GetText(fiDate), "3113") << "no conversion, no check";
    // The component takes "higher than 2.4" as 2.4, whereas ID3_ChangeHeaderToVersion raises an
    // error for the same value, as the table in ControllerErrors shows.
    id3.SetVersion(iveHigherThan2_4);
    EXPECT_EQ(id3.Header().MajorVersion, 4);
}

TEST_F(ControllerFile, UnsynchronisedTagsAreReadAndWrittenBackUnsynchronised) {
    // "a", then y-diaeresis and a-grave: FF E0 in ISO-8859-1, which must be stored as FF 00 E0.
    const Bytes plain = frame23("TIT2", Bytes{0, 'a', 0xFF, 0xE0});
    const Bytes stored = ApplyUnsynchronisationScheme(plain.data(), plain.size());
    // The content holds one false sync, FF E0, so exactly one zero byte is inserted.
    ASSERT_EQ(stored.size(), plain.size() + 1);
    // Flag 0x80 in the header marks the whole tag as unsynchronised.
    const std::string path = write(tag(3, stored, 50, 0x80) + audio);
    open(path);
    EXPECT_EQ(id3.Texts.GetText(fiTitle), "a\xC3\xBF\xC3\xA0");
    // A second frame with FF E0 makes sure that newly set text goes through the scheme too, not
    // only the bytes that were read.
    id3.Texts.SetList(fiLeadArtist, {"\xC3\xBF\xC3\xA0"});
    id3.Commit();

    const std::string after = contentOf(path);
    EXPECT_EQ(static_cast<uint8_t>(after[5]) & 0x80, 0x80);
    EXPECT_NE(after.find(std::string("\xFF\x00\xE0", 3)), std::string::npos);
    const size_t tagEnd = after.size() - audio.size();
    // The scan starts behind the 10-byte header and looks at each pair of bytes inside the tag. FF
    // followed by E0 or more would look like the start of an MPEG frame to a player.
    for (size_t i = 10; i + 1 < tagEnd; ++i)
        EXPECT_FALSE(uint8_t(after[i]) == 0xFF && uint8_t(after[i + 1]) >= 0xE0) << "false sync at " << i;
    EXPECT_EQ(audioAfterTag(after), audio);
    TJvID3v2 reread;
    reread.SetFileName(path);
    reread.Open();
    EXPECT_EQ(reread.Texts.GetText(fiTitle), "a\xC3\xBF\xC3\xA0");
    EXPECT_EQ(reread.Texts.GetList(fiLeadArtist), TJvID3StringList{"\xC3\xBF\xC3\xA0"});
}

TEST_F(ControllerFile, AVersion24TagFlaggedUnsynchronisedIsUnsynchronisedFrameByFrame) {
    // Version 2.4 unsynchronises each frame's content on its own; the header's
    // flag says that every frame is, and the frame sizes count the bytes stored.
    const Bytes titleContent{0, 'a', 0xFF, 0xE0, 'b'};
    // The 0x02 in the frame's second flag byte says that this frame is unsynchronised. "Album" has
    // no FF, so its stored bytes equal its plain ones.
    const Bytes album = frame24("TALB", latin1Text("Album"), 0, 0x02);
    const std::string path = write(
        tag(4,
            frame24("TIT2", ApplyUnsynchronisationScheme(titleContent.data(), titleContent.size()), 0, 0x02) +
                album,
            50, 0x80) +
        audio);
    open(path);
    EXPECT_EQ(id3.Texts.GetText(fiTitle),
              "a\xC3\xBF\xC3\xA0"
              "b");
    EXPECT_EQ(id3.Texts.GetText(fiAlbum), "Album");

    id3.Texts.SetText(fiTitle, "\xC3\xBF\xC3\xA0");
    id3.Commit();
    std::string after = contentOf(path);
    EXPECT_EQ(uint8_t(after[5]), 0x80) << "every frame is still unsynchronised";
    // The frame's size must be 4, the stored bytes with the inserted zero, and not the 3 bytes of
    // the plain content.
    EXPECT_NE(after.find(str(frame24("TIT2", Bytes{0, 0xFF, 0, 0xE0}, 0, 0x02))), std::string::npos);
    EXPECT_NE(after.find(str(album)), std::string::npos);
    EXPECT_EQ(audioAfterTag(after), audio);

    // The added frame does not carry the flag, so the header may no longer claim it for the whole
    // tag. The title must still read back correctly, which then rests on its own frame flag.
    id3.Texts.SetList(fiLeadArtist, {"Artist"});
    id3.Commit();
    after = contentOf(path);
    EXPECT_EQ(uint8_t(after[5]), 0) << "the new frame is not unsynchronised";
    EXPECT_EQ(audioAfterTag(after), audio);
    TJvID3v2 reread;
    reread.SetFileName(path);
    reread.Open();
    EXPECT_EQ(reread.Texts.GetText(fiTitle), "\xC3\xBF\xC3\xA0");
    EXPECT_EQ(reread.Texts.GetText(fiAlbum), "Album");
    EXPECT_EQ(reread.Texts.GetList(fiLeadArtist), TJvID3StringList{"Artist"});
}

TEST_F(ControllerFile, Version24FrameSizesWrittenAsPlainNumbersAreRead) {
    // Some writers give version 2.4 frames the plain 32-bit sizes of version 2.3.
    const auto plainSized = [](const std::string& id, const Bytes& content) {
        const auto n = static_cast<uint32_t>(content.size());
        return bytes(id) + Bytes{uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n), 0, 0} +
               content;
    };
    // The USLT content is 1 + 3 + 1 + 300 = 305 bytes, or 00 00 01 31 as a plain number. No byte
    // has its top bit set, so the field also passes as a synchsafe 177, and its bytes alone do not
    // tell which was meant.
    const std::string lyrics(300, 'l');
    // With the encoding byte the title takes 201 bytes, which is C9 as a plain number and 01 49 as
    // a synchsafe one. Sizes up to 127 look the same in both forms, so a case needs a frame this
    // large to tell them apart.
    const Bytes title = latin1Text(std::string(200, 't'));
    const struct {
        std::string name;
        Bytes body;
    } cases[] = {
        {"a large frame first", plainSized("TIT2", title) + plainSized("TALB", latin1Text("Album"))},
        {"a large frame last", plainSized("TALB", latin1Text("Album")) + plainSized("TIT2", title)},
        {"every frame large", plainSized("TIT2", title) +
                                  plainSized("USLT", Bytes{0} + bytes("eng") + Bytes{0} + bytes(lyrics)) +
                                  plainSized("TALB", latin1Text("Album"))},
    };
    for (const auto& c : cases) {
        const std::string path = tree.file("plain.mp3", tag(4, c.body, 40) + audio);
        TJvID3v2 reader;
        reader.SetFileName(path);
        reader.Open();
        EXPECT_EQ(reader.Texts.GetText(fiTitle), std::string(200, 't')) << c.name;
        EXPECT_EQ(reader.Texts.GetText(fiAlbum), "Album") << c.name;
    }
    // A commit settles the matter: the title was not edited, yet its size must come out synchsafe.
    const std::string path = write(tag(4, cases[0].body, 40) + audio);
    open(path);
    id3.Texts.SetText(fiAlbum, "Other");
    id3.Commit();
    const std::string after = contentOf(path);
    EXPECT_NE(after.find(str(frame24("TIT2", title))), std::string::npos)
        << "written with its size synchsafe";
    EXPECT_EQ(audioAfterTag(after), audio);
    id3.Close();
    // A synchsafe size stays synchsafe even where the plain reading would also fit.
    const Bytes synchsafeTitle = frame24("TIT2", title) + frame24("TALB", latin1Text("Album"));
    open(write(tag(4, synchsafeTitle, 40) + audio));
    EXPECT_EQ(id3.Texts.GetText(fiTitle), std::string(200, 't'));
    EXPECT_EQ(id3.Texts.GetText(fiAlbum), "Album");
}

TEST_F(ControllerFile, AVersion23ExtendedHeaderLosesItsCRCAndStatesThePaddingWritten) {
    // The fields are a size of 10 that leaves out its own four bytes, the flags 80 00 for a CRC, a
    // padding size of 0, and the CRC itself.
    const Bytes extended = Bytes{0, 0, 0, 10, 0x80, 0, 0, 0, 0, 0, 0x12, 0x34, 0x56, 0x78};
    const std::string path = write(tag(3, extended + titleAndArtist, 300, 0x40) + audio);
    open(path);
    EXPECT_TRUE(id3.ExtendedHeader().Flags.Contains(hefCRCDataPresent));
    EXPECT_EQ(id3.ExtendedHeader().TotalFrameCRC, 0x12345678u);
    id3.Texts.SetText(fiTitle, "Changed");
    id3.Commit();

    const std::string after = contentOf(path);
    EXPECT_EQ(static_cast<uint8_t>(after[5]), 0x40);
    // The size drops from 10 to 6 because the four CRC bytes are gone, and the CRC flag is cleared
    // with them. A CRC kept here would no longer match the changed frames.
    EXPECT_EQ(after.substr(10, 6), std::string("\x00\x00\x00\x06\x00\x00", 6));
    // The padding size follows the tag header (10 bytes), the extended size (4) and the flags (2),
    // so it sits at offset 16. In version 2.3 it is a plain big-endian number.
    const uint32_t padding = uint32_t(uint8_t(after[16])) << 24 | uint32_t(uint8_t(after[17])) << 16 |
                             uint32_t(uint8_t(after[18])) << 8 | uint8_t(after[19]);
    // The frames end where the stated padding begins.
    const size_t lastFrame = after.find("TPE1");
    // A frame is a 10-byte header and its content. Offset 7 is the lowest byte of the size, which
    // is enough for content shorter than 256 bytes.
    const size_t framesEnd = lastFrame + 10 + uint8_t(after[lastFrame + 7]);
    EXPECT_EQ(framesEnd + padding, 10 + tagSizeField(after));
    EXPECT_EQ(audioAfterTag(after), audio);
    TJvID3v2 reread;
    reread.SetFileName(path);
    reread.Open();
    EXPECT_EQ(reread.Texts.GetText(fiTitle), "Changed");
    EXPECT_EQ(reread.ExtendedHeader().SizeOfPadding, padding);
}

TEST_F(ControllerFile, AVersion24FooterAndCRCAreNotAnnouncedWhenNotWritten) {
    // Extended header with CRC (flag 20, five CRC bytes) and a footer after the padding.
    const Bytes extended = Bytes{0, 0, 0, 12, 1, 0x20, 5, 1, 2, 3, 4, 5};
    const Bytes body = extended + frame24("TIT2", latin1Text("Song"));
    // The footer repeats the header under the reversed mark "3DI". Its flags 0x50 are 0x40 for the
    // extended header and 0x10 for the footer.
    const std::string footer = str(bytes("3DI") + Bytes{4, 0, 0x50} + synchsafe(body.size() + 40));
    const std::string path = write(tag(4, body, 40, 0x50) + footer + audio);
    open(path);
    EXPECT_TRUE(id3.Header().Flags.Contains(hfFooterPresent));
    EXPECT_TRUE(id3.ExtendedHeader().Flags.Contains(hefCRCDataPresent));
    id3.Commit();

    const std::string after = contentOf(path);
    // Only the extended header's flag is left. The header itself shrinks to 6 bytes: its size, one
    // flag byte, and no flags set.
    EXPECT_EQ(static_cast<uint8_t>(after[5]), 0x40);
    EXPECT_EQ(after.substr(10, 6), std::string("\x00\x00\x00\x06\x01\x00", 6));
    EXPECT_EQ(audioAfterTag(after), audio);  // the old footer went with the old tag
    EXPECT_FALSE(id3.Header().Flags.Contains(hfFooterPresent));
    TJvID3v2 reread;
    reread.SetFileName(path);
    reread.Open();
    EXPECT_EQ(reread.Texts.GetText(fiTitle), "Song");
}

TEST_F(ControllerFile, EraseRemovesTheTagAndReopens) {
    const std::string untagged = write(audio);
    id3.SetFileName(untagged);
    // Erase works here without a prior Open, and must leave a file that has no tag as it is.
    id3.Erase();
    EXPECT_EQ(contentOf(untagged), audio);

    const std::string path = tree.file("tagged.mp3", tag(3, titleAndArtist, 100) + audio);
    open(path);
    id3.Erase();
    EXPECT_EQ(contentOf(path), audio);
    // The component ends up active on the shortened file: no frames, and the audio starting at
    // offset 0.
    EXPECT_TRUE(id3.Active());
    EXPECT_TRUE(id3.Modified());
    EXPECT_EQ(id3.GetFrameCount(), 0);
    EXPECT_EQ(id3.FileInfo().HeaderPosition, 0);
}

TEST_F(ControllerFile, ARewriteKeepsTheFileMode) {
    const std::string path = write(tag(3, titleAndArtist) + audio);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    open(path);
    // The tag has no padding, so 5000 letters force the audio to move. That takes the path that
    // rewrites the file, where the mode could be lost; Erase below shortens the file and must keep
    // the mode too.
    id3.Texts.SetText(fiAlbum, std::string(5000, 'y'));
    id3.Commit();
    EXPECT_EQ(modeOf(path), 0640u);
    id3.Erase();
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(contentOf(path), audio);
}

TEST_F(ControllerFile, AnUnwritableFileRaisesAndStaysAsItWas) {
    const std::string original = tag(3, titleAndArtist, 100) + audio;
    const std::string path = write(original);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    open(path);
    id3.Texts.SetText(fiTitle, "Refused");
    // Opening and editing come before the lock, so they succeed; only the calls that write may
    // throw.
    const UnwritableFile locked(path);
    if (!locked.ok())
        GTEST_SKIP() << "the file system cannot make the file unwritable";
    // The guard refuses the file before anything is written, and puts the mode back.
    EXPECT_THROW(platform::WritableGuard{path}, platform::FileError);
    EXPECT_EQ(modeOf(path), 0444u);
    EXPECT_THROW(id3.Commit(), platform::FileError);
    EXPECT_THROW(id3.Erase(), platform::FileError);
    EXPECT_EQ(modeOf(path), 0444u);
    EXPECT_EQ(contentOf(path), original);
    EXPECT_TRUE(id3.Active());
}

TEST_F(ControllerFile, DamagedAndUnusualFilesOpenSafely) {
    // Three bytes carry the mark but no complete 10-byte header, so they do not count as a tag.
    // The file still opens.
    open(write("ID3"));
    EXPECT_TRUE(id3.Active());
    EXPECT_FALSE(id3.Header().HasTag);
    EXPECT_FALSE(id3.FileInfo().IsValid());
    id3.Close();

    // The size field promises more than the file holds: what it holds is read,
    // and the tag is not written back.
    const std::string cut = tree.file("cut.mp3", tag(3, titleAndArtist).substr(0, 20));
    id3.SetFileName(cut);
    id3.Open();
    EXPECT_TRUE(id3.Active());
    EXPECT_EQ(id3.GetFrameCount(), 0) << "a frame cut off by the file's end is not made up";
    // Commit refuses even though nothing was edited, because the stored tag is incomplete.
    EXPECT_THROW(id3.Commit(), EJvID3Error);
    EXPECT_EQ(contentOf(cut), tag(3, titleAndArtist).substr(0, 20));
    id3.Close();

    // A tag of a version the program does not know is recognised, none of its
    // frames read, and never written over; it may still be erased.
    for (const uint8_t major : {0, 1, 5, 6, 255}) {
        SCOPED_TRACE(major);
        for (const bool claimsPastTheEnd : {false, true}) {
            std::string unknown = tag(major, titleAndArtist, 20) + audio;
            // Bytes 6 to 9 are the size field. With the largest size stated there, the tag reaches
            // far past the end of the file, and the error must still name the version.
            if (claimsPastTheEnd)
                unknown.replace(6, 4, str(synchsafe(kID3MaxTagSize)));
            const std::string path = tree.file("unknown.mp3", unknown);
            id3.SetFileName(path);
            id3.Open();
            EXPECT_TRUE(id3.Header().HasTag);
            EXPECT_EQ(id3.GetFrameCount(), 0);
            id3.Texts.SetText(fiTitle, "Refused");
            EXPECT_EQ(errorOf([&] { id3.Commit(); }), "ID3v2: the ID3v2 tag is of version 2." +
                                                          std::to_string(major) +
                                                          ", which the program does not know");
            EXPECT_EQ(contentOf(path), unknown);
            id3.Close();
        }
        // A new file whose size field is true: only then does cutting the tag leave exactly the
        // audio.
        const std::string erased = tree.file("erased.mp3", tag(major, titleAndArtist, 20) + audio);
        id3.SetFileName(erased);
        id3.Erase();
        EXPECT_EQ(contentOf(erased), audio);
    }
}

TEST_F(ControllerFile, ANewValueReplacesAnEncryptedFrameOnDisk) {
    // Encrypted with method 0x80: kept as stored until the program sets a value.
    const Bytes encrypted = frame23("TIT2", Bytes{0x80, 'x', 'y', 'z'}, 0, 0x40);
    const std::string path = write(tag(3, encrypted + frame23("TALB", latin1Text("Album")), 10) + audio);
    open(path);
    // Committing without an edit must write the frame back byte for byte, flags included.
    id3.Commit();
    EXPECT_NE(contentOf(path).find(str(encrypted)), std::string::npos);

    id3.Texts.SetText(fiTitle, "Readable");
    id3.Commit();
    TJvID3v2 reread;
    reread.SetFileName(path);
    reread.Open();
    EXPECT_EQ(reread.Texts.GetText(fiTitle), "Readable");
    EXPECT_EQ(reread.Texts.GetText(fiAlbum), "Album");
}

TEST_F(ControllerFile, FramesReadAreNamedUniquely) {
    open(write(tag(3, frame23("TIT2", latin1Text("One")) + frame23("TIT2", latin1Text("Two"))) + audio));
    ASSERT_EQ(id3.GetFrameCount(), 2);
    EXPECT_EQ(id3.Frames().GetFrame(0)->Name(), "ID3v2TIT2");
    // A repeated name gets a number at its end: "ID3v2TIT2" becomes "ID3v2TIT22" for the second
    // title.
    EXPECT_EQ(id3.Frames().GetFrame(1)->Name(), "ID3v2TIT22");
    TJvID3Frame* frame = nullptr;
    ASSERT_TRUE(id3.FindFirstFrame(fiTitle, frame));
    // The frame variable is both the place to search on from and the result. When no further title
    // exists it is set to null and the call returns false.
    ASSERT_TRUE(id3.FindNextFrame(fiTitle, frame));
    EXPECT_EQ(frame, id3.Frames().GetFrame(1));
    EXPECT_FALSE(id3.FindNextFrame(fiTitle, frame));
    EXPECT_EQ(frame, nullptr);

    // The next file's frames are named afresh.
    open(tree.file("next.mp3",
                   tag(3, frame23("TALB", latin1Text("A")) + frame23("TIT2", latin1Text("T"))) + audio));
    EXPECT_EQ(id3.Frames().GetFrame(0)->Name(), "ID3v2TALB");
    EXPECT_EQ(id3.Frames().GetFrame(1)->Name(), "ID3v2TIT2");
}

TEST_F(ControllerFile, EnsureExistsAddsOnlyTheMissingFrames) {
    const std::string path = write(tag(4, frame24("TIT2", latin1Text("Song")), 10) + audio);
    bool hasTag = false;
    // Both variables start with values the right answer differs from, so a call that sets nothing
    // would fail the checks.
    TJvID3Version version = iveLowerThan2_2;
    GetID3v2Version(path, hasTag, version);
    EXPECT_TRUE(hasTag);
    EXPECT_EQ(version, ive2_4);
    open(path);
    // The title exists and keeps its text, so only the album is added and the count goes from 1 to
    // 2.
    id3.EnsureExists(TJvID3FrameIDs().set(fiTitle).set(fiAlbum));
    EXPECT_EQ(id3.GetFrameCount(), 2);
    EXPECT_EQ(id3.Texts.GetText(fiTitle), "Song");
    EXPECT_TRUE(id3.HasFrame(fiAlbum));
}

TEST_F(ControllerFile, ClientsHearEachActivationChange) {
    std::vector<bool> heard;
    // Only the address matters: it is the key under which the client is registered and later
    // removed.
    int client = 0;
    id3.RegisterClient(&client, [&heard](TJvID3Controller&, bool active) { heard.push_back(active); });
    const std::string first = write(audio);
    open(first);
    id3.Open();  // already active: nothing happens
    id3.SetFileName(tree.file("other.mp3", audio));
    id3.UnRegisterClient(&client);
    id3.Close();
    // The first open gives true. The change of file name on the active component gives false, then
    // true. The final Close comes after the client was removed and is not heard.
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

TEST(ControllerErrors, MessagesNameTheComponentWhereTheyShould) {
    // This component is never opened, which is what the first four cases rely on.
    TJvID3v2 id3;
    TJvID3Header big;
    big.Size = kID3MaxTagSize + 1;
    struct Case {
        std::function<void()> action;
        std::string message;
    };
    // Messages begin with the component's name where the raising code has it.
    // ID3_ChangeHeaderToVersion is given no name, so its message stands bare, while the extended
    // header's function receives id3.Name() and puts it in front. Commit also raises without the
    // name.
    const Case cases[] = {
        {[&] { id3.Commit(); }, "Controller is not active"},
        {[&] { id3.AddFrame(fiTitle); }, "ID3v2: Controller is not active"},
        {[&] { id3.EnsureExists(TJvID3FrameIDs().set(fiTitle)); }, "ID3v2: Controller is not active"},
        {[&] { id3.CopyToID3v1(); }, "ID3v2: Controller is not active"},
        {[&] { id3.SetHeaderFlags({hfFooterPresent}); }, "ID3v2: Controller does not support footer"},
        {[&] { id3.SetExtendedHeaderFlags({hefCRCDataPresent}); }, "ID3v2: Controller does not support CRC"},
        {[&] { ID3_HeaderBytes(big, ive2_4, id3.Name()); }, "ID3v2: Tag is too big"},
        {[&] { ID3_ChangeHeaderToVersion(id3.Header(), iveHigherThan2_4); }, "Version not supported"},
        {[&] { ID3_ChangeExtendedHeaderToVersion(id3.ExtendedHeader(), iveLowerThan2_2, id3.Name()); },
         "ID3v2: Version not supported"},
        {[&] {
             // UTF-8 texts came with version 2.4, so forcing 2.3 first makes the encoding invalid.
             // The case changes the shared component's read version, and it stands last, where no
             // other case can be affected.
             id3.SetReadVersionAs(ifv2_3);
             id3.SetReadEncodingAs(ifeUTF_8);
         },
         "ID3v2: Encoding not supported in this version"},
    };
    for (const Case& c : cases) EXPECT_EQ(errorOf(c.action), c.message);
}

TEST(ControllerVersions, ForcingAnOldVersionDemotesAnEncodingItLacks) {
    TJvID3v2 id3;
    // The order is the reverse of the failing case above: the encoding is accepted while no
    // version is forced. Forcing 2.2 afterwards raises nothing and falls back to UTF-16.
    id3.SetReadVersionAs(ifvDontCare);
    id3.SetReadEncodingAs(ifeUTF_8);
    id3.SetReadVersionAs(ifv2_2);
    EXPECT_EQ(id3.ReadEncodingAs(), ifeUTF_16);
}

// A tag that outgrows its area gets a few kilobytes of padding, whatever its
// size: a 16 MB tag does not grow the file by megabytes of zeros.
TEST(TagArea, PaddingIsAFewUnitsWhateverTheTagsSize) {
    // The rule is to add 2048 and round the sum up to a multiple of 2048: 3000 + 2048 = 5048 goes
    // up to 6144, which leaves 3144 of padding. A sum already on a boundary stays there, so 2048
    // gets exactly 2048.
    EXPECT_EQ(ComputePadding(3000), 3144u);
    EXPECT_EQ(ComputePadding(4500), 3692u);
    EXPECT_EQ(ComputePadding(2048), 2048u);
    // 100 bytes past 16 MB behave like 100 bytes past any other boundary: 2148 rounds up to 4096,
    // leaving 3996.
    EXPECT_EQ(ComputePadding(16u << 20 | 100), 4096u - 100);
}

}  // namespace
}  // namespace sv::test
