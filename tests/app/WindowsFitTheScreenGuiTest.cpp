// Every window on a laptop's screen of 1366 × 768 pixels and on one of
// 1920 × 1080 shown at twice the scale, where a window has 960 × 540 to
// itself, in English and in a language whose texts are half as long again:
// each window opens centred on its owner (or where its stored place puts it)
// with its title bar on the screen, stays on top of no other window, can be
// made as small as the screen, shows every button and caption whole where it
// has room, and each grid's columns hold their headers and fill the grid.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QWindow>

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
#include "WaitFor.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "platform/Paths.h"
#include "platform/gui/GridHeader.h"
#include "platform/gui/GridView.h"

namespace sv {
namespace {

// Set in the process of one screen: the free area a window has there ("960x540").
constexpr char ScreenRun[] = "SV_TEST_SCREEN_AREA";

// Windows that open where a stored place puts them, and the update notice in
// the screen's corner: every other window opens centred on its owner.
const std::set<std::string> PlacedApart = {"frmMain", "frmTagEdit",   "frmTagFName",  "frmFNameTag",
                                           "frmFind", "frmDupFinder", "frmAutoUpdate"};

// The tag editor's boxes and the values they are typically given.
const std::pair<const char*, const char*> TypicalValues[] = {
    {"edYear1", "2004"}, {"edTrack1", "255"}, {"edYear2", "2004"}, {"edTrack2", "12/12"}};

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

// A caption of words cut by the room it was given, with no ellipsis.
bool CutsCaption(const QLabel* label) {
    QString caption = label->text();
    if (label->wordWrap() || label->textFormat() == Qt::RichText ||
        std::none_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); }))
        return false;
    return label->contentsRect().width() < label->fontMetrics().horizontalAdvance(caption.remove(u'&'));
}

// The room a box gives the text typed into it.
int TextRoom(const QLineEdit* box) {
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
    const QMargins margins = box->textMargins();
    // QLineEdit keeps two pixels free on either side of its text.
    return box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() - margins.left() -
           margins.right() - 4;
}

class WindowFit {
  public:
    void check(QWidget* window) {
        // The window as it shows once the events already posted (a new
        // language's captions placed anew) are handled.
        QCoreApplication::processEvents();
        const std::string name = window->objectName().toStdString();
        const QRect area = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        if (!area.contains(frame))
            faults_.insert(name + " opens as " + Shown(frame) + " on " + Shown(area));
        // Without a window manager no frame is known: a title bar is reckoned above the window.
        const bool frameKnown = !window->windowHandle()->frameMargins().isNull() ||
                                (window->windowFlags() & Qt::FramelessWindowHint);
        const int titleBar = frameKnown ? 0 : window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
        if (window->frameGeometry().top() - titleBar < area.top())
            faults_.insert(name + "'s title bar lies above the screen");
        if (window->windowFlags() & Qt::WindowStaysOnTopHint)
            faults_.insert(name + " stays on top of every other window");
        if (!PlacedApart.contains(name))
            checkCentred(window, area, titleBar);
        const QSize frameExtra = frame.size() - window->size();
        if (window->layout())
            window->layout()->activate();
        const QSize smallest = window->minimumSize().expandedTo(window->minimumSizeHint());
        if (smallest.width() + frameExtra.width() > area.width() ||
            smallest.height() + frameExtra.height() > area.height())
            faults_.insert(window->objectName().toStdString() + " cannot be made smaller than " +
                           std::to_string(smallest.width()) + "x" + std::to_string(smallest.height()));
        test::VisitEveryPage(window, [this, window, area] {
            checkButtons(window, area);
            checkCaptions(window, area);
            checkGrids(window);
        });
        if (name == "frmTagEdit")
            checkTypicalValues(window);
    }
    const std::set<std::string>& faults() const { return faults_; }

  private:
    // Centred on the owner's frame (the screen's free area without one), as
    // far as the screen lets it be.
    void checkCentred(QWidget* window, const QRect& area, int titleBar) {
        const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        const QRect around = owner && owner->isVisible() ? owner->frameGeometry() : area;
        const QRect outer = window->frameGeometry().adjusted(0, -titleBar, 0, 0);
        QPoint wanted = around.center() - QPoint(outer.width() / 2, outer.height() / 2);
        wanted.setX(
            std::clamp(wanted.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
        wanted.setY(
            std::clamp(wanted.y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
        const QPoint off = outer.topLeft() - wanted;
        if (std::abs(off.x()) > 1 || std::abs(off.y()) > 1)
            faults_.insert(window->objectName().toStdString() + " opens as " + Shown(outer) +
                           ", not centred on " + (owner ? owner->objectName().toStdString() : "the screen") +
                           " (" + Shown(around) + ")");
    }

    // No caption is cut where the window could still grow on the screen.
    void checkCaptions(QWidget* window, const QRect& area) {
        if (window->frameGeometry().width() >= area.width())
            return;
        for (const QLabel* label : window->findChildren<QLabel*>())
            if (label->window() == window && label->isVisible() && !InScrollArea(label) && CutsCaption(label))
                faults_.insert(window->objectName().toStdString() + " QLabel '" +
                               label->objectName().toStdString() + "' cuts its caption '" +
                               label->text().toStdString() + "'");
    }

    // Where a grid has room for its headers, each column holds its header
    // whole; columns fitted to their texts fill the grid.
    void checkGrids(QWidget* window) {
        for (const platform::GridView* view : window->findChildren<platform::GridView*>()) {
            if (view->window() != window || !view->isVisible())
                continue;
            const auto* header = static_cast<const platform::GridHeader*>(view->horizontalHeader());
            const platform::StringGrid& grid = view->grid();
            int headers = 0;
            std::string cut;
            for (int col = 0; col < grid.colCount(); ++col)
                if (!grid.isColumnHidden(col)) {
                    headers += header->titleWidth(col);
                    if (view->columnWidth(col) < header->titleWidth(col))
                        cut += " '" + grid.cell(col, 0) + "'";
                }
            const std::string named =
                window->objectName().toStdString() + " grid '" + view->objectName().toStdString() + "'";
            if (headers > view->viewport()->width())
                continue;
            if (!cut.empty())
                faults_.insert(named + " cuts the headers" + cut);
            // Rows may still be arriving: the columns fit once they stopped.
            const auto taken = [view, &grid] {
                int total = 0;
                for (int col = 0; col < grid.colCount(); ++col)
                    if (!grid.isColumnHidden(col))
                        total += view->columnWidth(col);
                return total;
            };
            if (!view->columnWidthsKept() &&
                !test::WaitFor([&] { return taken() >= view->viewport()->width(); }))
                faults_.insert(named + "'s columns take " + std::to_string(taken()) + " of " +
                               std::to_string(view->viewport()->width()) + " pixels");
        }
    }

    void checkTypicalValues(QWidget* window) {
        for (const auto& [box, value] : TypicalValues) {
            const auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(box));
            if (TextRoom(edit) < edit->fontMetrics().horizontalAdvance(QString::fromLatin1(value)))
                faults_.insert(std::string("frmTagEdit's ") + box + " is too narrow for \"" + value + "\"");
        }
    }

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
        if (qEnvironmentVariableIsEmpty(ScreenRun))
            GTEST_SKIP() << "runs in a process of its own for each screen";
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
    const QString area = QString::number(QApplication::primaryScreen()->availableGeometry().width()) + u'x' +
                         QString::number(QApplication::primaryScreen()->availableGeometry().height());
    ASSERT_EQ(area, qEnvironmentVariable(ScreenRun));
    const std::set<std::string> english = CheckEveryWindow();
    EXPECT_TRUE(english.empty()) << test::Listed(english);

    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mLangMarker")));
    const std::set<std::string> marked = CheckEveryWindow();
    EXPECT_TRUE(marked.empty()) << test::Listed(marked);
}

struct Screen {
    int width;
    int height;
    int scale;
    const char* area;  // what a window has of it
};

class WindowsOnScreens : public ::testing::TestWithParam<Screen> {};

// The screen's size and scale are fixed when a process starts: the test above
// runs in a process of this executable's own on each screen.
TEST_P(WindowsOnScreens, EveryWindowFits) {
    if (!qEnvironmentVariableIsEmpty(ScreenRun))
        GTEST_SKIP() << "this is that process";
    const Screen screen = GetParam();
    const TempTree home("screen");
    const std::string config =
        home.file("screen.json", R"({"screens": [{"name": "one", "x": 0, "y": 0, "width": )" +
                                     std::to_string(screen.width) + R"(, "height": )" +
                                     std::to_string(screen.height) + R"(, "logicalDpi": 96}]})");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(ScreenRun), QString::fromLatin1(screen.area));
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(screen.scale));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=") + QString::fromStdString(config));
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

INSTANTIATE_TEST_SUITE_P(LaptopAndTwiceTheScale, WindowsOnScreens,
                         ::testing::Values(Screen{1366, 768, 1, "1366x768"},
                                           Screen{1920, 1080, 2, "960x540"}),
                         [](const auto& info) { return std::string(info.param.area); });

}  // namespace sv
