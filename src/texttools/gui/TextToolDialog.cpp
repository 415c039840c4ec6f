/*
 * Carries out the edit for the text tool dialogs: ShowFor stores the number of the window to work
 * on, and ApplyAndClose uses it to find that window, its active grid and the cells to edit.
 */
#include "texttools/gui/TextToolDialog.h"

#include "platform/gui/Dialogs.h"
#include "texttools/gui/TextToolTargetWindow.h"

namespace sv {

TextToolDialog::TextToolDialog(QWidget* owner, const char* name, const QString& caption, QSize size)
    : TForm(owner, name, caption, size) {}

void TextToolDialog::ShowFor(int target) {
    TextToolTarget = target;
    platform::ShowModal(this);
}

void TextToolDialog::ApplyAndClose(TextTool tool, const std::function<std::string(std::string_view)>& edit) {
    // With no window or no grid the edit is skipped, yet the dialog closes as usual.
    if (TextToolTargetWindow* window = TextToolTargetWindowOf(TextToolTarget)) {
        TextToolGrid kind{};
        if (platform::StringGrid* grid = window->ActiveToolGrid(kind)) {
            ApplyTextTool(*grid, TextToolCells(*grid, kind, tool), edit);
            window->TextToolApplied(tool);
        }
    }
    accept();
}

}  // namespace sv
