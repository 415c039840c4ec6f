// Applying a language to the program and switching it from the menu.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <memory>
#include <set>

#include "LoaderTexts.h"
#include "MainWindowParts.h"
#include "MarkerLanguage.h"
#include "ProgramHome.h"
#include "app/Main.h"
#include "catalog/gui/About.h"
#include "cddb/gui/CddbHint.h"
#include "exchange/gui/Find.h"
#include "jobs/gui/CatalogUpdateWindow.h"
#include "lang/EnglishTemplate.h"
#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"
#include "platform/gui/GridView.h"
#include "platform/gui/MnemonicChoice.h"
#include "platform/gui/QtText.h"
#include "platform/gui/SearchFooter.h"
#include "settings/ProgramGlobals.h"
#include "settings/gui/Options.h"
#include "tagedit/gui/TagEditor.h"

namespace sv {
namespace {

using test::Marked;

// The built-in text of a key. It has the same signature as Marked, so either can be handed to
// expectTexts as the source of the expected texts.
QString English(const TextKey& text) {
    return platform::toQString(std::string(text.english));
}

// Every text the windows show: captions, hints, titles, tab and list entries,
// grid header rows.
QStringList ShownTexts() {
    // The list keeps the order in which windows and their children are found, and comparing two
    // lists compares that order too. Hidden windows are read as well, since topLevelWidgets
    // returns them whether or not they are shown.
    QStringList shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        shown << window->windowTitle();
        // findChildren goes down the whole tree, so a window that has another window as parent is
        // met twice and its texts are listed twice. That does no harm: callers search the list or
        // compare it with one gathered in the same way.
        for (QObject* object : window->findChildren<QObject*>()) {
            shown << ComponentText(object, TextProperty::Caption)
                  << ComponentText(object, TextProperty::Hint);
            if (auto* tabs = qobject_cast<QTabWidget*>(object))
                for (int i = 0; i < tabs->count(); ++i) shown << tabs->tabText(i);
            if (auto* list = qobject_cast<QListWidget*>(object))
                for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
            // Cells are addressed by column, then row, so this reads row 0, the titles, and leaves
            // the data rows out.
            if (auto* grid = qobject_cast<platform::GridView*>(object))
                for (int col = 0; col < grid->grid().colCount(); ++col)
                    shown << platform::toQString(grid->grid().cell(col, 0));
        }
    }
    return shown;
}

// The texts of the main window and the small windows that a component shows;
// the global formats, the status counts, the dialog filter and the texts of
// dialogs and message boxes, made when they are asked for, are checked on their own.
bool ShownByAComponent(const TextKey& text) {
    // A key whose section is not named here is skipped by the lookup test, apart from the two
    // single keys accepted just below. A new section has to be added to be tested at all.
    static const std::set<std::string_view> sections = {
        "Catalog",           "Strings",     "ToolBar",        "ToolBarPopup", "EditsPopupMenu",
        "TrayIconPopupMenu", "Player",      "Groups",         "SearchFooter", "Find",
        "Refresh",           "CDDB",        "ImportPlaylist", "Export",       "AddItems",
        "AutoUpdate",        "NewCatalog",  "Status",         "Filter",       "CopyMoveFiles",
        "JumpToTime",        "SymbReplace", "SymbAdd",        "SymbDel",      "DelSpaces",
        "TrackNum",          "About"};
    const std::pair<std::string_view, std::string_view> where{text.section, text.key};
    // These two keys are accepted before the section check, because neither "TagsEditor" nor
    // "Options" is in the set: one text of each section is expected on a component, the rest are
    // not.
    if (where == std::pair<std::string_view, std::string_view>{"TagsEditor", "61"} ||
        where == std::pair<std::string_view, std::string_view>{"Options", "39"})
        return true;
    if (!sections.contains(text.section) ||
        (text.section == "DelSpaces" && (text.key == "10" || text.key == "11")))
        return false;
    // Exceptions inside the accepted sections. They are matched by section and key, not by
    // address, so another TextKey constant for the same entry of the language file is left out as
    // well.
    for (const TextKey* other :
         {&texts::SelectionSummaryFormat, &texts::SelectionSummaryOneFormat, &texts::SelectionCountText,
          &texts::SelectedOfTotalFormat, &texts::TotalItemsLabel, &texts::SelectedItemsLabel,
          &texts::LocalCatalogText, &texts::DatabaseCount, &texts::TracksInDatabase,
          &texts::CatalogDialogFilter, &texts::ButtonCancel, &texts::ButtonYes, &texts::ButtonNo,
          &texts::ButtonClose, &texts::Main_SavePictureTitle, &texts::CDDB_DiscImageTitle})
        if (other->section == text.section && other->key == text.key)
            return false;
    return true;
}

// Pairs the name that frmMain->Item looks up with the key whose text it should show. The text is
// held by reference, so the key must outlive the table; the constants in texts do.
struct MenuText {
    const char* item;
    const TextKey& text;
};
const MenuText menuTexts[] = {
    {"mFile", texts::Main_mFile},           {"mEdit", texts::Main_mEdit}, {"mView", texts::Main_mView},
    {"mService", texts::Main_mService},     {"mHelp", texts::Main_mHelp}, {"mOpen", texts::Main_mOpen},
    {"mSave", texts::Main_mSave},           {"tbNew", texts::Main_tbNew}, {"tbFind", texts::Main_tbFind},
    {"atbSGClear", texts::Main_atbSGClear}, {"tbWMP", texts::Main_tbWMP}};
// Same pairing as above, but these texts are compared with the tool tip instead of the caption.
const MenuText hintTexts[] = {{"tbNew", texts::Main_tbNewHint},
                              {"tbAddFiles", texts::Main_tbAddFilesHint},
                              {"atbSGCut", texts::Main_atbSGCutHint},
                              {"tbWMP", texts::Main_tbWMPHint}};

// Each test starts with the windows already built from the home that PrepareHome wrote, in the
// language named by `stored`. The tests then switch languages through the menu items and read the
// texts back from the live windows.
class LanguageGui : public test::ProgramTest {
  protected:
    // Leaves four usable languages in the folder, Marker, English, Bad and Markup, plus a folder
    // whose name merely ends like a language file. A file added here changes the count that the
    // first test expects in the options list.
    void PrepareHome(const TempTree& tree) override {
        tree.file("app/Languages/Marker.lng", test::MarkerLanguageFile());
        tree.file("app/Languages/English.lng", EnglishLanguageFile());
        // Only three texts: a format with two %s where the count panel has one number to show, and
        // two captions that differ from the English. Everything else must come from the built-in
        // texts.
        tree.file("app/Languages/Bad.lng",
                  "[Strings]\n11=Kaputt %s %s\n[Catalog]\n1=Datei\n[ToolBar]\n23=Suchen\n");
        tree.folder("app/Languages/Folder.lng");
        // Markup characters test that translations are not read as HTML, and the 300 letters make
        // a caption far wider than any normal one.
        tree.file("app/Languages/Markup.lng", "[About]\n2=<b>Info</b> & more\n4=" + std::string(300, 'V') +
                                                  "\n[Refresh]\n2=<i>Ordner</i>\n");
        // `stored` is read here, so a derived fixture has to set it before it calls this method.
        tree.file("config/Sonvela/Sonvela.ini", "[General]\nLanguage=" + stored + "\n");
    }
    // A menu title is read without the letter the window underlines in it.
    QString text(const char* item) const { return platform::WithoutMnemonic(frmMain->Item(item)->text()); }
    QString hint(const char* item) const { return frmMain->Item(item)->toolTip(); }
    QString address() const {
        return frmMain->findChild<QComboBox*>(QStringLiteral("cbAddress"))->currentText();
    }
    // Takes Marked or English and applies it to a sample of menu captions, tool tips, the address
    // box and the CDDB hint, so one call tells whether the whole window is in one language.
    void expectTexts(QString (*expected)(const TextKey&)) const {
        for (const MenuText& entry : menuTexts)
            EXPECT_EQ(text(entry.item), expected(entry.text)) << entry.item;
        for (const MenuText& entry : hintTexts)
            EXPECT_EQ(hint(entry.item), expected(entry.text)) << entry.item;
        // Copies of menu captions.
        EXPECT_EQ(text("atbSGEdit"), text("mEditCell"));
        // The button's tool tip repeats a menu caption, so it is compared with that item and not
        // with a key of its own.
        EXPECT_EQ(hint("tbAIMP"), text("mAIMP"));
        EXPECT_EQ(address(), expected(texts::LocalCatalogText));
        EXPECT_EQ(frmCDDBHint->lblHint->text(), expected(texts::CddbHint));
    }
    // trigger() runs the connected slots before it returns, so the checks that follow can read the
    // new texts directly.
    void choose(const char* item) { frmMain->Item(item)->trigger(); }

    // The language name written to the settings before the program starts; derived fixtures
    // replace it.
    std::string stored = "Marker";
};

// No menu item is triggered before the checks: the language comes from the settings alone, which
// tests the pass made at start.
TEST_F(LanguageGui, MarkerLanguageAtStartReachesEveryTextOfThePass) {
    expectTexts(&Marked);
    EXPECT_TRUE(frmMain->Item("mLangMarker")->isChecked());
    EXPECT_EQ(frmOptions->cbLanguages->currentText(), QStringLiteral("Marker"));
    // A folder named like a language file is no language.
    EXPECT_EQ(frmMain->Item("mLangFolder"), nullptr);
    // Marker, English, Bad and Markup; the folder Folder.lng is not counted.
    EXPECT_EQ(frmOptions->cbLanguages->count(), 4);

    // The dialog filter and title are made when the dialog is asked for, so the click is needed
    // before they can be read, and the script records them.
    frmMain->mOpenClick();
    ASSERT_EQ(script().asked().size(), 1u);
    EXPECT_EQ(script().asked()[0].caption, Marked(texts::Main_mOpen));
    EXPECT_EQ(script().asked()[0].text, Marked(texts::CatalogDialogFilter));
}

TEST_F(LanguageGui, SwitchingBackToEnglishRestoresTheDefaults) {
    choose("mLangEnglish");
    expectTexts(&English);
    EXPECT_TRUE(frmMain->Item("mLangEnglish")->isChecked());
    EXPECT_FALSE(frmMain->Item("mLangMarker")->isChecked());
    // The language pass writes the count with its own text of the key; the
    // English file leaves the key out, since the panel reads it with two texts.
    EXPECT_EQ(test::StatusPanelText(0), QStringLiteral("Tracks in database: 0"));
    // A switch that works shows no message.
    EXPECT_TRUE(script().asked().empty());

    // The choice is stored when the program closes.
    frmMain->close();
    EXPECT_EQ(RegIni->ReadString("General", "Language", ""), "English");
}

TEST_F(LanguageGui, AMissingFileKeepsTheLanguageItsMarkAndTheListSelection) {
    const std::string english = AppFolder + "/Languages/English.lng";
    // The file goes after the menu was built, so its item is still there to be chosen and the
    // failure comes only when the file is to be read.
    std::filesystem::remove(english);
    choose("mLangEnglish");
    ASSERT_EQ(script().asked().size(), 1u);
    EXPECT_EQ(script().asked()[0].kind, platform::DialogKind::Error);
    // The message is in Marker, the language still in force, and the path of the missing file
    // follows the translated words.
    EXPECT_TRUE(script().asked()[0].text.startsWith(Marked(texts::LanguageFileNotFound)));
    EXPECT_TRUE(script().asked()[0].text.contains(platform::toQString(english)));
    expectTexts(&Marked);
    EXPECT_TRUE(frmMain->Item("mLangMarker")->isChecked());
    EXPECT_FALSE(frmMain->Item("mLangEnglish")->isChecked());
    // The options list must not move to the failed choice either, or it would disagree with the
    // mark in the menu.
    EXPECT_EQ(frmOptions->LanguageChoice(), "Marker");
}

TEST_F(LanguageGui, ALanguageWithoutTheHintShowsTheBuiltInOneAndABadFormatFallsBack) {
    choose("mLangEnglish");
    choose("mLangBad");
    EXPECT_EQ(text("mFile"), QStringLiteral("Datei"));
    // Every tool bar caption is written, also when the first one is the same in both languages.
    EXPECT_EQ(text("tbNew"), English(texts::Main_tbNew));
    EXPECT_EQ(text("tbFind"), QStringLiteral("Suchen"));
    // Bad.lng has no entry for this hint.
    EXPECT_EQ(frmCDDBHint->lblHint->text(), English(texts::CddbHint));
    // The "Kaputt" format is not used; the count is shown with the built-in wording.
    EXPECT_EQ(test::StatusPanelText(0), QStringLiteral("Tracks in database: 0"));
}

TEST_F(LanguageGui, MarkerLanguageReachesEveryLookupOfTheMainAndSmallWindows) {
    // Gathered once, as the language does not change while the keys are looked up.
    const QStringList shown = ShownTexts();
    for (const TextKey& text : test::kLoaderTexts) {
        // Keys whose texts are not expected on a component are passed over here, not counted as
        // failures.
        if (!ShownByAComponent(text))
            continue;
        // By its mark: a key read at two sites with two defaults ("Options"/39)
        // holds one value in the file.
        const QString mark = QStringLiteral("[[%1/%2]]")
                                 .arg(platform::toQString(std::string(text.section)),
                                      platform::toQString(std::string(text.key)));
        // A search for the mark inside each text, not for equality, since captions can carry more
        // around it: "Options"/"39" gives "[[Options/39]]", which is found whatever words stand
        // beside it.
        const bool found =
            std::any_of(shown.begin(), shown.end(), [&](const QString& each) { return each.contains(mark); });
        EXPECT_TRUE(found) << "no component shows " << text.section << "/" << text.key;
    }
}

// Covers items that have no key of their own: they borrow the text of another item or are put
// together from several, so a switch must write them after or along with their sources.
TEST_F(LanguageGui, CopiesAndComposedTextsFollowTheirSources) {
    EXPECT_EQ(text("mImpM3U"), text("mExpM3U"));
    EXPECT_EQ(text("mUndoDiz"), Marked(texts::Main_mUndo));
    EXPECT_EQ(text("mWMPStop"), Marked(texts::Main_mWAStop));
    EXPECT_EQ(text("mIntPrevTrack"), Marked(texts::Main_mWAPrevTrack));
    EXPECT_EQ(text("mIntForward"), Marked(texts::Main_panPosRightHint));
    EXPECT_EQ(text("pEdCutDiz"), Marked(texts::Main_pEdCut));
    EXPECT_EQ(text("pExpViewMarksSp"), Marked(texts::Main_pExpViewMarks));
    EXPECT_EQ(text("pTrayClose"), Marked(texts::Main_pTrayClose));
    EXPECT_EQ(text("pRemoveItem"), Marked(texts::Main_btnDeleteHint));
    // Rating items and the player's star hints are built from the grid pop-up's captions.
    EXPECT_EQ(text("pRating3"), QStringLiteral("[3] ") + Marked(texts::RatingGood));
    // Rating 0 has no "[n] " in front, unlike the others.
    EXPECT_EQ(text("pRating0"), Marked(texts::NoRating));
    EXPECT_EQ(text("pPlRating5"), text("pRating5"));
    // Put together from two translations: the pop-up's rating caption, a colon, then the full item
    // text with its "[5] " prefix.
    EXPECT_EQ(frmMain->findChild<QLabel*>(QStringLiteral("imgRating5"))->toolTip(),
              Marked(texts::Main_pRating) + QStringLiteral(": ") + text("pRating5"));
    EXPECT_EQ(text("pSgPlayWMP"), Marked(texts::Main_mWAPlayFile));
    EXPECT_EQ(text("pWMPPauseTray"), Marked(texts::Main_mWAPause));
    // The blanks, two before and one after, are part of the label's text and must survive the
    // language pass.
    EXPECT_EQ(
        platform::WithoutMnemonic(frmMain->findChild<QLabel*>(QStringLiteral("lblExplorerPath"))->text()),
        QStringLiteral("  ") + Marked(texts::Main_lblExplorerPath) + QStringLiteral(" "));
    EXPECT_EQ(platform::WithoutMnemonic(
                  frmMain->findChild<QTabWidget*>(QStringLiteral("AdvOfficePager"))->tabText(1)),
              Marked(texts::Main_mCatExplorer));
    platform::GridView* playlist = frmMain->findChild<platform::GridView*>(QStringLiteral("sgPlaylist"));
    EXPECT_EQ(playlist->grid().cell(0, 0), "#");
    // Column 1 of the playlist joins two column names, so both marks have to appear in the one
    // title.
    EXPECT_EQ(platform::toQString(playlist->grid().cell(1, 0)),
              Marked(texts::ColumnArtist) + QStringLiteral(" - ") + Marked(texts::ColumnTitle));
    // The playlist's open dialog is titled like its button's hint.
    frmMain->findChild<QAction*>(QStringLiteral("btnOpen"))->trigger();
    // back() on an empty list is undefined, so the test stops here if no dialog was asked for.
    ASSERT_FALSE(script().asked().empty());
    EXPECT_EQ(script().asked().back().caption, Marked(texts::Main_btnOpenHint));
    // The search-bar captions handed on to the other windows' grids.
    auto* tagEditGrid = frmTagEdit->findChild<platform::GridView*>(QStringLiteral("sgid3v1"));
    EXPECT_EQ(tagEditGrid->searchFooter()->btnHighlight->text(), Marked(texts::Main_SearchHighlight));
    EXPECT_EQ(playlist->searchFooter()->btnFindNext->toolTip(), Marked(texts::Main_SearchFindNextHint));
    // Headlines show their window's caption.
    EXPECT_EQ(frmFind->windowTitle(), Marked(texts::Find_Caption));
    // The find window's result pop-up takes the main window's captions.
    if (auto* item = frmFind->findChild<QAction*>(QStringLiteral("pTagEdit"))) {
        EXPECT_EQ(item->text(), Marked(texts::Main_mID3Edit));
    }
    // Windows without a label named lblCaption are passed over, and the three named in the
    // condition are exempt from the rule that headline and window title agree.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* headline = window->findChild<QLabel*>(QStringLiteral("lblCaption"));
        if (headline && window != frmMain && window->objectName() != QStringLiteral("frmNewCatalog") &&
            window->objectName() != QStringLiteral("frmProgress")) {
            EXPECT_EQ(headline->text(), window->windowTitle()) << window->objectName().toStdString();
        }
    }
}

TEST_F(LanguageGui, TheAboutBoxCentresItsPanelTextAndShowsItsCaptionsWhole) {
    choose("mLangEnglish");
    // The panel's text is HTML with a centring paragraph around the translation, which is why the
    // translation itself has to be escaped: "<b>" becomes "&lt;b&gt;" and "&" becomes "&amp;".
    EXPECT_EQ(frmAbout->AdvPanelTop->text(), QStringLiteral("<P align=\"center\">Information</P>"));
    choose("mLangMarkup");
    // A translation is text, never markup.
    EXPECT_EQ(frmAbout->AdvPanelTop->text(),
              QStringLiteral("<P align=\"center\">&lt;b&gt;Info&lt;/b&gt; &amp; more</P>"));
    auto* caption = frmRefresh->findChild<QLabel*>(QStringLiteral("lblFolder"));
    // This label is set to plain text, so here the translation is stored unescaped; escaping it
    // would show the entities to the user.
    EXPECT_EQ(caption->textFormat(), Qt::PlainText);
    EXPECT_EQ(caption->text(), QStringLiteral("<i>Ordner</i>"));
    // A very long caption is shown whole, the values 8 pixels right of it.
    auto* longest = frmAbout->findChild<QLabel*>(QStringLiteral("lblVersionf"));
    frmAbout->show();
    // The layout gives the labels their final places once the window is shown and its events are
    // handled; sizes read earlier would not be those the user sees.
    QApplication::processEvents();
    EXPECT_GE(longest->contentsRect().width(), longest->fontMetrics().horizontalAdvance(longest->text()));
    // Both positions are mapped to the window, so they can be compared even if the labels have
    // different parents.
    const int valueLeft = frmAbout->lblVersion->mapTo(frmAbout, QPoint(0, 0)).x();
    EXPECT_EQ(valueLeft, longest->mapTo(frmAbout, QPoint(0, 0)).x() + longest->width() + 8);
    frmAbout->hide();
}

TEST_F(LanguageGui, SwitchingToALanguageAndBackShowsTheSameTextsAsBefore) {
    // After a switch, not at start, the count panel speaks of tracks.
    choose("mLangEnglish");
    // The reference list is taken after a switch and not from the start, because the count panel's
    // wording differs between the two.
    choose("mLangMarker");
    const QStringList marker = ShownTexts();
    choose("mLangEnglish");
    const QStringList english = ShownTexts();
    // The switch reached every window, the selection counts of the status bars too.
    for (const QString& shown : english)
        EXPECT_FALSE(shown.contains(QStringLiteral("[["))) << shown.toStdString();
    choose("mLangMarker");
    // The whole lists are compared, so a text that grows, keeps a piece of the other language or
    // is written only once shows up on the second round.
    EXPECT_EQ(ShownTexts(), marker);
    choose("mLangEnglish");
    EXPECT_EQ(ShownTexts(), english);
}

TEST_F(LanguageGui, AWindowRegisteredWithThePassTakesItsTextsAndColumnNamesOnASwitch) {
    // Three columns and two rows. The binding below holds a reference to this grid, so the grid
    // must live as long as the binding can be called.
    platform::StringGrid grid(3, 2);
    auto window = std::make_unique<QWidget>();
    auto* label = new QLabel(window.get());
    label->setObjectName(QStringLiteral("lblFind"));
    // Static, so the lambda can use the rows without capturing them and they stay valid whenever
    // the step runs.
    static const LanguageRow rows[] = {WindowCaption(texts::Find_Caption),
                                       Caption("lblFind", texts::Find_btnFind)};
    RegisterLanguageStep(window.get(), 0, [form = window.get()] { ApplyLanguageRows(form, rows); });
    RegisterColumnHeaderBinding(window.get(), 0, [&grid](const ColumnHeaderTexts& names) {
        // The position in the array is the column and the value is the item whose name it takes:
        // column 0 gets the "found at" name, column 1 gets item 0, the artist. Column 2 has no
        // entry.
        const int items[] = {chFoundAt, 0};
        TitleColumns(grid, items, names);
    });
    // A title that belongs to the grid's owner; it must still be there after both switches, as the
    // binding names only the first two columns.
    grid.setCell(2, 0, "own");

    choose("mLangEnglish");
    EXPECT_EQ(window->windowTitle(), English(texts::Find_Caption));
    EXPECT_EQ(label->text(), English(texts::Find_btnFind));
    EXPECT_EQ(grid.cell(0, 0), texts::ColumnFoundAt.english);
    EXPECT_EQ(grid.cell(1, 0), texts::ColumnArtist.english);
    choose("mLangMarker");
    EXPECT_EQ(window->windowTitle(), Marked(texts::Find_Caption));
    EXPECT_EQ(label->text(), Marked(texts::Find_btnFind));
    EXPECT_EQ(platform::toQString(grid.cell(0, 0)), Marked(texts::ColumnFoundAt));
    EXPECT_EQ(grid.cell(2, 0), "own");
}

// Seen from app/Languages, "../Outside" leads to a language file that really exists, so the test
// can tell a refused name from a file that was not found.
class LanguageGuiStoredOutsideTheFolder : public LanguageGui {
  protected:
    void PrepareHome(const TempTree& tree) override {
        stored = "../Outside";
        tree.file("app/Outside.lng", "[Catalog]\n1=Outside\n");
        LanguageGui::PrepareHome(tree);
    }
};

TEST_F(LanguageGuiStoredOutsideTheFolder, OnlyANameFoundInTheFolderIsApplied) {
    // The built-in caption, not the "Outside" of the file.
    EXPECT_EQ(text("mFile"), QStringLiteral("File"));
    // With no listed language in force, nothing is selected in the options and no item is marked
    // in the menu.
    EXPECT_EQ(frmOptions->cbLanguages->currentIndex(), -1);
    for (const char* item : {"mLangMarker", "mLangEnglish", "mLangBad"})
        EXPECT_FALSE(frmMain->Item(item)->isChecked()) << item;
}

// The settings say "marker" while the file is Marker.lng, so the name has to be matched without
// regard to case, also where file names are case-sensitive.
class LanguageGuiStoredInOtherCase : public LanguageGui {
  protected:
    void PrepareHome(const TempTree& tree) override {
        stored = "marker";
        LanguageGui::PrepareHome(tree);
    }
};

TEST_F(LanguageGuiStoredInOtherCase, TheListedLanguageIsAppliedAndMarked) {
    expectTexts(&Marked);
    // The choice reads back in the spelling of the listed file, not in that of the settings.
    EXPECT_EQ(frmOptions->LanguageChoice(), "Marker");
    EXPECT_TRUE(frmMain->Item("mLangMarker")->isChecked());
}

}  // namespace
}  // namespace sv
