// Every window as a screen reader meets it: each control a user can reach is
// called by its caption, in English and again after the language is switched.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QToolBar>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "EveryWindow.h"
#include "FaultList.h"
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
#include "lang/TextKey.h"
#include "lang/TextKeys.h"
#include "platform/Paths.h"
#include "platform/gui/GridView.h"
#include "platform/gui/MnemonicChoice.h"
#include "platform/gui/QtText.h"
#include "platform/gui/UpDown.h"

namespace sv {
namespace {

// What the user acts on; texts, panes and groups only hold controls.
bool IsControl(QAccessible::Role role) {
    switch (role) {
        case QAccessible::PushButton:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::ButtonMenu:
        case QAccessible::ButtonDropDown:
        case QAccessible::ComboBox:
        case QAccessible::EditableText:
        case QAccessible::SpinBox:
        case QAccessible::Slider:
        case QAccessible::List:
        case QAccessible::Table:
        case QAccessible::Tree:
        case QAccessible::PageTabList:
            return true;
        default:
            return false;
    }
}

// Controls that need no name of their own:
// - Qt's own button for the buttons that a narrow tool bar cuts off has no
//   caption in the program; the commands it lists are in the menus, named;
// - the arrows beside a number field take no focus; the field they step is
//   named and takes the number typed.
// A grid's or a list's cells are its content, read by row and column; they are
// not walked.
bool NeedsNoName(const QWidget* control) {
    return control->objectName() == QLatin1StringView("qt_toolbar_ext_button") ||
           dynamic_cast<const platform::UpDown*>(control->parentWidget()) != nullptr;
}

// The toolkit's file chooser speaks the toolkit's language.
bool KeepsItsOwnCaption(const QWidget* window) {
    return qobject_cast<const QFileDialog*>(window) != nullptr;
}

bool HasCaptionLabel(const QWidget* control) {
    const auto labels = control->window()->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [control](const QLabel* label) { return label->buddy() == control; });
}

// A control whose value is what it holds; a list's or a grid's value is its name.
bool HoldsText(QAccessible::Role role) {
    return role == QAccessible::EditableText || role == QAccessible::ComboBox || role == QAccessible::SpinBox;
}

bool Reachable(const QWidget* control) {
    return control->isVisible() &&
           (control->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(control));
}

// A name that says something: not empty, not only signs such as "..." or "+".
bool ReadsAsWords(const QString& name) {
    return std::any_of(name.begin(), name.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// The stop of a control on the Tab round: the control the focus goes to. Of
// a group of radio buttons that exclude one another Tab meets one, the last
// one chosen, and the arrow keys the others: the group is one stop.
QWidget* TabStopOf(QWidget* control) {
    while (control->focusProxy()) control = control->focusProxy();
    const auto* radio = qobject_cast<const QRadioButton*>(control);
    if (!radio || !radio->autoExclusive())
        return control;
    for (QRadioButton* first : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (first->autoExclusive() && first->isVisible() && first->isEnabled())
            return first;
    return control;
}

// Where Tab takes the focus in `window`: controls shown and enabled that take
// it by Tab, the first one first.
std::vector<QWidget*> TabStops(QWidget* window) {
    std::vector<QWidget*> stops;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const bool tabFocus = (widget->focusPolicy() & Qt::TabFocus) || qobject_cast<QRadioButton*>(widget);
        if (widget->window() != window || !widget->isVisible() || !widget->isEnabled() || !tabFocus)
            continue;
        QWidget* stop = TabStopOf(widget);
        if (std::find(stops.begin(), stops.end(), stop) == stops.end())
            stops.push_back(stop);
    }
    QWidget* first = window->nextInFocusChain();
    while (first != window && std::find(stops.begin(), stops.end(), TabStopOf(first)) == stops.end())
        first = first->nextInFocusChain();
    if (const auto at = std::find(stops.begin(), stops.end(), TabStopOf(first)); at != stops.end())
        std::rotate(stops.begin(), at, stops.end());
    return stops;
}

std::string Where(const QWidget* window, const QWidget* control) {
    return window->objectName().toStdString() + " " + control->metaObject()->className() + " '" +
           control->objectName().toStdString() + "'";
}

const QSet<QString>& EnglishTexts() {
    static const QSet<QString> texts = [] {
        QSet<QString> all;
        for (const TextKey& text : AllTextKeys()) {
            const QString english = platform::toQString(std::string(text.english)).trimmed();
            if (std::any_of(english.begin(), english.end(), [](QChar c) { return c.isLetter(); }))
                all.insert(english);
        }
        return all;
    }();
    return texts;
}

class NameWalk {
  public:
    explicit NameWalk(bool translated) : translated_(translated) {}

    // Every page of `window`: each page of a page stack shown in turn.
    void walkWindow(QWidget* window) {
        test::VisitEveryPage(window, [this, window] { walk(window); });
    }
    const std::set<std::string>& faults() const { return faults_; }

  private:
    // Per group box: its reachable controls, and those that Qt names by the
    // group's title for want of a name or a caption label of their own.
    struct GroupControls {
        int reachable = 0;
        std::vector<std::string> namedByTitle;
    };
    using Groups = std::map<const QGroupBox*, GroupControls>;

    void walk(QWidget* window) {
        Groups groups;
        visit(QAccessible::queryAccessibleInterface(window), window, groups);
        // In a group of several controls, the group's title is not what one of them is called.
        for (const auto& [group, controls] : groups)
            if (controls.reachable > 1)
                for (const std::string& control : controls.namedByTitle)
                    faults_.insert(control + " is named by its group");
        checkFocusable(window);
        tabThrough(window);
    }

    // Whatever takes the focus by Tab is a control a screen reader names,
    // whatever Qt takes it for (a filler or a frame that takes the focus too).
    void checkFocusable(QWidget* window) {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (widget->window() != window || !widget->isVisible() || !widget->isEnabled() ||
                !(widget->focusPolicy() & Qt::TabFocus) || NeedsNoName(widget))
                continue;
            if (!ReadsAsWords(test::NameOf(QAccessible::queryAccessibleInterface(widget))))
                faults_.insert(Where(window, widget) + " takes the focus and has no name");
        }
    }

    // Tab and Shift+Tab from the first control of `window`, each key typed
    // once the focus shows where the last one left it: the focus must leave
    // every control, come round to where it started and have met every
    // control that takes it on the way.
    void tabThrough(QWidget* window) {
        const std::vector<QWidget*> stops = TabStops(window);
        if (stops.size() < 2)
            return;
        std::set<QWidget*> met;
        for (const int key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            const char* keyName = key == Qt::Key_Tab ? "Tab" : "Shift+Tab";
            const Qt::KeyboardModifiers shift = key == Qt::Key_Tab ? Qt::NoModifier : Qt::ShiftModifier;
            QWidget* at = stops.front();
            if (!test::FocusInWindow(at)) {
                faults_.insert(Where(window, at) + " does not take the focus");
                return;
            }
            at = QApplication::focusWidget();
            for (size_t step = 0; step <= stops.size(); ++step) {
                if (!test::KeyThroughWindow(at, key, shift)) {
                    faults_.insert(Where(window, at) + " lost the focus before " + keyName);
                    return;
                }
                QWidget* now = QApplication::focusWidget();
                if (now == at) {
                    faults_.insert(std::string(keyName) + " does not leave " + Where(window, at));
                    break;
                }
                if (!now || now->window() != window) {
                    faults_.insert(std::string(keyName) + " leaves the window from " + Where(window, at));
                    return;
                }
                met.insert(TabStopOf(now));
                checkHeard(window, now);
                at = now;
                if (TabStopOf(now) == stops.front())
                    break;
            }
            if (TabStopOf(at) != stops.front())
                faults_.insert(std::string(keyName) + " from " + Where(window, stops.front()) +
                               " never comes back to it");
        }
        for (QWidget* stop : stops)
            if (!met.contains(stop))
                faults_.insert(Where(window, stop) + " is never reached by Tab");
    }

    // What a screen reader announces for the control the focus came to.
    void checkHeard(QWidget* window, QWidget* focused) {
        const QString name = test::NameOf(test::FocusedControl());
        if (!ReadsAsWords(name))
            faults_.insert(Where(window, focused) + " is announced as '" + name.toStdString() + "'");
    }

    void visit(QAccessibleInterface* node, QWidget* window, Groups& groups) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (child == nullptr || child->state().invisible)
                continue;
            auto* widget = qobject_cast<QWidget*>(child->object());
            const QAccessible::Role role = child->role();
            if (widget && IsControl(role) && Reachable(widget) && !NeedsNoName(widget))
                check(child, widget, window, groups);
            else if (widget && role == QAccessible::ToolBar)
                checkToolBar(child, widget, window);
            if (role != QAccessible::Table && role != QAccessible::List && role != QAccessible::Tree)
                visit(child, window, groups);
        }
    }

    // A screen reader announces the bar that its buttons are on.
    void checkToolBar(QAccessibleInterface* node, QWidget* bar, QWidget* window) {
        const QString name = node->text(QAccessible::Name);
        if (!ReadsAsWords(name) || name == bar->objectName())
            faults_.insert(Where(window, bar) + " is called '" + name.toStdString() + "'");
    }

    void check(QAccessibleInterface* node, QWidget* control, QWidget* window, Groups& groups) {
        const QString name = node->text(QAccessible::Name);
        const QString value = node->text(QAccessible::Value);
        const std::string where =
            window->objectName().toStdString() + " " + control->metaObject()->className() + " '" +
            control->objectName().toStdString() + "' called '" + name.toStdString() + "'";
        if (!ReadsAsWords(name))
            faults_.insert(where + " has no name that reads as words");
        else if (name != name.trimmed())
            faults_.insert(where + " has blanks around its name");
        else if (HoldsText(node->role()) && !value.isEmpty() && name == value)
            faults_.insert(where + " is named by its contents");
        else if (translated_ && !name.contains(QStringLiteral("[[")) &&
                 EnglishTexts().contains(name.trimmed()) && !KeepsItsOwnCaption(window))
            faults_.insert(where + " stays English");
        for (QWidget* up = control->parentWidget(); up && up != window; up = up->parentWidget()) {
            auto* group = qobject_cast<QGroupBox*>(up);
            if (!group)
                continue;
            ++groups[group].reachable;
            if (platform::WithoutMnemonic(group->title()) == name && control->accessibleName().isEmpty() &&
                !HasCaptionLabel(control)) {
                // A box is told by what it holds, never by the title of the group around it.
                if (HoldsText(node->role()))
                    faults_.insert(where + " is a box named by its group");
                else
                    groups[group].namedByTitle.push_back(where);
            }
            break;
        }
    }

    bool translated_;
    std::set<std::string> faults_;
};

class EveryWindowNames : public test::AccessibleProgramTest {
  protected:
    void PrepareHome(const TempTree& tree) override {
        tree.file("app/Languages/Marker.lng", test::MarkerLanguageFile());
    }
    void SetUp() override {
        AccessibleProgramTest::SetUp();
        test::SetCatalogRows(2);
        // The selected row is a file with both ID3 tags: the tag editor opens
        // on it with every field in use.
        frmMain->CatalogView().setCell(ccFilePath, 1, platform::extractFilePath(files_.both));
        frmMain->CatalogView().setCell(ccFileName, 1, platform::extractFileName(files_.both));
        frmMain->CatalogView().setSelectedRows({1});
    }

    // Checks every window, each as it is shown.
    std::set<std::string> WalkEveryWindow(bool translated) {
        NameWalk names(translated);
        test::VisitEveryWindow(script(), home().root(),
                               [&names](QWidget* window) { names.walkWindow(window); });
        return names.faults();
    }

  private:
    test::TagEditorFiles files_;
};

}  // namespace

TEST_F(EveryWindowNames, EveryReachableControlIsCalledByItsCaptionInEveryLanguage) {
    const std::set<std::string> english = WalkEveryWindow(false);
    EXPECT_TRUE(english.empty()) << test::Listed(english);

    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mLangMarker")));
    const std::set<std::string> translated = WalkEveryWindow(true);
    EXPECT_TRUE(translated.empty()) << test::Listed(translated);
}

}  // namespace sv

namespace sv {
namespace {

QString English(const TextKey& text) {
    return platform::toQString(std::string(text.english));
}

QWidget* OpenThroughMenu(const char* item, const char* window) {
    return test::OpenThroughMenu(frmMain->Item(item), frmMain, window);
}

class NamesHeard : public EveryWindowNames {};

}  // namespace

// The focus put into a box as a person does, a click into a text box and Tab to
// a drop-down list (a disabled box, which takes neither, reviewed under the
// pointer): what the reader announces is the box's caption, not nothing, the text the box holds or
// the title of the group around it; and after a switch to another language,
// the caption in that language.
TEST_F(NamesHeard, TheFocusedBoxIsAnnouncedByItsCaption) {
    struct Case {
        const char* item;
        const char* window;
        const char* box;
        const TextKey& caption;
    };
    const Case cases[] = {
        {"mImpM3U", "frmImportPlaylist", "edPath", texts::ImportPlaylist_lblPathCaption},
        {"mExpM3U", "frmExport", "edPath", texts::Export_lblPathCaption},
        {"mCopyMove", "frmCopyMove", "edSource", texts::CopyMove_lblCSource},
        {"mCopyMove", "frmCopyMove", "edDest", texts::CopyMove_lblCDest},
        {"mFind", "frmFind", "ComboBox", texts::Find_AdvGroupBoxFind},
        {"mOptions", "frmOptions", "cbMenuStyle", texts::OptionsMenuStyleLabel},
        {"mOptions", "frmOptions", "cbLanguages", texts::OptionsLanguageLabel},
        {"mFNameTag", "frmFNameTag", "edArtist", texts::FNameTag_lblaArtist},
        {"mFNameTag", "frmFNameTag", "edAlbum", texts::FNameTag_lblaAlbum},
        {"mFNameTag", "frmFNameTag", "edYear", texts::FNameTag_lblaYear},
        {"mJumptotime", "frmJumpToTime", "edTime", texts::JumpToTime_lblMinSecCapt},
    };
    for (const bool translated : {false, true}) {
        if (translated) {
            ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mLangMarker")));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.window) + " " + c.box);
            QWidget* window = OpenThroughMenu(c.item, c.window);
            auto* box = test::Child<QWidget>(window, c.box);
            QAccessibleInterface* heard = nullptr;
            if (box->isEnabled()) {
                if (qobject_cast<QLineEdit*>(box)) {
                    ASSERT_TRUE(test::ClickThroughWindow(box) && box->hasFocus());
                } else {
                    ASSERT_TRUE(test::TabTo(box));
                }
                heard = test::FocusedControl();
            } else {
                heard = test::PointedAt(box);
            }
            EXPECT_EQ(test::NameOf(heard), translated ? test::Marked(c.caption) : English(c.caption));
            window->hide();
        }
    }
}

// A browse button, reached by Tab, is announced by what it chooses: its box's
// caption and the word "Browse", in the language shown.
TEST_F(NamesHeard, BrowseButtonsAreAnnouncedByWhatTheyChoose) {
    struct Case {
        const char* item;
        const char* window;
        const char* button;
        const TextKey& box;
    };
    const Case cases[] = {
        {"mExpM3U", "frmExport", "btnPath", texts::Export_lblPathCaption},
        {"mImpM3U", "frmImportPlaylist", "btnPath", texts::ImportPlaylist_lblPathCaption},
        {"mCopyMove", "frmCopyMove", "btnBrowse", texts::CopyMove_lblCDest},
    };
    for (const bool translated : {false, true}) {
        if (translated) {
            ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mLangMarker")));
        }
        const auto shown = [translated](const TextKey& text) {
            return translated ? test::Marked(text) : English(text);
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.window) + " " + c.button);
            QWidget* window = OpenThroughMenu(c.item, c.window);
            ASSERT_TRUE(test::TabTo(test::Child<QWidget>(window, c.button)));
            QString caption = shown(c.box);
            caption.chop(1);  // its colon
            EXPECT_EQ(test::NameOf(test::FocusedControl()), caption + ": " + shown(texts::BrowseHint));
            window->hide();
        }
    }
}

// Each player's browse button on the options' General page comes right after
// its box on the Tab round, and is announced by that box's caption and "Browse".
TEST_F(NamesHeard, PlayerBrowseButtonsFollowTheirBoxes) {
    QWidget* options = OpenThroughMenu("mOptions", "frmOptions");
    const std::tuple<const char*, const char*, const char*> players[] = {
        {"edWinAmp", "btnWinAmpBrowse", "lblWinamp"},
        {"edWMP", "btnWMPBrowse", "lblMediaPlayer"},
        {"edAIMP", "btnAIMPBrowse", "lblAIMP"}};
    for (const auto& [box, button, label] : players) {
        SCOPED_TRACE(box);
        ASSERT_TRUE(test::TabTo(test::Child<QWidget>(options, box)));
        ASSERT_TRUE(test::KeyThroughWindow(options, Qt::Key_Tab));
        EXPECT_EQ(QApplication::focusWidget(), test::Child<QWidget>(options, button));
        QString caption = platform::WithoutMnemonic(test::Child<QLabel>(options, label)->text());
        caption.chop(1);  // its colon
        EXPECT_EQ(test::NameOf(test::FocusedControl()), caption + ": " + English(texts::BrowseHint));
    }
    options->hide();
}

// The catalog, focused by a click into it, is announced by the tab that shows it.
TEST_F(NamesHeard, TheCatalogGridIsAnnouncedByItsTab) {
    platform::GridView& catalog = frmMain->CatalogGridView();
    ASSERT_TRUE(test::ClickThroughWindow(catalog.viewport()));
    ASSERT_EQ(QApplication::focusWidget(), &catalog);
    EXPECT_EQ(test::NameOf(test::FocusedControl()), English(texts::Main_mGridBrowser));
}

// Buttons that show a picture and no word take no focus: a screen reader
// reviews them under the pointer, and calls each by its hint.
TEST_F(NamesHeard, ButtonsWithoutACaptionAreCalledByTheirHint) {
    QWidget* newCatalog = OpenThroughMenu("mCreate", "frmNewCatalog");
    const std::pair<const char*, QString> folderButtons[] = {{"btnListAdd", "Add folder"},
                                                             {"btnListDel", "Remove selected item"}};
    for (const auto& [name, hint] : folderButtons) {
        QAccessibleInterface* pointed = test::PointedAt(test::Child<QWidget>(newCatalog, name));
        ASSERT_NE(pointed, nullptr) << name;
        EXPECT_EQ(pointed->object()->objectName(), QString::fromLatin1(name));
        EXPECT_EQ(test::NameOf(pointed), hint) << name;
    }
    newCatalog->hide();

    if (!frmMain->Item("mPlayer")->isChecked()) {
        ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mPlayer")));
    }
    const std::pair<const char*, const TextKey&> playerButtons[] = {
        {"lblPlay", texts::Main_lblPlayHint},
        {"lblPlaylist", texts::Main_lblPlaylistHint},
        {"imgIntPlayer", texts::Main_pPlAdjustInt}};
    for (const auto& [name, caption] : playerButtons) {
        QAccessibleInterface* pointed = test::PointedAt(test::Child<QWidget>(frmMain, name));
        ASSERT_NE(pointed, nullptr) << name;
        EXPECT_EQ(pointed->object()->objectName(), QString::fromLatin1(name));
        EXPECT_EQ(test::NameOf(pointed), English(caption)) << name;
    }
}

// The playlist's tool bar, reviewed under the pointer after a switch of the
// language from the menu: each button is called by its hint in that language.
TEST_F(NamesHeard, PlaylistButtonsAreCalledInTheLanguageShown) {
    for (const char* pane : {"mPlayer", "mPlaylistEditor"}) {
        if (!frmMain->Item(pane)->isChecked()) {
            ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item(pane))) << pane;
        }
    }
    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mLangMarker")));
    auto* bar = test::Child<QToolBar>(frmMain, "AdvToolBarPlaylist");
    const std::pair<const char*, const TextKey&> buttons[] = {{"btnNew", texts::Main_btnNewHint},
                                                              {"btnOpen", texts::Main_btnOpenHint},
                                                              {"btnSave", texts::Main_btnSaveHint},
                                                              {"btnAddFiles", texts::Main_btnAddFilesHint},
                                                              {"btnAddFolder", texts::Main_btnAddFolderHint},
                                                              {"btnDelete", texts::Main_btnDeleteHint},
                                                              {"btnShuffle", texts::Main_btnShuffleHint},
                                                              {"btnRepeat", texts::Main_btnRepeatHint}};
    for (const auto& [name, hint] : buttons) {
        QWidget* button = bar->widgetForAction(test::Child<QAction>(bar->parent(), name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(test::NameOf(test::PointedAt(button)), test::Marked(hint)) << name;
    }
}

}  // namespace sv
