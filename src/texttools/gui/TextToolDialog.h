#pragma once
// Base of the Add Symbols, Delete Symbols and Trim spaces dialogs: each edits
// the selected cells of the window that opened it, named by its TextToolTarget.
#include <QString>

#include <functional>
#include <string>
#include <string_view>

#include "platform/gui/Form.h"
#include "texttools/TextToolCells.h"

namespace sv {

class TextToolDialog : public TForm {
  public:
    // The target the opener set; any other value than the three targets changes nothing.
    int TextToolTarget = -1;

    // Sets the target and shows the dialog modally.
    void ShowFor(int target);

  protected:
    TextToolDialog(QWidget* owner, const char* name, const QString& caption, QSize size);

    // Edits the target's cells with `edit`, tells the target, and closes the dialog.
    void ApplyAndClose(TextTool tool, const std::function<std::string(std::string_view)>& edit);
};

}  // namespace sv
