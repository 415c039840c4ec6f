// The file-type check boxes and colour swatches: the names other code finds
// them by and the captions users see, one per type in the three windows.
#include <QCheckBox>
#include <QLabel>

#include "EveryFormatFiles.h"
#include "ProgramHome.h"
#include "app/Main.h"
#include "catalog/gui/Filter.h"
#include "jobs/gui/AddItemsWindow.h"
#include "jobs/gui/NewCatalog.h"

using namespace sv;
using sv::test::Child;

namespace {

class FileTypeBoxesGui : public test::ProgramTest {};

}  // namespace

TEST_F(FileTypeBoxesGui, BoxesAndSwatchesKeepTheirNamesAndCaptions) {
    for (const test::TypeFacts& facts : test::EveryTypeFacts()) {
        const std::string& key = facts.key;
        SCOPED_TRACE(key);
        const auto i = static_cast<size_t>(facts.type);
        EXPECT_EQ(frmNewCatalog->typeBoxes[i]->objectName().toStdString(), "cb" + key);
        EXPECT_EQ(frmNewCatalog->typeBoxes[i]->text().toStdString(), facts.caption);
        EXPECT_EQ(frmAddItems->typeBoxes[i]->objectName().toStdString(), "cb" + key);
        EXPECT_EQ(frmAddItems->typeBoxes[i]->text().toStdString(), facts.caption);
        Child<QLabel>(frmFilter, ("sh" + key).c_str());
        const QLabel* label = Child<QLabel>(frmFilter, ("lbl" + key).c_str());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text().toStdString(), facts.caption);
    }
}
