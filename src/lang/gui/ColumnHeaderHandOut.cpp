/*
 * Writes one set of column names into the catalog grids and the other windows that name columns.
 * Item tables say which name goes where; the column chooser alone goes by position. The windows
 * are reached through their globals, so they must exist before HandOutColumnHeaders is called.
 */
#include "lang/gui/ColumnHeaderHandOut.h"

#include <QCheckBox>
#include <QListWidget>

#include <stdexcept>

#include "catalog/gui/Columns.h"
#include "exchange/gui/Duplicatefinder.h"
#include "exchange/gui/Find.h"
#include "lang/TextKeys.h"
#include "platform/gui/QtText.h"
#include "rename/gui/Filenametotag.h"
#include "rename/gui/Tagtofilename.h"
#include "tagedit/gui/Tagedit.h"

namespace sv {

namespace {

template <class Form>
Form& Window(Form* form) {
    // A missing window stops the hand-out with an exception; windows served before it keep their
    // new names.
    if (!form)
        throw std::logic_error("a window of the language pass does not exist");
    return *form;
}

QString Item(const ColumnHeaderTexts& texts, int item) {
    return platform::toQString(texts[static_cast<size_t>(item)]);
}

}  // namespace

void TitleCatalogColumns(platform::StringGrid& view, platform::StringGrid& master,
                         const ColumnHeaderTexts& texts) {
    TitleColumns(view, CatalogHeaderItems, texts);
    TitleColumns(master, CatalogHeaderItems, texts);
}

void HandOutColumnHeaders(const ColumnHeaderTexts& texts) {
    // The chooser's entry i is catalog column i; its ticks stay.
    QListWidget* chooser = Window(frmColumns).clb;
    // Both limits count: entries beyond the names keep their text, and names beyond the entries
    // are not used.
    for (int i = 0; i < chooser->count() && i < ColumnHeaderTextCount; ++i)
        chooser->item(i)->setText(Item(texts, i));

    TfrmTagEdit& tagEdit = Window(frmTagEdit);
    TitleColumns(tagEdit.sg, TagEditHeaderItems, texts);
    TitleColumns(tagEdit.sgid3v1, TagEditID3v1HeaderItems, texts);
    TfrmTagFName& tagFName = Window(frmTagFName);
    TitleColumns(tagFName.sgTmp, TagFNameTagHeaderItems, texts);
    TitleColumns(tagFName.sg, TagFNameNameHeaderItems, texts);
    TfrmFNameTag& fNameTag = Window(frmFNameTag);
    TitleColumns(fNameTag.sg1, FNameTagID3v1HeaderItems, texts);
    TitleColumns(fNameTag.sg2, FNameTagID3v2HeaderItems, texts);

    TfrmDupFinder& dupFinder = Window(frmDupFinder);
    // Box i belongs to entry i of the item table, so boxes and table must keep the same order.
    for (size_t i = 0; i < DupFinderCriterionItems.size(); ++i)
        dupFinder.criterionBoxes[i]->setText(Item(texts, DupFinderCriterionItems[i]));
    TitleColumns(dupFinder.sg, DupFinderHeaderItems, texts);

    TfrmFind& find = Window(frmFind);
    for (size_t i = 0; i < FindFields.size(); ++i)
        find.fieldBoxes[i]->setText(Item(texts, FindFields[i].column));
    TitleColumns(find.sg, FindHeaderItems, texts);
    // The path heading is composed from the names and a join word looked up here, so the language
    // must already be switched.
    find.sg.setCell(frcPath, 0, FindPathHeader(texts, Text(texts::ColumnJoinWord)));
}

}  // namespace sv
