/*
 * Keeps process-wide lists of what windows register: setting rows, positions, grids and
 * end-of-start-up actions. Registering appends an entry and ties its removal to the owner's
 * destruction. The passes then go through the lists in block, key, grid or registration order.
 */
#include "settings/gui/SettingsRegistry.h"

#include <QObject>
#include <QWidget>

#include <algorithm>

#include "platform/gui/GridView.h"
#include "platform/gui/WindowFit.h"

namespace sv {
namespace {

struct RowsEntry {
    QObject* owner;
    SettingsBlockStart start;
    std::function<void(SettingsBindings&)> bind;
};

struct EndEntry {
    QObject* owner;
    std::function<void()> action;
};

// One list for each kind of entry.
template <typename Entry>
std::vector<Entry>& entries() {
    // Each entry type gets its own static list, created on first use, so windows can register
    // without any set-up call.
    static std::vector<Entry> list;
    return list;
}

// The entries of `owner` leave their list with it.
template <typename Entry, typename Owner>
void forgetWith(QObject* owner, std::vector<Entry>& list, Owner ownerOf) {
    // QObject emits destroyed from its own destructor, when the widget part is already gone, so
    // the owner serves only as an address to compare. An owner with several entries has several
    // connections: the first to run removes all its entries from that list and the rest find none.
    QObject::connect(owner, &QObject::destroyed, [owner, &list, ownerOf] {
        std::erase_if(list, [&](const Entry& entry) { return ownerOf(entry) == owner; });
    });
}

}  // namespace

void RegisterSettingRows(QObject* owner, SettingsBlockStart start,
                         std::function<void(SettingsBindings&)> bind) {
    entries<RowsEntry>().push_back({owner, start, std::move(bind)});
    forgetWith(owner, entries<RowsEntry>(), [](const RowsEntry& entry) -> QObject* { return entry.owner; });
}

void BindRegisteredRows(SettingsBindings& bindings) {
    // Pointers into the live list are sorted here, so a bind callback must not register further
    // rows.
    std::vector<const RowsEntry*> ordered;
    for (const RowsEntry& entry : entries<RowsEntry>()) ordered.push_back(&entry);
    // Blocks with the same start keep their registration order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const RowsEntry* a, const RowsEntry* b) { return a->start < b->start; });
    for (const RowsEntry* entry : ordered) entry->bind(bindings);
}

void RegisterWindowPosition(WindowPositionEntry entry) {
    QWidget* window = entry.window;
    // It opens where it was stored, or where the user left it.
    platform::SetWindowPlace(window, platform::WindowPlace::Kept);
    entries<WindowPositionEntry>().push_back(std::move(entry));
    forgetWith(window, entries<WindowPositionEntry>(),
               [](const WindowPositionEntry& each) -> QObject* { return each.window; });
}

std::vector<PositionedWindow> RegisteredPositions() {
    // Looping over the keys first gives the order of kWindowPositions; an entry whose prefix
    // matches no key is left out. The pointers returned hold only until a position is next
    // registered or dropped.
    std::vector<PositionedWindow> windows;
    for (const WindowPositionSettings& keys : kWindowPositions)
        for (const WindowPositionEntry& entry : entries<WindowPositionEntry>())
            if (entry.positionPrefix == keys.prefix)
                windows.push_back({&entry, &keys});
    return windows;
}

void RegisterGrid(QWidget& window, const char* name, int order, unsigned traits,
                  std::optional<ColumnWidthGrid> columnWidths) {
    GridEntry entry;
    // The grid must already exist under the window with its object name set; otherwise nothing is
    // registered.
    entry.grid = window.findChild<platform::GridView*>(QString::fromLatin1(name));
    if (!entry.grid)
        return;
    entry.order = order;
    // The "No" traits are inverted into flags. Traits of 9 (NoBands and SearchResults) give bands
    // false, both style flags true and searchResults true.
    entry.bands = !(traits & NoBands);
    entry.styleSearchBar = !(traits & NoStyleSearchBar);
    entry.styleActiveRow = !(traits & NoStyleActiveRow);
    entry.searchResults = traits & SearchResults;
    entry.columnWidths = columnWidths;
    entries<GridEntry>().push_back(entry);
    forgetWith(entry.grid, entries<GridEntry>(), [](const GridEntry& each) -> QObject* { return each.grid; });
}

std::vector<GridEntry> RegisteredGrids() {
    // Sorting works on a copy, which leaves the shared list in registration order.
    std::vector<GridEntry> grids = entries<GridEntry>();
    std::stable_sort(grids.begin(), grids.end(),
                     [](const GridEntry& a, const GridEntry& b) { return a.order < b.order; });
    return grids;
}

// Returns nullptr for an unregistered grid. The pointer goes stale once a grid is registered or
// destroyed, so use it at once.
const GridEntry* RegisteredGrid(const platform::GridView* grid) {
    for (const GridEntry& entry : entries<GridEntry>())
        if (entry.grid == grid)
            return &entry;
    return nullptr;
}

void RegisterStartupEnd(QObject* owner, std::function<void()> action) {
    entries<EndEntry>().push_back({owner, std::move(action)});
    forgetWith(owner, entries<EndEntry>(), [](const EndEntry& entry) -> QObject* { return entry.owner; });
}

void RunStartupEnd() {
    // The loop walks the live list, so an action must neither register another one nor destroy a
    // registered owner.
    for (const EndEntry& entry : entries<EndEntry>()) {
        try {
            entry.action();
        } catch (...) {
            // The next one still runs.
        }
    }
}

}  // namespace sv
