#pragma once
// The windows' parts in the language pass. Each window registers, when it is
// made, the step that writes its texts (its text table and whatever needs
// composing or measuring) and, when it names columns, the binding that titles
// its grids, boxes and lists from the column names. The pass runs the
// registered steps, then reads the column names once and hands them to the
// registered bindings. Grids whose search bars read like the catalog grid's
// are registered too, for the main window's step. A window's registrations end
// when it is deleted.
#include <QString>

#include <functional>
#include <vector>

#include "catalog/ColumnHeaderTexts.h"

class QWidget;

namespace sv {

using LanguageStep = std::function<void()>;
using ColumnHeaderBinding = std::function<void(const ColumnHeaderTexts&)>;

// `step` runs at `place` among the windows' steps: lower places first, equal
// places in the order registered.
void RegisterLanguageStep(QWidget* window, int place, LanguageStep step);
// `binding` runs at `place` among the bindings, after every window's step.
void RegisterColumnHeaderBinding(QWidget* window, int place, ColumnHeaderBinding binding);

// Grids of `window`, by object name, whose search bars take the catalog grid's
// captions, at `place` among such windows.
void RegisterSearchBarGrids(QWidget* window, int place, std::vector<const char*> grids);

// Every registered step, by place.
void RunLanguageSteps();
// Every registered binding, by place, with the column names of this pass.
void HandOutColumnHeaders(const ColumnHeaderTexts& names);

// Each registered search-bar grid, by place, with its window.
void ForEachSearchBarGrid(const std::function<void(QWidget* window, const char* grid)>& visit);

// The name of column-header item `item` for a box or list entry.
QString ColumnName(const ColumnHeaderTexts& names, int item);

}  // namespace sv
