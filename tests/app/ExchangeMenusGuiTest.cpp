// The Import, Export and "Convert to" menus: their items in order, and the
// dialog filter index or converter format each item stands for.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <string>
#include <utility>
#include <vector>

#include "ProgramHome.h"
#include "app/Main.h"
#include "catalog/ImportKinds.h"
#include "exchange/ExportKinds.h"
#include "exchange/gui/Export.h"
#include "player/ConvertList.h"

using namespace sv;
using platform::DialogKind;
using Items = std::vector<std::pair<std::string, std::string>>;

namespace {

// Checks three menus of the main window against tables written out in the tests. Each test first
// compares a whole menu with its table through ItemsOf, and only then uses the table's names to
// look up single items. For Export and Import it triggers each item with a scripted reply set
// beforehand, then reads the last dialog asked for and the filter index left behind. The convert
// test triggers nothing: it compares two further menus with the same table and reads the number
// stored in each item.
class ExchangeMenusGui : public test::ProgramTest {
  protected:
    // The named items of a menu up to its first separator: object name and caption.
    static Items ItemsOf(const char* menuName) {
        Items items;
        const auto* menu = test::Child<QMenu>(frmMain, menuName);
        // A menu that is not found gives an empty list, so the caller's comparison with its table
        // fails instead of a null pointer being followed.
        if (!menu)
            return items;
        for (const QAction* action : menu->actions()) {
            // Whatever follows the first separator is left out, so the tables need not name it.
            if (action->isSeparator())
                break;
            items.emplace_back(action->objectName().toStdString(), action->text().toStdString());
        }
        return items;
    }
};

}  // namespace

TEST_F(ExchangeMenusGui, ExportItemsOpenTheWindowOnTheirFilterIndex) {
    const Items expected = {{"mExpBin", "Binary [BIN]"},          {"mExpCSV", "Excel Book [CSV]"},
                            {"mExpHTML", "HTML Document [HTML]"}, {"mExpM3U", "Playlist [M3U]"},
                            {"mExpPLS", "Playlist [PLS]"},        {"mExpASCII", "ASCII-Text [TXT]"},
                            {"mExpXLS", "Excel Book [XLS]"},      {"mExpXML", "XML-Data [XML]"},
                            {"mExpWPL", "Playlist [WPL]"}};
    // A mismatch ends the test here, because the loop looks items up by these names and takes the
    // index from their position.
    ASSERT_EQ(ItemsOf("mExport"), expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        // 0 is no item's index, so a value left by the previous round cannot pass for this one's.
        frmExport->ExportDialogFilterIndex = 0;
        script().reply({});
        frmMain->Item(expected[i].first.c_str())->trigger();
        EXPECT_EQ(script().asked().back().kind, DialogKind::Modal);
        EXPECT_EQ(script().asked().back().caption, "frmExport");
        // Filter indexes count from 1: mExpBin at position 0 gives 1, mExpWPL at position 8 gives
        // 9.
        EXPECT_EQ(frmExport->ExportDialogFilterIndex, static_cast<int>(i) + 1);
    }
    // The window's path button offers the same filter, on that index.
    frmExport->ExportDialogFilterIndex = 6;
    // The chosen path has no extension; with filter 6, the text format, "list" must end up as
    // "list.txt" in the path box.
    script().reply({.paths = {QString::fromStdString(home().tree().path("list"))}, .filterIndex = 6});
    frmExport->btnPathClick();
    EXPECT_EQ(script().asked().back().kind, DialogKind::SaveFile);
    EXPECT_EQ(script().asked().back().text.toStdString(), ExportDialogFilter());
    EXPECT_EQ(frmExport->edPath->text().toStdString(), home().tree().path("list.txt"));
}

TEST_F(ExchangeMenusGui, ImportItemsOpenTheirDialogOnTheirFilterIndex) {
    // The index is spelled out per item because it does not follow the menu order: mImpSQL stands
    // third but has index 6.
    const struct {
        const char* name;
        const char* caption;
        int filterIndex;
        DialogKind asks;
    } expected[] = {{"mImpBin", "Binary [BIN]", 1, DialogKind::OpenFile},
                    {"mImpCSV", "Excel Book [CSV]", 2, DialogKind::OpenFile},
                    {"mImpSQL", "SQL-File [SQL]", 6, DialogKind::OpenFile},
                    {"mImpXLS", "Excel Book [XLS]", 5, DialogKind::OpenFile},
                    {"mImpM3U", "Playlist [M3U]", 3, DialogKind::Modal},
                    {"mImpPLS", "Playlist [PLS]", 4, DialogKind::Modal},
                    {"mImpWPL", "Windows Media Player Playlist [WPL]", 7, DialogKind::Modal}};
    Items items;
    for (const auto& item : expected) items.emplace_back(item.name, item.caption);
    ASSERT_EQ(ItemsOf("mImport"), items);
    for (const auto& item : expected) {
        SCOPED_TRACE(item.name);
        frmMain->SetImportDialogFilterIndex(0);
        script().reply({});
        frmMain->Item(item.name)->trigger();
        const auto& asked = script().asked().back();
        EXPECT_EQ(asked.kind, item.asks);
        // File formats go straight to an open dialog, known by its filter text; playlists go to a
        // window, known by its caption.
        if (item.asks == DialogKind::OpenFile)
            EXPECT_EQ(asked.text.toStdString(), ImportDialogFilter());
        else
            EXPECT_EQ(asked.caption, "frmImportPlaylist");
        EXPECT_EQ(frmMain->ImportDialogFilterIndex(), item.filterIndex);
    }
}

TEST_F(ExchangeMenusGui, ConvertItemsCarryTheConvertersFormatByPosition) {
    const Items expected = {{"mConvMP3", "MP3"}, {"mConvWAV", "WAV"},   {"mConvWMA", "WMA"},
                            {"mConvOGG", "OGG"}, {"mConvFLAC", "FLAC"}, {"mConvAPE", "APE"},
                            {"mConvMPC", "MPC"}, {"mConvSPX", "SPX"},   {"mConvTTA", "TTA"},
                            {"mConvWV", "WV"},   {"mConvAAC", "AAC"}};
    ASSERT_EQ(ItemsOf("mConvertTo"), expected);
    for (const char* popup : {"pConvertTo", "pExpConvert"}) {
        const auto* menu = test::Child<QAction>(frmMain, popup);
        ASSERT_TRUE(menu && menu->menu());
        Items items;
        // Unlike ItemsOf, this reads to the end of the menu, so a separator or an extra item would
        // fail the comparison.
        for (const QAction* action : menu->menu()->actions())
            items.emplace_back(action->objectName().toStdString(), action->text().toStdString());
        EXPECT_EQ(items, expected) << popup;
    }
    for (std::size_t tag = 0; tag < expected.size(); ++tag) {
        const QAction* item = frmMain->Item(expected[tag].first.c_str());
        EXPECT_EQ(item->data().toInt(), static_cast<int>(tag));
        EXPECT_EQ(ConvertFormatText(static_cast<int>(tag)), expected[tag].second);
    }
    // One step outside either end, -1 and 11 for the eleven formats, gives an empty text.
    EXPECT_EQ(ConvertFormatText(-1), "");
    EXPECT_EQ(ConvertFormatText(static_cast<int>(expected.size())), "");
}
