// The about box, its links and the web links of the Help menu.
#include <QAction>
#include <QLabel>
#include <QTest>

#include "ProgramHome.h"
#include "app/Main.h"
#include "catalog/gui/About.h"

using namespace sv;
using platform::DialogKind;
using sv::test::Child;

namespace {

// Links are checked through the record of requested dialogs kept by script(), where an opened
// address appears with the kind Url.
class AboutGui : public test::ProgramTest {
  protected:
    // Looks at the newest entry only, so it has to be called after each click and before the next
    // one.
    QString LastUrl() {
        EXPECT_FALSE(script().asked().empty());
        EXPECT_EQ(script().asked().back().kind, DialogKind::Url);
        return script().asked().back().text;
    }
};

}  // namespace

TEST_F(AboutGui, WebPagesEndInTheVersionLabelsText) {
    // A text other than the plain version shows that the links read the label at the moment of the
    // click. The blank in it must reach the address unchanged.
    frmAbout->lblVersion->setText(QStringLiteral("4.5 beta"));
    QTest::mouseClick(Child<QLabel>(frmAbout, "lblHomepage"), Qt::LeftButton);
    EXPECT_TRUE(LastUrl().endsWith(QStringLiteral("/index.php?refer=About&v=4.5 beta")));
    QTest::mouseClick(Child<QLabel>(frmAbout, "advimgLogo"), Qt::LeftButton);
    EXPECT_TRUE(LastUrl().endsWith(QStringLiteral("refer=AboutLogo&v=4.5 beta")));
    frmMain->Item("mSvWWW")->trigger();
    // The menu item takes its site from the label in the about box, so both places lead to the
    // same one.
    EXPECT_TRUE(
        LastUrl().startsWith(frmAbout->lblHomepage->text() + QStringLiteral("/index.php?refer=Catalog&v=")));
    QTest::mouseClick(Child<QLabel>(frmAbout, "lblMail"), Qt::LeftButton);
    EXPECT_EQ(LastUrl(), QStringLiteral("mailto:") + frmAbout->lblMail->text());
    frmMain->Item("mTellFriend")->trigger();
    EXPECT_TRUE(LastUrl().startsWith(QStringLiteral("mailto:?subject=Take%20a%20look%20at%20Sonvela")));
}

TEST_F(AboutGui, ASiteThatIsNotAWebAddressIsNotOpened) {
    frmAbout->lblHomepage->setText(QStringLiteral("file:///etc"));
    // The number of requests is compared before and after, because a refused address leaves no
    // entry that could be examined.
    const size_t before = script().asked().size();
    frmAbout->lblHomepageClick();
    EXPECT_EQ(script().asked().size(), before);
}

TEST_F(AboutGui, AboutShowsTheBoxWithTheVersion) {
    // The menu item must ask for a modal dialog, which the script records under the form's name.
    // The version read afterwards is the label's untouched text.
    frmMain->Item("mAbout")->trigger();
    EXPECT_EQ(script().asked().back().kind, DialogKind::Modal);
    EXPECT_EQ(script().asked().back().caption, "frmAbout");
    EXPECT_EQ(frmAbout->Version(), "4.5");
}
