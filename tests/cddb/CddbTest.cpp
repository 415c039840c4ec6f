/*
 * Checks how TCddb follows the CD drives and handles its entry lines, without any server. A drive
 * change reads the disc's track table and computes the disc id from it; the tests alter the fake's
 * drives and then look at id, track count and reports. ParseEntry and FormEntry convert between
 * the numbered entry lines and the disc record. The order of calls matters: construction fills the
 * track table, but the id stays empty until a drive is selected.
 */
#include "cddb/Cddb.h"

#include <gtest/gtest.h>

#include "CdImage.h"
#include "CddbReplies.h"
#include "FakeCdDrives.h"

using namespace sv;
using namespace sv::testing;

namespace {

const platform::CdTocReading kNoDisc{platform::CdTocStatus::noDisc, {}, {}};

struct CddbFixture : ::testing::Test {
    FakeCdDrives fake;
    std::vector<std::string> reports;

    // The constructor already reads the first drive, so fake must be filled before this call. The
    // handler is attached afterwards, so reports holds nothing from construction.
    std::unique_ptr<TCddb> makeCddb() {
        auto cddb = std::make_unique<TCddb>(fake);
        cddb->OnStatusMessage = [this](TCddb&, const std::string& status) { reports.push_back(status); };
        return cddb;
    }
};

}  // namespace

TEST_F(CddbFixture, ConstructionReadsTheFirstDriveQuietly) {
    fake.drives.push_back({"/dev/sr0", kExampleDisc, std::nullopt});
    const auto cddb = makeCddb();
    EXPECT_TRUE(cddb->InternalTOCRetrieve);
    EXPECT_EQ(cddb->CdRoms.DriveCount, 1);
    EXPECT_EQ(cddb->CDInfo.Toc.TrackCount, 3);
    EXPECT_EQ(cddb->CDInfo.DiscID, "");
    EXPECT_EQ(cddb->State, -1);

    fake.isAvailable = false;
    EXPECT_FALSE(makeCddb()->InternalTOCRetrieve);
}

TEST_F(CddbFixture, DriveChangeComputesTheDiscId) {
    fake.drives.push_back({"/dev/sr0", kNoDisc, std::nullopt});
    fake.drives.push_back({"/dev/sr1", kExampleDisc, std::nullopt});
    auto cddb = makeCddb();
    EXPECT_TRUE(cddb->ChangeActiveDrive(1));
    EXPECT_EQ(cddb->GetActiveDrive(), 1);
    // The tracks start at 150, 12913 and 25500 frames, which at 75 a second is 2, 172 and 340
    // seconds. The digit sums 2 + 10 + 7 give 19, hex 13. From the first track to the lead-out at
    // 480 seconds is 478, hex 1de, and the last byte is the track count 03.
    EXPECT_EQ(cddb->CDInfo.DiscID, "1301de03");
    EXPECT_EQ(cddb->GetActiveDriveLetter(), "/dev/sr1");
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(cddb->ChangeActiveDrive(std::string("/dev/sr1")));
}

TEST_F(CddbFixture, DriveFailuresGiveNoIdAndSayWhy) {
    // Unusable track tables are reported like an empty drive: one without tracks, one whose
    // lead-out at 4500 lies before track 1 at 9000, and one with 100 tracks where a CD has at most
    // 99. A device that cannot be opened gets its own report with the reason.
    const struct {
        const char* name;
        platform::CdTocReading reading;
        const char* report;
    } cases[] = {
        {"empty drive", kNoDisc, "No CD in CD/DVD drive!"},
        {"empty answer", discReading({}), "No CD in CD/DVD drive!"},
        {"lead-out before track 1", discReading(rawToc(1, {9000}, 4500)), "No CD in CD/DVD drive!"},
        {"100 tracks", discReading(rawToc(1, std::vector<uint32_t>(100, 150), 9000)),
         "No CD in CD/DVD drive!"},
        {"refused device",
         {platform::CdTocStatus::cannotOpen, {}, "Permission denied"},
         "Cannot open the CD/DVD drive /dev/sr1 (Permission denied)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.drives = {{"/dev/sr0", kExampleDisc, std::nullopt}, {"/dev/sr1", c.reading, std::nullopt}};
        auto cddb = makeCddb();
        // Reading the good disc first gives a track table and an id that the failing change has to
        // clear; without it the id would be empty anyway.
        ASSERT_TRUE(cddb->ChangeActiveDrive(0));
        reports.clear();
        EXPECT_FALSE(cddb->ChangeActiveDrive(1));
        EXPECT_EQ(reports, std::vector<std::string>{c.report});
        EXPECT_EQ(cddb->CDInfo.Toc.TrackCount, 0);
        EXPECT_EQ(cddb->CDInfo.DiscID, "") << "no disc, no id, no query";
        EXPECT_EQ(cddb->GetActiveDrive(), 1) << "the drive still becomes the active one";
    }
}

TEST_F(CddbFixture, AnIndexBeyondTheListChangesNothing) {
    fake.drives.push_back({"/dev/sr0", kExampleDisc, std::nullopt});
    auto cddb = makeCddb();
    ASSERT_TRUE(cddb->ChangeActiveDrive(0));
    // Unlike an unreadable drive, an index beyond the list does not become the active one, and it
    // is turned down without a report.
    EXPECT_FALSE(cddb->ChangeActiveDrive(1));
    EXPECT_FALSE(cddb->ChangeActiveDrive(255)) << "the dialog's 'no selection'";
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(cddb->GetActiveDrive(), 0);
    EXPECT_EQ(cddb->CDInfo.DiscID, "1301de03");
    EXPECT_EQ(cddb->CDInfo.Toc.TrackCount, 3);
}

TEST_F(CddbFixture, NoInterfaceIsReportedNotThrown) {
    fake.drives.push_back({"/dev/sr0", kExampleDisc, std::nullopt});
    auto cddb = makeCddb();
    // With cdiASPI no interface is found even while the fake is available; with cdiAutoDetect the
    // fake's isAvailable decides.
    cddb->CDInterface = cdiASPI;
    EXPECT_FALSE(cddb->ChangeActiveDrive(0));
    cddb->CDInterface = cdiAutoDetect;
    fake.isAvailable = false;
    EXPECT_FALSE(cddb->ChangeActiveDrive(0));
    EXPECT_FALSE(cddb->ChangeActiveDrive(std::string("/dev/sr0")));
    cddb->InternalTOCRetrieve = false;
    EXPECT_FALSE(cddb->RefreshDrives());
    EXPECT_EQ(cddb->GetActiveDriveLetter(), "");
    // Five reports for five calls: three drive changes, RefreshDrives and GetActiveDriveLetter.
    EXPECT_EQ(reports, std::vector<std::string>(5, "No CD-ROM interface detected!"));
}

TEST_F(CddbFixture, AnUnknownDriveNameIsReported) {
    fake.drives.push_back({"/dev/sr0", kExampleDisc, std::nullopt});
    auto cddb = makeCddb();
    EXPECT_FALSE(cddb->ChangeActiveDrive(std::string("/dev/sr7")));
    EXPECT_EQ(reports, std::vector<std::string>{"No CD/DVD drive found assigned with drive letter /dev/sr7"});
}

TEST_F(CddbFixture, ReadsADiscImage) {
    TempFolder folder;
    // The image has the track starts and the lead-out of the example disc, so the same id must
    // come out.
    const auto cue = writeCueImage(folder.path(), "example", {{150}, {12913}, {25500}}, 36000);
    auto images = platform::makeCdImageDrives({cue});
    TCddb cddb(*images);
    ASSERT_TRUE(cddb.ChangeActiveDrive(0));
    EXPECT_EQ(cddb.CDInfo.DiscID, "1301de03");
}

TEST_F(CddbFixture, ParseEntryKeepsCategoryAndTheDriveDiscId) {
    fake.drives.push_back({"/dev/sr0", kExampleDisc, std::nullopt});
    auto cddb = makeCddb();
    cddb->ChangeActiveDrive(0);
    cddb->CDInfo.Category = "rock";
    // The id 0000aaaa and the single track differ from the disc in the drive, which shows that
    // ParseEntry takes id and track table from the drive and the title from the entry.
    const std::vector<std::string> lines = {"# xmcd",
                                            "# Track frame offsets:",
                                            "#\t150",
                                            "#",
                                            "# Disc length: 100 seconds",
                                            "# Revision: 1",
                                            "DISCID=0000aaaa",
                                            "DTITLE=A / B",
                                            "TTITLE0=One",
                                            "EXTD=",
                                            "EXTT0=",
                                            "PLAYORDER="};
    for (size_t i = 0; i < lines.size(); ++i) cddb->SetEntryLine(static_cast<int>(i), lines[i]);
    EXPECT_EQ(cddb->ParseEntry(), kEntryComplete);
    EXPECT_EQ(cddb->CDInfo.Category, "rock");
    EXPECT_EQ(cddb->CDInfo.DiscID, "1301de03");
    EXPECT_EQ(cddb->CDInfo.Toc.TrackCount, 3) << "the TOC of the disc in the drive";
    EXPECT_EQ(cddb->CDInfo.DiscTitle, "B");
    EXPECT_TRUE(reports.empty());

    cddb->SetEntryLine(static_cast<int>(lines.size()) - 1, "");
    EXPECT_EQ(cddb->ParseEntry(), kEntryCorrupt);
    EXPECT_EQ(reports, std::vector<std::string>{"The entry is corrupt"});
}

TEST_F(CddbFixture, FormEntryReplacesTheOldLines) {
    auto cddb = makeCddb();
    for (int i = 0; i < 60; ++i) cddb->SetEntryLine(i, "old");
    cddb->SetEntryLine(100, "beyond the entry");
    cddb->ClientComments = "notes";
    cddb->CDInfo.DiscID = "0200b401";
    EXPECT_EQ(cddb->FormEntry(), kEntryComplete);
    EXPECT_EQ(cddb->GetEntryLine(0), "# xmcd");
    EXPECT_EQ(cddb->GetEntryLine(7), "# Submitted via: Sonvela 0.1 notes");
    EXPECT_EQ(cddb->GetEntryLine(15), "") << "the end of the new entry, not an old line";
    EXPECT_EQ(cddb->GetEntryLine(100), "beyond the entry");

    cddb->CDInfo.DiscExtData = std::string(300 * 1024, 'x');
    EXPECT_EQ(cddb->FormEntry(), kEntryTooLong);
    EXPECT_EQ(reports, std::vector<std::string>{"The buffer is too small"});
}

TEST_F(CddbFixture, PropertiesAndIndexedAccess) {
    auto cddb = makeCddb();
    cddb->SetNoteToUser(std::string(71, 'n'));
    EXPECT_EQ(cddb->NoteToUser(), std::string(70, 'n'));
    // The limit counts characters, not bytes: 69 n and one accented letter are 70 characters in 71
    // bytes, and the second letter is dropped whole.
    cddb->SetNoteToUser(std::string(69, 'n') + "\xC3\xA9\xC3\xA9");
    EXPECT_EQ(cddb->NoteToUser(), std::string(69, 'n') + "\xC3\xA9") << "cut between characters";

    EXPECT_EQ(cddb->GetLocalCDDBType(), TLocalCDDBType::lctUNIX);
    cddb->SetLocalCDDBType(TLocalCDDBType::lctWIN);
    EXPECT_EQ(cddb->GetLocalCDDBType(), TLocalCDDBType::lctWIN);
    cddb->SetLocalCDDBType(static_cast<TLocalCDDBType>(7));
    EXPECT_EQ(cddb->GetLocalCDDBType(), TLocalCDDBType::lctWIN) << "other values are ignored";

    TServer server;
    server.Address = "example.org";
    cddb->SetServerByIndex(99, server);
    EXPECT_EQ(cddb->GetServerByIndex(99).Address, "example.org");
    // Servers run from 0 to 99 and entry lines from 0 to 1023; an index outside throws, whereas a
    // drive index outside its list just returns false.
    EXPECT_THROW(cddb->GetServerByIndex(100), std::out_of_range);
    EXPECT_THROW(cddb->SetServerByIndex(-1, server), std::out_of_range);
    EXPECT_THROW(cddb->GetEntryLine(1024), std::out_of_range);
    EXPECT_THROW(cddb->SetEntryLine(-1, "x"), std::out_of_range);
}
