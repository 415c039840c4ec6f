#pragma once
// The tag editor's two tag grids as a pair: which one the selected tab shows,
// whether each holds edits not yet written, the rows' colours by tag kind and
// the watching of their changes. The grids and their views are the window's.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/StringGrid.h"
#include "tagedit/TagKinds.h"

class QTabBar;

namespace sv {

namespace platform {
class GridView;
}

class SettingsStore;

class TagEditorTagGrids {
  public:
    // `sg` holds the extended tag, `sgid3v1` the ID3v1 tag, in row lockstep.
    TagEditorTagGrids(platform::StringGrid& sg, platform::StringGrid& sgid3v1);
    ~TagEditorTagGrids();
    TagEditorTagGrids(const TagEditorTagGrids&) = delete;
    TagEditorTagGrids& operator=(const TagEditorTagGrids&) = delete;

    struct Controls {
        platform::GridView* sgView;
        platform::GridView* sgid3v1View;
        QTabBar* tabs;
    };
    // The views and the tab bar exist once the window's grids are built.
    void Attach(const Controls& controls) { controls_ = controls; }

    // What the window does on a grid's edited cells, changed selection and removed rows.
    struct Events {
        std::function<void()> cellsEdited;
        std::function<void()> selectionChanged;
        std::function<void()> rowsRemoved;
    };
    void Watch(Events sgEvents, Events sgid3v1Events);
    // The watchers observe the grids, which go before the window's child widgets would.
    void StopWatching();

    // The grid of the selected tab: `sgid3v1` on tab 0, `sg` on tab 1.
    platform::StringGrid& Active();
    platform::GridView& ActiveView();
    // No file listed: one blank data row.
    bool IsEmpty() const;

    // "Show ID3v1 Tags" and "Show ID3v2 Tags": the other tab shows the same
    // selection, scrolled as far.
    void ShowOther(bool showID3v1);

    // The modified flag of each grid: cells hold edits not yet written to the files.
    bool sgModified = false;
    bool sgid3v1Modified = false;
    void MarkModified(const platform::StringGrid& grid);
    void ClearModified() { sgModified = sgid3v1Modified = false; }

    void ColorRowsByTagKind(bool on);
    // The options window's swatch of one tag kind (by TagKindIndex); rows take it when next coloured.
    void SetKindColor(size_t kind, platform::GridColor color) { kindColors_[kind] = color; }
    void ReadKindColors(const SettingsStore& store);

  private:
    class Watcher;

    platform::StringGrid& sg_;
    platform::StringGrid& sgid3v1_;
    Controls controls_{};
    std::unique_ptr<Watcher> sgWatcher_;
    std::unique_ptr<Watcher> sgid3v1Watcher_;
    // The kinds' colours until the stored settings are read.
    std::array<platform::GridColor, TagKindCount> kindColors_ = WhiteKindColors();

    static std::array<platform::GridColor, TagKindCount> WhiteKindColors();
};

}  // namespace sv
