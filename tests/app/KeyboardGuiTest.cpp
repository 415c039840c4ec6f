// The program by the keyboard alone: the pop-up menus of grids and lists opened
// by Shift+F10 and the Menu key at the focused cell, each a menu a screen
// reader finds, a rating set through the catalog's pop-up without the mouse,
// and the tag editor's underlined URL label taking the keys to its box.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <string>

#include "GridPopupClick.h"
#include "MarkerLanguage.h"
#include "MenuThroughWindow.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "ScreenReaderView.h"
#include "TagEditorFiles.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/gui/GridView.h"
#include "platform/gui/MnemonicChoice.h"
#include "platform/gui/QtText.h"

namespace sv {
namespace {

// The first item of `menu` a person can choose.
const QAction* FirstItem(const QMenu* menu) {
    for (const QAction* item : menu->actions())
        if (item->isVisible() && item->isEnabled() && !item->isSeparator())
            return item;
    return nullptr;
}

// The menu of `popup` as a screen reader finds it among the program's
// windows, whose parent the program is; null when it finds none.
QAccessibleInterface* MenuAmongTheWindows(const QMenu* popup) {
    QAccessibleInterface* program = QAccessible::queryAccessibleInterface(qApp);
    for (int i = 0; i < program->childCount(); ++i)
        if (QAccessibleInterface* window = program->child(i); window && window->object() == popup &&
                                                              window->role() == QAccessible::PopupMenu &&
                                                              window->parent() == program)
            return window;
    return nullptr;
}

// The place of the pop-up menu that `key` opens in `view`, seen once it shows
// its first item current (a screen reader tells of the menu and that item as
// it opens, and finds the menu among the program's windows), and closed
// again; nothing when none opened so. A pop-up that runs its own event loop
// is seen from within it.
std::optional<QRect> PopupOpenedBy(QAbstractItemView* view, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    std::optional<QRect> seen;
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup && popup->activeAction() && popup->activeAction() == FirstItem(popup)) {
            if (!MenuAmongTheWindows(popup))
                ADD_FAILURE() << "a screen reader finds no menu " << test::Named(popup);
            seen = popup->geometry();
            popup->close();
            look.stop();
        }
    });
    look.start();
    // The window is in front again once a menu closed, as a person sees it.
    ::testing::AssertionResult pressed = test::FocusInWindow(view);
    if (pressed)
        pressed = test::KeyThroughWindow(view, key, modifiers);
    if (!pressed) {
        ADD_FAILURE() << pressed.message();
        return std::nullopt;
    }
    if (!test::WaitFor([&] { return seen.has_value(); })) {
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        return std::nullopt;
    }
    return seen;
}

// The middle of the view's current cell on the screen.
QPoint CurrentCellOnScreen(QAbstractItemView* view) {
    return view->viewport()->mapToGlobal(view->visualRect(view->currentIndex()).center());
}

class KeyboardAlone : public test::ProgramTest {
  protected:
    void PrepareHome(const TempTree& tree) override {
        tree.file("app/Languages/Marker.lng", test::MarkerLanguageFile());
    }
    // The catalog of one row, selected: `file`.
    static void CatalogOf(const std::string& file) {
        for (platform::StringGrid* grid : {&frmMain->CatalogView(), &frmMain->CatalogMaster()}) {
            grid->setRowCount(2);
            grid->setCell(ccFilePath, 1, platform::extractFilePath(file));
            grid->setCell(ccFileName, 1, platform::extractFileName(file));
        }
        frmMain->CatalogView().setSelection({ccArtist, 1, ccArtist, 1});
    }

    test::TagEditorFiles files;
};

// Each grid and list with a pop-up menu opens it with both keys, on its first
// item, where a right click on its focused cell would: the catalog (which opens its own), the tool
// windows' grids (one runs its menu's own event loop) and the lists that are
// no grids.
TEST_F(KeyboardAlone, ThePopupKeysOpenEveryPopupMenuAtTheFocusedCell) {
    test::SetCatalogRows(3);
    for (const char* pane : {"mPlaylistEditor", "mGroups"})
        if (!frmMain->Item(pane)->isChecked()) {
            ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item(pane))) << pane;
        }
    struct Case {
        const char* item;  // opens the window; the main window when null
        const char* window;
        const char* view;
    };
    const Case cases[] = {
        {nullptr, "frmMain", "sg"},           {nullptr, "frmMain", "sgPlaylist"},
        {"mID3Edit", "frmTagEdit", "sg"},     {"mTagFName", "frmTagFName", "sg"},
        {"mFNameTag", "frmFNameTag", "sg1"},  {"mFind", "frmFind", "sg"},
        {"mDupFinder", "frmDupFinder", "sg"}, {"mCols", "frmColumns", "clb"},
    };
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F10, Qt::ShiftModifier},
                                                              {Qt::Key_Menu, Qt::NoModifier}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.view);
        QWidget* window = c.item ? test::OpenThroughMenu(frmMain->Item(c.item), frmMain, c.window) : frmMain;
        ASSERT_NE(window, nullptr);
        auto* view = test::Child<QAbstractItemView>(window, c.view);
        ASSERT_TRUE(test::TabTo(view));
        if (!view->currentIndex().isValid() && view->model()->rowCount() > 0)
            view->setCurrentIndex(view->model()->index(0, 0));
        for (const auto& [key, modifiers] : keys) {
            const std::optional<QRect> popup = PopupOpenedBy(view, key, modifiers);
            ASSERT_TRUE(popup.has_value()) << "key " << key << ": no menu opened on its first item";
            if (view->currentIndex().isValid()) {
                EXPECT_TRUE(popup->adjusted(-1, -1, 1, 1).contains(CurrentCellOnScreen(view)))
                    << "key " << key << ": the menu opens at the focused cell";
            }
        }
        if (window != frmMain)
            window->hide();
    }
    // The explorer's list, on its page.
    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mCatExplorer")));
    auto* explorer = test::Child<QAbstractItemView>(frmMain, "lvExplorer");
    ASSERT_TRUE(test::TabTo(explorer));
    EXPECT_TRUE(PopupOpenedBy(explorer, Qt::Key_F10, Qt::ShiftModifier).has_value());
}

// A rating lives only in the catalog's pop-up: a keyboard user opens it with
// Shift+F10 and walks it with the arrow keys to "[5] Awesome".
TEST_F(KeyboardAlone, ARatingIsSetThroughTheCatalogsPopupWithoutTheMouse) {
    CatalogOf(files.none);
    platform::StringGrid& sg = frmMain->CatalogView();
    platform::GridView& catalog = frmMain->CatalogGridView();
    ASSERT_TRUE(test::FocusInWindow(&catalog));
    ASSERT_TRUE(test::KeyThroughWindow(&catalog, Qt::Key_F10, Qt::ShiftModifier));
    ASSERT_TRUE(test::WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));

    // Down until the highlighted item is the one sought, as a person reads the menu.
    const auto walkTo = [](const char* item) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (int step = 0; menu && step <= menu->actions().size(); ++step) {
            if (menu->activeAction() && menu->activeAction()->objectName() == QLatin1StringView(item))
                return menu;
            QTest::keyClick(menu, Qt::Key_Down);
        }
        return static_cast<QMenu*>(nullptr);
    };
    QMenu* popup = walkTo("pRating");
    ASSERT_NE(popup, nullptr) << "no Set Rating in the pop-up";
    QTest::keyClick(popup, Qt::Key_Right);
    ASSERT_TRUE(test::WaitFor([popup] { return QApplication::activePopupWidget() != popup; }));
    QMenu* ratings = walkTo("pRating5");
    ASSERT_NE(ratings, nullptr);
    QTest::keyClick(ratings, Qt::Key_Return);
    EXPECT_TRUE(test::WaitFor([&] { return sg.cell(ccRating, 1) == "\r\n5"; })) << sg.cell(ccRating, 1);
}

// The catalog's pop-up opened by Shift+F10 is a menu a screen reader finds
// among the program's windows, the item current on it: Set Rating leads to
// the ratings, in every language.
TEST_F(KeyboardAlone, AScreenReaderFindsTheCatalogsPopupWithItsItems) {
    CatalogOf(files.none);
    platform::GridView& catalog = frmMain->CatalogGridView();
    for (const bool translated : {false, true}) {
        if (translated) {
            ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mLangMarker")));
        }
        ASSERT_TRUE(test::FocusInWindow(&catalog));
        ASSERT_TRUE(test::KeyThroughWindow(&catalog, Qt::Key_F10, Qt::ShiftModifier));
        ASSERT_TRUE(test::WaitFor([] {
            const auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            return popup && popup->activeAction();
        }));
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAccessibleInterface* menu = MenuAmongTheWindows(popup);
        ASSERT_NE(menu, nullptr) << "no menu among the program's windows";
        QAccessibleInterface* current = menu->focusChild();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->role(), QAccessible::MenuItem);
        EXPECT_EQ(current->parent(), menu);
        const QAction* rating = test::MenuItemNamed(popup, "pRating");
        ASSERT_NE(rating, nullptr);
        QAccessibleInterface* setRating = nullptr;
        for (int i = 0; i < menu->childCount(); ++i)
            if (QAccessibleInterface* item = menu->child(i);
                item->role() == QAccessible::MenuItem &&
                item->text(QAccessible::Name) == platform::WithoutMnemonic(rating->text()))
                setRating = item;
        ASSERT_NE(setRating, nullptr) << "no Set Rating among the items";
        ASSERT_EQ(setRating->childCount(), 1);
        QAccessibleInterface* ratings = setRating->child(0);
        EXPECT_EQ(ratings->object(), rating->menu());
        EXPECT_EQ(ratings->childCount(), rating->menu()->actions().size());
        popup->close();
    }
}

// The URL label is drawn underlined, as a link: its first letter, Alt+U in
// English, takes the keys to the URL box, in every language.
TEST_F(KeyboardAlone, TheUnderlinedUrlLabelsLetterMovesToItsBox) {
    CatalogOf(files.both);
    for (const bool translated : {false, true}) {
        if (translated) {
            ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mLangMarker")));
        }
        QWidget* editor = test::OpenThroughMenu(frmMain->Item("mID3Edit"), frmMain, "frmTagEdit");
        ASSERT_NE(editor, nullptr);
        auto* box = test::Child<QWidget>(editor, "edURL");
        const QString caption = translated ? test::Marked(texts::TagEdit_lblURL)
                                           : platform::toQString(texts::TagEdit_lblURL.english);
        // The window chooses the letter: the first one where no other caption has it.
        const QChar letter = platform::MnemonicLetter(test::Child<QLabel>(editor, "lblURL")->text());
        ASSERT_FALSE(letter.isNull());
        ASSERT_TRUE(test::FocusInWindow(test::Child<QWidget>(editor, "sg")));
        ASSERT_TRUE(test::KeyThroughWindow(QApplication::focusWidget(), letter.unicode(), Qt::AltModifier));
        EXPECT_TRUE(test::WaitForFocusIn(box)) << "Alt+" << letter.toLatin1();
        EXPECT_EQ(test::NameOf(test::FocusedControl()), caption) << "the box is still called by the label";
        editor->hide();
    }
}

}  // namespace
}  // namespace sv
