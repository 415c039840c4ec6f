#pragma once
// Adds the files the add-items window chose to the catalog: the body of its
// timer job.
#include <functional>
#include <string>
#include <vector>

#include "catalog/CellTexts.h"
#include "jobs/TimerJobView.h"
#include "platform/StringGrid.h"

namespace sv {

struct AddItemsRequest {
    const std::vector<std::string>* items = nullptr;
    // The first row to fill.
    int value = 1;
    // The rows go at the end of the catalog rather than below the selection.
    bool addInEnd = true;
};

// Inserts rows at `value` and fills one per file. After a cancel the inserted
// rows not filled are removed again, through `removeRows` unless the rows went
// at the end. The grid stays in its update state for the whole job.
void AddItemsToCatalog(platform::StringGrid& sg, const AddItemsRequest& request, const CellFormat& format,
                       TimerJobView& view, const std::function<void(int first, int count)>& removeRows);

}  // namespace sv
