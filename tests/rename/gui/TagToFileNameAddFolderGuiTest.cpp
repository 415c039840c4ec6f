// Tag to File Name's Add Folder goes through the add-items window: the chosen
// folder and its sub-folders, after the rows the window already lists.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include "ProgramHome.h"
#include "jobs/gui/AddItemsWindow.h"
#include "rename/RenameStatus.h"
#include "rename/gui/TagToFileName.h"

using namespace sv;

class TagToFileNameAddFolder : public test::ProgramTest {};

TEST_F(TagToFileNameAddFolder, TheFolderTreeGoesAfterTheListedRowsOnce) {
    const TempTree tree("tagfname-folder");
    const std::string listed = tree.file("album/1.mp3", "x");
    tree.file("album/cd2/2.mp3", "x");
    tree.file("album/notes.txt", "x");
    frmTagFName->AddFiles({listed});
    ASSERT_EQ(frmTagFName->sg.rowCount(), 2);
    // Even with every type box ticked, notes.txt must stay out of the list.
    for (QCheckBox* box : frmAddItems->typeBoxes) box->setChecked(true);

    script().reply({.modalResult = QDialog::Accepted});
    frmTagFName->mAddFolderClick();
    // The reply with the folder has to be in place before the window's handlers run, which are
    // called here directly instead of through a shown window.
    script().reply({.paths = {QString::fromStdString(tree.path("album"))}});
    frmAddItems->FormShow();
    frmAddItems->btnOKClick();

    const platform::StringGrid& names = frmTagFName->sg;
    // The header, 1.mp3 and 2.mp3: the listed file lies inside the chosen folder too, yet it must
    // not gain a second row.
    ASSERT_EQ(names.rowCount(), 3);
    EXPECT_EQ(names.cell(rcFilePath, 1) + names.cell(rcOldName, 1), listed);
    EXPECT_EQ(names.cell(rcFilePath, 2), tree.path("album/cd2/"));
    EXPECT_EQ(names.cell(rcOldName, 2), "2.mp3");
    // The tag grid has to grow in step with the name grid.
    EXPECT_EQ(frmTagFName->sgTmp.rowCount(), 3);
}
