// The worker's modes that fill the tag editor.
#include <QString>

#include <chrono>
#include <unordered_set>

#include "jobs/gui/Thprogrpos.h"
#include "lang/Lang.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"
#include "tagedit/EditorRows.h"
#include "tagedit/gui/Tagedit.h"

namespace sv {

namespace {

// Rows read on the worker reach the grids in batches, a few dozen times a
// second, so a large fill does not wait on the user-interface thread per file.
constexpr auto kHandOverInterval = std::chrono::milliseconds(30);

// One file read on the worker and waiting for its hand-over. The row number is settled at reading
// time, so the batch can be written later without recounting.
struct ReadRow {
    int row;
    std::string path;
    EditorRowTags tags;
};

}  // namespace

// Makes room for every file first, fills the rows in batches, and finally trims what was not used.
// Both grids stay in their update state throughout, so the closing step must be reached on every
// path.
void ProgressPos::AddToTagEditor() {
    if (inputs_.files == nullptr || frmTagEdit == nullptr)
        return;
    TfrmTagEdit& editor = *frmTagEdit;
    const std::vector<std::string>& files = *inputs_.files;
    std::unordered_set<std::string> listed;
    if (inputs_.present != nullptr)
        listed.insert(inputs_.present->begin(), inputs_.present->end());
    const std::string sizeWord = LangText("Strings", "38", "bytes");

    int first = 1;
    Synchronize([&] {
        editor.sg.beginUpdate();
        editor.sgid3v1.beginUpdate();
        first = FirstFreeEditorRow(editor.sg);
        // Sized as if no file were a duplicate: first free row 4 and ten files give 14 rows, 4 to
        // 13.
        const int rows = first + static_cast<int>(files.size());
        editor.sg.setRowCount(rows);
        editor.sgid3v1.setRowCount(rows);
    });

    // Holds the last row given out; one below the first means none yet.
    int row = first - 1;
    bool duplicate = false;
    std::vector<ReadRow> batch;
    auto handedOver = std::chrono::steady_clock::now();
    const auto handOver = [&] {
        Synchronize([&] {
            for (const ReadRow& read : batch)
                WriteEditorRow(editor.sg, editor.sgid3v1, read.row, read.path, read.tags);
        });
        // Cleared only after Synchronize has written the rows, because the call reads the batch by
        // reference.
        batch.clear();
        handedOver = std::chrono::steady_clock::now();
    };
    int position = 0;
    int last = 0;
    const int total = std::max(static_cast<int>(files.size()), 1);
    try {
        for (size_t i = 0; i < files.size(); ++i) {
            SetPercent(position, last, static_cast<int>(i), total);
            const std::string& path = files[i];
            // The insert fails for paths listed before and also for a path repeated within this
            // job, so each gets one row.
            if (!listed.insert(path).second) {
                duplicate = true;
            } else {
                ++row;
                batch.push_back({row, path, ReadEditorRowTags(path, sizeWord)});
                if (std::chrono::steady_clock::now() - handedOver >= kHandOverInterval)
                    handOver();
            }
            if (Terminated())
                break;
        }
        // Hands over the rows read since the last interval, also after Cancel.
        handOver();
    } catch (...) {
        // The rows read so far stay; the steps below still run.
    }

    Synchronize([&] {
        if (Terminated()) {
            CutUnfilledEditorRows(editor.sg, editor.sgid3v1);
        } else {
            // The rows of files already listed are given back.
            const int rows = std::max(row + 1, 2);
            // With first row 4, ten files and three duplicates, the last row is 10 and 11 rows
            // remain.
            editor.sg.setRowCount(rows);
            editor.sgid3v1.setRowCount(rows);
        }
        editor.sg.endUpdate();
        editor.sgid3v1.endUpdate();
        // The first new row is selected only if the job added rows, met no duplicate and was not
        // cancelled.
        if (!duplicate && row >= first && !Terminated()) {
            editor.ActiveGrid().setSelection({0, first, 0, first});
        } else if (duplicate && files.size() == 1) {
            platform::ShowWarning(
                inputs_.owner, QString(),
                platform::toQString(LangText("Strings", "29", "File Already Exist in List")));
        }
    });
}

}  // namespace sv
