// Adding and deleting pictures of the selected editor rows through the worker.
#include <QListWidget>

#include "JobFiles.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "TagEditorFiles.h"
#include "app/Main.h"
#include "catalog/CatalogState.h"
#include "jobs/gui/ProgressPos.h"
#include "platform/SafeFile.h"
#include "tagedit/EditorRows.h"
#include "tagedit/gui/TagEditor.h"
#include "tagedit/gui/TagEditorWorker.h"

using namespace sv;

namespace {

// Runs the body as a job of the editor window and checks that it was carried through. A failed
// ASSERT leaves only this helper, not the test that called it, and needs the void return type.
void RunPictureJob(const WorkerJobBody& body) {
    ASSERT_TRUE(RunThreadedJob("Pictures", "", frmTagEdit, body));
}

// The pictures are captured by reference and the tests read the grid right afterwards, so both
// count on the job being over when RunThreadedJob returns.
void AddPictures(const std::vector<std::string>& pictures) {
    RunPictureJob([&](ProgressPos& worker) { AddPicturesToSelection(worker, *frmTagEdit, pictures); });
}

// Works on the rows selected at that moment, so the selection made by FreshEditor decides which
// files lose their pictures.
void DeletePictures() {
    RunPictureJob([](ProgressPos& worker) { DeletePicturesOfSelection(worker, *frmTagEdit); });
}

// Loads the files in the given order from row 1 on and selects them all: three files give rows 1
// to 3. The rows of an earlier load are cut off first.
void FreshEditor(const std::vector<std::string>& files) {
    frmTagEdit->sg.setRowCount(1);
    frmTagEdit->sgid3v1.setRowCount(1);
    frmTagEdit->sg.setRowCount(2);
    frmTagEdit->sgid3v1.setRowCount(2);
    frmTagEdit->AdvTabSet->setCurrentIndex(1);
    frmTagEdit->AddFiles(files, {}, frmTagEdit);
    frmTagEdit->sg.setSelection({0, 1, 0, frmTagEdit->sg.rowCount() - 1});
}

}  // namespace

class TagEditorPictureJobs : public test::ProgramTest {};

// The names mislead on purpose: a PNG is called cover.dat and a text notes.jpg, so only the
// content can decide. The sizes shown later are signature plus body, 4 + 8 = 12 and 8 + 7 = 15
// bytes.
TEST_F(TagEditorPictureJobs, AddedByContentOnePerLineAndDeletedFromID3v2Only) {
    const test::TagEditorFiles files;
    const std::string jpeg = files.dir.write("front.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "jpegbody");
    const std::string png = files.dir.write("cover.dat", std::string("\x89PNG\r\n\x1A\n", 8) + "pngbody");
    const std::string text = files.dir.write("notes.jpg", "not a picture");
    FreshEditor({files.none, files.both, files.ogg});
    // Emptied so that the count of 0 checked below tells that the job put nothing into the list.
    frmTagEdit->ThList->clear();

    // The text stands between the two pictures: it is passed over, and the PNG behind it is still
    // added.
    AddPictures({jpeg, text, png});
    platform::StringGrid& sg = frmTagEdit->sg;
    EXPECT_EQ(sg.cell(teImage, 1), "jpeg, 12 bytes\r\npng, 15 bytes");
    // Two pictures without a description are two empty lines, with one line break between them.
    EXPECT_EQ(sg.cell(teImageComment, 1), "\r\n");
    // The file had no tag before, so the picture gave it an ID3v2 tag, and both grids must show
    // the new version.
    EXPECT_EQ(sg.cell(teTagsVersion, 1), "ID3v2");
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1TagsVersion, 1), "ID3v2");
    EXPECT_EQ(sg.cell(teTagsVersion, 2), "ID3v1, ID3v2");
    EXPECT_EQ(sg.cell(teImage, 3), "");         // an Ogg file takes no pictures here
    EXPECT_EQ(frmTagEdit->ThList->count(), 0);  // the bottom row took none

    // The files say the same, and the ID3v1 tag kept its own texts.
    EXPECT_EQ(ReadEditorRowTags(files.none, "bytes").extended[teImage], sg.cell(teImage, 1));
    // The two tags of this file hold different artists, so a mix-up between them would show.
    const EditorRowTags both = ReadEditorRowTags(files.both, "bytes");
    EXPECT_EQ(both.extended[teImage], "jpeg, 12 bytes\r\npng, 15 bytes");
    EXPECT_EQ(both.extended[teArtist], "Artist Two");
    EXPECT_EQ(both.id3v1[v1Artist], "Artist One");

    // All rows are still selected from FreshEditor, so this reaches the files that just took the
    // pictures.
    DeletePictures();
    EXPECT_EQ(sg.cell(teImage, 2), "");
    EXPECT_EQ(sg.cell(teImageComment, 2), "");
    const EditorRowTags cleared = ReadEditorRowTags(files.both, "bytes");
    EXPECT_EQ(cleared.extended[teImage], "");
    EXPECT_EQ(cleared.extended[teArtist], "Artist Two");
    EXPECT_EQ(cleared.id3v1[v1Artist], "Artist One");
}

// A picture added in the editor must also reach the catalog row of the same file, and the catalog
// then counts as changed.
TEST_F(TagEditorPictureJobs, TheLinkedCatalogRowTakesTheImageCell) {
    const test::TagEditorFiles files;
    const std::string jpeg = files.dir.write("front.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "x");
    test::SetCatalogRows(3);
    // The master grid gets its own row count, since row 2 is checked there as well as in the view.
    frmMain->CatalogMaster().setRowCount(4);
    test::SetCatalogRowFile(2, files.v2);
    Filtered = false;
    frmTagEdit->mRefreshInCatalog->setChecked(true);
    frmTagEdit->sg.setRowCount(1);
    frmTagEdit->sgid3v1.setRowCount(1);
    frmTagEdit->sg.setRowCount(2);
    frmTagEdit->sgid3v1.setRowCount(2);
    frmTagEdit->AdvTabSet->setCurrentIndex(1);
    // The second list links the editor row to catalog row 2; FreshEditor passes it empty, so the
    // loading is written out here.
    frmTagEdit->AddFiles({files.v2}, {2}, frmTagEdit);
    frmTagEdit->sg.setSelection({0, 1, 0, 1});
    frmTagEdit->ThList->clear();
    // Set to true first, so that the false checked below can only come from the job.
    CatalogSaved = true;
    AddPictures({jpeg});
    EXPECT_EQ(frmMain->CatalogView().cell(ccImage, 2), "jpeg, 5 bytes");
    EXPECT_EQ(frmMain->CatalogMaster().cell(ccImage, 2), "jpeg, 5 bytes");
    EXPECT_FALSE(CatalogSaved);
    // The only selected row is also the bottom one, and it took the picture, so the list shows it.
    EXPECT_EQ(frmTagEdit->ThList->count(), 1);
}

// Musepack and WavPack files carry APE tags: a picture would need an ID3v2 tag
// in front of their stream, which other programs cannot read past.
TEST_F(TagEditorPictureJobs, AFileWithoutID3v2TagsTakesNoPictures) {
    const test::TagEditorFiles files;
    const std::string jpeg = files.dir.write("front.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "x");
    const std::string mpc = files.copy("ffmpeg-mpcenc/sv8-48k-mono.mpc", "plain.mpc");
    const std::string before = platform::readWholeFile(mpc);
    // The Musepack file comes first, so the picture in row 2 proves that the job goes on after a
    // file it passes over.
    FreshEditor({mpc, files.none});
    ASSERT_EQ(frmTagEdit->sg.cell(teTagsVersion, 1), "No Tags");
    AddPictures({jpeg});
    EXPECT_EQ(platform::readWholeFile(mpc), before);
    EXPECT_EQ(frmTagEdit->sg.cell(teImage, 1), "");
    EXPECT_EQ(frmTagEdit->sg.cell(teTagsVersion, 1), "No Tags");
    EXPECT_EQ(frmTagEdit->sg.cell(teImage, 2), "jpeg, 5 bytes");
}

TEST_F(TagEditorPictureJobs, AFileThatCannotTakeThemIsNamedWithTheReason) {
    const test::TagEditorFiles files;
    const std::string jpeg = files.dir.write("front.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "x");
    FreshEditor({files.v2});
    const std::string before = platform::readWholeFile(files.v2);
    // A named object, so it lasts until the end of the test; a temporary would be gone before the
    // job starts.
    const test::UnwritableFile locked(files.v2);
    if (!locked.ok())
        GTEST_SKIP() << "the file system cannot make a file unwritable";
    const size_t asked = script().asked().size();
    // The helper still expects the job to succeed: a file that cannot be written is reported in a
    // message and does not fail the whole job.
    AddPictures({jpeg});
    EXPECT_EQ(platform::readWholeFile(files.v2), before);
    EXPECT_EQ(frmTagEdit->sg.cell(teImage, 1), "");
    ASSERT_EQ(script().asked().size(), asked + 1);
    EXPECT_EQ(script().asked().back().kind, platform::DialogKind::Error);
    // Only the path and the colon are compared, not the wording of the reason after them.
    EXPECT_TRUE(script().asked().back().text.contains(QString::fromStdString(files.v2 + ": ")));
}
