// Underlined letters in every window as a person pressing Alt meets them:
// unique among the controls shown together and in each menu, never a key
// the window's own commands take with Alt, on a label only where its box
// takes the focus, in English and in another language; the names a screen
// reader reads stay the captions, and no caption read back as data holds a
// marker; and Alt with a letter does what the control does, also the first
// time after a window opens.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FaultList.h"
#include "KeysHandedBackLate.h"
#include "MarkerLanguage.h"
#include "MenuThroughWindow.h"
#include "MnemonicsShown.h"
#include "ProgramHome.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "app/CreateWindows.h"
#include "app/Main.h"
#include "platform/gui/AccessibleNames.h"
#include "platform/gui/GridView.h"
#include "platform/gui/Mnemonics.h"
#include "rename/gui/TagToFileName.h"

namespace sv {
namespace {

using platform::MnemonicLetter;
using platform::WithoutMnemonic;

// Whether Alt and the key of `command` act while `window` is in front, as Qt
// decides it: by the controls and menus the command is on.
bool CommandActsIn(const QAction* command, const QWidget* window) {
    if (command->shortcutContext() == Qt::ApplicationShortcut)
        return true;
    for (const QObject* holder : command->associatedObjects()) {
        const auto* menu = qobject_cast<const QMenu*>(holder);
        const auto* widget = qobject_cast<const QWidget*>(holder);
        if ((menu && CommandActsIn(menu->menuAction(), window)) ||
            (!menu && widget && widget->window() == window))
            return true;
    }
    return false;
}

// The letters and digits that `window`'s commands take with Alt.
std::set<QChar> AltShortcuts(const QWidget* window) {
    std::set<QChar> letters;
    const auto add = [&letters](const QList<QKeySequence>& keys) {
        for (const QKeySequence& key : keys)
            if (!key.isEmpty() && key[0].keyboardModifiers() == Qt::AltModifier && key[0].key() < 0x10000)
                letters.insert(QChar(key[0].key()).toUpper());
    };
    for (const QAction* command : window->findChildren<QAction*>())
        if (CommandActsIn(command, window))
            add(command->shortcuts());
    for (const QShortcut* shortcut : window->findChildren<QShortcut*>())
        if (const auto* owner = qobject_cast<const QWidget*>(shortcut->parent());
            owner && owner->window() == window)
            add(shortcut->keys());
    return letters;
}

// The menus that open in `window`: its menu bar's, its pop-ups and their
// sub-menus, but not those of a hidden control (a tool bar that fits).
std::vector<QMenu*> MenusOf(const QWidget* window) {
    std::vector<QMenu*> menus;
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        const QWidget* owner = menu->parentWidget();
        while (qobject_cast<const QMenu*>(owner)) owner = owner->parentWidget();
        if (owner && owner->window() == window && owner->isVisible())
            menus.push_back(menu);
    }
    return menus;
}

// The names a screen reader reads in `window`, by where each control is in its tree.
std::map<std::string, QString> NamesRead(QWidget* window) {
    std::map<std::string, QString> names;
    const std::function<void(QAccessibleInterface*, const std::string&)> visit =
        [&](QAccessibleInterface* node, const std::string& at) {
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface* child = node->child(i);
                if (!child || child->state().invisible)
                    continue;
                const std::string where = at + "/" + std::to_string(i);
                const QObject* object = child->object();
                names[where + " " + (object ? object->objectName().toStdString() : std::string())] =
                    child->text(QAccessible::Name);
                // Cells are read by their text, not a caption.
                const QAccessible::Role role = child->role();
                if (role != QAccessible::Table && role != QAccessible::List && role != QAccessible::Tree)
                    visit(child, where);
            }
        };
    visit(QAccessible::queryAccessibleInterface(window), window->objectName().toStdString());
    return names;
}

// Each place of `window` that shows a caption read back as data (its title,
// a label beside no box, a hint, the entries of its lists, the cells and
// headers of its grids, the items of its closed menus) and holds one of the
// captions `shown` with its marker.
std::vector<std::string> MarkersReadBack(QWidget* window, const std::vector<test::ShownLetter>& shown) {
    std::vector<std::string> found;
    const auto check = [&](const QObject* holder, const char* what, const QString& text) {
        for (const test::ShownLetter& caption : shown)
            if (!caption.letter.isNull() && text.contains(caption.marked))
                found.push_back(holder->objectName().toStdString() + " " + what + " reads '" +
                                text.toStdString() + "'");
    };
    check(window, "title", window->windowTitle());
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window)
            continue;
        check(widget, "hint", widget->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->buddy())
            check(label, "text", label->text());
        if (const auto* list = qobject_cast<const QComboBox*>(widget))
            for (int i = 0; i < list->count(); ++i) check(list, "entry", list->itemText(i));
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget); view && view->model()) {
            const QAbstractItemModel& model = *view->model();
            for (int col = 0; col < model.columnCount(); ++col) {
                check(view, "header", model.headerData(col, Qt::Horizontal).toString());
                for (int row = 0; row < model.rowCount(); ++row)
                    check(view, "cell", model.index(row, col).data().toString());
            }
        }
    }
    // A menu bar's title is a caption itself, wherever else its menu is offered.
    const auto isTitle = [](const QAction* item) {
        const QList<QObject*> holders = item->associatedObjects();
        return std::any_of(holders.begin(), holders.end(),
                           [](const QObject* holder) { return qobject_cast<const QMenuBar*>(holder); });
    };
    for (const QMenu* menu : MenusOf(window))
        for (const QAction* item : menu->actions())
            if (!isTitle(item))
                check(item, "menu item", item->text());
    return found;
}

// The captions of `window` without their letters, as the program wrote them.
void DropLetters(QWidget* window) {
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (auto* bar = qobject_cast<QMenuBar*>(widget))
            for (QAction* title : bar->actions()) title->setText(WithoutMnemonic(title->text()));
        else if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int tab = 0; tab < tabs->count(); ++tab)
                tabs->setTabText(tab, WithoutMnemonic(tabs->tabText(tab)));
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(WithoutMnemonic(button->text()));
        else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            label->setText(WithoutMnemonic(label->text()));
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(WithoutMnemonic(group->title()));
    }
}

class EveryWindowLetters : public test::AccessibleProgramTest {
  protected:
    void PrepareHome(const TempTree& tree) override {
        tree.file("app/Languages/Marker.lng", test::MarkerLanguageFile());
    }

    // Every window shown in turn, the main window with every pane: what is
    // wrong with its letters, one line each.
    std::vector<std::string> CheckEveryWindow() {
        for (const char* pane : {"mPlayer", "mPlaylistEditor", "mGroups", "mSearchFooter"})
            if (!frmMain->Item(pane)->isChecked()) {
                EXPECT_TRUE(test::ChooseFromMenu(frmMain->Item(pane))) << pane;
            }
        check(frmMain);
        for (QWidget* window : CreatedWindows()) {
            if (window == frmMain || window->objectName() == QLatin1StringView("frmSplashScr"))
                continue;
            // Add Items asks for its files as it opens, and closes when given none.
            if (window->objectName() == QLatin1StringView("frmAddItems"))
                script().reply({.paths = {QString::fromStdString(home().root())}});
            window->show();
            check(window);
            window->hide();
        }
        // A window made when it is asked for: the print options.
        script().reply({.whileShown = [this](QDialog& dialog) {
            dialog.show();
            check(&dialog);
            dialog.hide();
        }});
        EXPECT_TRUE(test::ChooseFromMenu(frmMain->Item("mPrintProp")));
        return std::exchange(faults_, {});
    }

  private:
    void check(QWidget* window) {
        ASSERT_TRUE(test::WaitForExposed(window)) << window->objectName().toStdString();
        const std::string name = window->objectName().toStdString();
        const std::set<QChar> altShortcuts = AltShortcuts(window);
        const auto checkShown = [&] {
            // Controls shown since the window was get their letters once all of them are.
            (void)test::WaitFor(
                [&] { return test::LettersLeftFree(test::LettersShown(window), altShortcuts).empty(); });
            const std::vector<test::ShownLetter> shown = test::LettersShown(window);
            for (const std::string& twice : test::LettersShownTwice(shown))
                faults_.push_back(name + " " + twice);
            for (const std::string& left : test::LettersLeftFree(shown, altShortcuts))
                faults_.push_back(name + " " + left);
            for (const test::ShownLetter& letter : shown)
                if (altShortcuts.contains(letter.letter))
                    faults_.push_back(name + " " + letter.caption + " takes a command's Alt key");
            for (const std::string& nowhere : test::LettersGoingNowhere(window))
                faults_.push_back(name + " " + nowhere);
        };
        // Each page of each page stack in turn.
        checkShown();
        for (QStackedWidget* pages : window->findChildren<QStackedWidget*>()) {
            if (pages->window() != window || !pages->isVisible())
                continue;
            const int current = pages->currentIndex();
            for (int page = 0; page < pages->count(); ++page) {
                pages->setCurrentIndex(page);
                checkShown();
            }
            pages->setCurrentIndex(current);
        }
        for (QMenu* menu : MenusOf(window)) {
            const QList<QAction*> actions = menu->actions();
            if (std::none_of(actions.begin(), actions.end(), [](QAction* item) { return item->isVisible(); }))
                continue;
            menu->popup(window->mapToGlobal(QPoint(20, 20)));
            if (!test::WaitFor([menu] { return menu->isVisible(); }))
                faults_.push_back(name + " " + menu->objectName().toStdString() + " never opened");
            const std::vector<test::ShownLetter> items = test::LettersShown(menu);
            std::vector<std::string> wrong = test::LettersShownTwice(items);
            for (std::string& left : test::LettersLeftFree(items, {})) wrong.push_back(std::move(left));
            for (const std::string& fault : wrong)
                faults_.push_back(name + " menu " + menu->objectName().toStdString() + " '" +
                                  WithoutMnemonic(menu->title()).toStdString() + "' " + fault);
            menu->hide();
        }
        for (const std::string& marked : MarkersReadBack(window, test::LettersShown(window)))
            faults_.push_back(name + " " + marked);
        // The names read with the letters shown, named again as a language pass
        // does, are the names read without them.
        platform::NameControlsByCaption(window);
        const std::map<std::string, QString> withLetters = NamesRead(window);
        DropLetters(window);
        platform::NameControlsByCaption(window);
        const std::map<std::string, QString> without = NamesRead(window);
        for (const auto& [where, read] : withLetters)
            if (without.contains(where) && without.at(where) != read)
                faults_.push_back(name + " " + where + " reads '" + read.toStdString() + "', not '" +
                                  without.at(where).toStdString() + "'");
        platform::RefreshMnemonics(window);
    }

    std::vector<std::string> faults_;
};

}  // namespace

TEST_F(EveryWindowLetters, LettersAreUniqueFreeOfAltCommandsAndUnheardInEveryLanguage) {
    const std::vector<std::string> english = CheckEveryWindow();
    EXPECT_TRUE(english.empty()) << test::Listed(english);

    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mLangMarker")));
    const std::vector<std::string> marked = CheckEveryWindow();
    EXPECT_TRUE(marked.empty()) << test::Listed(marked);
}

namespace {

class AltLetters : public test::ProgramTest {
  protected:
    // Alt and the letter `caption` underlines, typed through the window of the focus.
    static ::testing::AssertionResult AltWith(const QString& caption) {
        const QChar letter = MnemonicLetter(caption);
        if (letter.isNull())
            return ::testing::AssertionFailure() << "'" << caption.toStdString() << "' underlines no letter";
        return test::KeyThroughWindow(QApplication::focusWidget(), letter.unicode(), Qt::AltModifier);
    }
};

}  // namespace

TEST_F(AltLetters, TheLetterOfAMenuTitleOpensTheMenu) {
    ASSERT_TRUE(test::FocusInWindow(&frmMain->CatalogGridView()));
    QAction* file = frmMain->menuBar()->actions().front();
    ASSERT_TRUE(AltWith(file->text()));
    EXPECT_TRUE(test::WaitFor([file] { return file->menu()->isVisible(); }));
    file->menu()->hide();
}

TEST_F(AltLetters, TheLettersOfTheFindWindowMoveToItsBoxTickItsOptionAndCloseIt) {
    QWidget* find = test::OpenThroughMenu(frmMain->Item("mFind"), frmMain, "frmFind");
    ASSERT_NE(find, nullptr);
    auto* wholeWords = test::Child<QCheckBox>(find, "cbWholeWords");
    auto* texts = test::Child<QComboBox>(find, "ComboBox");
    ASSERT_TRUE(test::FocusInWindow(test::Child<QWidget>(find, "btnFind")));
    // The group's letter moves into the group, to the box it holds.
    ASSERT_TRUE(AltWith(test::Child<QGroupBox>(find, "AdvGroupBoxFind")->title()));
    EXPECT_TRUE(test::WaitForFocusIn(texts));
    const bool ticked = wholeWords->isChecked();
    ASSERT_TRUE(AltWith(wholeWords->text()));
    EXPECT_TRUE(test::WaitFor([&] { return wholeWords->isChecked() != ticked; }));
    ASSERT_TRUE(AltWith(test::Child<QPushButton>(find, "btnClose")->text()));
    EXPECT_TRUE(test::WaitFor([find] { return !find->isVisible(); }));
}

TEST_F(AltLetters, TheLetterOfABoxLabelInTheOptionsMovesToTheBox) {
    QWidget* options = test::OpenThroughMenu(frmMain->Item("mOptions"), frmMain, "frmOptions");
    ASSERT_NE(options, nullptr);
    auto* language = test::Child<QLabel>(options, "lblCLanguage");
    ASSERT_TRUE(test::FocusInWindow(test::Child<QWidget>(options, "btnClose")));
    ASSERT_TRUE(AltWith(language->text()));
    EXPECT_TRUE(test::WaitForFocusIn(language->buddy()));
}

namespace {

// An assistive client listening, which hands each key back to its window
// after the letter typed with Alt has acted: a window just shown, in English
// and in another language.
class AltLettersWithAssistiveClient : public AltLetters, public ::testing::WithParamInterface<const char*> {
  protected:
    void PrepareHome(const TempTree& tree) override {
        tree.file("app/Languages/Marker.lng", test::MarkerLanguageFile());
        tree.file("config/Sonvela/Sonvela.ini", std::string("[General]\nLanguage=") + GetParam() + "\n");
    }

    // Alt and the letter of `caption` typed through the window of the focus,
    // Alt let go before the letter as fingers often do, then handed back by the client.
    static ::testing::AssertionResult AltWithHandedBack(const QString& caption) {
        const QChar letter = MnemonicLetter(caption);
        if (letter.isNull())
            return ::testing::AssertionFailure() << "'" << caption.toStdString() << "' underlines no letter";
        QWidget* focus = QApplication::focusWidget();
        if (::testing::AssertionResult seen = test::WaitForFocusIn(focus); !seen)
            return seen;
        QWindow* window = focus->window()->windowHandle();
        test::KeysHandedBackLate client;
        QTest::simulateEvent(window, true, Qt::Key_Alt, Qt::NoModifier, {}, false);
        QTest::simulateEvent(window, true, letter.unicode(), Qt::AltModifier, QString(letter.toLower()),
                             false);
        QTest::simulateEvent(window, false, Qt::Key_Alt, Qt::AltModifier, {}, false);
        QTest::simulateEvent(window, false, letter.unicode(), Qt::NoModifier, QString(letter.toLower()),
                             false);
        if (!client.HandBack())
            return ::testing::AssertionFailure() << "the keys never came back";
        return ::testing::AssertionSuccess();
    }
};

}  // namespace

TEST_P(AltLettersWithAssistiveClient, TheFirstLetterOfAMainMenuTitleOpensTheMenuForItsItems) {
    ASSERT_TRUE(test::FocusInWindow(&frmMain->CatalogGridView()));
    QAction* file = frmMain->menuBar()->actions().front();
    ASSERT_TRUE(AltWithHandedBack(file->text()));
    ASSERT_TRUE(file->menu()->isVisible()) << "the menu closed again";
    // Its first item is current: Return chooses it.
    ASSERT_TRUE(test::KeyThroughWindow(frmMain->menuBar(), Qt::Key_Return));
    EXPECT_TRUE(test::WaitFor(
        [this] { return !script().asked().empty() && script().asked().back().caption == "frmNewCatalog"; }));
}

TEST_P(AltLettersWithAssistiveClient, TheFirstLettersInATemplateWindowOpenItsMenuAndPressItsButton) {
    bool checked = false;
    script().reply({.whileShown = [this, &checked](QDialog& window) {
        window.show();
        QComboBox* box = frmTagFName->Edit;
        ASSERT_TRUE(test::FocusInWindow(box));
        QAction* file = frmTagFName->menu->actions().front();
        ASSERT_TRUE(AltWithHandedBack(file->text()));
        EXPECT_TRUE(file->menu()->isVisible()) << "the menu closed again";
        file->menu()->close();

        ASSERT_TRUE(test::FocusInWindow(box));
        QSignalSpy pressed(frmTagFName->btnPrev, &QPushButton::clicked);
        ASSERT_TRUE(AltWithHandedBack(frmTagFName->btnPrev->text()));
        EXPECT_TRUE(test::WaitFor([&pressed] { return !pressed.isEmpty(); }));
        // The keys stay where they were, not on the menu bar.
        EXPECT_TRUE(test::WaitForFocusIn(box));
        checked = true;
        window.hide();
    }});
    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mTagFName")));
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(Languages, AltLettersWithAssistiveClient, ::testing::Values("English", "Marker"));

}  // namespace sv
