// Long imports through the windows, as a person runs them: the progress
// dialog shows how far the file was read, and Stop, clicked once the bar has
// moved, leaves the catalog exactly as it was: its rows, the master copy, the
// grouped view, the selection, the undo history, its name and saved state.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "MainWindowParts.h"
#include "MenuThroughWindow.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "TypeThroughWindow.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "catalog/CatalogState.h"
#include "catalog/Groups.h"
#include "exchange/gui/ImportPlaylist.h"
#include "jobs/gui/Progress.h"
#include "platform/gui/Dialogs.h"

using namespace sv;
using test::Child;

namespace {

// Everything of the catalog a stopped import must leave as it was.
struct CatalogState {
    std::vector<std::string> view;
    std::vector<std::string> master;
    platform::GridRect selection;
    std::vector<int> selectedRows;
    int groupKind = 0;
    std::vector<std::string> groupValuesChosen;
    bool filtered = false;
    bool canUndo = false;
    bool saved = false;
    std::string name;
    std::string statusName;
    bool operator==(const CatalogState&) const = default;

    static std::vector<std::string> Cells(const platform::StringGrid& grid) {
        std::vector<std::string> cells;
        for (int row = 0; row < grid.rowCount(); ++row)
            for (int col = 0; col < CatalogMasterColumnCount; ++col) cells.push_back(grid.cell(col, row));
        return cells;
    }

    static CatalogState Now() {
        const platform::StringGrid& sg = frmMain->CatalogView();
        CatalogState state;
        state.view = Cells(sg);
        state.master = Cells(frmMain->CatalogMaster());
        state.selection = sg.selection();
        state.selectedRows = sg.selectedRows();
        state.groupKind = Child<QListWidget>(frmMain, "ListBoxGr")->currentRow();
        for (const QListWidgetItem* item : Child<QListWidget>(frmMain, "ListBox")->selectedItems())
            state.groupValuesChosen.push_back(item->text().toStdString());
        state.filtered = Filtered;
        state.canUndo = sg.canUndo();
        state.saved = CatalogSaved;
        state.name = CatalogFileName;
        state.statusName = test::StatusPanelText(2).toStdString();
        return state;
    }
};

void PrintTo(const CatalogState& state, std::ostream* out) {
    *out << state.view.size() / CatalogMasterColumnCount << " view rows, group " << state.groupKind
         << (state.filtered ? " filtered" : "") << (state.saved ? ", saved as " : ", unsaved ") << state.name;
}

// The bar's values as the dialog showed them.
class BarValues {
  public:
    BarValues() {
        connection_ =
            QObject::connect(frmProgress->ProgressBar, &QProgressBar::valueChanged, [this](int value) {
                if (frmProgress->isVisible())
                    values.push_back(value);
            });
    }
    ~BarValues() { QObject::disconnect(connection_); }
    BarValues(const BarValues&) = delete;
    BarValues& operator=(const BarValues&) = delete;

    std::vector<int> values;

  private:
    QMetaObject::Connection connection_;
};

class ImportStopGui : public test::ProgramTest {
  protected:
    // Four rows by two artists, shown grouped by artist with one chosen,
    // the second row selected and an edit to undo; saved under a name.
    void SetUp() override {
        ProgramTest::SetUp();
        platform::StringGrid& sg = frmMain->CatalogView();
        sg.setColCount(CatalogFileColumnCount);
        sg.setRowCount(5);
        for (int row = 1; row <= 4; ++row) {
            sg.setCell(ccArtist, row, row % 2 ? "Kino" : "Aria");
            sg.setCell(ccTitle, row, "Song " + std::to_string(row));
            sg.setCell(ccFileName, row, "song" + std::to_string(row) + ".mp3");
            sg.setCell(ccFilePath, row, "/music/");
        }
        CopyCatalogToMaster(sg, frmMain->CatalogMaster());
        Filtered = false;
        Child<QListWidget>(frmMain, "ListBoxGr")->setCurrentRow(gkArtist);
        frmMain->ListBoxGrClick();
        Child<QListWidget>(frmMain, "ListBox")->setCurrentRow(1, QItemSelectionModel::Select);
        frmMain->ListBoxClick();
        ASSERT_TRUE(Filtered);
        sg.setSelectedRows({2});
        sg.editCell(ccTitle, 1, "Edited");
        CatalogFileName = home().tree().path("kept.svl");
        frmMain->SetStatusPanelText(2, QString::fromStdString(CatalogFileName));
        CatalogSaved = true;
    }

    // A file of `lines` copies of `line` after `head`, several megabytes long:
    // read in pieces, so the bar moves part of the way at a time.
    std::string LongFile(const char* name, const std::string& head, const std::string& line,
                         int lines) const {
        const std::string path = home().tree().path(name);
        std::ofstream out(path, std::ios::binary);
        out << head;
        for (int i = 0; i < lines; ++i) out << line;
        return path;
    }
};

TEST_F(ImportStopGui, StopInAPlaylistImportLeavesTheCatalogAsItWas) {
    const std::string list =
        LongFile("long.m3u", "#EXTM3U\r\n",
                 "#EXTINF:215,Some Artist - Some Title\r\n/music/album/song.mp3\r\n", 100000);
    const CatalogState before = CatalogState::Now();
    frmImportPlaylist->show();
    ASSERT_TRUE(test::TypeThroughWindow(frmImportPlaylist->edPath, list));
    ASSERT_TRUE(test::ClickThroughWindow(frmImportPlaylist->rbtnSkip));
    const test::CancelOnceBarShows stop(25);
    ASSERT_TRUE(test::ClickThroughWindow(frmImportPlaylist->btnImport));
    EXPECT_TRUE(stop.clickedPartWay());
    EXPECT_EQ(CatalogState::Now(), before);
    EXPECT_TRUE(script().asked().empty()) << "Stop needs no message";
    frmImportPlaylist->hide();
}

// File > Import > Excel Book [CSV] of a long table: the bar moves through the
// file; stopped, the catalog stays; run to its end, the table is the catalog.
TEST_F(ImportStopGui, ATableImportShowsItsProgressAndStopLeavesTheCatalog) {
    const std::string table = LongFile("long.csv", "Artist,Title\r\n", "Some Artist,Some Title\r\n", 200000);
    const CatalogState before = CatalogState::Now();
    {
        const test::CancelOnceBarShows stop(25);
        script().reply(platform::DialogReply{.paths = {QString::fromStdString(table)}});
        ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mImpCSV")));
        EXPECT_TRUE(stop.clickedPartWay());
    }
    EXPECT_EQ(CatalogState::Now(), before);
    EXPECT_EQ(script().asked().size(), 1u) << "only the file was asked for";

    const BarValues bar;
    script().reply(platform::DialogReply{.paths = {QString::fromStdString(table)}});
    ASSERT_TRUE(test::ChooseFromMenu(frmMain->Item("mImpCSV")));
    // The bar climbs part of the way at a time, as the file is read.
    std::vector<int> partWay;
    for (const int value : bar.values)
        if (value > 0 && value < 100)
            partWay.push_back(value);
    EXPECT_GE(partWay.size(), 4u);
    EXPECT_TRUE(std::is_sorted(partWay.begin(), partWay.end()));
    const platform::StringGrid& sg = frmMain->CatalogView();
    EXPECT_EQ(sg.rowCount(), 200001);
    EXPECT_EQ(sg.cell(ccTitle, 200000), "Some Title");
    EXPECT_EQ(Child<QListWidget>(frmMain, "ListBoxGr")->currentRow(), gkAll);
    EXPECT_FALSE(Filtered);
    EXPECT_FALSE(CatalogSaved);
    EXPECT_EQ(CatalogFileName, "");
}

}  // namespace
