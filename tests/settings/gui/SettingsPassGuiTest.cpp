/*
 * Checks that the program's settings survive a close and a new start, by working the real windows
 * inside a temporary home folder. Most tests change widgets and globals, let the main window's
 * close write the settings file, and then look either at the text of that file or at the windows
 * of a second program started on the same bytes. Others compare the order of the binding rows,
 * start on a file full of damaged values, or use the bindings alone with no windows. The windows
 * are reached through globals such as frmMain and frmOptions, so a test has to close or restart
 * the program before it can judge what was stored.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>

#include <filesystem>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

#include "GridPopupClick.h"
#include "JobFiles.h"
#include "ProgramHome.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "catalog/CatalogState.h"
#include "catalog/gui/ColumnChooser.h"
#include "exchange/gui/DuplicateFinder.h"
#include "exchange/gui/Find.h"
#include "jobs/gui/NewCatalog.h"
#include "platform/gui/GridView.h"
#include "player/gui/Player.h"
#include "rename/gui/FileNameToTag.h"
#include "rename/gui/TagToFileName.h"
#include "settings/ProgramGlobals.h"
#include "settings/gui/GridSettings.h"
#include "settings/gui/Options.h"
#include "settings/gui/OptionsWidgets.h"
#include "tagedit/gui/TagEditor.h"
#include "texttools/gui/AutoreplaceList.h"

namespace fs = std::filesystem;

namespace sv::test {
namespace {

// Looks the grid up by its object name on every call, so a test that restarts the program gets the
// grid of the new main window and not a reference to the one that is gone.
platform::GridView& catalogGrid() {
    return *Child<platform::GridView>(frmMain, "sg");
}

// Tests the single flag, because a window state can combine several, such as maximized and active,
// and an equality test would then fail.
bool isMaximized(const QWidget* window) {
    return window->windowState() & Qt::WindowMaximized;
}

// Fixture for tests that need two runs of the program. The first run belongs to the base class;
// Restart() ends it and holds the second one here.
class SettingsPass : public ProgramTest {
  protected:
    // Closes this program and starts a new one on the settings and the data
    // files it wrote, and shows its main window.
    void Restart() {
        // The close comes first because it is what writes the settings; reading the file earlier
        // would miss the changes the test has just made.
        ASSERT_TRUE(frmMain->close());
        // Settings and data files are copied into memory while the first home still stands, since
        // TearDown() below ends the program that home() belongs to.
        const std::string settings = ReadBytes(home().settingsFile());
        std::vector<std::pair<std::string, std::string>> dataFiles;
        // The walk does not go into subfolders, so only files directly in the data folder reach
        // the second run.
        for (const auto& entry : fs::directory_iterator(home().dataFolder()))
            if (entry.is_regular_file())
                dataFiles.emplace_back(entry.path().filename().string(), ReadBytes(entry.path().string()));
        // In a restarted test TearDown() runs twice, here and again when the test framework ends
        // the test, so both it and the base class version must bear a second call.
        TearDown();
        restartText_ = settings;
        // The new home gets the files under the same relative paths, so start-up finds them where
        // the first run left them. The lambda holds references to locals of this method and must
        // not be kept beyond it.
        restarted_ = std::make_unique<ProgramHome>(ProgramHome::Windows::Created, [&](const TempTree& tree) {
            tree.file("config/Sonvela/Sonvela.ini", settings);
            for (const auto& [name, bytes] : dataFiles) tree.file("data/Sonvela/" + name, bytes);
        });
        frmMain->show();
    }
    // The second program goes before the base class cleans up. On the call from Restart() there is
    // none yet, and resetting the empty pointer does nothing.
    void TearDown() override {
        restarted_.reset();
        ProgramTest::TearDown();
    }

    // The settings exactly as the first run wrote them, kept so that a test can check the text
    // itself and not just what the second run made of it.
    std::string restartText_;
    std::unique_ptr<ProgramHome> restarted_;
};

TEST_F(SettingsPass, WhatTheUserSetComesBackAfterARestart) {
    const std::string catalogA = home().tree().file("catalogs/a.svl", "x");
    const std::string catalogB = home().tree().file("catalogs/b.svl", "x");
    // The list is deliberately not in alphabetical order, so a restart that sorted or reversed it
    // would be noticed.
    RecentCatalogs = {catalogB, catalogA};

    // A first run starts maximized. That state has to go before the size and position are set, as
    // these are the bounds the restart must bring back.
    frmMain->setWindowState(Qt::WindowNoState);
    frmMain->resize(700, 500);
    frmMain->move(20, 30);
    frmTagEdit->setWindowState(Qt::WindowMaximized);
    // On a first run columns 6 to 15 are hidden, so column 1 is shown and column 7 is not. Both
    // are turned to the opposite, which means that falling back to the defaults cannot pass the
    // checks below.
    frmColumns->clb->item(1)->setCheckState(Qt::Unchecked);
    frmColumns->clb->item(7)->setCheckState(Qt::Checked);
    // Widths the user drags are kept; so are those of hidden columns then. The
    // drag marks the catalog changed, which is no question of this test.
    catalogGrid().horizontalHeader()->resizeSection(3, 222);
    CatalogSaved = true;
    CurrentGridLook().cellsFont.styles = fsBold | fsItalic;
    // The red part sits in the lowest byte, so 0x0000FF is QColor(255, 0, 0), the highlight colour
    // expected after the restart.
    CurrentGridLook().selectionColour = 0x0000FF;  // red
    CurrentGridLook().defaultRowHeight = 27;
    frmNewCatalog->AddFolderToList("/music/one/");
    frmNewCatalog->AddFolderToList("/music/two/");
    frmMain->Item("mSFAutosearch")->setChecked(true);
    // A hidden column keeps its own width and moves no other.
    frmColumns->clb->item(ccComment)->setCheckState(Qt::Unchecked);
    MainWindow().RehideCatalogColumns();
    MainWindow().CatalogView().setColumnWidth(ccComment, 111);
    // The width is set before the column's box is checked and the columns are hidden anew, so it
    // also has to outlast that change.
    MainWindow().CatalogView().setColumnWidth(ccComposer, 150);
    frmColumns->clb->item(ccComposer)->setCheckState(Qt::Checked);
    MainWindow().RehideCatalogColumns();
    frmFind->ComboBox->addItem("newest");
    frmFind->ComboBox->addItem("older");
    frmFNameTag->ComboBox->addItem("%1 - %2");
    frmFNameTag->ComboBox->addItem("%3");
    frmTagFName->Edit->addItem("%2 %1");
    BuiltInPlayer->SetPlayerVolume(70, false);
    // The volume is kept as the width the player made of 70, so the check after the restart
    // compares the two runs without repeating the conversion.
    const int volume = BuiltInPlayer->BuiltInVolumeWidth;
    frmMain->pExpViewMarksClick();
    frmMain->pToolBarNoTextClick();
    Child<QTabWidget>(frmMain, "AdvOfficePager")->setCurrentIndex(1);
    // The tag editor's swatches: WMA (fourth) starts from its own colour in every run.
    for (ColorShape* shape : {frmOptions->tagEditorShapes[3], frmOptions->tagEditorShapes[4]}) {
        // Both swatches get the same colour so that one proves the other. The fifth must come back
        // as 0x0000FF, which shows that picking and storing work, while the fourth must be back at
        // its own colour.
        shape->setFill(0x0000FF);
        frmOptions->ApplyShapeFill(shape);
    }
    const int32_t wmaColour = 0xFFF4FF;

    Restart();
    EXPECT_NE(restartText_.find("GridCellsFontStyle=Bold,Italic"), std::string::npos);
    // The colour must be absent from the file altogether; a swatch that merely looks right could
    // also come from a stored value that start-up ignores.
    EXPECT_EQ(restartText_.find("WmaColor"), std::string::npos);
    EXPECT_EQ(frmOptions->tagEditorShapes[3]->fill(), wmaColour);
    EXPECT_EQ(frmOptions->tagEditorShapes[4]->fill(), 0x0000FF);

    EXPECT_FALSE(isMaximized(frmMain));
    EXPECT_EQ(frmMain->size(), QSize(700, 500));
    EXPECT_EQ(frmMain->pos(), QPoint(20, 30));
    EXPECT_TRUE(isMaximized(frmTagEdit));
    EXPECT_EQ(frmColumns->clb->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(frmColumns->clb->item(7)->checkState(), Qt::Checked);
    // The chooser's check marks and the grid's hidden columns are separate states, so both are
    // checked; a restored mark that was never applied to the grid would fail here.
    EXPECT_TRUE(MainWindow().CatalogView().isColumnHidden(1));
    EXPECT_FALSE(MainWindow().CatalogView().isColumnHidden(7));
    EXPECT_EQ(MainWindow().CatalogView().columnWidth(3), 222);
    // The look is read from the grid itself, which shows that the stored style was applied and not
    // just loaded into the look's record.
    EXPECT_TRUE(catalogGrid().font().bold());
    EXPECT_TRUE(catalogGrid().font().italic());
    EXPECT_EQ(catalogGrid().palette().color(QPalette::Highlight), QColor(255, 0, 0));
    EXPECT_EQ(catalogGrid().verticalHeader()->defaultSectionSize(), 27);
    ASSERT_EQ(frmNewCatalog->lvDirList->count(), 2);
    EXPECT_EQ(RecentCatalogs, (std::vector<std::string>{catalogB, catalogA}));
    EXPECT_TRUE(frmMain->Item("mSFAutosearch")->isChecked());
    EXPECT_TRUE(MainWindow().CatalogView().isColumnHidden(ccComment));
    // The column is still hidden at this point, yet its width must read as 111. Qt's own header
    // reports a hidden section as 0 wide, so the kept width has to come from elsewhere.
    EXPECT_EQ(MainWindow().CatalogView().columnWidth(ccComment), 111);
    EXPECT_EQ(MainWindow().CatalogView().columnWidth(ccComposer), 150);
    // A wrong count ends the test at once, so a lost or doubled entry is not reported as a wrong
    // order.
    ASSERT_EQ(frmFind->ComboBox->count(), 2);
    EXPECT_EQ(frmFind->ComboBox->itemText(0), "newest");
    EXPECT_EQ(frmFind->ComboBox->itemText(1), "older");
    ASSERT_EQ(frmFNameTag->ComboBox->count(), 2);
    EXPECT_EQ(frmFNameTag->ComboBox->itemText(1), "%3");
    ASSERT_EQ(frmTagFName->Edit->count(), 1);
    EXPECT_EQ(frmTagFName->Edit->itemText(0), "%2 %1");
    EXPECT_EQ(BuiltInPlayer->BuiltInVolumeWidth, volume);
    EXPECT_TRUE(frmMain->Item("pExpViewMarks")->isChecked());
    EXPECT_EQ(frmMain->ToolBarButtonsText(), 2);
    EXPECT_EQ(Child<QTabWidget>(frmMain, "AdvOfficePager")->currentIndex(), 1);
    EXPECT_TRUE(frmMain->Item("mGridBrowser")->isEnabled());
    EXPECT_TRUE(fs::exists(DataFolder + "printsettings.ini"));
}

// A click on the box's square, which toggles it wherever the layout stretches it.
::testing::AssertionResult ClickCheckBox(QAbstractButton* box) {
    QStyleOptionButton option;
    // The style computes the square from the rectangle, state and direction of the option, which
    // initFrom() takes from the widget. In a box stretched to 300 pixels the middle lies at 150,
    // which may be past a short label and outside the part that takes clicks.
    option.initFrom(box);
    return test::ClickThroughWindow(
        box, box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
}

// Opens the options page that holds `box` and clicks the box there, as a person does.
::testing::AssertionResult ClickOption(QAbstractButton* box) {
    // A window that does not come to the front ends the attempt, and its message goes back to the
    // caller's assertion.
    if (::testing::AssertionResult front = test::ShowInFront(frmOptions); !front)
        return front;
    // Climbs from the box to the options window and opens each level on the way. A page in the
    // window's own stack is opened through the list, whose row number equals the page's index. A
    // tab page is a child of the stack inside its QTabWidget, so the tab widget is found two
    // levels up; asking that a stack's parent is frmOptions keeps these inner stacks out of the
    // first case.
    for (QWidget* page = box; page && page != frmOptions; page = page->parentWidget())
        if (auto* pages = qobject_cast<QStackedWidget*>(page->parentWidget());
            pages && pages->parentWidget() == frmOptions)
            frmOptions->ListView->setCurrentRow(pages->indexOf(page));
        else if (auto* tabs = qobject_cast<QTabWidget*>(
                     page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(page);
    return ClickCheckBox(box);
}

// Each switch is flipped from whatever it holds at the start, so the test needs no knowledge of
// the defaults, and an option that ignored the change would fail. Both ends of an option, its
// window and the options page, are compared before and after the restart.
TEST_F(SettingsPass, SharedOptionsFollowTheirWindowsAndTheOptionsPageAcrossARestart) {
    // From the tag editor's menu, as the user picks it.
    const bool editorHighlights = !frmTagEdit->mColorHighlight->isChecked();
    frmTagEdit->mColorHighlight->trigger();
    EXPECT_EQ(frmOptions->chTEHighLighting->isChecked(), editorHighlights);
    // From the options page.
    const bool renamerHighlights = !frmOptions->chTagFnColorHighlighting->isChecked();
    ASSERT_TRUE(ClickOption(frmOptions->chTagFnColorHighlighting));
    EXPECT_EQ(frmTagFName->cbShowColor->isChecked(), renamerHighlights);
    // ClickOption() has just brought the options window to the front, so the renamer must be
    // raised before its own box can be clicked.
    ASSERT_TRUE(test::ShowInFront(frmTagFName));
    ASSERT_TRUE(ClickCheckBox(frmTagFName->cbShowColor));
    EXPECT_EQ(frmOptions->chTagFnColorHighlighting->isChecked(), !renamerHighlights);
    // The third click brings the option back to the value expected after the restart. Starting
    // from off, the clicks give on, off and on again, and on is what renamerHighlights holds.
    ASSERT_TRUE(ClickOption(frmOptions->chTagFnColorHighlighting));
    // A row colour picked on the Services page.
    frmOptions->shTagFnError->setFill(0x123456);
    frmOptions->ApplyShapeFill(frmOptions->shTagFnError);
    // The renamer has to take the new colour at once, without waiting for a restart.
    EXPECT_EQ(frmTagFName->Colors().error, 0x123456u);
    // From the player's position label.
    const bool remaining = !BuiltInPlayer->remainingTime;
    BuiltInPlayer->lblPosClick();
    EXPECT_EQ(frmOptions->cbRemainingTime->isChecked(), remaining);
    // An option of the same page that the player does not keep: its own read at
    // start-up must not be overwritten while the player's options are shown.
    const bool alwaysShow = !frmOptions->chPlAlwaysPlayer->isChecked();
    ASSERT_TRUE(ClickOption(frmOptions->chPlAlwaysPlayer));
    // A registered window's bounds and a registered grid's column widths.
    frmFind->setWindowState(Qt::WindowNoState);
    frmFind->resize(640, 430);
    frmFind->move(40, 50);
    // The widths are set on the header, as a drag does, because widths the grid fitted to its
    // texts are not stored. The casts give both tuples one type, which the braced list needs for
    // the loop.
    for (auto [window, col, width] : {std::tuple{static_cast<QWidget*>(frmFind), 2, 133},
                                      std::tuple{static_cast<QWidget*>(frmDupFinder), 1, 144}})
        Child<platform::GridView>(window, "sg")->horizontalHeader()->resizeSection(col, width);

    Restart();
    EXPECT_EQ(frmTagEdit->mColorHighlight->isChecked(), editorHighlights);
    EXPECT_EQ(frmOptions->chTEHighLighting->isChecked(), editorHighlights);
    EXPECT_EQ(frmTagFName->cbShowColor->isChecked(), renamerHighlights);
    EXPECT_EQ(frmOptions->chTagFnColorHighlighting->isChecked(), renamerHighlights);
    EXPECT_EQ(frmTagFName->Colors().error, 0x123456u);
    EXPECT_EQ(frmOptions->shTagFnError->fill(), 0x123456);
    EXPECT_EQ(BuiltInPlayer->remainingTime, remaining);
    EXPECT_EQ(frmOptions->cbRemainingTime->isChecked(), remaining);
    EXPECT_EQ(frmOptions->chPlAlwaysPlayer->isChecked(), alwaysShow);
    // The store is asked as well as the box, since the box could show the right value while the
    // stored one had already been overwritten during start-up.
    EXPECT_EQ(readSettingBool(*RegIni, Setting::PlayerAlwaysShow), alwaysShow);
    EXPECT_EQ(frmFind->size(), QSize(640, 430));
    EXPECT_EQ(frmFind->pos(), QPoint(40, 50));
    EXPECT_EQ(frmFind->sg.columnWidth(2), 133);
    EXPECT_EQ(frmDupFinder->sg.columnWidth(1), 144);
}

// The registered windows of the rows, by the window part of each target, runs
// of one window folded into one; the main and options windows' own rows are left out.
std::vector<std::string> windowsInOrder(const std::vector<const SettingBinding*>& rows) {
    // Only neighbouring repeats are folded, so rows for A, A, B, A give A, B, A. A window whose
    // rows are torn apart therefore shows up twice and breaks the comparison.
    std::vector<std::string> windows;
    for (const SettingBinding* row : rows) {
        // A target such as "frmFind.ComboBox" gives "frmFind", and one without a dot is taken
        // whole. Column width rows get their suffix before the filter is reached, which is why
        // "frmMain widths" is listed although the main window's other rows are left out.
        std::string window = row->target.substr(0, row->target.find('.'));
        if (row->step == StartupStep::ColumnWidthsAndLook)
            window += " widths";
        else if (window == "frmMain" || window == "frmOptions" ||
                 (!window.starts_with("frm") && window != "grid look"))
            continue;
        if (windows.empty() || windows.back() != window)
            windows.push_back(window);
    }
    return windows;
}

TEST_F(SettingsPass, StartUpReadsAndTheCloseWritesTheWindowsInTheirFixedOrder) {
    const std::vector<SettingBinding>& rows = frmOptions->Bindings().rows();
    std::vector<const SettingBinding*> written;
    // Rows are taken in the order they were added; one with an empty write function stores nothing
    // and is passed over.
    for (const SettingBinding& row : rows)
        if (row.write)
            written.push_back(&row);
    EXPECT_EQ(windowsInOrder(written),
              (std::vector<std::string>{"frmCDDB", "frmCDDBHint", "frmFilter", "frmTagFName", "frmFNameTag",
                                        "frmTagEdit", "grid look", "frmColumns", "frmFind", "frmDupFinder",
                                        "frmNewCatalog", "frmAddItems", "frmDelSpaces", "frmSymbReplace",
                                        "frmMain widths", "frmFind widths", "frmDupFinder widths"}));

    // The start-up pass: step by step, each step by order, then by the order added.
    std::vector<const SettingBinding*> read;
    // The reading order is rebuilt here from the rows instead of being recorded during a real
    // start. The steps are listed in the order the pass runs them, so a new step that reads
    // windows must be added at its place.
    for (StartupStep step :
         {StartupStep::WindowOptions, StartupStep::VisibleColumns, StartupStep::FindAndScan,
          StartupStep::SymbolReplacement, StartupStep::ColumnWidthsAndLook}) {
        std::vector<const SettingBinding*> inStep;
        for (const SettingBinding& row : rows)
            if (row.step == step && row.read)
                inStep.push_back(&row);
        // The sort has to be stable, because rows with an equal order value must stay in the order
        // they were added; a plain sort could swap them.
        std::stable_sort(inStep.begin(), inStep.end(), [](const SettingBinding* a, const SettingBinding* b) {
            return a->order < b->order;
        });
        read.insert(read.end(), inStep.begin(), inStep.end());
    }
    // Compared with the written order just one window moves: frmFilter is written third but read
    // sixth, after frmTagEdit.
    EXPECT_EQ(windowsInOrder(read),
              (std::vector<std::string>{"frmCDDB", "frmCDDBHint", "frmTagFName", "frmFNameTag", "frmTagEdit",
                                        "frmFilter", "grid look", "frmColumns", "frmFind", "frmDupFinder",
                                        "frmNewCatalog", "frmAddItems", "frmDelSpaces", "frmSymbReplace",
                                        "frmMain widths", "frmFind widths", "frmDupFinder widths"}));
}

// Widths the grids fitted to their texts are left out: nobody chose them, and
// the columns fit the texts of the next run again.
TEST_F(SettingsPass, AFirstCloseWritesTheSectionsInTheirFixedOrder) {
    ASSERT_TRUE(frmMain->close());
    std::string sections;
    std::istringstream lines(ReadBytes(home().settingsFile()));
    // Collects the section headings in file order. For "[Find]" the bracket is found at 5, so four
    // characters from position 1 give "Find", followed by a space.
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with('['))
            sections += line.substr(1, line.find(']') - 1) + " ";
    // The whole list is compared, so an added, missing or moved section fails. No column was
    // dragged, so no section of widths such as FindColSizes may appear.
    EXPECT_EQ(sections,
              "General ToolBar Player Grids Colors TagEdit CDDB ColorHG TagFName FNameTag Fonts Columns Find "
              "DupFinder NewCatalog AddItems DelSpaces ReplaceSymbols Positions ");
}

TEST_F(SettingsPass, AFirstRunGetsTheFirstRunLayout) {
    EXPECT_TRUE(isMaximized(frmMain));
    // Ten columns, 6 to 15 inclusive, are hidden at first; the column number is added to the
    // message because the loop makes one check per column.
    for (int column = 0; column < CatalogUserColumnCount; ++column)
        EXPECT_EQ(MainWindow().CatalogView().isColumnHidden(column), column >= 6 && column <= 15) << column;
    EXPECT_EQ(CurrentGridLook().look, GridLook::XP);
    // The layout depends on the full screen, including parts a task bar covers. On a screen 1920
    // wide a window 600 wide must stand at 960 - 300 = 660; on 800 by 600 the maximized tag editor
    // is checked instead.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (screen.size() == QSize(800, 600))
        EXPECT_TRUE(isMaximized(frmTagEdit));
    else
        EXPECT_EQ(frmDupFinder->x(), screen.width() / 2 - frmDupFinder->width() / 2);
}

TEST_F(SettingsPass, ASessionThatEndsWithoutClosingTheWindowStillWritesTheStoreOnce) {
    frmFind->ComboBox->addItem("kept");
    // The signal is private to Qt's class and cannot be emitted from here, so it is called by
    // name. The direct connection runs the connected handlers before the call returns, and the
    // file can be checked right after.
    ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection));
    ASSERT_TRUE(fs::exists(home().settingsFile()));
    EXPECT_NE(ReadBytes(home().settingsFile()).find("0=kept"), std::string::npos);
    // With the file removed, a second write would create it again, so its absence after the close
    // proves that the store was written just once.
    fs::remove(home().settingsFile());
    EXPECT_TRUE(frmMain->close());
    EXPECT_FALSE(fs::exists(home().settingsFile()));
}

// Fixture whose program starts on a damaged settings file, put in place before start-up reads it.
class CorruptSettings : public ProgramTest {
  protected:
    void PrepareHome(const TempTree& tree) override {
        // Mixes the kinds of damage: counts far beyond the entries present, negative and zero
        // sizes, text where a number belongs, and positions far off any screen. 2147483647 is the
        // largest signed 32-bit value, so adding even 1 to it overflows.
        tree.file("config/Sonvela/Sonvela.ini",
                  "[NewCatalog]\nPathsCount=2000000000\n0=/music/\n"
                  "[ReplaceSymbols]\nCount=2147483647\n"
                  "[Find]\nCount=-5\n"
                  "[Positions]\nCatalogMaximized=0\nCatalogLeft=50000\nCatalogTop=-40000\nCatalogWidth=abc\n"
                  "CatalogHeight=600\nFindWidth=99999999\nFindHeight=0\n"
                  "[Grids]\nLook=99\nScrollBars=abc\nDefaultRowHeight=-3\n"
                  "[Fonts]\nGridCellsFontSize=100000\n"
                  "[General]\nGroupPanelWidth=2147483647\nGroupPanelHeight=-7\n"
                  "[TagFName]\nTagsWidth=2147483647\n[TagEdit]\nID3v2Width=2147483647\n"
                  "[Colors]\nBitmapPosLeft=2147483647\n"
                  "[FindColSizes]\nCol0=2147483647\n"
                  "[Player]\nVolume=abc\n");
    }
};

TEST_F(CorruptSettings, StartCleanlyAndWriteNoDamageBack) {
    // Off every screen: brought back onto the primary one.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.intersects(QRect(frmMain->pos(), frmMain->size())));
    // The file claims two billion paths but holds a single one, and that one must still be loaded.
    EXPECT_EQ(frmNewCatalog->lvDirList->count(), 1);
    EXPECT_EQ(CurrentGridLook().look, GridLook::XP);
    EXPECT_EQ(CurrentGridLook().defaultRowHeight, 19);
    // The groups panel keeps its own width, not most of the window.
    const QList<int> panes = Child<QSplitter>(frmMain, "SplitterGroups")->sizes();
    EXPECT_LT(panes[0], panes[1]);
    // The stored count promises 2147483647 pairs and the file has none, so the table must not grow
    // to match it.
    EXPECT_LT(Child<platform::GridView>(frmSymbReplace, "sg")->grid().rowCount(), 10);
    EXPECT_GT(frmFind->height(), 100) << "a stored height of nothing keeps the window's own";

    ASSERT_TRUE(frmMain->close());
    // The file is opened afresh after the close, so the checks see what was really written and not
    // values held in memory.
    const SettingsStore stored(home().settingsFile());
    // These places held huge numbers in the damaged file. The limit of 10000 is far above a usual
    // width, and a name that is no longer in the file reads as 0 and passes too.
    for (const auto& [section, name] :
         std::vector<std::pair<const char*, const char*>>{{"General", "GroupPanelWidth"},
                                                          {"TagFName", "TagsWidth"},
                                                          {"TagEdit", "ID3v2Width"},
                                                          {"Colors", "BitmapPosLeft"},
                                                          {"FindColSizes", "Col0"},
                                                          {"Positions", "FindWidth"}})
        EXPECT_LT(stored.ReadInteger(section, name, 0), 10000) << section << "/" << name;
    // The table's own rows, not a thousand empty pairs.
    EXPECT_LT(stored.ReadInteger("ReplaceSymbols", "Count", 0), 10);
    // The entries are counted apart from the stored count, since a small count could still stand
    // beside a long list of leftover pairs.
    EXPECT_LT(stored.ReadSection("ReplaceSymbols").size(), 20u);
}

TEST(SettingsBindings, AValueThatCannotBeReadWritesItsDefaultAndTheRestGoOn) {
    ProgramHome program(ProgramHome::Windows::None);
    SettingsStore store(program.tree().path("settings.ini"));
    // The binding is given the action's address, so the action is declared before the bindings and
    // is destroyed after them.
    QAction autoSearch;
    autoSearch.setCheckable(true);
    autoSearch.setChecked(true);
    SettingsBindings bindings;
    // The getter throws, as reading from a vanished widget might. Its row must then store the
    // default, 150, and the row bound after it must still be written.
    bindings.bindInteger(
        StartupStep::MainWindow, 0, Setting::PlayerPanelWidth,
        []() -> int32_t { throw std::runtime_error("gone"); }, [](int32_t) {});
    bindings.bindCheck(StartupStep::MainWindow, 0, Setting::GeneralFooterAutoSearch, &autoSearch);
    bindings.writeAll(store);
    EXPECT_EQ(store.ReadString("Player", "PanelWidth", ""), "150");
    EXPECT_EQ(store.ReadString("General", "FooterAutoSearch", ""), "1");

    // At start-up the first failure ends its step only.
    int read = 0;
    // Stands first in its step through order 0, so its failure comes before the row named "after",
    // which has order 1.
    bindings.add({"fails",
                  StartupStep::Player,
                  0,
                  [](const SettingsStore&) { throw std::runtime_error("bad"); },
                  {},
                  {}});
    bindings.add({"after", StartupStep::Player, 1, [&](const SettingsStore&) { ++read; }, {}, {}});
    bindings.add({"next step", StartupStep::WindowOptions, 0, [&](const SettingsStore&) { ++read; }, {}, {}});
    // The exception must not leave readStep(). The expected count is 1: "after" is skipped with
    // its step and "next step" still runs. Skipping just the failed row would give 2, and stopping
    // everything would give 0.
    bindings.readStep(store, StartupStep::Player);
    bindings.readStep(store, StartupStep::WindowOptions);
    EXPECT_EQ(read, 1);
}

TEST(SettingsBindings, ADropDownIndexOutsideItsEntriesSelectsTheDefault) {
    ProgramHome program(ProgramHome::Windows::None);
    SettingsStore store(program.tree().path("settings.ini"));
    QComboBox clicks;
    clicks.addItems({"Edit", "Play", "Tag editor"});
    SettingsBindings bindings;
    bindings.bindIndex(StartupStep::WindowOptions, 0, Setting::GridsDblClick, &clicks);
    // One index above the three entries, one below them and one that is no number; all must select
    // entry 1, the default.
    for (const char* stored : {"7", "-9", "abc"}) {
        // Starts from entry 2, so a read that left the box untouched would not be mistaken for one
        // that chose the default.
        clicks.setCurrentIndex(2);
        store.WriteString("Grids", "DblClick", stored);
        bindings.readStep(store, StartupStep::WindowOptions);
        EXPECT_EQ(clicks.currentIndex(), 1) << stored;
    }
    // Index 2 is the last valid one. The box stands at 1 from the loop, so the change shows that a
    // good value is still taken.
    store.WriteString("Grids", "DblClick", "2");
    bindings.readStep(store, StartupStep::WindowOptions);
    EXPECT_EQ(clicks.currentIndex(), 2);
}

}  // namespace
}  // namespace sv::test
