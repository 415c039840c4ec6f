#pragma once
// Steps of the job tests: acting when the progress bar reaches a value, pressing
// Cancel as a user does, and the main window's catalog set up for a test.
#include <gtest/gtest.h>

#include <QProgressBar>

#include <functional>
#include <string>
#include <vector>

#include "CatalogRows.h"
#include "catalog/CatalogColumn.h"
#include "jobs/gui/Progress.h"

namespace sv::test {

// Runs `action` once, the first time the job reaches `percent`.
class AtPercent {
  public:
    AtPercent(int percent, std::function<void()> action);
    ~AtPercent();
    AtPercent(const AtPercent&) = delete;
    AtPercent& operator=(const AtPercent&) = delete;
    bool fired() const { return fired_; }

  private:
    void fire();

    std::function<void()> action_;
    QMetaObject::Connection connection_;
    bool fired_ = false;
};

// Presses Cancel from the event queue, as a user's click arrives.
void QueueCancelClick();

// Clicks Cancel (a long import's Stop) through the progress dialog, as a
// person does, once its bar shows at least `percent` of the work done.
class CancelOnceBarShows {
  public:
    explicit CancelOnceBarShows(int percent);
    ~CancelOnceBarShows();
    CancelOnceBarShows(const CancelOnceBarShows&) = delete;
    CancelOnceBarShows& operator=(const CancelOnceBarShows&) = delete;

    // Cancel was clicked while the dialog showed the bar part of the way.
    ::testing::AssertionResult clickedPartWay() const;

  private:
    int percent_;
    QMetaObject::Connection connection_;
    int seenAt_ = -1;
    bool shown_ = false;
    ::testing::AssertionResult clicked_;
};

// A catalog of `rows` data rows in the view only, file name "f<row>", with
// every column a filtered view uses.
void SetCatalogRows(int rows);

// Whether the master takes the rows of a catalog set up for a test.
enum class CatalogMaster { Copy, Untouched };

// The main window's catalog holds these rows and nothing else, unfiltered,
// with every column a filtered view uses; without rows it holds the one empty
// row of an empty catalog. The master is a copy of it, as after a load.
void SetCatalog(const std::vector<CatalogRow>& rows, CatalogMaster master = CatalogMaster::Copy);

// Catalog row `row` of the view, and of the master when it has that row,
// names the file `path`: an editor row of that file may link to it.
void SetCatalogRowFile(int row, const std::string& path);

// The catalog lists the files, each read as a scan reads it, view and master
// alike, every row selected.
void ListFilesInCatalog(const std::vector<std::string>& paths);

}  // namespace sv::test
