// The tag switches, Save Tags through the progress dialog, and closing the editor.
#include <QAction>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>

#include <map>
#include <memory>

#include "IndependentTags.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "ReadTags.h"
#include "TagEditorFiles.h"
#include "TagFrames.h"
#include "TypeThroughWindow.h"
#include "app/Main.h"
#include "catalog/CatalogState.h"
#include "platform/SafeFile.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/GridView.h"
#include "player/Ratings.h"
#include "settings/gui/Options.h"
#include "tagedit/EditorRows.h"
#include "tagedit/gui/TagEditor.h"

using namespace sv;

namespace {

// The editor on `files`, each linked to the catalog row of its number, all rows selected on tab 1.
void OpenEditor(const std::vector<std::string>& files) {
    frmTagEdit->sg.setRowCount(1);
    frmTagEdit->sgid3v1.setRowCount(1);
    frmTagEdit->sg.setRowCount(2);
    frmTagEdit->sgid3v1.setRowCount(2);
    frmTagEdit->AdvTabSet->setCurrentIndex(1);
    frmTagEdit->mColorHighlight->setChecked(true);
    frmTagEdit->mRefreshInCatalog->setChecked(true);
    test::SetCatalog(test::FileRows(files));
    std::vector<int> rows;
    for (size_t i = 0; i < files.size(); ++i) rows.push_back(static_cast<int>(i) + 1);
    frmTagEdit->AddFiles(files, rows, frmTagEdit);
    frmTagEdit->sg.setSelection({0, 1, 0, frmTagEdit->sg.rowCount() - 1});
}

// Save Tags as a person does: a click at its button, the editor in front.
::testing::AssertionResult SaveThroughWindow() {
    frmTagEdit->show();
    return test::ClickThroughWindow(frmTagEdit->btnRefresh);
}

// Counts what the models and selections of the grids a save writes tell their
// views: with a screen reader connected, each notice becomes a message to it.
class GridNotices {
  public:
    // The player's list, filled while the program starts, is no part of a save.
    GridNotices() {
        for (platform::GridView* view : frmTagEdit->findChildren<platform::GridView*>()) watch(*view);
        watch(frmMain->CatalogGridView());
    }

    std::map<std::string, qsizetype> counts() const {
        std::map<std::string, qsizetype> counts;
        for (const auto& [name, spy] : spies_)
            if (spy->count() > 0)
                counts[name] = spy->count();
        return counts;
    }

  private:
    template <typename Sender, typename Signal>
    void spy(const std::string& name, const Sender* sender, Signal signal) {
        spies_.emplace_back(name, std::make_unique<QSignalSpy>(sender, signal));
    }

    void watch(platform::GridView& view) {
        const std::string grid = std::to_string(spies_.size()) + view.objectName().toStdString() + " ";
        const QAbstractItemModel* model = view.model();
        spy(grid + "dataChanged", model, &QAbstractItemModel::dataChanged);
        spy(grid + "headerDataChanged", model, &QAbstractItemModel::headerDataChanged);
        spy(grid + "layoutChanged", model, &QAbstractItemModel::layoutChanged);
        spy(grid + "modelReset", model, &QAbstractItemModel::modelReset);
        spy(grid + "rowsInserted", model, &QAbstractItemModel::rowsInserted);
        spy(grid + "rowsRemoved", model, &QAbstractItemModel::rowsRemoved);
        spy(grid + "selectionChanged", view.selectionModel(), &QItemSelectionModel::selectionChanged);
        spy(grid + "currentChanged", view.selectionModel(), &QItemSelectionModel::currentChanged);
    }

    std::vector<std::pair<std::string, std::unique_ptr<QSignalSpy>>> spies_;
};

}  // namespace

class TagEditorSave : public test::ProgramTest {};

// A save tells each grid what changed as a plain write of the files would:
// the same notices for 3 files as for 30, not some for every cell it wrote.
TEST_F(TagEditorSave, TheSaveTellsTheGridsTheSameWhateverTheNumberOfFiles) {
    const test::TagEditorFiles files;
    const std::string bytes = platform::readWholeFile(files.both);
    const auto noticesOfSave = [&](int count) {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i)
            paths.push_back(files.dir.write(std::to_string(count) + "-" + std::to_string(i) + ".mp3", bytes));
        OpenEditor(paths);
        frmTagEdit->show();
        platform::StringGrid& sg = frmTagEdit->sg;
        for (int row = 1; row < sg.rowCount(); ++row) sg.setCell(teComment, row, "Saved comment");
        const GridNotices notices;
        EXPECT_TRUE(test::ClickThroughWindow(frmTagEdit->btnRefresh));
        EXPECT_FALSE(IsEditorRowUnsaved(sg, count)) << count << " files";
        EXPECT_EQ(frmMain->CatalogView().cell(ccComment, count), "Saved comment") << count << " files";
        return notices.counts();
    };
    const std::map<std::string, qsizetype> three = noticesOfSave(3);
    EXPECT_FALSE(three.empty()) << "the views hear of the saved cells";
    EXPECT_EQ(three, noticesOfSave(30));
}

TEST_F(TagEditorSave, SwitchesChangeOnlyTheSelectedRowsKinds) {
    const test::TagEditorFiles files;
    OpenEditor({files.both, files.v1, files.v2});
    platform::StringGrid& sg = frmTagEdit->sg;
    sg.setSelection({0, 1, 0, 2});
    const auto colourBefore = sg.rowColor(2);
    frmTagEdit->cbID3v1->setChecked(true);
    frmTagEdit->show();
    ASSERT_TRUE(test::ToggleThroughWindow(frmTagEdit->cbID3v1));
    EXPECT_EQ(sg.cell(teTagsVersion, 1), "ID3v2");
    EXPECT_EQ(sg.cell(teTagsVersion, 2), "No Tags");
    EXPECT_EQ(sg.cell(teTagsVersion, 3), "ID3v2");
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1TagsVersion, 2), "No Tags");
    EXPECT_NE(sg.rowColor(2), colourBefore);
    // The files change only on save.
    EXPECT_EQ(TagKindText(ReadEditorRowTags(files.v1, "bytes").kind), "ID3v1");

    // Set by the program during a fill, the switch changes nothing.
    {
        const auto filling = frmTagEdit->Flags.HoldFieldsFilling();
        frmTagEdit->cbID3v2->setChecked(true);
        frmTagEdit->cbID3v2Click();
    }
    EXPECT_EQ(sg.cell(teTagsVersion, 2), "No Tags");
    frmTagEdit->cbID3v2->setChecked(false);
    ASSERT_TRUE(test::ToggleThroughWindow(frmTagEdit->cbID3v2));
    EXPECT_EQ(sg.cell(teTagsVersion, 1), "ID3v2");
    EXPECT_EQ(sg.cell(teTagsVersion, 2), "ID3v2");
}

TEST_F(TagEditorSave, SaveTagsWritesTheFilesAndTheLinkedCatalogRows) {
    const test::TagEditorFiles files;
    OpenEditor({files.v2, files.ogg});
    platform::StringGrid& sg = frmTagEdit->sg;
    sg.setCell(teArtist, 1, "  Saved   Artist ");
    sg.setCell(teArtist, 2, "Ogg Saved");
    frmTagEdit->mDelSpacesAuto->setChecked(true);
    CatalogSaved = true;
    ASSERT_TRUE(SaveThroughWindow());
    EXPECT_EQ(test::ReadTags(files.v2, irmID3v2).Artist, "Saved Artist");
    EXPECT_EQ(test::ReadTags(files.ogg, irmID3v2).Artist, "Ogg Saved");
    EXPECT_EQ(frmMain->CatalogView().cell(ccArtist, 1), "Saved Artist");
    EXPECT_EQ(frmMain->CatalogMaster().cell(ccArtist, 2), "Ogg Saved");
    EXPECT_EQ(frmMain->CatalogView().cell(ccChanged, 1), "");
    EXPECT_FALSE(CatalogSaved);

    // Nothing left unsaved: closing asks nothing and empties the editor.
    const platform::ScriptedDialogs dialogs;
    frmTagEdit->reject();
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_TRUE(frmTagEdit->IsEmptyEditor());
    EXPECT_EQ(frmTagEdit->sgid3v1.cell(v1CatalogRow, 1), "");
}

// Save Tags on one row of three edited says what it wrote and how many rows
// still wait; the title typed shorter on the ID3v2 page is the catalog's.
TEST_F(TagEditorSave, TheStatusTellsWhatTheSaveWroteAndWhatStillWaits) {
    const test::TagEditorFiles files;
    const std::string bytes = platform::readWholeFile(files.both);
    std::vector<std::string> paths;
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3"}) paths.push_back(files.dir.write(name, bytes));
    OpenEditor(paths);
    platform::StringGrid& sg = frmTagEdit->sg;
    for (int row = 1; row <= 3; ++row) sg.setCell(teTitle, row, "Short");
    sg.setSelection({0, 1, 0, 1});
    ASSERT_TRUE(SaveThroughWindow());
    EXPECT_EQ(frmTagEdit->StatusPanels[1]->text(),
              QStringLiteral("Files saved: 1. Rows with unsaved changes: 2"));
    EXPECT_EQ(frmMain->CatalogView().cell(ccTitle, 1), "Short");
    EXPECT_EQ(test::ReadTags(paths[0], irmMerged).Title, "Short");
}

// A comment of two bytes (no language, no text) between TALB and TPE1: the
// editor shows no comment, and one typed goes into a new frame in front of the
// damaged one, which keeps its bytes; another reader takes the comment typed,
// not a comment described "e".
TEST_F(TagEditorSave, ACommentTypedOverADamagedOneGoesIntoANewFrame) {
    const test::TagEditorFiles files;
    const std::string damaged("\0e", 2);
    const std::string path =
        files.dir.write("damaged.mp3", test::id3v2Tag(3, {{"TALB", std::string("\0Album", 6)},
                                                          {"COMM", damaged},
                                                          {"TPE1", std::string("\0Artist", 7)}}) +
                                           test::mpegFrames(10));
    OpenEditor({path});
    frmTagEdit->show();
    ASSERT_TRUE(test::WaitForExposed(frmTagEdit));
    frmTagEdit->sgEnter();
    EXPECT_TRUE(frmTagEdit->memComment->toPlainText().isEmpty());
    ASSERT_TRUE(test::TypeThroughWindow(frmTagEdit->memComment, "NewCmt"));
    ASSERT_TRUE(SaveThroughWindow());

    const test::RawTag tag = test::rawID3v2(platform::readWholeFile(path));
    std::vector<std::string> ids;
    for (const test::RawFrame& frame : tag.frames) ids.push_back(frame.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"TALB", "COMM", "COMM", "TPE1"}));
    EXPECT_EQ(tag.bodies("COMM").back(), damaged);
    EXPECT_EQ(test::ReadTags(path, irmID3v2).Comment, "NewCmt");
    if (const std::optional<test::IndependentTags> other = test::ReadIndependently(path)) {
        std::vector<std::string> comments;
        for (const auto& [name, values] : *other)
            if (name.starts_with("ID3:COMM"))
                comments.push_back(name + "=" + values.front());
        ASSERT_EQ(comments.size(), 1u);
        EXPECT_TRUE(comments[0].starts_with("ID3:COMM::")) << comments[0] << ": no description";
        EXPECT_TRUE(comments[0].ends_with("=NewCmt")) << comments[0];
    }
}

TEST_F(TagEditorSave, CloseAsksOnlyWhileEditsWaitInAGridThatIsSaved) {
    const test::TagEditorFiles files;
    OpenEditor({files.v2});
    frmTagEdit->sg.setCell(teArtist, 1, "Unsaved");
    {
        platform::ScriptedDialogs dialogs;
        dialogs.replyAnswer(platform::DialogAnswer::Cancel);
        frmTagEdit->reject();
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].kind, platform::DialogKind::YesNoCancel);
        EXPECT_FALSE(frmTagEdit->IsEmptyEditor());
    }
    {
        // Only the extended grid holds the edit: with "Save ID3v2" off there is no question.
        frmTagEdit->mSaveID3v2->setChecked(false);
        const platform::ScriptedDialogs dialogs;
        EXPECT_TRUE(frmTagEdit->FormCloseQuery());
        EXPECT_TRUE(dialogs.asked().empty());
        frmTagEdit->mSaveID3v2->setChecked(true);
    }
    {
        platform::ScriptedDialogs dialogs;
        dialogs.replyAnswer(platform::DialogAnswer::Yes);
        frmTagEdit->reject();
        EXPECT_EQ(test::ReadTags(files.v2, irmID3v2).Artist, "Unsaved");
        EXPECT_TRUE(frmTagEdit->IsEmptyEditor());
    }
}

TEST_F(TagEditorSave, RefreshInCatalogForcesClearTheGridOnClose) {
    frmTagEdit->mRefreshInCatalog->setChecked(false);
    EXPECT_TRUE(frmTagEdit->mClearGrid->isEnabled());
    frmTagEdit->mClearGrid->setChecked(false);
    frmTagEdit->mRefreshInCatalog->setChecked(true);
    EXPECT_TRUE(frmTagEdit->mClearGrid->isChecked());
    EXPECT_FALSE(frmTagEdit->mClearGrid->isEnabled());
    frmTagEdit->mRefreshInCatalog->setChecked(false);
    EXPECT_TRUE(frmTagEdit->mClearGrid->isEnabled());
    EXPECT_TRUE(frmTagEdit->mClearGrid->isChecked());
}

// Another program replaced a file while the editor showed it: the save
// refuses that file with the reason and writes the others.
TEST_F(TagEditorSave, AFileReplacedSinceItWasReadIsRefused) {
    const test::TagEditorFiles files;
    OpenEditor({files.v2, files.ogg});
    const std::string replacement = platform::readWholeFile(files.both);
    platform::writeFileAtomically(files.v2, replacement);
    platform::StringGrid& sg = frmTagEdit->sg;
    for (int row = 1; row <= 2; ++row) sg.setCell(teArtist, row, "Typed Artist");
    const size_t asked = script().asked().size();
    ASSERT_TRUE(SaveThroughWindow());

    EXPECT_EQ(platform::readWholeFile(files.v2), replacement);
    EXPECT_EQ(test::ReadTags(files.ogg, irmID3v2).Artist, "Typed Artist");
    ASSERT_EQ(script().asked().size(), asked + 1);
    const QString text = script().asked().back().text;
    EXPECT_TRUE(text.contains(QString::fromStdString(files.v2)) && text.contains("changed since it was read"))
        << text.toStdString();
    EXPECT_TRUE(IsEditorRowUnsaved(sg, 1)) << "the edit waits";
    EXPECT_FALSE(IsEditorRowUnsaved(sg, 2));
}

TEST_F(TagEditorSave, ARatingTheSaveEmptiesLosesItsStarsInTheCatalog) {
    const test::TagEditorFiles files;
    OpenEditor({files.v1});
    // The catalog row still shows a rating the file no longer carries.
    platform::StringGrid& catalog = frmMain->CatalogView();
    ASSERT_FALSE(catalog.isColumnHidden(ccRating));
    catalog.setCell(ccRating, 1, "\r\n4");
    frmMain->RefreshRatingColumn();
    ASSERT_EQ(catalog.object(ccRating, 1), FirstRatingPicture + 3);

    // An "ID3v1" row saved with both tags on: the catalog's rating goes.
    ASSERT_TRUE(SaveThroughWindow());
    EXPECT_EQ(catalog.cell(ccRating, 1), "");
    EXPECT_EQ(catalog.object(ccRating, 1), platform::kNoGridObject);
}

TEST_F(TagEditorSave, WithAlwaysShowTheEditorHoldsThePlayerPanelWhileShown) {
    QWidget* panel = frmMain->PlayerPanel();
    frmOptions->chPlAlwaysPlayer->setChecked(false);
    frmTagEdit->show();
    EXPECT_EQ(panel->window(), frmMain) << "the option is off";
    frmTagEdit->reject();

    frmOptions->chPlAlwaysPlayer->setChecked(true);
    frmTagEdit->show();
    EXPECT_EQ(panel->window(), frmTagEdit);
    EXPECT_TRUE(panel->isVisibleTo(frmTagEdit));
    frmTagEdit->reject();
    EXPECT_EQ(panel->window(), frmMain);
    EXPECT_TRUE(panel->isVisibleTo(frmMain));
}

// After Save Tags on many selected rows, a click on one row selects that row,
// and the status bar says so at once.
TEST_F(TagEditorSave, AfterASaveAClickOnOneRowShowsThatOneSelected) {
    const test::TagEditorFiles files;
    const std::string bytes = platform::readWholeFile(files.both);
    std::vector<std::string> paths;
    for (int i = 0; i < 20; ++i)
        paths.push_back(files.dir.write("many-" + std::to_string(i) + ".mp3", bytes));
    OpenEditor(paths);
    platform::StringGrid& sg = frmTagEdit->sg;
    for (int row = 1; row < sg.rowCount(); ++row) sg.setCell(teComment, row, "Saved comment");
    ASSERT_TRUE(SaveThroughWindow());
    ASSERT_FALSE(IsEditorRowUnsaved(sg, 20));
    EXPECT_EQ(frmTagEdit->StatusPanels[0]->text(), QStringLiteral("20 of 20 Items selected"));

    platform::GridView* view = frmTagEdit->sgView;
    ASSERT_TRUE(test::ClickThroughWindow(view->viewport(),
                                         view->visualRect(view->indexOfCell(teArtist, 3)).center()));
    EXPECT_EQ(sg.selection(), (platform::GridRect{teArtist, 3, teArtist, 3}));
    EXPECT_EQ(frmTagEdit->StatusPanels[0]->text(), QStringLiteral("1 of 20 Items selected"));
}
