// The update check against a local HTTP server.
#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "LoopbackHttpServer.h"
#include "ProgramHome.h"
#include "WaitFor.h"
#include "app/Main.h"
#include "catalog/UpdateCheck.h"
#include "catalog/gui/AutoUpdate.h"
#include "settings/ProgramGlobals.h"
#include "settings/SettingsSchema.h"

using namespace sv;
using platform::DialogKind;
using sv::test::Child;
using sv::testing::LoopbackHttpServer;

namespace {

// Points the update address in the settings at a local server, runs checks through frmAutoUpdate
// and looks at the notice window and at the dialogs asked for meanwhile.
class UpdateCheckGui : public test::ProgramTest {
  protected:
    void UseServer(uint16_t port) {
        writeSettingText(*RegIni, Setting::GeneralUpdateServer, "http://127.0.0.1:" + std::to_string(port));
    }
    // Runs a check to its end: the download and the evaluation timer.
    void Check(bool manual) {
        // Remembers how many dialogs were asked for before this check, so that Told() returns only
        // those that came after it.
        asked_ = script().asked().size();
        ASSERT_TRUE(frmAutoUpdate->StartCheck(manual));
        // A fatal assertion here leaves only Check(), not the test that called it.
        ASSERT_TRUE(test::WaitFor([] { return !frmAutoUpdate->CheckRunning(); }));
    }
    std::vector<platform::DialogRequest> Told() const {
        const auto& all = home().script().asked();
        return {all.begin() + static_cast<long>(asked_), all.end()};
    }
    // The status and body are captured by value because the handler runs later, when the arguments
    // may be gone. The reason phrase is a plain "X": the outcome is expected to follow from the
    // status and the body.
    static LoopbackHttpServer::Handler Serving(int status, const std::string& body) {
        return [status, body](const LoopbackHttpServer::Request&) {
            return LoopbackHttpServer::Reply{LoopbackHttpServer::response(status, "X", body)};
        };
    }
    size_t asked_ = 0;
};

}  // namespace

TEST_F(UpdateCheckGui, ANewerVersionIsAnnouncedWithItsNotes) {
    LoopbackHttpServer server(Serving(200, "4.6\r\nFaster scans\r\nNew player\r\n"));
    UseServer(server.port());
    Check(false);
    // Fatal, since the next line indexes the first request.
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(server.requests[0].requestLine, "GET /files/sonvela/version HTTP/1.1");
    EXPECT_TRUE(frmAutoUpdate->isVisible());
    EXPECT_EQ(frmAutoUpdate->lblVerNew->text(), "4.6");
    EXPECT_EQ(frmAutoUpdate->lblVerCur->text(), "4.5");
    // The first line of the reply is the version and the rest are the notes. The CR LF pairs
    // arrive as single line breaks and the last one leaves no empty line.
    EXPECT_EQ(frmAutoUpdate->memWhatsNew->toPlainText(), "Faster scans\nNew player");
    EXPECT_EQ(frmAutoUpdate->size(), QSize(370, 360));
    EXPECT_FALSE(frmAutoUpdate->btnOK->isHidden());
    // An automatic check announces through the window alone, without a dialog.
    EXPECT_TRUE(Told().empty());
    // The local copy is gone once read.
    EXPECT_FALSE(std::filesystem::exists(UpdateDownloadFolder() + LocalVersionFileName));
}

TEST_F(UpdateCheckGui, TheSameVersionIsToldOnlyToAManualCheck) {
    // The reply equals the running version, 4.5, once its line end is dropped.
    LoopbackHttpServer server(Serving(200, "4.5\n"));
    UseServer(server.port());
    Check(false);
    EXPECT_FALSE(frmAutoUpdate->isVisible());

    Check(true);
    EXPECT_TRUE(frmAutoUpdate->isVisible());
    // The notice without an update is a smaller window and has no OK button, since there is
    // nothing to accept.
    EXPECT_EQ(frmAutoUpdate->size(), QSize(300, 300));
    EXPECT_TRUE(frmAutoUpdate->btnOK->isHidden());
    EXPECT_EQ(frmAutoUpdate->memWhatsNew->toPlainText(),
              "The program update is not required\nYou are using the latest version");
}

// The body differs from "4.5" and would pass for a new version by its text, so the status has to
// reject it first. The automatic check keeps quiet about the failure; the manual one shows a
// single error.
TEST_F(UpdateCheckGui, AnErrorPageIsAFailedCheckNotANewVersion) {
    LoopbackHttpServer server(Serving(404, "<html>Not Found</html>"));
    UseServer(server.port());
    Check(false);
    EXPECT_FALSE(frmAutoUpdate->isVisible());
    EXPECT_TRUE(Told().empty());

    Check(true);
    EXPECT_FALSE(frmAutoUpdate->isVisible());
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_EQ(Told()[0].kind, DialogKind::Error);
    EXPECT_EQ(Told()[0].text, "Failed to check for updates");
}

TEST_F(UpdateCheckGui, AnUnreachableServerIsToldOnceToAManualCheck) {
    // Nobody listens on this port, so the connection itself fails, which has a text of its own,
    // unlike the error page.
    UseServer(LoopbackHttpServer::closedPort());
    Check(false);
    EXPECT_TRUE(Told().empty());
    Check(true);
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_EQ(Told()[0].text, "Internet access is denied. Please check your internet connection");
}

TEST_F(UpdateCheckGui, AServerThatDoesNotAnswerInTimeFailsTheCheck) {
    // The server takes the request but never sends its reply, a valid newer version, so only the
    // timeout can end the check.
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Reply{LoopbackHttpServer::response(200, "OK", "4.6\n"),
                                         LoopbackHttpServer::kNever};
    });
    UseServer(server.port());
    // Has to be set before the check starts; 300 ms keeps the test short.
    frmAutoUpdate->SetTimeout(std::chrono::milliseconds(300));
    Check(true);
    EXPECT_FALSE(frmAutoUpdate->isVisible());
    ASSERT_EQ(Told().size(), 1u);
    // A timeout is told with the same text as a server that cannot be reached.
    EXPECT_EQ(Told()[0].text, "Internet access is denied. Please check your internet connection");
}

// The garbage string is given its length of 5 because it contains a zero byte; built from the
// literal alone it would end after two bytes.
TEST_F(UpdateCheckGui, GarbageAndOversizedRepliesAreHandled) {
    // Binary garbage is a "different version" by the text comparison; an
    // oversized reply is no version file at all.
    LoopbackHttpServer garbage(Serving(200, std::string("\x01\xFF\x00zz", 5)));
    UseServer(garbage.port());
    Check(false);
    EXPECT_TRUE(frmAutoUpdate->isVisible());
    // Hidden again, so that the visibility checked below can only come from the second reply.
    frmAutoUpdate->hide();

    // One byte over the limit is enough to be refused.
    LoopbackHttpServer huge(Serving(200, std::string(MaxVersionFileBytes + 1, 'x')));
    UseServer(huge.port());
    Check(true);
    EXPECT_FALSE(frmAutoUpdate->isVisible());
    ASSERT_EQ(Told().size(), 1u);
    EXPECT_EQ(Told()[0].text, "Failed to check for updates");
}

TEST_F(UpdateCheckGui, ASecondStartWhileOneRunsIsIgnored) {
    // The reply is held back for 200 ms so that the first check is still running when the second
    // is started.
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Reply{LoopbackHttpServer::response(200, "OK", "4.5\n"),
                                         std::chrono::milliseconds(200)};
    });
    UseServer(server.port());
    ASSERT_TRUE(frmAutoUpdate->StartCheck(true));
    EXPECT_FALSE(frmAutoUpdate->StartCheck(false));
    ASSERT_TRUE(test::WaitFor([] { return !frmAutoUpdate->CheckRunning(); }));
    EXPECT_EQ(server.requests.size(), 1u);
    // Version 4.5 is the running one, which only a manual check reports. A visible notice
    // therefore shows that the refused automatic start did not change the mode of the check under
    // way.
    EXPECT_TRUE(frmAutoUpdate->isVisible());
}

TEST_F(UpdateCheckGui, CancelFadesTheNoticeOutAndClosesIt) {
    frmAutoUpdate->show();
    // What the user sees at each step of the fade, in order.
    std::vector<std::pair<double, bool>> steps;
    // Qt calls slots in the order they were connected, so a handler attached to this timer earlier
    // has already done its step when the state is recorded.
    QObject::connect(Child<QTimer>(frmAutoUpdate, "TimerHide"), &QTimer::timeout, frmAutoUpdate, [&steps] {
        steps.emplace_back(frmAutoUpdate->windowOpacity(), frmAutoUpdate->isVisible());
    });
    frmAutoUpdate->btnClose->click();
    ASSERT_TRUE(test::WaitFor([] { return !frmAutoUpdate->isVisible(); }));
    // Ten steps fainter and fainter while it shows, then closed.
    ASSERT_EQ(steps.size(), 11u);
    double before = 1.0;
    // Each opacity must be below the one before, starting from 1.0, with the window still showing;
    // the tenth is close to fully transparent.
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_LT(steps[i].first, before) << "step " << i;
        EXPECT_TRUE(steps[i].second) << "step " << i;
        before = steps[i].first;
    }
    EXPECT_NEAR(before, 0.0, 0.05);
    // The eleventh tick is the one that closes the window.
    EXPECT_FALSE(steps.back().second);
}

// Left alone with the pointer up and to the left of it, the notice goes after
// six hide steps as it is: only Cancel fades it.
TEST_F(UpdateCheckGui, LeftAloneTheNoticeClosesWithoutFading) {
    frmAutoUpdate->show();
    QCursor::setPos(frmAutoUpdate->pos() - QPoint(5, 5));
    // Called directly instead of waiting for the auto-hide timer to fire.
    frmAutoUpdate->TimerAutoHideTimer();
    double faintest = 1.0;
    EXPECT_TRUE(test::WaitFor([&] {
        // The opacity is sampled on each poll and the lowest value kept, so a fade seen at one of
        // the polls would show up below as less than 1.0.
        faintest = std::min(faintest, frmAutoUpdate->windowOpacity());
        return !frmAutoUpdate->isVisible();
    }));
    EXPECT_EQ(faintest, 1.0);
}
