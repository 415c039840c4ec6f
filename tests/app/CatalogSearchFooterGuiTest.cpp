// The catalog grid's search footer, opened with View > Search Footer (Alt+F):
// Enter in its box finds, and a screen reader finds its box and buttons.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "ProgramHome.h"
#include "TypeThroughWindow.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "platform/gui/GridView.h"
#include "platform/gui/SearchFooter.h"

using namespace sv;

namespace {

class CatalogSearchFooter : public test::ProgramTest {
  protected:
    // Three catalog rows, the first cell current, and the footer opened with
    // its key through the window.
    platform::SearchFooter* OpenFooter() {
        platform::StringGrid& sg = frmMain->CatalogView();
        sg.setRowCount(4);
        for (int row = 1; row <= 3; ++row) {
            sg.setCell(ccArtist, row, row == 3 ? "Needle Band" : "Artist " + std::to_string(row));
            sg.setCell(ccFilePath, row, "/m/");
            sg.setCell(ccFileName, row, "song" + std::to_string(row) + ".mp3");
        }
        sg.setSelection({ccArtist, 1, ccArtist, 1});
        if (!test::KeyThroughWindow(frmMain, Qt::Key_F, Qt::AltModifier))
            return nullptr;
        platform::SearchFooter* footer = frmMain->CatalogGridView().searchFooter();
        return test::WaitFor([footer] { return footer->edit->hasFocus(); }) ? footer : nullptr;
    }
};

// The names of the shown parts under `node`, walked as a screen reader walks
// the window; the cells of a table are left out, but not what else it holds.
void ShownNames(QAccessibleInterface* node, std::vector<std::pair<QAccessible::Role, std::string>>& out) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child == nullptr || child->state().invisible)
            continue;
        const QAccessible::Role role = child->role();
        if (role == QAccessible::Cell || role == QAccessible::ColumnHeader || role == QAccessible::RowHeader)
            continue;
        out.emplace_back(role, child->text(QAccessible::Name).toStdString());
        ShownNames(child, out);
    }
}

}  // namespace

TEST_F(CatalogSearchFooter, EnterInTheBoxFindsTheTextAndRunsNoPlayerCommand) {
    platform::SearchFooter* footer = OpenFooter();
    ASSERT_NE(footer, nullptr);
    ASSERT_TRUE(test::TypeThroughWindow(footer->edit, "needle"));
    ASSERT_TRUE(test::KeyThroughWindow(footer->edit, Qt::Key_Return));
    EXPECT_EQ(frmMain->CatalogView().currentCell(), (platform::GridCell{ccArtist, 3}));
    // The grid's own Enter (by default: add the selection to Winamp) is not asked for.
    EXPECT_TRUE(script().asked().empty()) << script().asked().front().text.toStdString();
    EXPECT_TRUE(footer->edit->hasFocus());

    // Enter with the focus on a button of the footer stays there too.
    ASSERT_TRUE(test::ClickThroughWindow(footer->btnFindPrev));
    ASSERT_TRUE(test::KeyThroughWindow(footer->btnFindPrev, Qt::Key_Enter));
    EXPECT_TRUE(script().asked().empty()) << script().asked().front().text.toStdString();
}

TEST_F(CatalogSearchFooter, AScreenReaderFindsTheBoxAndTheButtonsByTheirCaptions) {
    QAccessible::setActive(true);
    ASSERT_NE(OpenFooter(), nullptr);
    std::vector<std::pair<QAccessible::Role, std::string>> shown;
    ShownNames(QAccessible::queryAccessibleInterface(frmMain), shown);
    using Part = std::pair<QAccessible::Role, std::string>;
    // Highlight stays down while it marks: a toggle, which Qt calls a check box.
    for (const Part& part :
         {Part{QAccessible::Button, "Find next"}, Part{QAccessible::Button, "Find previous"},
          Part{QAccessible::CheckBox, "Highlight"}, Part{QAccessible::Button, "Close"}})
        EXPECT_NE(std::find(shown.begin(), shown.end(), part), shown.end()) << part.second;
    const auto box = std::find_if(shown.begin(), shown.end(),
                                  [](const Part& part) { return part.first == QAccessible::EditableText; });
    EXPECT_NE(box, shown.end()) << "the search box";
    // The box in focus is the window's focus for a screen reader, found through its parents.
    QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(frmMain)->focusChild();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->object(), frmMain->CatalogGridView().searchFooter()->edit);
    QAccessibleInterface* parent = focus->parent();
    ASSERT_NE(parent, nullptr);
    EXPECT_GE(parent->indexOfChild(focus), 0);
    ASSERT_NE(parent->parent(), nullptr);
    EXPECT_GE(parent->parent()->indexOfChild(parent), 0) << "the footer is a child of what holds it";
}
