#pragma once
// The worker of the threaded jobs: one class, its body chosen by the mode.
// It reads files itself and hands every change of a window or grid to the
// user-interface thread through Synchronize.
#include <QWidget>

#include <array>
#include <atomic>
#include <string>
#include <vector>

#include "jobs/TimerJobBodies.h"
#include "lang/TextKey.h"
#include "platform/StringGrid.h"
#include "platform/gui/Thread.h"

namespace sv {

enum ProgressPosMode : int {
    pmDeleteRows = 0,
    pmAddToTagEditor = 2,
    pmLoadTagFName = 3,
    pmLoadFNameTag = 4,
    pmAddToFNameTag = 5,
    pmAddToTagFName = 6,
    pmAddPictures = 7,
    pmDeletePictures = 8,
};

// Sub-modes of pmDeleteRows: whose rows go.
enum DeleteRowsTarget : int {
    drCatalog = 0,
    drFNameTag = 1,
    drTagFName = 2,
};

// The warning that the one file asked for is listed already.
void WarnAlreadyListed(QWidget* owner, const TextKey& text);

// What the starter hands over; the lists and grids stay the starter's and
// must outlive the worker.
struct ProgressPosInputs {
    int mode = pmDeleteRows;
    // The grid whose selection names the rows to remove.
    platform::StringGrid* grid = nullptr;
    const std::vector<std::string>* files = nullptr;
    const std::vector<std::string>* present = nullptr;
    // The sub-mode of pmDeleteRows, or the first row the renaming windows' add modes fill.
    int start = 0;
    // Owner of the worker's message boxes.
    QWidget* owner = nullptr;
    // The two grids of a renaming window that pmDeleteRows keeps in step and
    // that the renaming windows' modes fill.
    std::array<platform::StringGrid*, 2> renamingGrids{};
    // The renaming window's read options: which tags are read from the files.
    bool readID3v1 = false;
    bool readID3v2 = false;
};

class ProgressPos : public platform::Thread {
  public:
    // Created suspended; the progress dialog resumes it when it is shown.
    explicit ProgressPos(const ProgressPosInputs& inputs);
    ~ProgressPos() override;

    // Moves the dialog's bar when the whole-number percentage changes.
    void SetPercent(int& position, int& last, int done, int total);

    // On the user-interface thread: the catalog view rows of the explorer's
    // selected items into ExplorerRows.
    void SyncExplorerSelection();

  protected:
    void Execute() override;

  private:
    void RunBody();
    void EndSteps();
    void SyncProgressBar();
    void DeleteRows();
    void DeleteCatalogRows(int top, int count);
    void DeletePairedRows(platform::StringGrid& first, platform::StringGrid& second, int top, int count);
    void AddToTagEditor();
    void AddPictures();
    void DeletePictures();
    // One message after a job lists the files it could not write, with the reasons.
    void ReportWriteFailures(const TagWriteFailures& failures);
    void LoadTagFName();
    void AddToTagFName();
    void LoadFNameTag();
    void AddToFNameTag();
    // The rows the load modes list: the explorer's selection while its page
    // shows, else the catalog grid's selected rows. Runs on the user-interface thread.
    std::vector<int> RowsToLoad();

    ProgressPosInputs inputs_;
    std::atomic<int> percent_{0};
    // View rows, never master rows: the renaming windows write their results
    // back into the view row they keep.
    std::vector<int> ExplorerRows;
};

}  // namespace sv
