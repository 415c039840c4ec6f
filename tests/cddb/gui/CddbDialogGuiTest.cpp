// The CD-database dialog against a disc image made by the test and a server
// of the test's own on 127.0.0.1, writing into real files of the catalog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "CdImage.h"
#include "CddbReplies.h"
#include "LoopbackHttpServer.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "ReadTags.h"
#include "TypeThroughWindow.h"
#include "WaitFor.h"
#include "catalog/CatalogState.h"
#include "cddb/gui/CdDatabase.h"
#include "cddb/gui/CddbHint.h"
#include "platform/StringGrid.h"
#include "platform/gui/MainWindowServices.h"

using namespace sv;
using namespace sv::testing;
using Reply = LoopbackHttpServer::Reply;

namespace {

// Drives the CD-database dialog through its widgets and checks what it shows, what it asks of the
// server and what it writes into files and catalog. The server hands each request to the
// replaceable answer, so a test changes the replies by assigning it between clicks. SetUp points
// the dialog at the server's port and adds a three-track disc image; catalogOfThreeFiles supplies
// the matching three selected rows. Replies come in after the click has returned, so tests wait
// with WaitFor before they look at a result.
struct CddbDialog : test::ProgramTest {
    TempFolder folder;
    std::function<Reply(const LoopbackHttpServer::Request&)> answer = [](const auto&) {
        return Reply{LoopbackHttpServer::response(200, "OK", kTwoMatchesReply)};
    };
    // Declared after answer, which its handler calls, so the server is destroyed first and cannot
    // call a handler that is already gone.
    LoopbackHttpServer server{[this](const auto& request) { return answer(request); }};

    void SetUp() override {
        test::ProgramTest::SetUp();
        frmCDDB->cbAddress->setEditText(QString::fromStdString("127.0.0.1:" + std::to_string(server.port())));
        frmCDDB->edMail->setText("user");
        frmCDDB->edMailExt->setText("host");
        // The example disc: 3 tracks, id 1301de03.
        frmCDDB->AddDiscImage(writeCueImage(folder.path(), "example", {{150}, {12913}, {25500}}, 36000));
    }

    // Three catalog rows with copies of real files, all selected.
    std::vector<std::string> catalogOfThreeFiles() {
        // Three rows because the dialog refuses to query when the selection and the tracks of the
        // disc differ in number.
        test::SetCatalogRows(3);
        const char* fixtures[] = {"mp3/mpeg1-cbr128.mp3", "vorbis/tags.ogg", "vorbis/tags.flac"};
        const char* names[] = {"1.mp3", "2.ogg", "3.flac"};
        std::vector<std::string> paths;
        auto& sg = MainWindow().CatalogView();
        for (int row = 1; row <= 3; ++row) {
            paths.push_back((folder.path() / names[row - 1]).string());
            // Copies, since writing tags changes the files and the fixtures serve other runs too.
            std::filesystem::copy_file(std::string(SV_TEST_FIXTURES) + "/" + fixtures[row - 1], paths.back());
            sg.setCell(ccFilePath, row, folder.path().string() + "/");
            sg.setCell(ccFileName, row, names[row - 1]);
        }
        auto& master = MainWindow().CatalogMaster();
        // The master grid gets the size of the view, as the written titles are read back from it
        // by the same row numbers.
        master.setColCount(sg.colCount());
        master.setRowCount(sg.rowCount());
        sg.setSelectedRows({1, 2, 3});
        return paths;
    }
    // Gives a copy of what was asked so far and clears nothing, so a test that waits for a further
    // message has to note the count beforehand.
    std::vector<platform::DialogRequest> newMessages() { return script().asked(); }
    std::string status() const { return frmCDDB->StatusPanel->text().toStdString(); }
};

}  // namespace

TEST_F(CddbDialog, ImageGivesTheDiscIdAndTheDriveList) {
    EXPECT_EQ(frmCDDB->cddb->CDInfo.DiscID, "1301de03");
    EXPECT_EQ(frmCDDB->cbDrive->currentText().toStdString(), (folder.path() / "example.cue").string());
    frmCDDB->show();
    EXPECT_EQ(status(), "Select a drive with the original CD and click 'Get Album'");
}

TEST_F(CddbDialog, QueryReadAndWriteTags) {
    const auto paths = catalogOfThreeFiles();
    frmCDDB->btnGetAlbum->click();
    EXPECT_EQ(status(), "Querying CD. Please wait...");
    ASSERT_TRUE(test::WaitFor([] { return frmCDDB->lbAlbums->count() == 2; }));
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_NE(normalForm(server.requests[0].requestLine).find(normalForm(kExampleQueryUrlTail)),
              std::string::npos);
    EXPECT_EQ(status(), "Found: 2");
    // Matches alone are not enough to write tags; the button waits for an entry to be read.
    EXPECT_FALSE(frmCDDB->btnWriteTags->isEnabled());

    // The selected album is read, not the first; a second read replaces the lines.
    answer = [](const auto&) { return Reply{LoopbackHttpServer::response(200, "OK", kEntryReply)}; };
    // Row 1 is rock 1301de05. Had the selection been ignored, the request checked below would name
    // the first match, misc 1301de04.
    frmCDDB->lbAlbums->setCurrentRow(1);
    for (int read = 0; read < 2; ++read) {
        frmCDDB->btnGetTitles->click();
        ASSERT_TRUE(test::WaitFor([] { return frmCDDB->btnWriteTags->isEnabled(); }));
        // Lines added instead of replaced would make 14 after the second read.
        EXPECT_EQ(frmCDDB->lbTitles->count(), 7);  // DISCID, DTITLE, DYEAR, DGENRE, three TTITLE
    }
    EXPECT_NE(server.requests[1].requestLine.find("cmd=cddb+read+rock+1301de05"), std::string::npos);
    EXPECT_EQ(status(), "Entry read");

    // Set to true so that the false expected below can only come from writing the tags.
    CatalogSaved = true;
    frmCDDB->btnWriteTags->click();
    EXPECT_FALSE(frmCDDB->isVisible());
    EXPECT_EQ(frmCDDB->lbAlbums->count(), 0);
    EXPECT_FALSE(frmCDDB->btnWriteTags->isEnabled());
    EXPECT_FALSE(CatalogSaved);
    const char* titles[] = {"One", "Two", "Three"};
    for (int i = 0; i < 3; ++i) {
        // Read back from the MP3, Ogg and FLAC files on disk, so a change made in the grid alone
        // would not pass.
        const StructTags tags = test::ReadTags(paths[static_cast<size_t>(i)], irmID3v2);
        EXPECT_EQ(tags.Artist, "Caf\xC3\xA9 Band") << paths[i];
        EXPECT_EQ(tags.Album, "First Album");
        EXPECT_EQ(tags.Year, "1999");
        EXPECT_EQ(tags.Genre, "Rock");
        EXPECT_EQ(tags.Title, titles[i]);
        EXPECT_EQ(tags.Track, std::to_string(i + 1));
        EXPECT_EQ(MainWindow().CatalogMaster().cell(ccTitle, i + 1), titles[i]);
    }
}

TEST_F(CddbDialog, RefusalsSendNothing) {
    catalogOfThreeFiles();
    // Two rows against three tracks. The mail fields are still filled, so the count is the only
    // thing to refuse.
    MainWindow().CatalogView().setSelectedRows({1, 2});
    frmCDDB->btnGetAlbum->click();
    // The full selection is back, so this click gets past the count and stops at the half-empty
    // mail address.
    MainWindow().CatalogView().setSelectedRows({1, 2, 3});
    frmCDDB->edMailExt->clear();
    frmCDDB->btnGetAlbum->click();
    const auto messages = newMessages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text,
              "The number of tracks on the CD does not match the number of the chosen items");
    EXPECT_EQ(messages[0].caption, "Get Album Songs");
    EXPECT_EQ(messages[1].text, "Please, enter your e-mail address");

    // A drive without a disc: no id and no query.
    std::filesystem::remove(folder.path() / "example.bin");
    // Called by hand to make the dialog look at the image again now that its data file is gone.
    frmCDDB->cbDriveChange();
    frmCDDB->edMailExt->setText("host");
    frmCDDB->btnGetAlbum->click();
    EXPECT_EQ(status(), "No CD in the CD/DVD drive!");
    // Gives a request sent by mistake time to arrive; without the wait the list could be empty
    // just because it was checked too early.
    QTest::qWait(50);
    EXPECT_TRUE(server.requests.empty());
}

TEST_F(CddbDialog, FailedRequestAndServerTexts) {
    catalogOfThreeFiles();
    frmCDDB->cbAddress->setEditText(
        QString::fromStdString("127.0.0.1:" + std::to_string(LoopbackHttpServer::closedPort())));
    frmCDDB->btnGetAlbum->click();
    // The message box adds a line of advice to the error, while the status line shows the error
    // alone.
    ASSERT_TRUE(test::WaitFor([this] { return !newMessages().empty(); }));
    EXPECT_EQ(newMessages()[0].text,
              "Error: Can't resolve hostname to an IP address.\nPlease, check connection with the Internet");
    EXPECT_EQ(status(), "Error: Can't resolve hostname to an IP address.");

    // A server that answers with an error page is told as what it said.
    frmCDDB->cbAddress->setEditText(QString::fromStdString("127.0.0.1:" + std::to_string(server.port())));
    answer = [](const auto&) {
        return Reply{LoopbackHttpServer::response(500, "Internal Server Error", "")};
    };
    const size_t before = newMessages().size();
    frmCDDB->btnGetAlbum->click();
    ASSERT_TRUE(test::WaitFor([&] { return newMessages().size() > before; }));
    EXPECT_EQ(newMessages().back().text, "Error: 500 Internal Server Error");
    EXPECT_EQ(status(), "Error: 500 Internal Server Error");

    // Component messages are handed over directly here to check how the dialog rewords them for
    // its status line.
    frmCDDB->cddbStatusMessage("No CD-ROM interface detected!");
    EXPECT_EQ(status(), "No CD in the CD/DVD drive!");
    frmCDDB->cddbStatusMessage("No match found");
    EXPECT_EQ(status(), "No match found...");
}

TEST_F(CddbDialog, HintLeadsToTheDialog) {
    frmCDDBHint->cbDontShow->setChecked(true);
    OpenCddbDialog();
    EXPECT_TRUE(frmCDDB->isVisible());
    frmCDDB->hide();
    frmCDDBHint->cbDontShow->setChecked(false);
    OpenCddbDialog();  // scripted: the hint is shown modally
    EXPECT_EQ(newMessages().back().kind, platform::DialogKind::Modal);
    EXPECT_EQ(newMessages().back().caption, "frmCDDBHint");
    // The scripted modal hint returns without a click, so its OK is called by hand, and that is
    // what opens the dialog.
    frmCDDBHint->btnOKClick();
    EXPECT_TRUE(frmCDDB->isVisible());

    // Esc answers the hint as OK does.
    frmCDDB->hide();
    frmCDDBHint->show();
    ASSERT_TRUE(test::ActivateWindow(frmCDDBHint));
    ASSERT_TRUE(test::KeyThroughWindow(frmCDDBHint, Qt::Key_Escape));
    EXPECT_FALSE(frmCDDBHint->isVisible());
    EXPECT_TRUE(frmCDDB->isVisible());
}

TEST_F(CddbDialog, SettingFieldsOfferTheSharedEditMenu) {
    frmCDDB->show();
    auto* menu = MainWindow().Window()->findChild<QMenu*>(QStringLiteral("AdvPMEdits"));
    ASSERT_NE(menu, nullptr);
    // The address field is the editor inside the combo box, so it has to offer the same menu as
    // the two plain fields.
    for (QLineEdit* field : {frmCDDB->cbAddress->lineEdit(), frmCDDB->edMail, frmCDDB->edMailExt}) {
        field->clear();
        QApplication::clipboard()->setText("pasted");
        ASSERT_TRUE(test::ActivateWindow(frmCDDB));
        // The click goes to the window and not to the field, so Qt has to find the widget under
        // it; hence the field's centre is mapped to the dialog.
        QTest::mouseClick(frmCDDB->windowHandle(), Qt::RightButton, {},
                          field->mapTo(frmCDDB, field->rect().center()));
        ASSERT_TRUE(test::WaitFor([menu] { return menu->isVisible(); }));
        MainWindow().Window()->findChild<QAction*>(QStringLiteral("pEdPaste"))->trigger();
        // Hidden before the next field, or the wait for a visible menu would succeed at once on
        // the old one.
        menu->hide();
        EXPECT_EQ(field->text(), "pasted");
    }
}
