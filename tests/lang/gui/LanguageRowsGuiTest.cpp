// The rows of the language pass: which component a row reaches and how a
// translated text is written into it.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "TempTree.h"
#include "lang/Lang.h"
#include "lang/gui/LanguageRows.h"

namespace sv {
namespace {

// Section, key and English text. Keys 1 to 6 have a line in the file that SetUp writes; key 7 has
// none, and its row also names a component that does not exist.
constexpr TextKey Title{"Test", "1", "Window"};
constexpr TextKey Plain{"Test", "2", "Plain"};
constexpr TextKey Rich{"Test", "3", "Rich"};
constexpr TextKey Button{"Test", "4", "Button"};
constexpr TextKey Tip{"Test", "5", "Tip"};
constexpr TextKey Box{"Test", "6", "Box"};
constexpr TextKey Missing{"Test", "7", "Missing"};

// Rows find their components by object name. Returning the object lets SetUp create, name and
// store it in one expression.
template <class T>
T* Named(T* object, const char* name) {
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

class LanguageRowsGui : public ::testing::Test {
  protected:
    void SetUp() override {
        // A window it owns, made first, holds a button of the same name.
        owned = Named(new QDialog(&form), "frmOwned");
        ownedButton = Named(new QPushButton(QStringLiteral("owned"), owned), "btn");
        plain = Named(new QLabel(&form), "lblPlain");
        rich = Named(new QLabel(&form), "lblRich");
        // Set explicitly, so that this label counts as showing markup. lblPlain keeps Qt's
        // default, which guesses the format from the text and could take "<i>Text</i>" for markup.
        rich->setTextFormat(Qt::RichText);
        button = Named(new QPushButton(&form), "btn");
        box = Named(new QGroupBox(&form), "gb");
        action = Named(new QAction(&form), "act");
        headline = Named(new QLabel(&form), "lblCaption");
        setLangIni(tree.file("Test.lng",
                             "[Test]\n1=<b>Fenster</b>\n2=<i>Text</i> & mehr\n3=a<b>c\n"
                             "4=Knopf\n5=Hinweis\n6=Gruppe\n"));
    }
    // The language file is set for the whole process, not for the fixture, so it is set back here
    // before another test runs.
    void TearDown() override { setLangIni(std::string(NoLanguageFile)); }

    TempTree tree{"textrows"};
    // Qt parent of the components below, directly or through frmOwned, and so their owner: the
    // pointers end with it and are not deleted by hand.
    QWidget form;
    QDialog* owned = nullptr;
    QPushButton* ownedButton = nullptr;
    QLabel* plain = nullptr;
    QLabel* rich = nullptr;
    QPushButton* button = nullptr;
    QGroupBox* box = nullptr;
    QAction* action = nullptr;
    QLabel* headline = nullptr;
};

TEST_F(LanguageRowsGui, EachRowReachesItsOwnComponentAndTranslationsStayText) {
    // The copying rows stand after the rows that write their sources, and the checks expect the
    // new texts: "act" gets "Gruppe" from "gb". The row for "nowhere" finds nothing and must not
    // stop the rows behind it.
    const LanguageRow rows[] = {
        WindowCaption(Title),       Headline(),
        Caption("lblPlain", Plain), Caption("lblRich", Rich),
        Caption("btn", Button),     Hint("btn", Tip),
        Caption("gb", Box),         Caption("nowhere", Missing),
        CopyCaption("act", "gb"),   Copy("lblPlain", TextProperty::Hint, "btn", TextProperty::Hint),
    };
    ApplyLanguageRows(&form, rows);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("<b>Fenster</b>"));
    EXPECT_EQ(headline->text(), form.windowTitle());
    // Plain format is what makes tags in a translation appear as typed characters instead of
    // styling the label.
    EXPECT_EQ(headline->textFormat(), Qt::PlainText);
    EXPECT_EQ(plain->textFormat(), Qt::PlainText);
    EXPECT_EQ(plain->text(), QStringLiteral("<i>Text</i> & mehr"));
    // A label that shows markup takes the translation escaped.
    EXPECT_EQ(rich->text(), QStringLiteral("a&lt;b&gt;c"));
    EXPECT_EQ(button->text(), QStringLiteral("Knopf"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Hinweis"));
    // This button also descends from the form and was made first, so a search by name through all
    // descendants could pick it in place of the form's own "btn".
    EXPECT_EQ(ownedButton->text(), QStringLiteral("owned"));
    EXPECT_EQ(box->title(), QStringLiteral("Gruppe"));
    EXPECT_EQ(action->text(), QStringLiteral("Gruppe"));
    EXPECT_EQ(plain->toolTip(), QStringLiteral("Hinweis"));
}

TEST_F(LanguageRowsGui, CopiesFromAnotherWindowAndCentredPanelCaptions) {
    QWidget main;
    Named(new QAction(QStringLiteral("Play File"), &main), "mPlay");
    // "mPlay" exists in the other window and is copied; "mAbsent" does not, so its row must leave
    // the target's text alone rather than blank it.
    const LanguageRow rows[] = {MainWindowCaption("act", "mPlay"), MainWindowCaption("btn", "mAbsent")};
    button->setText(QStringLiteral("kept"));
    ApplyLanguageRows(&form, rows, &main);
    EXPECT_EQ(action->text(), QStringLiteral("Play File"));
    EXPECT_EQ(button->text(), QStringLiteral("kept"));

    // Only the text between the centring tags is escaped, so "<b>" becomes "&lt;b&gt;" while the
    // paragraph itself still works as markup.
    SetCenteredPanelCaption(rich, QStringLiteral("<b>Info</b> & more"));
    EXPECT_EQ(rich->text(), QStringLiteral("<P align=\"center\">&lt;b&gt;Info&lt;/b&gt; &amp; more</P>"));
}

}  // namespace
}  // namespace sv
