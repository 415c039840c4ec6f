#pragma once
// A disc's texts as the CD-database dialog hands them to the write job, and
// the job that writes them into the selected catalog rows and their files.
#include <string>
#include <vector>

#include "cddb/Xmcd.h"
#include "jobs/TagWriteFailures.h"
#include "jobs/TimerJobView.h"
#include "platform/StringGrid.h"

namespace sv {

struct DiscTexts {
    std::string Artist;
    std::string Album;
    std::string Genre;
    std::string Year;
    // One per track, by track index.
    std::vector<std::string> Titles;
};

// From the entry as parsed: a disc title without " / " is the album alone.
DiscTexts DiscTextsOfEntry(const TCDInfo& entry, int trackCount);

// The catalog rows a disc's titles go to: the selected view rows (of the grid
// or of the explorer's items) in order; none for an empty catalog.
std::vector<int> CddbTargetRows(const platform::StringGrid& view, std::vector<int> selectedRows);

// The i-th row gets the i-th title (the last one again when there are fewer)
// and track number i + 1, with the disc's artist, album, genre and year; its
// other tags keep the row's cells. Rows are rows of the view; while it is
// filtered their master row is the one named in ccMasterRow, and a row without
// one is written to its file and the view only. A missing file is skipped and
// its row left as it was; a file that cannot be written is listed and its row
// left as it was.
struct CddbWriteRequest {
    std::vector<int> rows;
    std::vector<std::string> titles;
    // Artist, album, genre, year.
    std::vector<std::string> disc;
    bool filtered = false;
};
TagWriteFailures WriteCddbTags(platform::StringGrid& view, platform::StringGrid& master,
                               const CddbWriteRequest& request, TimerJobView& jobView);

}  // namespace sv
