// Every window on a screen of 1920 × 1080 pixels shown at twice the scale,
// where a window has 960 × 540 to itself: each window opens within the screen,
// can be made as small as the screen, and shows every button whole, in
// English and in a language whose texts are half as long again.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

#include <algorithm>
#include <set>
#include <string>

#include "EventWait.h"
#include "EveryWindow.h"
#include "FaultList.h"
#include "MarkerLanguage.h"
#include "MenuThroughWindow.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "TagEditorFiles.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "platform/Paths.h"

namespace sv {
namespace {

constexpr char ScaledRun[] = "SV_TEST_SCALED_SCREEN";

std::string ButtonOf(const QWidget* window, const QWidget* control) {
    return window->objectName().toStdString() + " " + control->metaObject()->className() + " '" +
           control->objectName().toStdString() + "'";
}

std::string Shown(const QRect& rect) {
    return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at " +
           std::to_string(rect.x()) + "," + std::to_string(rect.y());
}

bool InScrollArea(const QWidget* control) {
    for (const QWidget* up = control->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(up))
            return true;
    return false;
}

// The part of `control` its ancestors up to the window leave in sight, in window coordinates.
QRect SeenPart(const QWidget* control) {
    QRect seen(control->mapTo(control->window(), QPoint(0, 0)), control->size());
    for (const QWidget* up = control->parentWidget(); up && !up->isWindow(); up = up->parentWidget())
        seen &= QRect(up->mapTo(control->window(), QPoint(0, 0)), up->size());
    return seen;
}

// A caption of words (not a sign such as "..." on a narrow button) wider than the room the button gives it.
bool CutsCaption(QAbstractButton* button) {
    const QString caption = button->text().remove(u'&');
    if (std::none_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); }))
        return false;
    if (auto* push = qobject_cast<QPushButton*>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = caption;
        const QRect room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        return push->fontMetrics().horizontalAdvance(caption) > room.width();
    }
    return qobject_cast<QToolButton*>(button) == nullptr &&
           button->width() < button->minimumSizeHint().width();
}

class WindowFit {
  public:
    void check(QWidget* window) {
        // The window as it shows once the events already posted (a new
        // language's captions placed anew) are handled.
        QCoreApplication::processEvents();
        const QRect area = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        if (!area.contains(frame))
            faults_.insert(window->objectName().toStdString() + " opens as " + Shown(frame) + " on " +
                           Shown(area));
        const QSize frameExtra = frame.size() - window->size();
        if (window->layout())
            window->layout()->activate();
        const QSize smallest = window->minimumSize().expandedTo(window->minimumSizeHint());
        if (smallest.width() + frameExtra.width() > area.width() ||
            smallest.height() + frameExtra.height() > area.height())
            faults_.insert(window->objectName().toStdString() + " cannot be made smaller than " +
                           std::to_string(smallest.width()) + "x" + std::to_string(smallest.height()));
        test::VisitEveryPage(window, [this, window, area] { checkButtons(window, area); });
    }
    const std::set<std::string>& faults() const { return faults_; }

  private:
    // A button outside a scrolled area lies whole in the window and on the
    // screen, and every button is wide enough for its caption.
    void checkButtons(QWidget* window, const QRect& area) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->window() != window || !button->isVisible())
                continue;
            if (CutsCaption(button))
                faults_.insert(ButtonOf(window, button) + " cuts its caption '" +
                               button->text().toStdString() + "'");
            if (InScrollArea(button))
                continue;
            const QRect seen = SeenPart(button);
            const QRect onScreen(window->mapToGlobal(seen.topLeft()), seen.size());
            if (seen.size() != button->size() || !area.contains(onScreen))
                faults_.insert(ButtonOf(window, button) + " lies outside the window or the screen");
        }
    }

    std::set<std::string> faults_;
};

class WindowsOnASmallScreen : public test::ProgramTest {
  protected:
    void PrepareHome(const TempTree& tree) override {
        tree.file("app/Languages/Marker.lng", test::MarkerLanguageFile());
    }
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty(ScaledRun))
            GTEST_SKIP() << "runs in a process of its own at twice the scale";
        ProgramTest::SetUp();
        test::SetCatalogRows(2);
        // The tag editor opens on a file with both ID3 tags, every field in use.
        frmMain->CatalogView().setCell(ccFilePath, 1, platform::extractFilePath(files_.both));
        frmMain->CatalogView().setCell(ccFileName, 1, platform::extractFileName(files_.both));
        frmMain->CatalogView().setSelectedRows({1});
    }

    std::set<std::string> CheckEveryWindow() {
        WindowFit fit;
        test::VisitEveryWindow(script(), home().root(), [&fit](QWidget* window) { fit.check(window); });
        return fit.faults();
    }

  private:
    test::TagEditorFiles files_;
};

}  // namespace

TEST_F(WindowsOnASmallScreen, EveryWindowAndItsButtonsLieOnTheScreen) {
    ASSERT_EQ(QApplication::primaryScreen()->availableGeometry().size(), QSize(960, 540));
    const std::set<std::string> english = CheckEveryWindow();
    EXPECT_TRUE(english.empty()) << test::Listed(english);

    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mLangMarker")));
    const std::set<std::string> marked = CheckEveryWindow();
    EXPECT_TRUE(marked.empty()) << test::Listed(marked);
}

// The screen's size and scale are fixed when a process starts: the test above
// runs in a process of this executable's own on such a screen.
TEST(WindowsAtTwiceTheScale, EveryWindowFitsAScreenOf1920By1080) {
    if (!qEnvironmentVariableIsEmpty(ScaledRun))
        GTEST_SKIP() << "this is that process";
    const TempTree home("scaled");
    const std::string screen = home.file(
        "screen.json",
        R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96}]})");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ScaledRun), QStringLiteral("1"));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + QString::fromStdString(screen));
    QProcess run;
    run.setProcessEnvironment(environment);
    // Qt's warnings about the screen without a window system are left out.
    run.setStandardErrorFile(QProcess::nullDevice());
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=WindowsOnASmallScreen.*"), QStringLiteral("--gtest_brief=1")});
    ASSERT_TRUE(run.waitForStarted(test::EventWaitMs));
    const bool ended = run.waitForFinished(10 * test::EventWaitMs);
    if (!ended)
        run.kill();
    const std::string said = run.readAllStandardOutput().toStdString();
    ASSERT_TRUE(ended) << said;
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(run.exitCode(), 0) << said;
    EXPECT_NE(said.find("PASSED  ] 1 test"), std::string::npos) << said;
}

}  // namespace sv
