// Writing the catalog's changed rows into their files under the progress
// dialog. MP3 tags cannot be written yet, so the rows are Monkey's Audio files,
// whose APE tags are written already.
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>

#include "JobFiles.h"
#include "MenuThroughWindow.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "ReadTags.h"
#include "app/Main.h"

using namespace sv;

namespace {

// Catalog row `row`: the file, "Artist <row>", "Title <row>", and the changed mark when `marked`.
test::CatalogRow SavedRow(int row, const std::string& path, bool marked) {
    const std::string n = std::to_string(row);
    return {path,
            {{ccArtist, "Artist " + n}, {ccTitle, "Title " + n}, {ccChanged, marked ? ChangedMark : ""}}};
}

// As the main window's Save Tags command starts it, chosen from its menu.
int RunSaveJob() {
    frmMain->show();
    EXPECT_TRUE(test::ChooseFromMenu(frmMain->Item("mTagsRefresh")));
    return frmProgress->result();
}

}  // namespace

class SaveCatalogTagsJob : public test::ProgramTest {};

TEST_F(SaveCatalogTagsJob, WritesOnlyTheMarkedRowsAndReportsTheFilesThatFailed) {
    test::ScratchFolder scratch;
    const std::string audio = test::SampleAudio('a');
    const std::string written1 = scratch.write("1.ape", audio);
    const std::string unmarked = scratch.write("2.ape", audio);
    const std::string locked = scratch.write("3.ape", audio, "locked");
    const std::string missing = scratch.folder() + "gone.ape";
    const std::string written2 = scratch.write("5.ape", audio);
    const test::UnwritableFile lock(locked);
    if (!lock.ok())
        GTEST_SKIP() << "this file system cannot make a file unwritable";
    test::SetCatalog({SavedRow(1, written1, true), SavedRow(2, unmarked, false), SavedRow(3, locked, true),
                      SavedRow(4, missing, true), SavedRow(5, written2, true)},
                     test::CatalogMaster::Untouched);
    const size_t askedBefore = script().asked().size();

    EXPECT_EQ(RunSaveJob(), QDialog::Accepted);

    EXPECT_EQ(test::ReadTags(written1).Title, "Title 1");
    EXPECT_EQ(test::ReadTags(written2).Title, "Title 5");
    EXPECT_EQ(test::ReadBytes(written1).substr(0, audio.size()), audio);
    EXPECT_EQ(test::ReadBytes(unmarked), audio);
    EXPECT_EQ(test::ReadBytes(locked), audio);
    const std::vector<std::string> marks = {"", "", ChangedMark, ChangedMark, ""};
    for (int row = 1; row <= 5; ++row)
        EXPECT_EQ(frmMain->CatalogView().cell(ccChanged, row), marks[row - 1]) << row;

    // One message after the job names the two files and no other.
    const auto& asked = script().asked();
    ASSERT_EQ(asked.size(), askedBefore + 1);
    const platform::DialogRequest& message = asked.back();
    EXPECT_EQ(message.kind, platform::DialogKind::Error);
    EXPECT_TRUE(message.text.contains(QString::fromStdString(locked)));
    EXPECT_TRUE(message.text.contains(QString::fromStdString(missing + ": the file is not there")));
    EXPECT_FALSE(message.text.contains(QString::fromStdString(written1)));
    // Each file with the system's reason after its name.
    const QString lockedLine =
        message.text.split(QLatin1Char('\n')).filter(QString::fromStdString(locked)).value(0);
    EXPECT_GT(lockedLine.size(), static_cast<qsizetype>(locked.size() + 2)) << lockedLine.toStdString();
    EXPECT_EQ(frmProgress->ProgressBar->value(), 100);
    EXPECT_FALSE(frmProgress->isVisible());
}

// After the job the status bar tells what it wrote and which rows still hold
// edits that are not in their files.
TEST_F(SaveCatalogTagsJob, TheStatusCountsTheFilesSavedAndTheRowsLeft) {
    test::ScratchFolder scratch;
    const std::string audio = test::SampleAudio('a');
    test::SetCatalog({SavedRow(1, scratch.write("1.ape", audio), true),
                      SavedRow(2, scratch.folder() + "gone.ape", true),
                      SavedRow(3, scratch.write("3.ape", audio), false)});
    EXPECT_EQ(RunSaveJob(), QDialog::Accepted);
    const auto* panel = frmMain->statusBar()->findChild<QLabel*>(QStringLiteral("AdvStatusBarPanel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), QStringLiteral("Files saved: 1. Rows with unsaved changes: 1"));
}

TEST_F(SaveCatalogTagsJob, CancelStopsAfterTheRowAtHand) {
    test::ScratchFolder scratch;
    std::vector<std::string> files;
    std::vector<test::CatalogRow> rows;
    for (int i = 1; i <= 6; ++i) {
        files.push_back(scratch.write(std::to_string(i) + ".ape", "MAC x"));
        rows.push_back(SavedRow(i, files.back(), true));
    }
    test::SetCatalog(rows, test::CatalogMaster::Untouched);
    // Row 3 of 7 shows 42 %; the click arrives while the job lets events through.
    test::AtPercent at(3 * 100 / 7, test::QueueCancelClick);

    EXPECT_EQ(RunSaveJob(), QDialog::Rejected);

    ASSERT_TRUE(at.fired());
    for (int row = 1; row <= 6; ++row) {
        const bool written = row <= 3;
        EXPECT_EQ(test::ReadTags(files[static_cast<size_t>(row - 1)]).Title,
                  written ? "Title " + std::to_string(row) : "");
        EXPECT_EQ(frmMain->CatalogView().cell(ccChanged, row), written ? "" : ChangedMark) << row;
    }
    EXPECT_FALSE(frmProgress->isVisible());
    EXPECT_FALSE(frmProgress->TimerClose->isActive());
}
