// Tab reaches each group of options on its checked option, in every window
// and on every page: also after the program checked another option than the
// one the focus was last on (Export checks "Export Selected Items" as it opens
// on picked rows).
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "EveryWindow.h"
#include "FaultList.h"
#include "ProgramHome.h"
#include "ProgressJobSteps.h"
#include "TagEditorFiles.h"
#include "TypeThroughWindow.h"
#include "app/Main.h"
#include "catalog/CatalogColumn.h"
#include "platform/Paths.h"

using namespace sv;

namespace {

// The groups of options a person can reach in `window` as it shows now: the
// options that exclude each other, shown and enabled.
std::vector<std::vector<QRadioButton*>> ReachableGroups(QWidget* window) {
    std::vector<std::vector<QRadioButton*>> groups;
    std::set<QRadioButton*> grouped;
    for (QRadioButton* option : window->findChildren<QRadioButton*>()) {
        if (grouped.count(option) || !option->isVisibleTo(window) || !option->isEnabled())
            continue;
        std::vector<QRadioButton*> group;
        for (QRadioButton* other : window->findChildren<QRadioButton*>()) {
            const bool together = option->group() ? other->group() == option->group()
                                                  : !other->group() && other->autoExclusive() &&
                                                        other->parentWidget() == option->parentWidget();
            if (together && other->isVisibleTo(window) && other->isEnabled())
                group.push_back(other);
        }
        grouped.insert(group.begin(), group.end());
        if (group.size() > 1)
            groups.push_back(group);
    }
    return groups;
}

bool InGroup(const std::vector<QRadioButton*>& group, const QWidget* widget) {
    return std::find(group.begin(), group.end(), widget) != group.end();
}

std::string Described(const QWidget* widget) {
    return widget ? widget->window()->objectName().toStdString() + " " + test::Named(widget) : "nothing";
}

// The focus on the group's first option, out of the group backwards, then the
// last option checked by the program: Tab comes back into the group on the
// last one, the next Tab leaves the group, and Shift+Tab comes back to it.
void CheckGroup(const std::vector<QRadioButton*>& group, std::set<std::string>& faults) {
    QRadioButton* first = group.front();
    QRadioButton* checked = group.back();
    const auto fault = [&](const std::string& what) {
        faults.insert(Described(checked) + ": " + what + ", the focus is on " +
                      Described(QApplication::focusWidget()));
    };
    if (!test::FocusInWindow(first) || !test::KeyThroughWindow(first, Qt::Key_Backtab))
        return fault("the group's first option never took the focus");
    QWidget* before = QApplication::focusWidget();
    if (!before || InGroup(group, before))
        return fault("Shift+Tab stays in the group");
    checked->setChecked(true);
    if (!test::KeyThroughWindow(before, Qt::Key_Tab) || QApplication::focusWidget() != checked)
        return fault("Tab into the group misses its checked option");
    if (!test::KeyThroughWindow(checked, Qt::Key_Tab) || InGroup(group, QApplication::focusWidget()))
        return fault("Tab stops on an option not checked");
    QWidget* after = QApplication::focusWidget();
    if (!after || !test::KeyThroughWindow(after, Qt::Key_Backtab) || QApplication::focusWidget() != checked)
        return fault("Shift+Tab into the group misses its checked option");
}

// The walk's catalog: rows picked, the first a file that the windows opened
// on the selection can read.
class OptionTabStopsGui : public test::ProgramTest {
  protected:
    void SetUp() override {
        ProgramTest::SetUp();
        test::SetCatalogRows(3);
        frmMain->CatalogView().setCell(ccFilePath, 1, platform::extractFilePath(files_.both));
        frmMain->CatalogView().setCell(ccFileName, 1, platform::extractFileName(files_.both));
        frmMain->CatalogView().setSelectedRows({1, 3});
    }

  private:
    test::TagEditorFiles files_;
};

}  // namespace

TEST_F(OptionTabStopsGui, TabLandsOnTheCheckedOptionOfEveryGroup) {
    std::set<std::string> faults;
    int groups = 0;
    test::VisitEveryWindow(script(), home().root(), [&](QWidget* window) {
        test::VisitEveryPage(window, [&] {
            for (const auto& group : ReachableGroups(window)) {
                ++groups;
                // The windows are left with the options they had.
                const auto wasChecked = std::find_if(group.begin(), group.end(),
                                                     [](const QRadioButton* b) { return b->isChecked(); });
                CheckGroup(group, faults);
                if (wasChecked != group.end())
                    (*wasChecked)->setChecked(true);
            }
        });
    });
    EXPECT_GT(groups, 5) << "the walk reached the windows with option groups";
    EXPECT_TRUE(faults.empty()) << test::Listed(faults);
}
