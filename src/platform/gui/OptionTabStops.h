#pragma once
// Tab reaches a group of options (radio buttons that exclude each other) on
// the option that is checked, as a screen reader user expects: the group's
// one Tab stop follows the check, whether a click, a key or the program set
// it. The arrow keys move among the options as before. A group with no
// option checked keeps a Tab stop on each.
namespace sv::platform {

// From now on every group of options in every window keeps its Tab stop on
// its checked option; called before the first window is made.
void InstallOptionTabStops();

}  // namespace sv::platform
