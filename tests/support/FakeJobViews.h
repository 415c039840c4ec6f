#pragma once
// The progress view of a job body run without a window: it records what the
// body shows and presses Cancel when the body reaches a chosen step.
#include <string>
#include <vector>

#include "jobs/AddDroppedFiles.h"
#include "tagedit/SaveEditorTags.h"

namespace sv::test {

template <class View>
class RecordingJobView : public View {
  public:
    void Step(int done, int) override {
        steps.push_back(done);
        if (cancelAtStep >= 0 && done >= cancelAtStep)
            cancelled = true;
    }
    void ShowItem(const std::string& text) override { items.push_back(text); }
    void ShowCounter(int done, int) override { counters.push_back(done); }
    bool Cancelled() const override { return cancelled; }

    // Cancel is pressed as the body reports this step (its `done`); -1: never.
    int cancelAtStep = -1;
    bool cancelled = false;
    std::vector<int> steps;
    std::vector<std::string> items;
    std::vector<int> counters;
};

using FakeJobView = RecordingJobView<TimerJobView>;

// Adding dropped files: also counts the phases and the unsupported-file report.
class FakeDropView : public RecordingJobView<DropJobView> {
  public:
    void BeginTagPhase() override { ++tagPhases; }
    void ReportUnsupportedFile() override { ++unsupported; }
    void LetEventsThrough() override {}
    void EndDropJob() override { ++ends; }

    int tagPhases = 0;
    int unsupported = 0;
    int ends = 0;
};

// Saving the tag editor's rows: the refresh option and the files of no known kind.
class FakeEditorSaveView : public RecordingJobView<EditorSaveView> {
  public:
    bool RefreshInCatalog() const override { return refresh; }
    void ReportUnknownKind(const std::string& path) override { unknown.push_back(path); }

    bool refresh = true;
    std::vector<std::string> unknown;
};

}  // namespace sv::test
