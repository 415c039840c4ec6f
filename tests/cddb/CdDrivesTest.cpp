/*
 * Checks how CD drives are listed and how a disc's table of contents is read and converted, with
 * cue sheet images, fake drives and the system's own drives as sources. GetCdRomDrives fills a
 * TCdRoms, and ReadCdTOC then takes an index into that list, so listing comes first. The source's
 * raw answer ends up in a TCdToc as minutes, seconds and frames, with 75 frames to the second.
 * Many cases put a wrong track count into the record beforehand, to tell a record that was reset
 * from one that was left alone.
 */
#include "cddb/CdDrives.h"

#include <gtest/gtest.h>

#include <functional>

#include "CdImage.h"
#include "FakeCdDrives.h"
#include "cddb/DiscId.h"

using namespace sv;
using namespace sv::testing;

namespace {

// A position on the disc as the tests write it: 75 frames make a second and 4500 a minute.
struct Msf {
    int minute, second, frame;
    bool audio;
};

void expectPosition(const TCdTocTrack& track, Msf expected) {
    EXPECT_EQ(track.Minute, expected.minute);
    EXPECT_EQ(track.Second, expected.second);
    EXPECT_EQ(track.Frame, expected.frame);
    EXPECT_EQ(track.AudioTrack, expected.audio);
}

// Lists the one image as a drive and reads it at index 0. The listing is expected to succeed even
// for an image that cannot be read; the failure shows in the returned outcome.
TocReadOutcome readImage(const std::string& cue, TCdToc& toc) {
    auto images = platform::makeCdImageDrives({cue});
    TCdRoms drives;
    EXPECT_TRUE(GetCdRomDrives(*images, drives, cdiAutoDetect));
    return ReadCdTOC(*images, drives, 0, toc, cdiAutoDetect);
}

}  // namespace

TEST(CdImageDrives, ReadTheTableOfContentsWithLeadIn) {
    TempFolder folder;
    // Positions count from the start of the lead-in, so the first track begins at frame 150, two
    // seconds in. Frame 12913 is 2 x 4500 + 52 x 75 + 13, which gives 2:52:13 below.
    const auto cue = writeCueImage(folder.path(), "example", {{150}, {12913}, {25500, false}}, 36000);
    auto images = platform::makeCdImageDrives({cue});
    TCdRoms drives;
    ASSERT_TRUE(GetCdRomDrives(*images, drives, cdiNTSCSI));
    ASSERT_EQ(drives.DriveCount, 1);
    // For an image, the path of the sheet stands in place of a drive letter.
    EXPECT_EQ(drives.Drives[0].DriveLetter, cue);
    EXPECT_FALSE(drives.Drives[0].Description.empty());

    TCdToc toc;
    ASSERT_EQ(ReadCdTOC(*images, drives, 0, toc, cdiNTSCSI).result, TocReadResult::tocRead);
    ASSERT_EQ(toc.TrackCount, 3);
    expectPosition(toc.Tracks[0], {0, 2, 0, true});
    expectPosition(toc.Tracks[1], {2, 52, 13, true});
    expectPosition(toc.Tracks[2], {5, 40, 0, false});  // a data track
    // The lead-out is kept apart from the tracks and is not marked as audio.
    expectPosition(toc.LeadOut, {8, 0, 0, false});
}

TEST(CdImageDrives, NinetyNineTracksFit) {
    TempFolder folder;
    std::vector<ImageTrack> tracks;
    // Tracks of four seconds, 300 frames each. The last starts at 150 + 98 x 300 = 29550, which is
    // 6:34:00.
    for (uint32_t i = 0; i < 99; ++i) tracks.push_back({150 + i * 75 * 4});
    TCdToc toc;
    ASSERT_EQ(readImage(writeCueImage(folder.path(), "many", tracks, 150 + 99 * 75 * 4), toc).result,
              TocReadResult::tocRead);
    EXPECT_EQ(toc.TrackCount, 99);
    expectPosition(toc.Tracks[98], {6, 34, 0, true});
}

TEST(CdImageDrives, UnreadableImagesCannotBeOpened) {
    TempFolder folder;
    const auto garbage = folder.path() / "garbage.cue";
    // Text that is no sheet, followed by control bytes; the other path does not exist at all.
    std::ofstream(garbage) << "not a cue sheet\n\x01\x02";
    for (const std::string& cue : {(folder.path() / "missing.cue").string(), garbage.string()}) {
        TCdToc toc;
        // A count left over from an earlier disc has to be cleared when the image cannot be
        // opened.
        toc.TrackCount = 5;
        EXPECT_EQ(readImage(cue, toc).result, TocReadResult::cannotOpen) << cue;
        EXPECT_EQ(toc.TrackCount, 0);
    }
}

// One disc, tracks at 150, 12913 and 25500 with the lead-out at 36000, laid out
// by sheets of every kind: each gives that TOC and the disc's id.
TEST(CdImageDrives, EverySheetOfTheDiscGivesItsTableOfContents) {
    // Track lengths in frames, the differences between the starts: 12913 - 150, 25500 - 12913 and
    // 36000 - 25500. Together they make 35850, the disc without its two seconds of lead-in.
    constexpr uint32_t lengths[] = {12763, 12587, 10500};
    // Each case pairs a sheet with a function that creates the files it names. In the raw file,
    // the PREGAP of 75 frames is not stored, so the file has 35775 sectors and the indexes after
    // the gap are 75 frames lower than on the disc.
    const struct {
        const char* name;
        const char* sheet;
        std::function<void(const std::filesystem::path&)> files;
        // Only the mixed mode case sets this; its first track is then expected as data.
        bool firstIsData = false;
    } cases[] = {
        {"another name, quoted, with spaces, in a sub-folder, keywords in any case, CR LF",
         "\xEF\xBB\xBFREM GENRE Rock\r\nPERFORMER \"Band\"\r\nfile \"images/My Disc (1).bin\" binary\r\n"
         "  Track 01 audio\r\n    TITLE \"One\"\r\n    index 01 00:00:00\r\n  TRACK 02 AUDIO\r\n"
         "    INDEX 00 02:48:00\r\n    INDEX 01 02:50:13\r\n  TRACK 03 AUDIO\r\n    INDEX 01 05:38:00\r\n",
         [&](const auto& dir) {
             // A single file holds the whole disc. INDEX 01 02:50:13 is frame 12763 of the file,
             // and the lead-in of 150 brings it to 12913.
             writeSparseFile(dir / "images/My Disc (1).bin", "", 35850ull * kRawSectorBytes);
         }},
        {"one WAVE file per track, a gap at the end of the file before",
         "FILE \"01 One.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n"
         "    INDEX 00 02:49:13\nFILE \"02 Two.wav\" WAVE\n    INDEX 01 00:00:00\n"
         "FILE \"03 Three.wav\" WAVE\n  TRACK 03 AUDIO\n    INDEX 01 00:00:00\n",
         [&](const auto& dir) {
             const char* names[] = {"01 One.wav", "02 Two.wav", "03 Three.wav"};
             // Each file holds one track. The second track's INDEX 00 lies in the first file, 75
             // frames before its end, but the track starts at its INDEX 01 in the second file.
             for (int i = 0; i < 3; ++i) writeWaveFile(dir / names[i], lengths[i]);
         }},
        {"AIFF files",
         "FILE \"one.aiff\" AIFF\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nINDEX 01 02:50:13\n"
         "FILE \"two.aiff\" AIFF\nTRACK 03 AUDIO\nINDEX 01 00:00:00\n",
         [&](const auto& dir) {
             // The first file carries two tracks, so only the third starts at a file boundary.
             writeAiffFile(dir / "one.aiff", lengths[0] + lengths[1]);
             writeAiffFile(dir / "two.aiff", lengths[2]);
         }},
        {"a raw big-endian file with a gap the sheet adds",
         "FILE disc.raw MOTOROLA\nTRACK 01 AUDIO\nINDEX 01 00:00:00\nTRACK 02 AUDIO\nPREGAP 00:01:00\n"
         "INDEX 01 02:49:13\nTRACK 03 AUDIO\nINDEX 01 05:37:00\n",
         [&](const auto& dir) { writeSparseFile(dir / "disc.raw", "", 35775ull * kRawSectorBytes); }},
        {"mixed mode: a data track of 2048-byte sectors in a file of its own",
         "FILE \"DATA.ISO\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n"
         "FILE \"C:\\Rips\\audio.bin\" BINARY\n  TRACK 02 AUDIO\n    INDEX 01 00:00:00\n"
         "  TRACK 03 AUDIO\n    INDEX 01 02:47:62\n",
         [&](const auto& dir) {
             // The sheet writes this name in capitals, so the file has to be found whatever the
             // case. Its size counts 2048 bytes per sector, unlike the audio file's raw sectors.
             writeSparseFile(dir / "data.iso", "", uintmax_t{lengths[0]} * 2048);
             // The sheet gives a Windows path with a drive and folder; the file is found by its
             // last part next to the sheet. The third track's 02:47:62 is 12587 frames into this
             // file, the length of the second track.
             writeSparseFile(dir / "audio.bin", "", (uintmax_t{lengths[1]} + lengths[2]) * kRawSectorBytes);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.files(folder.path());
        const auto cue = folder.path() / "disc.cue";
        // Binary mode writes the sheet's own line ends and leading bytes as they stand.
        std::ofstream(cue, std::ios::binary) << c.sheet;
        TCdToc toc;
        const TocReadOutcome outcome = readImage(cue.string(), toc);
        ASSERT_EQ(outcome.result, TocReadResult::tocRead) << outcome.error;
        ASSERT_EQ(toc.TrackCount, 3);
        expectPosition(toc.Tracks[0], {0, 2, 0, !c.firstIsData});
        expectPosition(toc.Tracks[1], {2, 52, 13, true});
        expectPosition(toc.Tracks[2], {5, 40, 0, true});
        expectPosition(toc.LeadOut, {8, 0, 0, false});
        // The id can be worked out by hand. The tracks start at 2, 172 and 340 seconds, whose
        // digits add up to 19, or 13 in hex; from the first track to the lead-out it is 478
        // seconds, or 01de; and there are 03 tracks.
        const auto id = ComputeDiscID(toc);
        ASSERT_TRUE(id.has_value());
        EXPECT_EQ(DiscIdText(*id), "1301de03");
    }
}

TEST(CdImageDrives, BrokenOrHostileSheetsAreRefusedWithTheReason) {
    // A valid beginning that many cases extend with one mistake, so that the mistake alone can be
    // the reason for the refusal.
    const std::string track1 = "FILE \"disc.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n";
    std::string hundredTracks = "FILE \"disc.bin\" BINARY\n";
    // The remainder keeps the frame below 75, which makes the time valid. At track 75 it falls
    // back to 0, so the starts run backwards there, yet the expected reason is the number of the
    // hundredth track.
    for (int i = 1; i <= 100; ++i)
        hundredTracks +=
            "TRACK " + std::to_string(i) + " AUDIO\nINDEX 01 00:00:" + std::to_string(i % 75) + "\n";
    const struct {
        const char* name;
        std::string sheet;
        const char* reason;
    } cases[] = {
        {"a file that is not there", "FILE \"other.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n",
         "cannot find other.bin"},
        {"a track beyond the end of its file", track1 + "TRACK 02 AUDIO\nINDEX 01 99:00:00\n",
         "beyond the end"},
        {"track numbers that skip", track1 + "TRACK 03 AUDIO\nINDEX 01 00:10:00\n", "does not follow"},
        {"tracks that go backwards", track1 + "TRACK 02 AUDIO\nINDEX 01 00:00:00\n", "does not begin after"},
        {"a hundredth track", hundredTracks, "bad track number"},
        {"a track without INDEX 01", track1 + "TRACK 02 AUDIO\nINDEX 00 00:10:00\n", "has no INDEX 01"},
        {"a second of 60", "FILE \"disc.bin\" BINARY\nTRACK 01 AUDIO\nINDEX 01 00:60:00\n", "bad time"},
        {"a data track in a WAVE file", "FILE \"disc.bin\" WAVE\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n",
         "in an audio file"},
        {"a BIN taken for a WAVE file", "FILE \"disc.bin\" WAVE\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n",
         "not a WAVE file"},
        {"a BIN taken for an AIFF file", "FILE \"disc.bin\" AIFF\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n",
         "not an AIFF file"},
        {"an unknown file type", "FILE \"disc.bin\" OGG\nTRACK 01 AUDIO\nINDEX 01 00:00:00\n",
         "unsupported FILE type"},
        {"a line without end", "REM " + std::string(5000, 'x') + "\n" + track1, "line 1: line too long"},
        {"no tracks", "FILE \"disc.bin\" BINARY\n", "no TRACK line"},
        {"a sheet of a megabyte and more", track1 + std::string(1 << 20, ' '), "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // 4500 sectors are one minute: room for an index at ten seconds, but not for one at 99
        // minutes. The file is there in each case, so the sheet that names other.bin fails on the
        // name alone.
        writeSparseFile(folder.path() / "disc.bin", "", 4500ull * kRawSectorBytes);
        const auto cue = folder.path() / "disc.cue";
        std::ofstream(cue, std::ios::binary) << c.sheet;
        TCdToc toc;
        const TocReadOutcome outcome = readImage(cue.string(), toc);
        EXPECT_EQ(outcome.result, TocReadResult::cannotOpen);
        // Only a part of the message is compared, so its wording around the reason may vary.
        EXPECT_NE(outcome.error.find(c.reason), std::string::npos) << outcome.error;
        EXPECT_EQ(toc.TrackCount, 0);
    }
}

TEST(ConvertTOC, RefusesAnswersThatDoNotFitTheRecord) {
    // rawToc takes the first track number, the track starts and the lead-out, all in frames.
    auto hundred = rawToc(1, std::vector<uint32_t>(100, 150), 9000);
    auto backwards = rawToc(1, {150}, 9000);
    backwards.firstTrack = 5;
    backwards.lastTrack = 4;
    auto noLeadOut = rawToc(1, {150, 300}, 9000);
    // The lead-out is the last entry, so dropping it leaves two tracks without an end.
    noLeadOut.entries.pop_back();
    const platform::CdRawToc empty;
    // 256 minutes is one more than the largest minute the record accepts; the good answer further
    // down ends at 255:59:00, just inside.
    const auto beyond255Minutes = rawToc(1, {150}, 256 * 4500);
    auto trackZero = rawToc(1, {150}, 9000);
    trackZero.firstTrack = 0;

    const struct {
        const char* name;
        // A pointer, so that a null answer can be a case like the others.
        const platform::CdRawToc* raw;
    } cases[] = {{"null", nullptr},
                 {"empty drive", &empty},
                 {"100 tracks", &hundred},
                 {"last below first", &backwards},
                 {"lead-out missing", &noLeadOut},
                 {"256 minutes", &beyond255Minutes},
                 {"track 0", &trackZero}};
    for (const auto& c : cases) {
        TCdToc toc;
        // Unlike a failed ReadCdTOC, a refused conversion must not touch the record, so this 7 has
        // to survive.
        toc.TrackCount = 7;
        EXPECT_FALSE(ConvertTOC(c.raw, toc)) << c.name;
        EXPECT_EQ(toc.TrackCount, 7) << c.name << " leaves the record untouched";
    }
    TCdToc toc;
    // A disc need not start at track 1: the count comes from the first and last numbers, 4 - 3 + 1
    // = 2.
    const auto tracksThreeAndFour = rawToc(3, {150, 450}, 255 * 4500 + 59 * 75);
    EXPECT_TRUE(ConvertTOC(&tracksThreeAndFour, toc));
    EXPECT_EQ(toc.TrackCount, 2) << "tracks 3 and 4";
    expectPosition(toc.LeadOut, {255, 59, 0, false});
}

TEST(CdDrives, ListingNamesDrivesAndDescribesThem) {
    FakeCdDrives fake;
    fake.drives.push_back(
        {"/dev/sr0", {}, platform::CdDriveIdentity{"HL-DT-ST", "DVDRAM GH24NSD1 ", "LG00", ""}});
    fake.drives.push_back({"/dev/sr1", {}, std::nullopt});
    // A vendor text of 300 characters, to be cut to 255 both in its own field and in the joined
    // description.
    fake.drives.push_back({"/dev/sr2", {}, platform::CdDriveIdentity{std::string(300, 'V'), "P", "R", "S"}});
    TCdRoms drives;
    // Set before listing, to show that filling the list does not reset the choice.
    drives.ActiveDrive = 1;
    ASSERT_TRUE(GetCdRomDrives(fake, drives, cdiAutoDetect));
    ASSERT_EQ(drives.DriveCount, 3);
    EXPECT_EQ(drives.ActiveDrive, 1) << "the list leaves the active drive alone";
    // Vendor, product and revision are joined without a separator; the one space before the
    // revision is the product's own trailing space.
    EXPECT_EQ(drives.Drives[0].Description, "HL-DT-STDVDRAM GH24NSD1 LG00");
    EXPECT_EQ(drives.Drives[1].Description, "/dev/sr1") << "a drive that does not answer the inquiry";
    EXPECT_EQ(drives.Drives[2].VendorId.size(), 255u);
    EXPECT_EQ(drives.Drives[2].Description.size(), 255u);
}

TEST(CdDrives, AtMostTwentySixDrivesAreListed) {
    FakeCdDrives fake;
    // Four drives too many: the first 26 are kept in their order and the rest dropped.
    for (int i = 0; i < 30; ++i) fake.drives.push_back({"/dev/sr" + std::to_string(i), {}, std::nullopt});
    TCdRoms drives;
    ASSERT_TRUE(GetCdRomDrives(fake, drives, cdiAutoDetect));
    EXPECT_EQ(drives.DriveCount, 26);
    EXPECT_EQ(drives.Drives[25].DriveLetter, "/dev/sr25");

    fake.drives.clear();
    // An empty listing returns false and has to clear the count, or the 26 drives from before
    // would still seem to be there.
    EXPECT_FALSE(GetCdRomDrives(fake, drives, cdiAutoDetect));
    EXPECT_EQ(drives.DriveCount, 0);
}

TEST(CdDrives, AnInterfaceThatCannotServeRaisesAndChangesNothing) {
    FakeCdDrives fake;
    // A readable disc in a listed drive, so that the refusals below can only come from the
    // interface.
    fake.drives.push_back({"/dev/sr0", discReading(rawToc(1, {150}, 9000)), std::nullopt});
    TCdRoms drives;
    ASSERT_TRUE(GetCdRomDrives(fake, drives, cdiAutoDetect));
    TCdToc toc;
    toc.TrackCount = 4;

    // Expects both listing and reading to throw, and the list and the record to keep what they
    // held before the call.
    auto expectRefused = [&](TCDInterface cdInterface) {
        try {
            GetCdRomDrives(fake, drives, cdInterface);
            FAIL() << "listing was not refused";
        } catch (const CdInterfaceError& error) {
            EXPECT_STREQ(error.what(), "No usable interface available or selected interface not available");
        }
        EXPECT_THROW(ReadCdTOC(fake, drives, 0, toc, cdInterface), CdInterfaceError);
        EXPECT_EQ(drives.DriveCount, 1);
        EXPECT_EQ(toc.TrackCount, 4);
    };
    // This interface is refused even though the drives are available.
    expectRefused(cdiASPI);
    // With the drives unavailable, automatic detection has nothing to fall back on either.
    fake.isAvailable = false;
    expectRefused(cdiAutoDetect);
    EXPECT_FALSE(InterfaceInstalled(fake));
}

TEST(CdDrives, ReadOutcomes) {
    FakeCdDrives fake;
    fake.drives.push_back({"/dev/sr0", discReading(rawToc(1, {150, 12913}, 36000)), std::nullopt});
    fake.drives.push_back({"/dev/sr1", {platform::CdTocStatus::noDisc, {}, {}}, std::nullopt});
    fake.drives.push_back(
        {"/dev/sr2", {platform::CdTocStatus::cannotOpen, {}, "Permission denied"}, std::nullopt});
    // Here the drive reports a successful read but an empty answer, which has to count as no disc,
    // not as a disc without tracks.
    fake.drives.push_back({"/dev/sr3", discReading(platform::CdRawToc{}), std::nullopt});
    fake.drives.push_back(
        {"/dev/sr4", discReading(rawToc(1, std::vector<uint32_t>(100, 150), 9000)), std::nullopt});
    TCdRoms drives;
    GetCdRomDrives(fake, drives, cdiAutoDetect);

    // The rows follow the order in which the drives were added. The last text is compared only for
    // cannotOpen; in the other rows it merely explains the case.
    const struct {
        int index;
        TocReadResult result;
        int tracks;
        const char* error;
    } cases[] = {{0, TocReadResult::tocRead, 2, ""},
                 {1, TocReadResult::noDisc, 0, ""},
                 {2, TocReadResult::cannotOpen, 0, "Permission denied"},
                 {3, TocReadResult::noDisc, 0, "an empty answer is no disc"},
                 {4, TocReadResult::noDisc, 0, "100 tracks do not fit"}};
    for (const auto& c : cases) {
        TCdToc toc;
        // Whatever the failure, the old count of 9 must not remain.
        toc.TrackCount = 9;
        const auto outcome = ReadCdTOC(fake, drives, c.index, toc, cdiAutoDetect);
        EXPECT_EQ(outcome.result, c.result) << c.index;
        EXPECT_EQ(toc.TrackCount, c.tracks) << c.index;
        if (c.result == TocReadResult::cannotOpen) {
            EXPECT_EQ(outcome.error, c.error);
        }
    }
    TCdToc toc;
    // Five drives have the indexes 0 to 4, so 5 is the first one outside the list and throws
    // instead of returning an outcome.
    EXPECT_THROW(ReadCdTOC(fake, drives, 5, toc, cdiAutoDetect), std::out_of_range);
}

TEST(SystemCdDrives, ListingWorksWithOrWithoutDrives) {
    auto& system = platform::systemCdDrives();
    TCdRoms drives;
    // Listing throws when no interface is available, so the test has to stop here first.
    if (!InterfaceInstalled(system))
        GTEST_SKIP() << "this libcdio has no device driver";
    const bool found = GetCdRomDrives(system, drives, cdiAutoDetect);
    // The machine may or may not have a drive, so only the agreement between the result and the
    // count can be checked.
    EXPECT_EQ(found, drives.DriveCount > 0);
}

TEST(SystemCdDrives, DevicesThatCannotBeReadAreNoDisc) {
    TempFolder folder;
    const auto plainFile = folder.path() / "not-a-drive";
    std::ofstream(plainFile) << std::string(4096, '\0');
    auto& system = platform::systemCdDrives();
    // readToc is called directly with a path, without listing, since neither path is a drive the
    // system would list.
    const auto missing = system.readToc((folder.path() / "sr9").string());
    EXPECT_EQ(missing.status, platform::CdTocStatus::cannotOpen);
    EXPECT_FALSE(missing.error.empty());
    // Which failure a plain file gives is left open; it only must not count as read.
    EXPECT_NE(system.readToc(plainFile.string()).status, platform::CdTocStatus::read);
}
