/*
 * Keeps the extended grid and the ID3v1 grid working as one list. Changes in either grid pass
 * through a watcher to the window's callbacks, while selection, scrolling and row colours are
 * carried from one grid to the other here. The selected tab decides which grid is active, so
 * Attach has to supply the views and the tab bar before anything that asks for them.
 */
#include "tagedit/gui/TagEditorTagGrids.h"

#include <QScrollBar>
#include <QTabBar>

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/gui/GridView.h"
#include "settings/SettingsSchema.h"
#include "settings/TagKindSettings.h"
#include "settings/gui/GridOptions.h"
#include "tagedit/EditorRows.h"
#include "tagedit/TagEditColumns.h"

namespace sv {

// Tells the window of one grid's changes: cells, the selection and removed rows.
class TagEditorTagGrids::Watcher : public platform::StringGridObserver {
  public:
    // The grid stores this object as its observer, so construction and destruction bracket the
    // time in which events arrive.
    Watcher(platform::StringGrid& grid, Events events) : grid_(grid), events_(std::move(events)) {
        grid_.addObserver(this);
    }
    ~Watcher() override { grid_.removeObserver(this); }
    // A copy would not be registered with the grid, yet its destructor would still try to remove
    // it.
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    void cellsEdited(const platform::GridRect&) override { events_.cellsEdited(); }
    void selectionChanged() override { events_.selectionChanged(); }
    void rowsRemoved(int, int) override { events_.rowsRemoved(); }

  private:
    platform::StringGrid& grid_;
    Events events_;
};

TagEditorTagGrids::TagEditorTagGrids(platform::StringGrid& sg, platform::StringGrid& sgid3v1)
    : sg_(sg), sgid3v1_(sgid3v1) {}

// Defined here because Watcher is complete only in this file, and the unique_ptr members need the
// full type to delete it.
TagEditorTagGrids::~TagEditorTagGrids() = default;

std::array<platform::GridColor, TagKindCount> TagEditorTagGrids::WhiteKindColors() {
    std::array<platform::GridColor, TagKindCount> colors{};
    colors.fill(0x00FFFFFF);
    return colors;
}

void TagEditorTagGrids::Watch(Events sgEvents, Events sgid3v1Events) {
    sgWatcher_ = std::make_unique<Watcher>(sg_, std::move(sgEvents));
    sgid3v1Watcher_ = std::make_unique<Watcher>(sgid3v1_, std::move(sgid3v1Events));
}

// Has to run while both grids are alive, since each watcher's destructor calls its grid.
void TagEditorTagGrids::StopWatching() {
    sgWatcher_.reset();
    sgid3v1Watcher_.reset();
}

platform::StringGrid& TagEditorTagGrids::Active() {
    return controls_.tabs->currentIndex() == 0 ? sgid3v1_ : sg_;
}

platform::GridView& TagEditorTagGrids::ActiveView() {
    return controls_.tabs->currentIndex() == 0 ? *controls_.sgid3v1View : *controls_.sgView;
}

// Two rows are the header and one data row. A single listed file also gives two rows, so the kind
// cell of row 1 decides.
bool TagEditorTagGrids::IsEmpty() const {
    return sg_.rowCount() == 2 && sg_.cellView(teTagsVersion, 1).empty();
}

// Told apart by address: a grid that is not sg_ itself counts as the ID3v1 grid.
void TagEditorTagGrids::MarkModified(const platform::StringGrid& grid) {
    (&grid == &sg_ ? sgModified : sgid3v1Modified) = true;
}

void TagEditorTagGrids::ShowOther(bool showID3v1) {
    platform::GridView& from = showID3v1 ? *controls_.sgView : *controls_.sgid3v1View;
    platform::GridView& to = showID3v1 ? *controls_.sgid3v1View : *controls_.sgView;
    platform::StringGrid::SelectionState selection = from.grid().selectionState();
    // The ID3v1 grid's hidden catalog link is never selected.
    const int lastCol = showID3v1 ? int{v1FilePath} : int{teFilePath};
    // The ID3v1 grid has fewer columns, so each column is cut to the target's last one. A
    // selection from column 2 to 16 keeps its left edge at 2 and ends at v1FilePath.
    selection.rect.left = std::min(selection.rect.left, lastCol);
    selection.rect.right = std::min(selection.rect.right, lastCol);
    selection.current.col = std::min(selection.current.col, lastCol);
    to.grid().restoreSelection(selection);
    controls_.tabs->setCurrentIndex(showID3v1 ? 0 : 1);
    // The scroll position is copied last, so that restoring the selection or showing the tab
    // cannot move it afterwards.
    to.verticalScrollBar()->setValue(from.verticalScrollBar()->value());
}

void TagEditorTagGrids::ColorRowsByTagKind(bool on) {
    // Both grids are held until the function ends, so the row changes are shown together.
    const platform::GridUpdate holdSg(sg_);
    const platform::GridUpdate holdV1(sgid3v1_);
    for (int row = 1; row < sg_.rowCount(); ++row) {
        // The kind is read from sg_ alone and used for both grids, which keeps a file's two rows
        // in one colour.
        const std::optional<size_t> kind = on ? KindColorIndexOf(EditorRowKind(sg_, row)) : std::nullopt;
        // A row with no colour of its own shows the grid's background, and its picture.
        for (platform::StringGrid* grid : {&sg_, &sgid3v1_}) {
            if (!kind || row >= grid->rowCount())
                grid->clearRowColor(row);
            else
                grid->setRowColor(row, kindColors_[*kind]);
        }
    }
    // Without row colours the options' background picture shows; it is laid
    // out again for the grids' present size.
    if (!on)
        for (platform::GridView* view : {controls_.sgView, controls_.sgid3v1View})
            RelayBackgroundPicture(view);
}

// Only the table changes here. Rows take the new colours at the next ColorRowsByTagKind.
void TagEditorTagGrids::ReadKindColors(const SettingsStore& store) {
    for (const TagKindRow& kind : TagKindRows())
        kindColors_[TagKindIndex(kind)] =
            static_cast<platform::GridColor>(readSettingInteger(store, ColorSettingOf(kind)));
}

}  // namespace sv
