#include "cddb/CdDrives.h"

#include <gtest/gtest.h>

#include "CdImage.h"
#include "FakeCdDrives.h"

using namespace sv;
using namespace sv::testing;

namespace {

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

TocReadOutcome readImage(const std::string& cue, TCdToc& toc) {
    auto images = platform::makeCdImageDrives({cue});
    TCdRoms drives;
    EXPECT_TRUE(GetCdRomDrives(*images, drives, cdiAutoDetect));
    return ReadCdTOC(*images, drives, 0, toc, cdiAutoDetect);
}

}  // namespace

TEST(CdImageDrives, ReadTheTableOfContentsWithLeadIn) {
    TempFolder folder;
    const auto cue = writeCueImage(folder.path(), "example", {{150}, {12913}, {25500, false}}, 36000);
    auto images = platform::makeCdImageDrives({cue});
    TCdRoms drives;
    ASSERT_TRUE(GetCdRomDrives(*images, drives, cdiNTSCSI));
    ASSERT_EQ(drives.DriveCount, 1);
    EXPECT_EQ(drives.Drives[0].DriveLetter, cue);
    EXPECT_FALSE(drives.Drives[0].Description.empty());

    TCdToc toc;
    ASSERT_EQ(ReadCdTOC(*images, drives, 0, toc, cdiNTSCSI).result, TocReadResult::tocRead);
    ASSERT_EQ(toc.TrackCount, 3);
    expectPosition(toc.Tracks[0], {0, 2, 0, true});
    expectPosition(toc.Tracks[1], {2, 52, 13, true});
    expectPosition(toc.Tracks[2], {5, 40, 0, false});  // a data track
    expectPosition(toc.LeadOut, {8, 0, 0, false});
}

TEST(CdImageDrives, NinetyNineTracksFit) {
    TempFolder folder;
    std::vector<ImageTrack> tracks;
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
    std::ofstream(garbage) << "not a cue sheet\n\x01\x02";
    for (const std::string& cue : {(folder.path() / "missing.cue").string(), garbage.string()}) {
        TCdToc toc;
        toc.TrackCount = 5;
        EXPECT_EQ(readImage(cue, toc).result, TocReadResult::cannotOpen) << cue;
        EXPECT_EQ(toc.TrackCount, 0);
    }
}

TEST(ConvertTOC, RefusesAnswersThatDoNotFitTheRecord) {
    auto hundred = rawToc(1, std::vector<uint32_t>(100, 150), 9000);
    auto backwards = rawToc(1, {150}, 9000);
    backwards.firstTrack = 5;
    backwards.lastTrack = 4;
    auto noLeadOut = rawToc(1, {150, 300}, 9000);
    noLeadOut.entries.pop_back();
    const platform::CdRawToc empty;
    const auto beyond255Minutes = rawToc(1, {150}, 256 * 4500);
    auto trackZero = rawToc(1, {150}, 9000);
    trackZero.firstTrack = 0;

    const struct {
        const char* name;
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
        toc.TrackCount = 7;
        EXPECT_FALSE(ConvertTOC(c.raw, toc)) << c.name;
        EXPECT_EQ(toc.TrackCount, 7) << c.name << " leaves the record untouched";
    }
    TCdToc toc;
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
    fake.drives.push_back({"/dev/sr2", {}, platform::CdDriveIdentity{std::string(300, 'V'), "P", "R", "S"}});
    TCdRoms drives;
    drives.ActiveDrive = 1;
    ASSERT_TRUE(GetCdRomDrives(fake, drives, cdiAutoDetect));
    ASSERT_EQ(drives.DriveCount, 3);
    EXPECT_EQ(drives.ActiveDrive, 1) << "the list leaves the active drive alone";
    EXPECT_EQ(drives.Drives[0].Description, "HL-DT-STDVDRAM GH24NSD1 LG00");
    EXPECT_EQ(drives.Drives[1].Description, "/dev/sr1") << "a drive that does not answer the inquiry";
    EXPECT_EQ(drives.Drives[2].VendorId.size(), 255u);
    EXPECT_EQ(drives.Drives[2].Description.size(), 255u);
}

TEST(CdDrives, AtMostTwentySixDrivesAreListed) {
    FakeCdDrives fake;
    for (int i = 0; i < 30; ++i) fake.drives.push_back({"/dev/sr" + std::to_string(i), {}, std::nullopt});
    TCdRoms drives;
    ASSERT_TRUE(GetCdRomDrives(fake, drives, cdiAutoDetect));
    EXPECT_EQ(drives.DriveCount, 26);
    EXPECT_EQ(drives.Drives[25].DriveLetter, "/dev/sr25");

    fake.drives.clear();
    EXPECT_FALSE(GetCdRomDrives(fake, drives, cdiAutoDetect));
    EXPECT_EQ(drives.DriveCount, 0);
}

TEST(CdDrives, AnInterfaceThatCannotServeRaisesAndChangesNothing) {
    FakeCdDrives fake;
    fake.drives.push_back({"/dev/sr0", discReading(rawToc(1, {150}, 9000)), std::nullopt});
    TCdRoms drives;
    ASSERT_TRUE(GetCdRomDrives(fake, drives, cdiAutoDetect));
    TCdToc toc;
    toc.TrackCount = 4;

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
    expectRefused(cdiASPI);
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
    fake.drives.push_back({"/dev/sr3", discReading(platform::CdRawToc{}), std::nullopt});
    fake.drives.push_back(
        {"/dev/sr4", discReading(rawToc(1, std::vector<uint32_t>(100, 150), 9000)), std::nullopt});
    TCdRoms drives;
    GetCdRomDrives(fake, drives, cdiAutoDetect);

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
        toc.TrackCount = 9;
        const auto outcome = ReadCdTOC(fake, drives, c.index, toc, cdiAutoDetect);
        EXPECT_EQ(outcome.result, c.result) << c.index;
        EXPECT_EQ(toc.TrackCount, c.tracks) << c.index;
        if (c.result == TocReadResult::cannotOpen) {
            EXPECT_EQ(outcome.error, c.error);
        }
    }
    TCdToc toc;
    EXPECT_THROW(ReadCdTOC(fake, drives, 5, toc, cdiAutoDetect), std::out_of_range);
}

TEST(SystemCdDrives, ListingWorksWithOrWithoutDrives) {
    auto& system = platform::systemCdDrives();
    TCdRoms drives;
    if (!InterfaceInstalled(system))
        GTEST_SKIP() << "this libcdio has no device driver";
    const bool found = GetCdRomDrives(system, drives, cdiAutoDetect);
    EXPECT_EQ(found, drives.DriveCount > 0);
}

TEST(SystemCdDrives, DevicesThatCannotBeReadAreNoDisc) {
    TempFolder folder;
    const auto plainFile = folder.path() / "not-a-drive";
    std::ofstream(plainFile) << std::string(4096, '\0');
    auto& system = platform::systemCdDrives();
    const auto missing = system.readToc((folder.path() / "sr9").string());
    EXPECT_EQ(missing.status, platform::CdTocStatus::cannotOpen);
    EXPECT_FALSE(missing.error.empty());
    EXPECT_NE(system.readToc(plainFile.string()).status, platform::CdTocStatus::read);
}
