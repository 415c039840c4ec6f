#pragma once
// The shared description of the running long operation, set by the window that
// starts it and read by the progress dialog and the job bodies.
#include <cstdint>
#include <string>
#include <vector>

namespace sv {

enum ProgressJobKind : int16_t {
    jkNone = -1,
    jkSaveCatalogTags = 0,
    jkAddDroppedFiles = 1,
    jkImportPlaylist = 3,
    jkApplyFileNameTags = 4,
    jkSaveTagEditorTags = 5,
    jkAddItems = 6,
    jkWriteCddbTags = 7,
    jkSetRating = 8,
    jkCopyMoveFiles = 9,
};

// The window whose worker slot holds a threaded job, so that Cancel reaches it.
enum JobOwner : int16_t {
    joMain = 0,
    joTagEdit = 1,
    joTagFName = 2,
    joFNameTag = 3,
};
inline constexpr int JobOwnerCount = 4;

// Never reset between jobs: each starter sets what its kind reads.
struct StructProcessParam {
    bool Threaded = false;
    int16_t JobKind = 0;
    int16_t Owner = 0;
    int32_t Value = 0;
    // The dropped files and folders, in drop order.
    std::vector<std::string> DropHandle;
    // Set by the dropped-files job: what it passed over because the paths are
    // too long, for the starter to report once the dialog has closed.
    int DropTooLongPaths = 0;
    bool CopyFlag = false;
    std::string Path;
    // Owned by the starter, which keeps them alive until the job has ended.
    const std::vector<std::string>* Items = nullptr;
    const std::vector<std::string>* Items2 = nullptr;
};

inline StructProcessParam ProcessParam;

// Set by Cancel during a timer job; the bodies test it after each item.
inline bool JobCancelled = false;

}  // namespace sv
