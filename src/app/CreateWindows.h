#pragma once
// Creates every window of the program, once, in the order start-up relies on:
// each window's creation steps have run before the next window is made.
#include <QWidget>
#include <vector>

namespace sv {

void CreateWindows();
// Deletes every window and clears their globals (at exit, and between tests).
void DestroyWindows();
// The windows in the order they were created.
const std::vector<QWidget*>& CreatedWindows();

}  // namespace sv
