#include "platform/gui/Mnemonics.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "MnemonicsShown.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"

using namespace sv::platform;

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

struct ChoiceCase {
    std::vector<QString> captions;
    QString taken;
    std::vector<QString> expected;
};

QSet<QChar> Letters(const QString& letters) {
    return QSet<QChar>(letters.begin(), letters.end());
}

}  // namespace

TEST(MnemonicChoice, EachCaptionTakesAFreeLetterFirstLettersOfWordsFirst) {
    const ChoiceCase cases[] = {
        // Ties go to the earlier caption; a letter counts whatever its case.
        {{"Save", "Scan", "stop"}, "", {"&Save", "S&can", "s&top"}},
        {{"File"}, "F", {"F&ile"}},
        // A word's first letter before a letter earlier in another word.
        {{"Replace All"}, "R", {"Replace &All"}},
        // A letter asked for is kept where it is free, and moved where it is not.
        {{"Save", "&Stop"}, "", {"S&ave", "&Stop"}},
        {{"&Open"}, "O", {"O&pen"}},
        // "&&" is an ampersand, shown as one.
        {{"R&&B", "R&B"}, "", {"&R&&B", "R&B"}},
        // No letter of its own left: no marker, not even an asked one.
        {{"Go", "Go", "&Go"}, "", {"G&o", "Go", "&Go"}},
        {{"&A", "&A"}, "", {"&A", "A"}},
        // A caption moves on to another of its letters so that one more has a letter.
        {{"Ab", "A"}, "", {"A&b", "&A"}},
        {{"...", "+"}, "", {"...", "+"}},
        // A menu item's key after the tab is no part of its caption.
        {{"Open\tCtrl+O"}, "OPEN", {"Open\tCtrl+O"}},
        {{QStringLiteral("Файл"), "2 Tags"}, "", {QStringLiteral("&Файл"), "&2 Tags"}},
    };
    for (const ChoiceCase& test : cases) {
        std::vector<MnemonicCaption> captions;
        for (const QString& caption : test.captions) captions.push_back({caption, 0});
        EXPECT_EQ(ChooseMnemonics(captions, Letters(test.taken)), test.expected)
            << test.captions.front().toStdString();
    }
}

TEST(MnemonicChoice, ControlsThatWeighMoreChooseFirst) {
    EXPECT_EQ(ChooseMnemonics({{"Options", 0}, {"Open", 30}}, {}),
              (std::vector<QString>{"O&ptions", "&Open"}));
}

TEST(MnemonicChoice, TextWithoutItsMarkerReadsAsShown) {
    const std::pair<QString, QString> cases[] = {{"&Save", "Save"}, {"R&&B", "R&B"},  {"&R&&B", "R&B"},
                                                 {"Save&", "Save"}, {"a&&&b", "a&b"}, {"", ""}};
    for (const auto& [text, plain] : cases) EXPECT_EQ(WithoutMnemonic(text), plain) << text.toStdString();
    EXPECT_EQ(MnemonicLetter("S&can"), QChar(u'C'));
    EXPECT_EQ(MnemonicLetter("R&&B"), QChar());
}

namespace {

// A window with a menu, an Alt shortcut of its own, a button, a labelled box,
// a label that holds data, a hidden box and two pages of boxes.
struct MarkedWindow {
    MarkedWindow() {
        auto* layout = new QVBoxLayout(&window);
        auto* bar = new QMenuBar(&window);
        layout->setMenuBar(bar);
        file = bar->addMenu("File");
        open = file->addAction("Open");
        file->addAction("Options");
        bar->addMenu("Edit");
        auto* footer = new QAction(&window);
        footer->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
        window.addAction(footer);
        find = new QPushButton("Find", &window);
        layout->addWidget(find);
        name = new QLabel("Name:", &window);
        nameBox = new QLineEdit(&window);
        name->setBuddy(nameBox);
        layout->addWidget(name);
        layout->addWidget(nameBox);
        data = new QLabel("Rock & Roll", &window);
        layout->addWidget(data);
        hidden = new QCheckBox("Hidden", &window);
        hidden->hide();
        pages = new QTabWidget(&window);
        for (const char* caption : {"Player", "Sound"}) {
            auto* page = new QGroupBox(caption);
            auto* boxes = new QVBoxLayout(page);
            for (const char* box : {"Play at start", "Fade out"}) boxes->addWidget(new QCheckBox(box));
            pages->addTab(page, caption);
        }
        layout->addWidget(pages);
        KeepMnemonics(&window);
        window.show();
    }
    QWidget window;
    QMenu* file;
    QAction* open;
    QPushButton* find;
    QLabel* name;
    QLineEdit* nameBox;
    QLabel* data;
    QCheckBox* hidden;
    QTabWidget* pages;
};

}  // namespace

TEST(MnemonicsGui, AWindowShownGivesItsControlsLettersOfTheirOwn) {
    MarkedWindow w;
    ASSERT_TRUE(sv::test::WaitForExposed(&w.window));
    for (int page : {0, 1}) {
        w.pages->setCurrentIndex(page);
        const std::vector<sv::test::ShownLetter> shown = sv::test::LettersShown(&w.window);
        EXPECT_EQ(sv::test::LettersShownTwice(shown), std::vector<std::string>());
        // Every control with a caption got one: there were letters enough.
        EXPECT_EQ(shown.size(), 9u);
    }
    // Alt+F is the window's own command.
    EXPECT_EQ(w.file->title(), "F&ile");
    EXPECT_EQ(w.find->text(), "Fin&d");
    EXPECT_EQ(w.name->text(), "&Name:");
    // Data and hidden controls are left as they are.
    EXPECT_EQ(w.data->text(), "Rock & Roll");
    EXPECT_EQ(w.hidden->text(), "Hidden");
    // Items get their letters while their menu is open.
    EXPECT_EQ(w.open->text(), "Open");
}

TEST(MnemonicsGui, AltAndTheLetterDoWhatTheControlDoes) {
    MarkedWindow w;
    QSignalSpy found(w.find, &QPushButton::clicked);
    QWidget* start = w.pages->currentWidget()->findChild<QCheckBox*>();
    ASSERT_TRUE(sv::test::FocusInWindow(start));
    const auto altKey = [&](const QString& caption) {
        return sv::test::KeyThroughWindow(QApplication::focusWidget(), MnemonicLetter(caption).unicode(),
                                          Qt::AltModifier);
    };
    ASSERT_TRUE(altKey(w.name->text()));
    EXPECT_TRUE(sv::test::WaitForFocusIn(w.nameBox));
    ASSERT_TRUE(altKey(w.pages->tabText(1)));
    EXPECT_TRUE(sv::test::WaitFor([&] { return w.pages->currentIndex() == 1; }));
    auto* fade = w.pages->currentWidget()->findChildren<QCheckBox*>().at(1);
    ASSERT_TRUE(altKey(fade->text()));
    EXPECT_TRUE(sv::test::WaitFor([&] { return fade->isChecked(); }));
    ASSERT_TRUE(altKey(w.find->text()));
    EXPECT_TRUE(sv::test::WaitFor([&] { return found.count() == 1; }));
    ASSERT_TRUE(altKey(w.file->title()));
    ASSERT_TRUE(sv::test::WaitFor([&] { return w.file->isVisible(); }));
    // The open menu's items have letters; closed, their texts are the program's again.
    EXPECT_EQ(w.open->text(), "&Open");
    w.file->hide();
    EXPECT_EQ(w.open->text(), "Open");
}

TEST(MnemonicsGui, ACaptionChangedWhileShownGetsALetterWhenAltIsPressedTheOthersKeepTheirs) {
    MarkedWindow w;
    ASSERT_TRUE(sv::test::FocusInWindow(w.nameBox));
    w.find->setText("Search");
    ASSERT_TRUE(
        sv::test::KeyThroughWindow(w.nameBox, Qt::Key_Alt, Qt::AltModifier, sv::test::KeyStroke::Press));
    // The letters shown stay where they are.
    EXPECT_EQ(w.find->text(), "Se&arch");
    EXPECT_EQ(w.pages->tabText(1), "&Sound");
    EXPECT_EQ(sv::test::LettersShownTwice(sv::test::LettersShown(&w.window)), std::vector<std::string>());
}
