// The changed mark: cells the user edits in the catalog view are marked for
// writing into their files and reach the master at once. The selection's
// totals follow the selection.
#include "app/Main.h"
#include "catalog/CatalogState.h"
#include "catalog/ChangedMark.h"

namespace sv {

namespace {

class CatalogEditWatcher : public platform::StringGridObserver {
  public:
    CatalogEditWatcher(TfrmMain& window, platform::StringGrid& sg) : window_(window), sg_(sg) {
        sg_.addObserver(this);
    }
    ~CatalogEditWatcher() override { sg_.removeObserver(this); }

    void cellsEdited(const platform::GridRect& rect) override { window_.sgCellsChanged(rect); }
    void selectionChanged() override { window_.sgSelectionChanged(); }

  private:
    TfrmMain& window_;
    platform::StringGrid& sg_;
};

}  // namespace

void TfrmMain::WatchCatalogEdits() {
    sgEdits_ = std::make_unique<CatalogEditWatcher>(*this, sg);
}

void TfrmMain::sgCellsChanged(const platform::GridRect& rect) {
    if (RemovingRows || rect.top == 0)
        return;
    MarkChangedRows(sg, sgtmp, rect.top, rect.bottom, Filtered);
    CatalogSaved = false;
    UpdateUndoButtons();
}

}  // namespace sv
