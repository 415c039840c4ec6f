// The real program on an X server of its own, a screen reader listening, used
// with the keyboard alone: Tab leaves the catalog grid and Shift+Tab comes
// back to it, Shift+F10 and the Menu key open its pop-up menu, which X11
// asks for in its own way, and the reader is told of the rows picked, of the
// pop-up menu and its items, of a rating set through it and of the window
// the player panel moves into.
#include <gtest/gtest.h>

#include <QProcess>

#include <string>
#include <utility>
#include <vector>

#include "EventWait.h"
#include "FormatFixtures.h"
#include "ProgramWithCatalog.h"
#include "catalog/CatalogColumn.h"
#include "lang/TextKeys.h"

using namespace sv;
using sv::test::CatalogOfArtists;
using sv::test::EventWaitMs;
using sv::test::Poll;
using sv::test::SettingsOfAnEarlierRun;
using sv::test::StartOnCatalog;
using sv::test::XServer;
using sv::test::XToolsInstalled;

namespace {

// The window of `pid` that shows once `keys` are pressed and did not show
// before them: the menu they open. Empty when none opened.
QString WindowOpenedBy(const XServer& x, qint64 pid, const ::testing::AssertionResult& seen,
                       const QStringList& keys) {
    const QStringList before = x.Windows(pid);
    QString opened;
    if (x.Keys(seen, keys))
        Poll([&] {
            for (const QString& window : x.Windows(pid))
                if (!before.contains(window))
                    opened = window;
            return !opened.isEmpty();
        });
    return opened;
}

TEST(KeyboardProcess, TabLeavesTheCatalogAndThePopupKeysOpenItsMenu) {
    ASSERT_TRUE(XToolsInstalled());
    const XServer x;
    ASSERT_FALSE(x.display().isEmpty());
    const TempTree home("keys");
    home.file("config/Sonvela/Sonvela.ini", SettingsOfAnEarlierRun({100, 100}));
    const std::string catalog = CatalogOfArtists(home, {"Artist 1", "Artist 2"});

    test::ScreenReader reader;
    ASSERT_TRUE(reader.fault().isEmpty()) << reader.fault().toStdString();
    QProcess program;
    ASSERT_TRUE(StartOnCatalog(program, x, home, reader, catalog));
    const qint64 pid = program.processId();
    const QString main = x.WaitForWindowAt(program, QPoint(100, 100));
    ASSERT_FALSE(main.isEmpty()) << "the main window never showed";
    const QString sonvela = QStringLiteral("Sonvela");
    const QStringList catalogGrid{QStringLiteral("cell"), QStringLiteral("table")};
    const QStringList otherControls{QStringLiteral("page tab list"), QStringLiteral("push button"),
                                    QStringLiteral("slider"),        QStringLiteral("list"),
                                    QStringLiteral("text"),          QStringLiteral("combo box")};
    x.Focus(main);

    ASSERT_TRUE(x.Keys(reader.WaitForFocusIn(sonvela, catalogGrid), {"Tab"}));
    ASSERT_TRUE(x.Keys(reader.WaitForFocusIn(sonvela, otherControls), {"shift+Tab"}));
    // X11 asks for the Menu key's menu where the pointer is: it opens at the
    // current cell as Shift+F10's does.
    std::vector<QPoint> menusAt;
    for (const char* key : {"shift+F10", "Menu"}) {
        const ::testing::AssertionResult onTheGrid = reader.WaitForFocusIn(sonvela, catalogGrid);
        ASSERT_TRUE(onTheGrid);
        const QString menu = WindowOpenedBy(x, pid, onTheGrid, {key});
        ASSERT_FALSE(menu.isEmpty()) << key << " opened no menu";
        // The menu opens on its first item, which the reader hears at once.
        EXPECT_TRUE(reader.WaitForFocusIn(QString(), {QStringLiteral("menu item")})) << key;
        menusAt.push_back(x.Position(menu));
        // The menu is closed again once it shows.
        x.Tool({QStringLiteral("key"), QStringLiteral("Escape")});
        ASSERT_TRUE(Poll([&] { return !x.Windows(pid).contains(menu); })) << "Escape left the menu open";
    }
    EXPECT_EQ(menusAt.front(), menusAt.back());

    program.kill();
    program.waitForFinished(EventWaitMs);
}

TEST(KeyboardProcess, AScreenReaderIsToldOfTheRowsPickedThePopupAndARatingSetThroughIt) {
    ASSERT_TRUE(XToolsInstalled());
    const XServer x;
    ASSERT_FALSE(x.display().isEmpty());
    const TempTree home("told");
    home.file("config/Sonvela/Sonvela.ini", SettingsOfAnEarlierRun({100, 100}));
    for (const char* song : {"music/song1.mp3", "music/song2.mp3", "music/song3.mp3"})
        home.file(song, test::mpegFrames(40));
    const std::string catalog = CatalogOfArtists(home, {"A", "B", "C"}, home.path("music/"));

    test::ScreenReader reader;
    ASSERT_TRUE(reader.fault().isEmpty()) << reader.fault().toStdString();
    QProcess program;
    ASSERT_TRUE(StartOnCatalog(program, x, home, reader, catalog));
    const QString main = x.WaitForWindowAt(program, QPoint(100, 100));
    ASSERT_FALSE(main.isEmpty()) << "the main window never showed";
    x.Focus(main);
    const QString sonvela = QStringLiteral("Sonvela");
    const QStringList catalogGrid{QStringLiteral("cell"), QStringLiteral("table")};

    // Rows picked by Shift+Down are the rows the table tells are picked.
    ASSERT_TRUE(x.Keys(reader.WaitForFocusIn(sonvela, catalogGrid), {"shift+Down", "shift+Down"}));
    EXPECT_TRUE(Poll([&] { return reader.RowsPickedInFocusedTable() == 3; }))
        << reader.RowsPickedInFocusedTable() << " rows told";

    // The reader read the rating cell before the rating was set.
    const QString unrated = QString::fromLatin1(texts::NoRating.english);
    EXPECT_EQ(reader.ReadCellOfFocusedTable(0, ccRating).toStdString(), unrated.toStdString());
    ASSERT_TRUE(x.Keys(reader.WaitForFocusIn(sonvela, {QStringLiteral("cell")}), {"shift+F10"}));
    const QString setRating = QString::fromLatin1(texts::Main_pRating.english);
    ASSERT_TRUE(x.Keys(reader.WaitForFocusIn(QString(), {QStringLiteral("menu item")}), {"Up"}));
    EXPECT_TRUE(reader.ItemsOfPopupMenus().contains(setRating)) << "no pop-up menu among the windows";
    ASSERT_TRUE(x.Keys(reader.WaitForFocusOn(setRating), {"Right"}));
    // The ratings open on "[5] Awesome"; Down to "[3] Good".
    const auto rating = [](int stars, const TextKey& words) {
        return QStringLiteral("[%1] %2").arg(stars).arg(QString::fromLatin1(words.english));
    };
    QString heard = rating(5, texts::RatingAwesome);
    for (const QString& next : {rating(4, texts::RatingVeryGood), rating(3, texts::RatingGood)}) {
        ASSERT_TRUE(x.Keys(reader.WaitForFocusOn(heard), {"Down"}));
        heard = next;
    }
    ASSERT_TRUE(x.Keys(reader.WaitForFocusOn(heard), {"Return"}));
    EXPECT_TRUE(reader.WaitForCellRenamed(0, ccRating, heard));

    // The rating's progress window closed, the keys are back on the grid with
    // no window manager to give them back; there Alt+1 shows Tag to File
    // Name, and the player panel shown in it is that window's child.
    ASSERT_TRUE(x.Keys(reader.WaitForFocusIn(sonvela, catalogGrid), {"alt+1"}));
    const QString tagToFileName = QString::fromLatin1(texts::TagFNameCaption.english);
    ASSERT_TRUE(reader.WaitForFocusIn(tagToFileName));
    EXPECT_TRUE(reader.WaitForChildAddedTo(tagToFileName));

    program.kill();
    program.waitForFinished(EventWaitMs);
}

}  // namespace
