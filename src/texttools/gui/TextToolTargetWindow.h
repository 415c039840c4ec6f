#pragma once
// What the text-tool dialogs and track numbering ask of the window that opened
// them: the tag editor, Tag to File Name or File Name to Tag. Each window
// registers itself under its TextToolTarget when it is made; a dialog opened
// for a target with no window changes nothing.
#include <string>

#include "texttools/TextToolCells.h"

class QLineEdit;

namespace sv {

namespace platform {
class StringGrid;
}

class TextToolTargetWindow {
  public:
    // The grid the tools act on now and which one it is; null when none.
    virtual platform::StringGrid* ActiveToolGrid(TextToolGrid& kind) = 0;
    // After a tool changed cells: the file-name grid checks the edited rows again.
    virtual void TextToolApplied(TextTool /*tool*/) {}

    // Track numbering: the grid and its Track column that take the numbers.
    virtual platform::StringGrid* TrackNumberGrid(int& /*trackColumn*/) { return nullptr; }
    // Track numbering of file names: the template field that takes a counter.
    virtual QLineEdit* CounterTemplateEdit() { return nullptr; }

  protected:
    ~TextToolTargetWindow() = default;
};

void SetTextToolTargetWindow(int target, TextToolTargetWindow* window);
// The window registered for `target`; null for none or an unknown target.
TextToolTargetWindow* TextToolTargetWindowOf(int target);

}  // namespace sv
