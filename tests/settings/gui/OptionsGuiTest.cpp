/*
 * Drives the options window as a user would and checks that its choices reach the grids, the other
 * windows and the settings file. OptionsTest starts the program and shows frmOptions; ShowPage and
 * ShowServicesTab bring the wanted controls to the front, since input sent through the window
 * needs them visible. Dialogs are answered by replies queued in script() before the click that
 * opens them. Restart() ends the program and starts another on the stored settings, and the
 * derived fixtures override PrepareHome to lay out files before the program starts.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "FormatFixtures.h"
#include "JobFiles.h"
#include "ProgramHome.h"
#include "TypeThroughWindow.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "exchange/gui/DuplicateFinder.h"
#include "exchange/gui/Find.h"
#include "jobs/gui/NewCatalog.h"
#include "platform/IniFile.h"
#include "platform/SafeFile.h"
#include "platform/gui/GridView.h"
#include "platform/gui/MnemonicChoice.h"
#include "player/gui/Converter.h"
#include "player/gui/SendToPlayer.h"
#include "rename/gui/TagToFileName.h"
#include "settings/FileAssociation.h"
#include "settings/ProgramStyles.h"
#include "settings/gui/GridOptions.h"
#include "settings/gui/GridSettings.h"
#include "settings/gui/Options.h"
#include "settings/gui/OptionsWidgets.h"
#include "tagedit/gui/TagEditor.h"

namespace sv::test {
namespace {

using platform::GridView;

// A drop-down choice as the user makes it.
void choose(QComboBox* box, int index) {
    // Setting the index from code does not make Qt emit activated(), which it keeps for choices by
    // the user, so the signal is sent by hand.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// A page shown as the user shows it: a click at its item in the page list.
::testing::AssertionResult ShowPage(int row) {
    // visualItemRect() gives viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QListWidget* list = frmOptions->ListView;
    if (::testing::AssertionResult clicked =
            ClickThroughWindow(list->viewport(), list->visualItemRect(list->item(row)).center());
        !clicked)
        return clicked;
    // A click that arrives but leaves another page in front is a failure too. Without this check a
    // later toggle would fail with a less telling message.
    if (frmOptions->pages->currentIndex() != row)
        return ::testing::AssertionFailure()
               << "a click at item " << row << " showed page " << frmOptions->pages->currentIndex();
    return ::testing::AssertionSuccess();
}

// A tab of the Services page shown by a click at the tab.
::testing::AssertionResult ShowServicesTab(int tab) {
    // The Services page, item 4 of the page list, has to be in front first, or the tab bar is not
    // there to take the click.
    QTabBar* tabs = frmOptions->OfficePager->tabBar();
    if (::testing::AssertionResult clicked = ClickThroughWindow(tabs, tabs->tabRect(tab).center()); !clicked)
        return clicked;
    if (frmOptions->OfficePager->currentIndex() != tab)
        return ::testing::AssertionFailure()
               << "a click at tab " << tab << " showed tab " << frmOptions->OfficePager->currentIndex();
    return ::testing::AssertionSuccess();
}

GridView* grid(QWidget* window, const char* name) {
    return Child<GridView>(window, name);
}

// Runs each test with the options window open. A test that calls Restart() goes on with a second
// program, and pointers to widgets taken before the call must not be used after it.
class OptionsTest : public ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        frmOptions->show();
    }
    void TearDown() override {
        // The second program has to go before the base class cleans up. In a test that called
        // Restart(), ProgramTest::TearDown() has already run once and runs again here.
        restarted_.reset();
        ProgramTest::TearDown();
    }
    // Closes this program and starts a new one on the settings it wrote.
    void Restart() {
        frmOptions->hide();
        // A failed assertion here leaves Restart() but not the test, which would go on without a
        // second program.
        ASSERT_TRUE(frmMain->close());
        // The bytes are taken before TearDown() ends the first program, whose home the file
        // belongs to, and are then laid into the new program's home.
        const std::string settings = ReadBytes(home().settingsFile());
        ProgramTest::TearDown();
        restarted_ = std::make_unique<ProgramHome>(ProgramHome::Windows::Created, [&](const TempTree& tree) {
            tree.file("config/Sonvela/Sonvela.ini", settings);
        });
    }
    // Reads the file as it stands while the program runs, which shows that a choice was stored at
    // once and not at closing.
    std::string storedNow() const { return ReadBytes(home().settingsFile()); }

    // Null until Restart(), then the owner of the running program. Dialogs asked after a restart
    // are found in its script(), not in the fixture's.
    std::unique_ptr<ProgramHome> restarted_;
};

TEST_F(OptionsTest, GridOptionsReachEveryGridAtOnceAndComeBackAfterARestart) {
    const std::vector<GridView*> grids = OptionGrids();
    // Later lines pick grids by their place in this list, so its size is checked before anything
    // else.
    ASSERT_EQ(grids.size(), 10u);
    GridView* find = grid(frmFind, "sg");
    GridView* duplicates = grid(frmDupFinder, "sg");
    // Options on by default are in force from the start.
    for (GridView* each : grids) EXPECT_TRUE(GridOption(each, "HideFocusRect"));

    // Both boxes are put into a known state from code, so that the toggles further down are sure
    // to switch them on.
    frmOptions->chHintShowLargeText->setChecked(false);
    frmOptions->chGridBands->setChecked(false);
    // The line and walking options are on page 1 and the bands on page 2; a box on a hidden page
    // cannot be toggled through the window.
    ASSERT_TRUE(ShowPage(1));
    for (QAbstractButton* box :
         {frmOptions->chWordWrap, frmOptions->chHorzLine, frmOptions->chCurWalk, frmOptions->chActiveRowShow})
        ASSERT_TRUE(ToggleThroughWindow(box));
    ASSERT_TRUE(ShowPage(2));
    ASSERT_TRUE(ToggleThroughWindow(frmOptions->chGridBands));
    for (GridView* each : grids) {
        EXPECT_TRUE(each->wordWrap());
        EXPECT_TRUE(GridOption(each, "HorizontalLines"));
        EXPECT_EQ(each->property("GridLineWidth").toInt(), 1);
        // The duplicate finder's grid takes no bands, so it must stay without alternating colours
        // while the others get them.
        EXPECT_EQ(each->alternatingRowColors(), each != duplicates);
        const auto* overlay = each->viewport()->findChild<QWidget*>(QStringLiteral("ActiveRowOverlay"));
        // Asks whether the overlay would show if its grid did. isVisible() would be false for
        // grids in windows that are not open.
        EXPECT_TRUE(overlay && overlay->isVisibleTo(each));
        // With this trigger, moving to a cell opens its editor. The find and duplicate grids must
        // not get it.
        EXPECT_EQ(each->editTriggers().testFlag(QAbstractItemView::CurrentChanged),
                  each != find && each != duplicates);
    }

    // Long texts show no hint once that hint is switched off.
    GridView* found = grids[7];
    // Column 0, row 1. The text cannot fit the width of five pixels set next, which is what makes
    // a hint due.
    found->grid().setCell(0, 1, "a text far too long for five pixels");
    found->setColumnWidth(0, 5);
    EXPECT_TRUE(found->hintFor(found->indexOfCell(0, 1)).isEmpty());
    ASSERT_TRUE(ShowPage(1));
    ASSERT_TRUE(ToggleThroughWindow(frmOptions->chHintShowLargeText));
    EXPECT_FALSE(found->hintFor(found->indexOfCell(0, 1)).isEmpty());

    // Drop-downs are stored the moment they change.
    choose(frmOptions->cbScrollBars, 2);
    choose(frmOptions->cbGridMouseClick, 5);
    choose(frmOptions->cbGridKeyPress, 8);
    const std::string stored = storedNow();
    EXPECT_NE(stored.find("ScrollBars=2"), std::string::npos);
    EXPECT_NE(stored.find("DblClick=5"), std::string::npos);
    EXPECT_NE(stored.find("EnterKeyPress=8"), std::string::npos);
    for (GridView* each : grids) {
        // Entry 2 leaves the vertical bar only: the horizontal one is always off and the vertical
        // one appears when needed.
        EXPECT_EQ(each->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_EQ(each->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    }

    // A colour picked on the Colors page; the selection end keeps its colour.
    const QColor endBefore = grids[2]->look().selectionColorTo;
    // The answer is queued before the click, because the colour dialog is asked for during the
    // click.
    script().reply({.answer = platform::DialogAnswer::Ok, .color = QColor(255, 0, 0)});
    frmOptions->shGridSelColor->click();
    for (GridView* each : grids) EXPECT_EQ(each->palette().color(QPalette::Highlight), QColor(255, 0, 0));
    EXPECT_EQ(grids[2]->look().selectionColorTo, endBefore);

    // A height that is no number is passed over without a message.
    ASSERT_TRUE(ShowPage(1));  // the page with the heights
    ASSERT_TRUE(TypeThroughWindow(frmOptions->edDefRowHeight, "27"));
    ASSERT_TRUE(KeyThroughWindow(frmOptions->edDefRowHeight, Qt::Key_X));  // the box takes no letter
    ASSERT_TRUE(TypeThroughWindow(frmOptions->edFixedRowHeight, ""));
    ASSERT_TRUE(KeyThroughWindow(frmOptions->edFixedRowHeight, Qt::Key_Delete));
    // Still 27: neither the letter typed into the first box nor the emptied second box changed the
    // row height.
    for (GridView* each : grids) EXPECT_EQ(each->verticalHeader()->defaultSectionSize(), 27);
    EXPECT_EQ(script().asked().size(), 1u);  // the colour dialog only

    Restart();
    EXPECT_TRUE(frmOptions->chWordWrap->isChecked());
    EXPECT_TRUE(frmOptions->chHorzLine->isChecked());
    EXPECT_TRUE(frmOptions->chGridBands->isChecked());
    EXPECT_EQ(frmOptions->cbScrollBars->currentIndex(), 2);
    EXPECT_EQ(frmOptions->cbGridMouseClick->currentIndex(), 5);
    EXPECT_EQ(frmOptions->cbGridKeyPress->currentIndex(), 8);
    // The stored number keeps red in its lowest byte, so the picked QColor(255, 0, 0) reads
    // 0x0000FF here.
    EXPECT_EQ(frmOptions->shGridSelColor->fill(), 0x0000FF);
    // A window shown for the first time keeps the colours its grid was given.
    frmFind->show();
    // Lets the events of the first show run before the palettes are read.
    QApplication::processEvents();
    // The list is asked for again, because the grids held in the vector above belonged to the
    // program that was closed.
    for (GridView* each : OptionGrids()) {
        EXPECT_TRUE(each->wordWrap());
        EXPECT_EQ(each->palette().color(QPalette::Highlight), QColor(255, 0, 0));
        EXPECT_EQ(each->verticalHeader()->defaultSectionSize(), 27);
        EXPECT_EQ(each->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    }
}

TEST_F(OptionsTest, EveryProgramAndGridStyleAppliesToEveryWindow) {
    GridView* catalog = grid(frmMain, "sg");
    GridView* renameTags = grid(frmTagFName, "sgTmp");
    // Both drop-downs take the same index, so one number gives the expected grid scheme and the
    // expected program palette. Unlike the boxes handled by choose(), these two react to the
    // change of index alone.
    for (int index = 0; index < kStyleCount; ++index) {
        frmOptions->cbMenuStyle->setCurrentIndex(index);
        frmOptions->cbGridStyle->setCurrentIndex(index);
        const GridScheme& scheme = gridScheme(index);
        EXPECT_EQ(frmOptions->shGridSelColor->fill(), scheme.selection) << index;
        EXPECT_EQ(frmOptions->shGridSelColorTo->fill(), scheme.selectionTo) << index;
        EXPECT_EQ(frmOptions->shGridAcRow->fill(), scheme.activeRow) << index;
        EXPECT_EQ(catalog->property("HeaderColorEnd").value<QColor>(), WindowsColour(scheme.headerEnd))
            << index;
        EXPECT_EQ(catalog->look().activeRowColor, WindowsColour(scheme.activeRow)) << index;
        EXPECT_EQ(renameTags->palette().color(QPalette::Highlight), WindowsColour(scheme.selection)) << index;
        EXPECT_EQ(frmTagEdit->palette().color(QPalette::Window), WindowsColour(programPalette(index).face))
            << index;
        // The header's text reads on the header, whatever the style.
        const int32_t headerText =
            WindowsValue(catalog->horizontalHeader()->palette().color(QPalette::ButtonText));
        // The header runs from one colour to another, so the text has to be readable against both
        // ends.
        for (int32_t header : {scheme.headerStart, scheme.headerEnd})
            EXPECT_GE(contrastRatio(headerText, header), kReadableContrast) << index;
    }
    // The search-bar-less grids and the renaming tag grid's active row are left alone.
    EXPECT_FALSE(grid(frmFind, "sg")->property("SearchFooterColor").isValid());
    EXPECT_TRUE(catalog->property("SearchFooterColor").isValid());

    // No entry chosen runs the default style, not colours nobody set.
    frmOptions->cbGridStyle->setCurrentIndex(-1);
    EXPECT_EQ(frmOptions->shGridSelColor->fill(), gridScheme(kDefaultStyle).selection);
}

TEST_F(OptionsTest, ASelectedCellShowsEachGridStylesSelectionColour) {
    frmOptions->hide();
    GridView* catalog = grid(frmMain, "sg");
    catalog->resize(400, 200);
    // Selects the single cell in column 1, row 1 and makes it the current one.
    catalog->grid().setSelection({1, 1, 1, 1}, platform::GridCell{1, 1});
    // Draws the viewport into an image and takes the pixel at the centre of the cell. Pending
    // events are handled first, so that a style just chosen is in force.
    const auto cellColour = [&] {
        QApplication::processEvents();
        const QRect cell = catalog->visualRect(catalog->indexOfCell(1, 1));
        const QImage shot = catalog->viewport()->grab().toImage();
        return QColor(shot.pixel(cell.center()));
    };
    frmOptions->cbGridStyle->setCurrentIndex(0);
    // The expected colours are written out here and not taken from gridScheme(), so this checks
    // what is painted and not only what the table says.
    EXPECT_EQ(cellColour(), QColor(0xFB, 0xE6, 0x94));
    frmOptions->cbGridStyle->setCurrentIndex(11);
    EXPECT_EQ(cellColour(), QColor(0xBB, 0xBB, 0xBB));
}

TEST_F(OptionsTest, ThePageListAndThePagerSetTheBannerAndEscCloses) {
    ASSERT_TRUE(ShowPage(4));
    EXPECT_EQ(frmOptions->pages->currentIndex(), 4);
    // The banner names the page and, for Services, the tab in front as well.
    EXPECT_TRUE(frmOptions->AdvPanelCaption->text().contains(QStringLiteral("Services - Tag Editor")));
    ASSERT_TRUE(ShowServicesTab(3));
    EXPECT_TRUE(frmOptions->AdvPanelCaption->text().contains(QStringLiteral("Services - Ravelune")));
    ASSERT_TRUE(ShowPage(1));
    EXPECT_TRUE(frmOptions->AdvPanelCaption->text().contains(QStringLiteral("String Grids Options")));

    // The key goes to whatever has the focus, so the list is given it first.
    ASSERT_TRUE(FocusInWindow(frmOptions->ListView));
    ASSERT_TRUE(KeyThroughWindow(frmOptions->ListView, Qt::Key_Escape));
    EXPECT_FALSE(frmOptions->isVisible());
    frmOptions->show();
    // Hiding the window does not reset it: page 1 is still in front when it is shown again.
    EXPECT_EQ(frmOptions->pages->currentIndex(), 1);
}

// The shipped languages and one with long page names.
class OptionsPageList : public OptionsTest {
  protected:
    // Copies the language files from the source tree into the program's home, so the test covers
    // languages added later without a change here. In Long.lng the keys 2 to 6 are the captions of
    // the five page items, in order.
    void PrepareHome(const TempTree& tree) override {
        for (const auto& shipped :
             std::filesystem::directory_iterator(std::string(SV_SOURCE_DIR) + "/Languages"))
            tree.file("app/Languages/" + shipped.path().filename().string(), ReadBytes(shipped.path()));
        tree.file("app/Languages/Long.lng",
                  "[Options]\n2=Allgemeine Einstellungen\n3=Zeichenkettengitteroptionen\n4=Farbeinstellungen "
                  "der Tabellen\n5=Schriftarten und Zeichensätze\n6=Dienstprogramme\n");
    }
};

TEST_F(OptionsPageList, EveryPageItemShowsWholeAndAClickAtItShowsItsPage) {
    QListWidget* list = frmOptions->ListView;
    for (const auto& language : std::filesystem::directory_iterator(home().tree().path("app/Languages"))) {
        SCOPED_TRACE(language.path().filename().string());
        frmMain->LoadLanguage(language.path().string());
        // The new captions change the layout, so pending events are handled before positions are
        // measured.
        QCoreApplication::processEvents();
        ASSERT_EQ(list->count(), 5);
        // Goes from the last page to the first, so that each click has to change the page: one
        // language ends at page 0 and the next begins at page 4.
        for (int page = list->count() - 1; page >= 0; --page) {
            QListWidgetItem* item = list->item(page);
            const QRect shown = list->visualItemRect(item);
            // The whole item must lie inside the visible part of the list, with no scrolling
            // needed to reach it.
            EXPECT_TRUE(list->viewport()->rect().contains(shown)) << item->text().toStdString();
            // Each word of the caption fits across the item.
            for (const QString& word : item->text().split(QLatin1Char(' ')))
                EXPECT_LE(list->fontMetrics().horizontalAdvance(word), shown.width()) << word.toStdString();
            // A click where the item shows, through the window as the pointer would.
            QTest::mouseClick(frmOptions->windowHandle(), Qt::LeftButton, {},
                              list->viewport()->mapTo(frmOptions, shown.center()));
            EXPECT_EQ(frmOptions->pages->currentIndex(), page) << item->text().toStdString();
        }
    }
}

TEST_F(OptionsTest, GeneralChoicesActAtOnce) {
    QAction* recent = frmMain->findChild<QMenu*>(QStringLiteral("mRecent"))->menuAction();
    // Set from code first, so the toggle that follows is sure to switch the option off and the one
    // after it on.
    frmOptions->cbSaveRecent->setChecked(true);
    ASSERT_TRUE(ToggleThroughWindow(frmOptions->cbSaveRecent));
    EXPECT_FALSE(recent->isVisible());
    ASSERT_TRUE(ToggleThroughWindow(frmOptions->cbSaveRecent));
    EXPECT_TRUE(recent->isVisible());

    choose(frmOptions->cbAtTheStart, 2);
    EXPECT_NE(storedNow().find("OnStartup=2"), std::string::npos);

    // Cancelling the browse dialog keeps a path even to a missing file.
    frmOptions->edWinAmp->setText(QStringLiteral("/nowhere/winamp"));
    // No reply is queued for this dialog, which therefore ends as cancelled.
    frmOptions->btnWinAmpBrowseClick();
    EXPECT_EQ(frmOptions->edWinAmp->text(), QStringLiteral("/nowhere/winamp"));

    ASSERT_TRUE(ShowPage(4));
    ASSERT_TRUE(ShowServicesTab(3));
    // The toggle switches "same as source" off, and only then does an output folder of its own
    // make sense, so its box becomes usable.
    ASSERT_TRUE(ToggleThroughWindow(frmOptions->cbOutputSameAsSource));
    EXPECT_TRUE(frmOptions->edConvertOutputPath->isEnabled());
}

// The swatches come from the tag kinds' rows; their names are those the
// settings file and the language files know them by.
TEST_F(OptionsTest, TheTagEditorSwatchesKeepTheirNamesAndCaptions) {
    const struct {
        const char* shape;
        const char* label;
        const char* caption;
    } swatches[] = {
        {"shTEID3v1", "lblTEID3v1", "ID3v1 Tags"},
        {"shTEID3v2", "lblTEID3v2", "ID3v2 Tags"},
        {"shTEID3v1v2", "lblTEID3v1v2", "ID3v1, ID3v2 Tags"},
        {"shTEWma", "lblTEWma", "WMA Tags"},
        {"shTEApe", "lblTEApe", "APE Tags"},
        {"shTEOgg", "lblTEOgg", "OGG Tags"},
        {"shTEFlac", "lblTEFlac", "FLAC Tags"},
        {"shTENoTagsNotFound", "lblTENoTagsNotFound", "No Tags or File Not Found"},
    };
    // The loop uses one index for both lists, so they must be equally long. The order counts too:
    // entry i describes shape i.
    ASSERT_EQ(std::size(swatches), frmOptions->tagEditorShapes.size());
    for (size_t i = 0; i < std::size(swatches); ++i) {
        EXPECT_EQ(frmOptions->tagEditorShapes[i]->objectName(), QLatin1String(swatches[i].shape));
        const auto* label = frmOptions->findChild<QLabel*>(QLatin1String(swatches[i].label));
        ASSERT_NE(label, nullptr) << swatches[i].label;
        // Captions may carry a keyboard shortcut mark, which is removed before comparing.
        EXPECT_EQ(platform::WithoutMnemonic(label->text()), QString::fromUtf8(swatches[i].caption));
    }
}

TEST_F(OptionsTest, TheHighlightingSwitchesFollowTheirWindows) {
    frmOptions->hide();
    // Changed while the options window is hidden: the window has to pick up the state of the
    // others when it is shown.
    frmTagEdit->mColorHighlight->setChecked(false);
    frmOptions->show();
    EXPECT_FALSE(frmOptions->chTEHighLighting->isChecked());
    // With highlighting off, the colour swatches are disabled as well.
    EXPECT_FALSE(frmOptions->tagEditorShapes[0]->isEnabled());

    ASSERT_TRUE(ShowPage(4));
    ASSERT_TRUE(ShowServicesTab(1));
    ASSERT_TRUE(ToggleThroughWindow(frmOptions->chTagFnColorHighlighting));
    // Compares the two boxes with each other, so the check holds whichever way the toggle went.
    EXPECT_EQ(frmTagFName->cbShowColor->isChecked(), frmOptions->chTagFnColorHighlighting->isChecked());
    script().reply({.answer = platform::DialogAnswer::Ok, .color = QColor(0, 0, 255)});
    // Switches highlighting on, whichever way the toggle above left it, before the colour is
    // picked.
    frmOptions->chTagFnColorHighlighting->setChecked(true);
    frmOptions->shTagFnError->click();
    // The stored number has blue in its highest byte, so QColor(0, 0, 255) becomes 0xFF0000.
    EXPECT_EQ(frmTagFName->Colors().error, 0xFF0000u);
}

TEST_F(OptionsTest, ABackgroundPictureLoadsOnceItsFileExistsAndStaysForAMissingOne) {
    const std::string picture = home().tree().path("picture.bmp");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(picture)));

    ASSERT_TRUE(ShowPage(2));  // the page with the picture
    ASSERT_TRUE(ToggleThroughWindow(frmOptions->chGridPicBackground));
    EXPECT_TRUE(frmOptions->edBitmap->isEnabled());
    // Types the path without its last letter. The file "picture.bm" does not exist, so no grid may
    // show a picture yet.
    ASSERT_TRUE(
        TypeThroughWindow(frmOptions->edBitmap, std::string_view(picture).substr(0, picture.size() - 1)));
    for (GridView* each : OptionGrids()) EXPECT_FALSE(GridOption(each, "BackgroundPicture"));
    // This one key completes the name of the existing file, and the picture must load on that
    // keystroke, with no other confirmation.
    ASSERT_TRUE(KeyThroughWindow(frmOptions->edBitmap, Qt::Key_P));  // the last letter of ".bmp"
    for (GridView* each : OptionGrids()) EXPECT_TRUE(GridOption(each, "BackgroundPicture"));
    ASSERT_TRUE(TypeThroughWindow(frmOptions->edLeftPos, "5"));
    ASSERT_TRUE(TypeThroughWindow(frmOptions->edLeftPos, "x"));
    // The letter is passed over, and the grid keeps the last valid position, 5.
    EXPECT_EQ(grid(frmMain, "sg")->property("BackgroundLeft").toInt(), 5);
    // The up-down buttons beside the positions step them.
    QTest::mouseClick(Child<QWidget>(frmOptions, "udLeftPosUp"), Qt::LeftButton);
    // One step up takes the top position from 0 to the 1 checked below; the left one goes from 5
    // to 6.
    QTest::mouseClick(Child<QWidget>(frmOptions, "udTopPosUp"), Qt::LeftButton);
    EXPECT_EQ(frmOptions->edLeftPos->text(), "6");
    EXPECT_EQ(grid(frmMain, "sg")->property("BackgroundLeft").toInt(), 6);
    EXPECT_EQ(grid(frmMain, "sg")->property("BackgroundTop").toInt(), 1);
    ASSERT_TRUE(TypeThroughWindow(frmOptions->edBitmap, "/nowhere.bmp"));
    // The missing file does not clear the picture: the grids keep the one loaded before.
    for (GridView* each : OptionGrids()) EXPECT_TRUE(GridOption(each, "BackgroundPicture"));
    // A file that is no picture is passed over the same way, without a message.
    ASSERT_TRUE(TypeThroughWindow(frmOptions->edBitmap, home().tree().file("broken.bmp", "no picture")));
    for (GridView* each : OptionGrids()) EXPECT_TRUE(GridOption(each, "BackgroundPicture"));
    EXPECT_TRUE(script().asked().empty());

    ASSERT_TRUE(ToggleThroughWindow(frmOptions->chGridPicBackground));
    // Switching the option off takes the picture from the grids and disables the path box and the
    // position buttons with it.
    for (GridView* each : OptionGrids()) EXPECT_FALSE(GridOption(each, "BackgroundPicture"));
    EXPECT_FALSE(frmOptions->edBitmap->isEnabled());
    EXPECT_FALSE(Child<QWidget>(frmOptions, "udLeftPos")->isEnabled());
}

// The stored font of a first run ("Tahoma") is not on this system: the Fonts
// page names the family the grids are drawn with instead.
TEST_F(OptionsTest, TheFontsPageNamesAFontThisSystemHas) {
    for (FontSample* sample : {frmOptions->lblGridCellsFont, frmOptions->lblGridFixedFont}) {
        // The sample reads like "DejaVu Serif, 12 pt"; the part before the first comma is the
        // family.
        const QString family = sample->text().section(QStringLiteral(", "), 0, 0);
        EXPECT_TRUE(QFontDatabase::families().contains(family)) << sample->text().toStdString();
        // QFontInfo tells which font is really drawn after matching, while the QFont itself would
        // only repeat the name asked for.
        EXPECT_EQ(family, QFontInfo(sample->font()).family());
    }
}

TEST_F(OptionsTest, AFontPickedOnTheFontsPageReachesTheGridsAndItsSample) {
    QFont chosen(QStringLiteral("DejaVu Serif"), 12);
    chosen.setBold(true);
    script().reply({.answer = platform::DialogAnswer::Ok, .font = chosen});
    // The signal is sent by hand in place of a click on the sample; the dialog it opens takes the
    // reply queued above.
    emit frmOptions->lblGridCellsFont->clicked();
    for (GridView* each : OptionGrids()) {
        EXPECT_EQ(each->font().pointSize(), 12);
        EXPECT_TRUE(each->font().bold());
    }
    // The sample shows the family and size only. That the font is bold is checked through the
    // shared look on the next line.
    EXPECT_EQ(frmOptions->lblGridCellsFont->text(), QStringLiteral("DejaVu Serif, 12 pt"));
    EXPECT_EQ(CurrentGridLook().cellsFont.styles, fsBold);
}

TEST_F(OptionsTest, TrimmingSpacesReachesTheNewCatalogWindowAndTheScanFromTheStart) {
    // Ticked as a person does: the focus on the box, then the space bar.
    ASSERT_TRUE(ToggleThroughWindow(frmOptions->cbRemoveSpaces));
    // Makes sure the toggle ended at on, since the rest of the test relies on the option being
    // set.
    ASSERT_TRUE(frmOptions->cbRemoveSpaces->isChecked());
    EXPECT_TRUE(frmNewCatalog->cbRemoveSpaces->isChecked()) << "the same run";

    Restart();
    ASSERT_TRUE(frmOptions->cbRemoveSpaces->isChecked()) << "stored";
    const TempTree music("spaced");
    // The first byte of an ID3v2 text frame names the encoding, and 0 is ISO-8859-1. It is built
    // with std::string(1, '\0') because a literal starting with a zero byte would end at once when
    // turned into a string.
    music.file("song.mp3",
               id3v2Tag(3, {{"TPE1", std::string(1, '\0') + "  Spaced   Artist "}}) + mpegFrames(8));
    frmMain->show();
    ASSERT_TRUE(
        ClickThroughWindow(Child<QToolBar>(frmMain, "AdvToolBar")->widgetForAction(frmMain->Item("tbNew"))));
    // Asked of restarted_, because the window was opened by the second program.
    ASSERT_FALSE(restarted_->script().asked().empty());
    EXPECT_EQ(restarted_->script().asked().back().caption, "frmNewCatalog");
    EXPECT_TRUE(frmNewCatalog->cbRemoveSpaces->isChecked()) << "the window opens with the option";

    frmNewCatalog->show();
    frmNewCatalog->AddFolderToList(music.root());
    ASSERT_TRUE(ClickThroughWindow(frmNewCatalog->btnScan));
    // The scan goes on after the click returns. The Stop button is enabled while it runs, so the
    // test waits for it to be disabled before reading the result.
    ASSERT_TRUE(WaitFor([] { return !frmNewCatalog->btnStop->isEnabled(); }));
    // Blanks at both ends are gone and the run of three inside has become one. Row 1 holds the one
    // song found.
    EXPECT_EQ(frmMain->CatalogView().cell(ccArtist, 1), "Spaced Artist");

    // Unticked in the new-catalog window, the option is off in the options window too.
    ASSERT_TRUE(ToggleThroughWindow(frmNewCatalog->cbRemoveSpaces));
    EXPECT_FALSE(frmOptions->cbRemoveSpaces->isChecked());
    frmNewCatalog->hide();
}

TEST_F(OptionsTest, TheConverterPageReachesTheConverterHandOff) {
    // Stands in for the converter. It is never run, since LaunchProgram is replaced below; only
    // its path matters.
    const std::string program = home().tree().file("bin/ravelune", "#!/bin/sh\n");
    platform::IniFile installed;
    installed.writeString(ConverterSection, "ProgramPath", program);
    // The folder is made first, so that the settings file can be saved into it. The file tells the
    // program where the converter is installed.
    std::filesystem::create_directories(std::filesystem::path(ConverterSettingsFile()).parent_path());
    installed.save(ConverterSettingsFile());
    std::vector<std::string> launched;
    // Replaces the program-wide launcher with one that records the program's path and reports
    // success. It holds a reference to the local vector, so it must not outlive this test.
    LaunchProgram = [&launched](const std::string& started, const std::vector<std::string>&) {
        launched.push_back(started);
        return true;
    };

    ASSERT_TRUE(ShowPage(4));  // Services
    // The tab is found through the panel it holds, so this does not depend on the order of the
    // tabs.
    ASSERT_TRUE(ShowServicesTab(frmOptions->OfficePager->indexOf(Child<QWidget>(frmOptions, "paConverter"))));
    // Both boxes go from on to off. Only with "same as source" off can the output path be typed
    // below.
    for (QCheckBox* box : {frmOptions->cbHiddenMode, frmOptions->cbOutputSameAsSource})
        ASSERT_TRUE(ToggleThroughWindow(box));
    ASSERT_TRUE(TypeThroughWindow(frmOptions->edConvertOutputPath, "/converted/"));
    SendToConverter(home().tree().file("song.mp3", "x"), 0, frmMain);
    // Taken out before the assertions, because a failing ASSERT leaves the test at once and would
    // leave the launcher pointing at a vector that is gone.
    LaunchProgram = nullptr;

    ASSERT_EQ(launched, std::vector<std::string>{program});
    // The options are handed over through the converter's own settings file, so that file is read
    // again after the launch.
    const platform::IniFile handed = platform::IniFile::load(ConverterSettingsFile());
    EXPECT_EQ(handed.readString(ConverterSection, "SVConvertHidden", ""), "0");
    EXPECT_EQ(handed.readString(ConverterSection, "SVConvertOutputDir", ""), "/converted/");
}

class OptionsAssociation : public OptionsTest {
  protected:
    // Registers another application for catalog files, so that there is an earlier default to take
    // over from and to give back.
    void PrepareHome(const TempTree& tree) override {
        tree.file("data/applications/other.desktop",
                  "[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\n"
                  "MimeType=application/x-sonvela-catalog;\n");
        tree.folder("config");
    }
};

TEST_F(OptionsAssociation, TheCheckBoxTakesAndReleasesTheAssociation) {
    // The association goes through an outside tool, so the test is skipped where that tool is not
    // installed.
    if (std::system("command -v xdg-mime >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdg-mime is not installed";
    // xdg-mime looks at this variable when choosing a desktop's own tools. Unset, it does not
    // steer the test by the desktop of the machine.
    unsetenv("XDG_CURRENT_DESKTOP");
    ASSERT_EQ(std::system("xdg-mime default other.desktop application/x-sonvela-catalog"), 0);
    const std::string list = home().tree().path("config/mimeapps.list");

    // Set from code while the window is hidden: nothing is written.
    frmOptions->hide();
    // click() changes the box just as a user's click would, so it is the hidden window, and not
    // the way of setting it, that must hold the write back.
    frmOptions->cbAssociateFiles->click();
    EXPECT_FALSE(OurDefaultInList(platform::readWholeFile(list)));
    // Back to unticked, so that the toggle in the open window ticks the box.
    frmOptions->cbAssociateFiles->setChecked(false);

    frmOptions->show();
    ASSERT_TRUE(ToggleThroughWindow(frmOptions->cbAssociateFiles));
    EXPECT_TRUE(OurDefaultInList(platform::readWholeFile(list)));
    EXPECT_TRUE(std::filesystem::exists(home().tree().path("data/applications/sonvela.desktop")));
    ASSERT_TRUE(ToggleThroughWindow(frmOptions->cbAssociateFiles));
    EXPECT_FALSE(OurDefaultInList(platform::readWholeFile(list)));
    // Releasing does not just drop our entry: the application that was the default before is the
    // default again.
    EXPECT_EQ(CatalogDefaultApplication(), "other.desktop");
}

class OptionsAssociationFailure : public OptionsTest {
  protected:
    // A file where the data folder's "mime" folder would go: the package cannot be written.
    void PrepareHome(const TempTree& tree) override { tree.file("data/mime", "not a folder"); }
};

TEST_F(OptionsAssociationFailure, AnAssociationThatCannotBeWrittenIsReported) {
    frmOptions->show();
    // Starts from unticked, so that the toggle asks for the association and not for its release.
    frmOptions->cbAssociateFiles->setChecked(false);
    ASSERT_TRUE(ToggleThroughWindow(frmOptions->cbAssociateFiles));
    ASSERT_FALSE(script().asked().empty());
    // The failure must reach the user as an error dialog, and the program must go on running after
    // it.
    EXPECT_EQ(script().asked().back().kind, platform::DialogKind::Error);
    EXPECT_TRUE(
        script().asked().back().text.startsWith("The association of catalog files could not be changed."));
    EXPECT_TRUE(frmOptions->cbAssociateFiles->isChecked()) << "the box keeps the user's choice";
}

class OptionsTexts : public OptionsTest {
  protected:
    // Test.lng translates only a few keys, and some serve more than one place: 92 is an entry of
    // two drop-downs, 4 both a page name and a group title. English.lng is added so there is a
    // second language to switch to. The settings start the program in Test with entry 8 already
    // chosen, so its text changes under a live selection.
    void PrepareHome(const TempTree& tree) override {
        tree.file(
            "app/Languages/Test.lng",
            "[Options]\n92=Rien\n36=Nichts\n135=A very long highlighting caption for measuring\n4=Farben\n"
            "25=Allgemein\n");
        tree.file("app/Languages/English.lng",
                  ReadBytes(std::string(SV_SOURCE_DIR) + "/Languages/English.lng"));
        tree.file("config/Sonvela/Sonvela.ini", "[General]\nLanguage=Test\n[Grids]\nEnterKeyPress=8\n");
    }
};

TEST_F(OptionsTexts, EntriesAreReplacedInPlaceAndCheckBoxesFitTheirText) {
    EXPECT_EQ(frmOptions->cbGridMouseClick->itemText(8), QStringLiteral("Rien"));
    EXPECT_EQ(frmOptions->cbGridKeyPress->itemText(8), QStringLiteral("Rien"));
    // Clearing and refilling a QComboBox would lose its current index, so the selection survives
    // only if the entries are changed in place.
    EXPECT_EQ(frmOptions->cbGridKeyPress->currentIndex(), 8);
    EXPECT_EQ(frmOptions->cbAtTheStart->itemText(0), QStringLiteral("Nichts"));
    EXPECT_EQ(platform::WithoutMnemonic(frmOptions->gbTEHighlighting->title()), QStringLiteral(" Farben "));
    EXPECT_EQ(frmOptions->ListView->item(2)->text(), QStringLiteral("Farben"));
    // No layout makes the box narrower than this.
    EXPECT_GE(std::max(frmOptions->chTEHighLighting->minimumWidth(),
                       frmOptions->chTEHighLighting->minimumSizeHint().width()),
              frmOptions->fontMetrics().horizontalAdvance(
                  platform::WithoutMnemonic(frmOptions->chTEHighLighting->text())) +
                  23);

    // A switch back keeps every selection.
    choose(frmOptions->cbScrollHints, 3);
    frmMain->LoadLanguage("");
    EXPECT_EQ(frmOptions->cbGridKeyPress->itemText(8), QStringLiteral("Do nothing"));
    // Again the text changed and the selection did not.
    EXPECT_EQ(frmOptions->cbGridKeyPress->currentIndex(), 8);
    EXPECT_EQ(frmOptions->cbScrollHints->currentIndex(), 3);
}

TEST_F(OptionsTexts, TheBannerFollowsTheLanguageFromTheStart) {
    EXPECT_EQ(frmOptions->pages->currentIndex(), 0);
    // The brackets belong to the markup around the caption, so the text must match as a whole and
    // not as part of a longer caption.
    EXPECT_TRUE(frmOptions->AdvPanelCaption->text().contains(QStringLiteral(">Allgemein<")));
    // Switched from the language list while the first page is in front.
    ASSERT_TRUE(FocusInWindow(frmOptions->cbLanguages));
    // English stands directly above Test in the list, so one step up selects it, and that alone
    // must switch the language.
    ASSERT_TRUE(KeyThroughWindow(frmOptions->cbLanguages, Qt::Key_Up));
    EXPECT_EQ(frmOptions->cbLanguages->currentText(), QStringLiteral("English"));
    EXPECT_TRUE(frmOptions->AdvPanelCaption->text().contains(QStringLiteral(">General Preferences<")));
}

}  // namespace
}  // namespace sv::test
