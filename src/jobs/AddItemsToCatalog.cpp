/*
 * Makes room in the grid for all the files at once, then fills the rows top down, one per file,
 * asking after each whether to stop. Rows filled before a stop stay; those still blank are taken
 * away again.
 */
#include "jobs/AddItemsToCatalog.h"

#include "catalog/CatalogColumn.h"
#include "catalog/CatalogGrid.h"
#include "formats/dispatch/FileSession.h"

namespace sv {

void AddItemsToCatalog(platform::StringGrid& sg, const AddItemsRequest& request, const CellFormat& format,
                       TimerJobView& view, const std::function<void(int first, int count)>& removeRows) {
    const std::vector<std::string>& items = *request.items;
    const int n = static_cast<int>(items.size());
    if (n == 0)
        return;
    const FileSession session;
    platform::GridUpdate update(sg);
    // The catalog's one empty row takes the last file.
    const bool holdsRows = sg.rowCount() > 1 && !sg.cellView(ccFileName, 1).empty();
    // With 3 files, a catalog that holds rows gets 3 new ones; an empty one gets 2, which push its
    // blank row down to take the third.
    sg.insertRows(request.value, holdsRows ? n : n - 1);

    int counter = 0;
    int cursor = request.value;
    int filled = 0;
    StructTags tags;
    StructHeaderInfo info;
    while (filled < n) {
        FillCatalogRow(sg, items[static_cast<size_t>(filled)], true, counter, cursor, format, tags, info);
        view.Step(filled, n);
        if (filled % CaptionCounterEvery == 0)
            view.ShowCounter(filled, n);
        ++filled;
        if (view.Cancelled())
            break;
    }
    if (filled == n)
        return;
    // With value 5, 4 files and 2 of them filled, rows 7 and 8 have to go.
    const int firstUnfilled = request.value + filled;
    if (request.addInEnd)
        sg.setRowCount(firstUnfilled);
    else
        removeRows(firstUnfilled, n - filled);
}

}  // namespace sv
