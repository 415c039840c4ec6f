// The no-changes marker across a language switch: what the fields show for
// several rows is never written into the files, in whichever language.
#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

#include "ProgramHome.h"
#include "TagEditorFiles.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "catalog/CatalogState.h"
#include "formats/dispatch/FileDispatch.h"
#include "platform/SafeFile.h"
#include "settings/ProgramGlobals.h"
#include "tagedit/gui/TagEditor.h"

using namespace sv;

namespace {

const QString GermanMarker = QStringLiteral("<Keine Änderungen>");

QByteArray HashOf(const std::string& path) {
    const std::string bytes = platform::readWholeFile(path);
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256);
}

class TagEditMarker : public test::ProgramTest {
  protected:
    void PrepareHome(const TempTree& tree) override {
        tree.file("app/Languages/German.lng", "[TagsEditor]\n94=" + GermanMarker.toStdString() + "\n");
    }
    // The editor on the files, all rows selected: every field shows the marker.
    void OpenOnAll(const std::vector<std::string>& paths) {
        frmTagEdit->AdvTabSet->setCurrentIndex(1);
        frmTagEdit->mRefreshInCatalog->setChecked(false);
        frmTagEdit->AddFiles(paths, {}, frmTagEdit);
        frmTagEdit->sg.setSelection({0, 1, 0, frmTagEdit->sg.rowCount() - 1});
        ASSERT_EQ(frmTagEdit->edArtist2->text(), QStringLiteral("<No Changes>"));
        // Saving rewrites every file; the first save brings them to the form the editor writes.
        frmTagEdit->mTagsRefresh->trigger();
        for (const std::string& path : paths) hashes.push_back(HashOf(path));
    }
    void SaveAndExpectFilesUnchanged(const std::vector<std::string>& paths) {
        frmTagEdit->mTagsRefresh->trigger();
        for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(HashOf(paths[i]), hashes[i]) << paths[i];
    }
    void SwitchToGerman() { frmMain->LoadLanguage(AppFolder + "/Languages/German.lng"); }
    // The user enters a field, as a click would (the window is not shown here).
    static void Enter(QLineEdit* field) {
        field->setFocus();
        frmTagEdit->sgEnter();
        field->selectAll();
    }

    test::TagEditorFiles files;
    std::vector<QByteArray> hashes;
};

TEST_F(TagEditMarker, ASwitchWhileFieldsShowTheMarkerWritesNothingOnSave) {
    const std::vector<std::string> paths = {files.v2, files.both, files.ogg};
    OpenOnAll(paths);
    SwitchToGerman();
    EXPECT_EQ(frmTagEdit->lblPicNoChange->text(), GermanMarker);
    // The fields still show the old marker, which is no value of any row.
    EXPECT_EQ(frmTagEdit->edArtist2->text(), QStringLiteral("<No Changes>"));
    Enter(frmTagEdit->edArtist2);
    frmTagEdit->memComment->setFocus();
    for (int row = 1; row < frmTagEdit->sg.rowCount(); ++row)
        for (int col = teArtist; col <= teImageComment; ++col)
            EXPECT_NE(frmTagEdit->sg.cell(col, row), "<No Changes>") << col << "/" << row;
    SaveAndExpectFilesUnchanged(paths);

    // A new fill shows the new marker.
    frmTagEdit->sg.setSelection({0, 1, 0, 1});
    frmTagEdit->sg.setSelection({0, 1, 0, frmTagEdit->sg.rowCount() - 1});
    EXPECT_EQ(frmTagEdit->edArtist2->text(), GermanMarker);
}

TEST_F(TagEditMarker, TypingTheCurrentMarkerIntoAFieldOfSeveralRowsWritesNothing) {
    const std::vector<std::string> paths = {files.v2, files.both};
    OpenOnAll(paths);
    SwitchToGerman();
    frmTagEdit->sg.setSelection({0, 1, 0, 1});
    frmTagEdit->sg.setSelection({0, 1, 0, 2});
    ASSERT_EQ(frmTagEdit->edArtist2->text(), GermanMarker);
    Enter(frmTagEdit->edArtist2);
    frmTagEdit->edArtist2->insert(GermanMarker);
    EXPECT_EQ(frmTagEdit->sg.cell(teArtist, 1), "Artist Two");
    EXPECT_EQ(frmTagEdit->sg.cell(teArtist, 2), "Artist Two");
    SaveAndExpectFilesUnchanged(paths);

    // Any other text is the user's and goes into every row.
    Enter(frmTagEdit->edArtist2);
    frmTagEdit->edArtist2->insert(QStringLiteral("Both"));
    EXPECT_EQ(frmTagEdit->sg.cell(teArtist, 1), "Both");
    EXPECT_EQ(frmTagEdit->sg.cell(teArtist, 2), "Both");
}

}  // namespace

// A person clicks into a field that shows the marker, presses End and types:
// the typed text replaces the whole marker, in the rows and in the files.
TEST_F(TagEditMarker, TypingIntoTheMarkerReplacesIt) {
    const std::vector<std::string> paths = {files.v2, files.both, files.ogg};
    OpenOnAll(paths);
    frmTagEdit->show();
    ASSERT_TRUE(test::WaitForExposed(frmTagEdit));
    for (QWidget* field : std::initializer_list<QWidget*>{frmTagEdit->edArtist2, frmTagEdit->memComment}) {
        ASSERT_TRUE(test::ClickThroughWindow(field));
        ASSERT_EQ(QApplication::focusWidget(), field);
        ASSERT_TRUE(test::KeyThroughWindow(field, Qt::Key_End));
        for (const char c : std::string("typed")) QTest::keyClick(frmTagEdit->windowHandle(), c);
    }
    EXPECT_EQ(frmTagEdit->edArtist2->text(), QStringLiteral("typed"));
    EXPECT_EQ(frmTagEdit->memComment->toPlainText(), QStringLiteral("typed"));
    frmTagEdit->mTagsRefresh->trigger();
    for (const std::string& path : paths) {
        StructTags tags;
        ResetTags(tags);
        ReadFileTags(path, LowerCaseExtension(path), irmID3v2, tags);
        EXPECT_EQ(tags.Artist, "typed") << path;
        EXPECT_EQ(tags.Comment, "typed") << path;
    }
}
