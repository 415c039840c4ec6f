// The texts of the renaming windows, the tag editor, the duplicate finder and
// the column names across the program, applied from a language file.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>

#include <set>
#include <string>

#include "LoaderTexts.h"
#include "MarkerLanguage.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "TempTree.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/gui/ColumnChooser.h"
#include "exchange/DuplicateSearch.h"
#include "exchange/FindSearch.h"
#include "exchange/gui/DuplicateFinder.h"
#include "exchange/gui/Find.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguageRows.h"
#include "platform/gui/GridView.h"
#include "platform/gui/QtText.h"
#include "rename/gui/FileNameToTag.h"
#include "rename/gui/TagToFileName.h"
#include "settings/ProgramGlobals.h"
#include "tagedit/TagEditColumns.h"
#include "tagedit/gui/TagEditor.h"

namespace sv {
namespace {

using test::Marked;

// The texts these windows show once the pass has run; the tag editor's file
// chooser title, its picture window's title and the switch caption of rows of
// several tag kinds are shown later.
bool OfTheseWindows(const TextKey& text) {
    // Static, so the set is built once although the function runs for each loader text.
    static const std::set<std::string_view> sections = {"FileNameToTag",   "TagToFileName",  "TagsEditor",
                                                        "DuplicateFinder", "ColumnsHeaders", "Columns"};
    // Section and key alone decide the match; the English text is ignored, since one key may
    // appear with different defaults.
    for (const TextKey* later :
         {&texts::TagEdit_OpenFilesTitle, &texts::TagImg_Caption, &texts::TagEdit_OtherTags})
        if (text.section == later->section && text.key == later->key)
            return false;
    // Whole sections count, and besides them three single keys of sections that are not taken as a
    // whole.
    return sections.contains(text.section) ||
           (text.section == "DelSpaces" && (text.key == "10" || text.key == "11")) ||
           (text.section == "Strings" && text.key == "44");
}

// Every "[[section/key]]" mark a text shows.
void CollectMarks(const QString& text, std::set<std::string>& marks) {
    // The capture is the part between the brackets: "[[Strings/44]]" yields "Strings/44", the form
    // in which the test builds its own keys. Only letters in the section and digits in the key
    // match.
    static const QRegularExpression mark(QStringLiteral("\\[\\[([A-Za-z]+/[0-9]+)\\]\\]"));
    for (const QRegularExpressionMatch& match : mark.globalMatch(text))
        marks.insert(platform::toStdString(match.captured(1)));
}

// Gathers the marks of the window and all its descendants. Actions are objects but not widgets, so
// they have a branch of their own, and a widget is then tried against each kind that keeps its
// text elsewhere than in title and hint.
void CollectMarks(const QObject* window, std::set<std::string>& marks) {
    QList<const QObject*> objects{window};
    for (const QObject* child : window->findChildren<QObject*>()) objects.push_back(child);
    for (const QObject* object : objects) {
        // Texts kept in dynamic properties count as shown too. A value that cannot be turned into
        // a string reads as empty and adds no mark.
        for (const QByteArray& name : object->dynamicPropertyNames())
            CollectMarks(object->property(name).toString(), marks);
        if (const auto* action = qobject_cast<const QAction*>(object)) {
            CollectMarks(action->text(), marks);
            CollectMarks(action->toolTip(), marks);
        } else if (const auto* widget = qobject_cast<const QWidget*>(object)) {
            CollectMarks(widget->windowTitle(), marks);
            CollectMarks(widget->toolTip(), marks);
            // A label's text may hold the marker of its underlined letter.
            if (const auto* label = qobject_cast<const QLabel*>(object))
                CollectMarks(QString(label->text()).remove(u'&'), marks);
            if (const auto* button = qobject_cast<const QAbstractButton*>(object))
                CollectMarks(button->text(), marks);
            if (const auto* box = qobject_cast<const QGroupBox*>(object))
                CollectMarks(box->title(), marks);
            if (const auto* menu = qobject_cast<const QMenu*>(object))
                CollectMarks(menu->title(), marks);
            // List entries are not QObjects, so the walk over the children never meets them; they
            // are read by index, as are the tabs below.
            if (const auto* list = qobject_cast<const QListWidget*>(object))
                for (int i = 0; i < list->count(); ++i) CollectMarks(list->item(i)->text(), marks);
            if (const auto* tabs = qobject_cast<const QTabBar*>(object))
                for (int i = 0; i < tabs->count(); ++i) CollectMarks(tabs->tabText(i), marks);
        }
    }
}

// Row 0 holds the headers. Every column is read by its index, hidden ones included.
void CollectMarks(const platform::StringGrid& grid, std::set<std::string>& marks) {
    for (int col = 0; col < grid.colCount(); ++col)
        CollectMarks(platform::toQString(grid.cell(col, 0)), marks);
}

QString Header(const platform::StringGrid& grid, int col) {
    return platform::toQString(grid.cell(col, 0));
}

// The last argument is a fallback that no language file here contains, so a component that gives
// no text cannot pass for a marked one.
QString Caption(const QWidget* window, const char* component) {
    return WindowText(window, component, QStringLiteral("<none>"));
}

// The item is used without a check, so the name must be one the main window knows.
QString MainItem(const char* name) {
    return frmMain->Item(name)->text();
}

// Runs the whole program on a prepared home with two language files. The settings name Marker, so
// a test can expect marked texts without calling Apply first; Apply changes the language while the
// program runs.
class WindowTexts : public test::ProgramTest {
  protected:
    void PrepareHome(const TempTree& tree) override {
        tree.file("app/Languages/Marker.lng", test::MarkerLanguageFile());
        // Holds a single text, so nearly every lookup falls back to its default. That is how the
        // tests see what a language file without an entry leads to.
        tree.file("app/Languages/Plain.lng", "[Strings]\n1=Plain\n");
        tree.file("config/Sonvela/Sonvela.ini", "[General]\nLanguage=Marker\n");
    }
    void Apply(const char* language) { frmMain->LoadLanguage(AppFolder + "/Languages/" + language + ".lng"); }
};

// Works backwards from the loader's list: first it collects each mark visible in the windows and
// grids, then it demands that each listed text of these windows is among them. A text that is
// looked up but never put in place fails with its section and key.
TEST_F(WindowTexts, EveryLookupOfTheseWindowsReachesItsPlace) {
    std::set<std::string> marks;
    // The list type is spelt out because the windows are of different classes, from which no
    // common element type could be deduced.
    for (const QWidget* window : std::initializer_list<const QWidget*>{frmFNameTag, frmTagFName, frmTagEdit,
                                                                       frmDupFinder, frmColumns, frmFind})
        CollectMarks(window, marks);
    // Header cells belong to the grids' own storage and are not found by walking the windows'
    // children, so the grids are passed one by one.
    for (const platform::StringGrid* grid :
         {&frmMain->CatalogView(), &frmTagEdit->sg, &frmTagEdit->sgid3v1, &frmTagFName->sg,
          &frmTagFName->sgTmp, &frmFNameTag->sg1, &frmFNameTag->sg2, &frmDupFinder->sg, &frmFind->sg})
        CollectMarks(*grid, marks);
    std::set<std::string> checked;
    for (const TextKey& text : test::kLoaderTexts) {
        if (!OfTheseWindows(text))
            continue;
        // A set, so a key listed twice with different defaults counts once.
        checked.insert(std::string(text.section) + "/" + std::string(text.key));
        EXPECT_TRUE(marks.contains(std::string(text.section) + "/" + std::string(text.key)))
            << text.section << "/" << text.key << " " << text.english;
    }
    // Guards the loop itself: if the filter let too little through, the checks above would pass
    // without testing much. At least 266 different keys must have been compared.
    EXPECT_GT(checked.size(), 265u);
}

TEST_F(WindowTexts, CopiesShowTheTextOfTheirSource) {
    // The options panel's boxes follow the options menu, and the refresh box its item.
    const char* const boxes[][2] = {
        {"cbReadID3v1", "mReadID3v1"},   {"cbReadID3v2", "mReadID3v2"},
        {"cbShowFilePath", "mShowPath"}, {"cbShowTags", "mShowTags"},
        {"cbShowColor", "mShowColor"},   {"cbRefreshInCatalog", "mRefreshInCatalog"}};
    // Each pair is a box and the menu item it copies, both looked up in the same window.
    for (const auto& [box, item] : boxes)
        EXPECT_EQ(Caption(frmTagFName, box), Caption(frmTagFName, item)) << box;
    // The loop only shows that box and item agree; this ties one of the pairs to its key in the
    // language file.
    EXPECT_EQ(Caption(frmTagFName, "cbRefreshInCatalog"), Marked(texts::TagFName_mRefreshInCatalog));

    EXPECT_EQ(Caption(frmFNameTag, "pSelectAll"), Marked(texts::FNameTag_mSelectAll));
    // Source and target differ here: the second grid's item shows the text stored for the first
    // grid's.
    EXPECT_EQ(Caption(frmTagFName, "pSg2SelAll"), Marked(texts::TagFName_pSg1SelAll));
    EXPECT_EQ(Caption(frmTagFName, "mSelectAll"), Marked(texts::TagFName_mSelectAll));
    EXPECT_EQ(Caption(frmTagFName, "pCaseFirstWordBigTag"), Marked(texts::TagFName_mCaseFirstWordBig));
    // The same key, each window its own default.
    EXPECT_TRUE(Caption(frmFNameTag, "mCaseFirstWordBig").endsWith(QStringLiteral("Capitalize first word")));
    EXPECT_TRUE(Caption(frmTagFName, "mCaseFirstWordBig").endsWith(QStringLiteral("Capitalize First Word")));
    // The expected text is read from the main window, not from a key, so the check follows
    // whatever the footer item shows.
    for (const QWidget* window : std::initializer_list<const QWidget*>{frmFNameTag, frmTagFName, frmTagEdit})
        EXPECT_EQ(Caption(window, "mFind"), MainItem("mSearchFooter"))
            << platform::toStdString(window->objectName());

    EXPECT_EQ(Caption(frmTagEdit, "lblTrack2"), Marked(texts::TagEdit_lblTrack1));
    EXPECT_EQ(Caption(frmTagEdit, "mUndoDiz"), Caption(frmTagEdit, "mUndo"));
    EXPECT_EQ(Caption(frmTagEdit, "pLyricsCopyDiz"), Marked(texts::TagEdit_pCommentCopy));
    EXPECT_EQ(frmTagEdit->lblPicNoChange->text(), Marked(texts::TagEdit_lblPicNoChange));
    // The button shows its text as a hint, so the tool tip is compared, not the caption.
    EXPECT_EQ(frmTagEdit->findChild<QWidget*>(QStringLiteral("sbtnDelPic"))->toolTip(),
              Marked(texts::TagEdit_sbtnDelPicHint));

    // The player items of every window follow the main window's menu.
    for (const QWidget* window :
         std::initializer_list<const QWidget*>{frmFNameTag, frmTagFName, frmDupFinder}) {
        EXPECT_EQ(Caption(window, "pWinamp"), MainItem("mWinAmp"));
        EXPECT_EQ(Caption(window, "pAddInt"), MainItem("mWAQueueFile"));
    }
    EXPECT_EQ(Caption(frmTagEdit, "pPlayWMPSg1"), MainItem("mWAPlayFile"));
    EXPECT_EQ(Caption(frmTagEdit, "pWMP"), MainItem("mWMP"));
    // The Service menu's case submenu holds the case items and names the grid pop-ups' case submenus.
    for (const char* name : {"mSymbReg", "pCase", "pSymbCaseSg1"}) {
        const auto* submenu = frmTagEdit->findChild<QAction*>(QString::fromLatin1(name));
        // Stops the test before the pointers are used below; an action without a menu fails here
        // as well.
        ASSERT_TRUE(submenu && submenu->menu()) << name;
        EXPECT_EQ(submenu->text(), Marked(texts::TagEdit_mSymbReg)) << name;
    }
    // Looks at the menu's direct entries only, so the case item must sit in this submenu itself
    // and not one level deeper.
    EXPECT_TRUE(frmTagEdit->findChild<QAction*>(QStringLiteral("mSymbReg"))
                    ->menu()
                    ->actions()
                    .contains(frmTagEdit->findChild<QAction*>(QStringLiteral("mSRFirstWordBig"))));
    // The grid pop-ups of the tag editor: the main grid's edit items copy the ID3v1 grid's.
    EXPECT_EQ(frmTagEdit->findChild<QAction*>(QStringLiteral("pCut"))->text(),
              Marked(texts::TagEdit_pCutSg1));
    EXPECT_EQ(frmTagEdit->findChild<QAction*>(QStringLiteral("pLowerCaseSg1"))->text(),
              Marked(texts::TagEdit_mSRDown));
    EXPECT_EQ(Caption(frmTagFName, "pPlayWMP2"), MainItem("mWAPlayFile"));
    EXPECT_EQ(Caption(frmDupFinder, "pCopyMove"), MainItem("mCopyMove"));

    EXPECT_EQ(Caption(frmColumns, "lblCaption"), Marked(texts::ColumnsCaption));
}

TEST_F(WindowTexts, ColumnNamesReachEveryGridBoxAndListAlsoOfHiddenColumns) {
    // The column is hidden and its header overwritten first. Without "Old", the header set at
    // program start would satisfy the check even if Apply skipped hidden columns.
    frmMain->CatalogView().hideColumn(ccRating);
    frmMain->CatalogView().setCell(ccRating, 0, "Old");
    Apply("Marker");
    EXPECT_EQ(Header(frmMain->CatalogView(), ccRating), Marked(texts::ColumnRating));
    EXPECT_EQ(Header(frmMain->CatalogMaster(), ccOrigArtist), Marked(texts::ColumnOrigArtist));
    EXPECT_EQ(frmColumns->clb->item(ccRating)->text(), Marked(texts::ColumnRating));
    EXPECT_EQ(Header(frmTagEdit->sg, teTagsVersion), Marked(texts::ColumnTagsVersion));
    EXPECT_EQ(Header(frmTagEdit->sgid3v1, v1TagsVersion), Marked(texts::ColumnTagsVersion));
    EXPECT_EQ(Header(frmTagFName->sg, 1), Marked(texts::ColumnNewFileName));
    EXPECT_EQ(Header(frmTagFName->sgTmp, 12), Marked(texts::ColumnDuration));
    EXPECT_EQ(Header(frmFNameTag->sg1, 0), Marked(texts::ColumnFilePath));
    EXPECT_EQ(Header(frmDupFinder->sg, 11), Marked(texts::ColumnFileSize));
    EXPECT_EQ(frmDupFinder->criterionBoxes[4]->text(), Marked(texts::ColumnGenre));
    EXPECT_EQ(Header(frmFind->sg, frcFoundAt), Marked(texts::ColumnFoundAt));
    // This header is joined from three texts with blanks between them; in English they give "File
    // Path and File Name", as checked further down.
    EXPECT_EQ(Header(frmFind->sg, frcPath), Marked(texts::ColumnFilePath) + " " +
                                                Marked(texts::ColumnJoinWord) + " " +
                                                Marked(texts::ColumnFileName));
    // The fields take their names from various column keys, so only the start of the mark is
    // compared: "[[Co" fits both the Columns and the ColumnsHeaders section.
    for (size_t i = 0; i < FindFields.size(); ++i)
        EXPECT_EQ(frmFind->fieldBoxes[i]->text().left(4), QStringLiteral("[[Co")) << FindFields[i].checkBox;
    EXPECT_EQ(frmFind->findChild<QCheckBox*>(QStringLiteral("cbSongText"))->text(),
              Marked(texts::ColumnLyrics));

    // A language without them: every English name, the chooser's ticks kept.
    frmColumns->clb->item(ccYear)->setCheckState(Qt::Checked);
    // Applied over the marked texts, so a header that the second pass did not rewrite would still
    // show its mark.
    Apply("Plain");
    EXPECT_EQ(Header(frmMain->CatalogView(), ccRating), QStringLiteral("Rating"));
    EXPECT_EQ(frmColumns->clb->item(ccOrigArtist)->text(), QStringLiteral("Original"));
    EXPECT_EQ(frmColumns->clb->item(ccYear)->checkState(), Qt::Checked);
    EXPECT_EQ(Header(frmTagEdit->sg, teTagsVersion), QStringLiteral("Tags Version"));
    EXPECT_EQ(Header(frmTagEdit->sg, teFileName), QStringLiteral("File Name"));
    EXPECT_EQ(Header(frmTagEdit->sg, teFilePath), QStringLiteral("File Path"));
    EXPECT_EQ(Header(frmFind->sg, frcPath), QStringLiteral("File Path and File Name"));
    // The hidden catalog-row column of the ID3v1 grids keeps its own header.
    EXPECT_EQ(Header(frmTagEdit->sgid3v1, v1CatalogRow), QString());
}

TEST_F(WindowTexts, LyricsDialogsTakeTheFilterOnlyWhenTheFileGivesOne) {
    // The click opens a dialog that the script answers and records. Its caption holds the title
    // and its text the filter.
    frmTagEdit->mOpenTextClick();
    // The size is asserted before the entry is read, so a dialog that never opened ends the test
    // instead of reading past the list.
    ASSERT_EQ(script().asked().size(), 1u);
    EXPECT_EQ(script().asked()[0].caption, Marked(texts::TagEdit_OpenTextTitle));
    EXPECT_EQ(script().asked()[0].text, Marked(texts::TagEditLyricsFilter));

    // "not found" exactly is no filter: the dialog keeps its own.
    Apply("Plain");
    frmTagEdit->mOpenTextClick();
    ASSERT_EQ(script().asked().size(), 2u);
    // The title falls back to its English default, while the filter's default must not reach the
    // dialog; the two checks below accept any other filter that is not empty.
    EXPECT_EQ(script().asked()[1].caption, QStringLiteral("Load Lyrics"));
    EXPECT_NE(script().asked()[1].text, QStringLiteral("not found"));
    EXPECT_FALSE(script().asked()[1].text.isEmpty());
}

// The marked text with its one number or path in place.
QString MarkedWith(const TextKey& text, const QString& value) {
    // The text has one placeholder, either "%d" or "%s", so one of the two replacements finds
    // nothing and callers need not know which kind it is.
    QString marked = Marked(text);
    return marked.replace(QStringLiteral("%d"), value).replace(QStringLiteral("%s"), value);
}

// The messages the duplicate finder and its neighbours (the catalog's Delete
// File, the find window) show when they are shown, in the language chosen.
TEST_F(WindowTexts, TheDuplicateFinderAndItsNeighboursAskInTheLanguageShown) {
    TempTree tree("dupmarker");
    // Two files share a name and the third does not. The rows give all three the size "1", so by
    // name and size only the two songs are duplicates.
    const std::string first = tree.file("a/song.mp3", "1");
    const std::string second = tree.file("b/song.mp3", "2");
    test::SetCatalog(test::FileRows({first, second, tree.file("c/other.mp3", "3")}, {{ccFileSize, "1"}}));
    // Sets every box, not just the two wanted, so the search does not depend on what was ticked
    // before.
    for (size_t i = 0; i < frmDupFinder->criterionBoxes.size(); ++i)
        frmDupFinder->criterionBoxes[i]->setChecked(i == dcFileName || i == dcFileSize);
    frmDupFinder->btnSearchClick();
    // The header row and the two songs; other.mp3 matches nothing.
    ASSERT_EQ(frmDupFinder->sg.rowCount(), 3);
    // The user's clicks on the check boxes, through the grid's model.
    const auto check = [](int row, bool on) {
        platform::GridTableModel& model = frmDupFinder->sgView->gridModel();
        model.setData(model.index(platform::GridTableModel::modelRow(row), drcFilePath),
                      on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    };
    // A reference to the script's list, so that back() is the latest dialog at each check.
    const auto& asked = script().asked();

    // With both copies ticked no file would remain, so the finder shows its message about keeping
    // one copy. Unticking the second leads to the ordinary question, with a count of 1.
    check(1, true);
    check(2, true);
    frmDupFinder->pDeleteFileClick();
    EXPECT_TRUE(asked.back().text.startsWith(Marked(texts::TrashKeepsOneCopy)))
        << asked.back().text.toStdString();
    check(2, false);
    // The answer has to be in place before the click that opens the question. No leaves the files
    // alone for the steps that follow.
    script().replyAnswer(platform::DialogAnswer::No);
    frmDupFinder->pDeleteFileClick();
    EXPECT_EQ(asked.back().text, MarkedWith(texts::TrashCheckedFiles, QStringLiteral("1")));

    // Rows 1 and 3 of the catalog, counted below the header in row 0, give the 2 in the message.
    // Answering No keeps other.mp3 in the catalog for the search below.
    frmMain->CatalogView().setSelectedRows({1, 3});
    script().replyAnswer(platform::DialogAnswer::No);
    frmMain->Item("mFileDel")->trigger();
    EXPECT_EQ(asked.back().text, MarkedWith(texts::TrashSelectedFiles, QStringLiteral("2")));

    // A result whose file has left the catalog since the search.
    for (QCheckBox* box : frmFind->fieldBoxes) box->setChecked(box->objectName() == "cbFileName");
    frmFind->ComboBox->setEditText(QStringLiteral("other"));
    frmFind->btnFindClick();
    // Replaces the catalog after the search, so the find window still lists other.mp3 although its
    // row is gone; showing it must name the full path.
    test::SetCatalog(test::FileRows({first}));
    frmFind->btnShowClick();
    EXPECT_EQ(asked.back().text,
              MarkedWith(texts::NoLongerInCatalog, platform::toQString(tree.path("c/other.mp3"))));
}

}  // namespace
}  // namespace sv
