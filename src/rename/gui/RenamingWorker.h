#pragma once
// The worker bodies of the two renaming windows: filling them from the
// catalog selection and from files chosen on disk, and removing rows. Files
// are read into the worker's own records; the rows reach the window's grids
// on the user-interface thread.
#include <array>
#include <string>
#include <vector>

#include "platform/StringGrid.h"

class QWidget;

namespace sv {

class ProgressPos;

// What the window hands over; the lists and grids stay the window's and must
// outlive the worker.
struct RenamingWorkerInputs {
    // The window's two grids, kept row for row.
    std::array<platform::StringGrid*, 2> grids{};
    // The grid whose selection names the rows to remove.
    const platform::StringGrid* selection = nullptr;
    const std::vector<std::string>* files = nullptr;
    const std::vector<std::string>* present = nullptr;
    // The first row the add steps fill.
    int start = 0;
    // Owner of the worker's message boxes.
    QWidget* owner = nullptr;
    // The window's read options: which tags are read from the files.
    bool readID3v1 = false;
    bool readID3v2 = false;
};

using RenamingWorkerStep = void (*)(ProgressPos& worker, const RenamingWorkerInputs& inputs);

void LoadTagFNameRows(ProgressPos& worker, const RenamingWorkerInputs& inputs);
void AddTagFNameFiles(ProgressPos& worker, const RenamingWorkerInputs& inputs);
void LoadFNameTagRows(ProgressPos& worker, const RenamingWorkerInputs& inputs);
void AddFNameTagFiles(ProgressPos& worker, const RenamingWorkerInputs& inputs);
// The selected rows leave both grids.
void RemoveRenamingRows(ProgressPos& worker, const RenamingWorkerInputs& inputs);

}  // namespace sv
