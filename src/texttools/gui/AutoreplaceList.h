#pragma once
// "Autoreplace List": the pairs of texts that every "Replace Character
// Combinations" command replaces, one list for the whole program. Changes count
// at once; there is no cancel.
#include <memory>

#include "platform/StringGrid.h"
#include "platform/gui/Form.h"
#include "texttools/TextTools.h"

class QCheckBox;
class QPushButton;

namespace sv {

namespace platform {
class GridView;
}
class SettingsStore;

class TfrmSymbReplace : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
    explicit TfrmSymbReplace(QWidget* owner);
    ~TfrmSymbReplace() override;

    void btnAddClick();
    void btnDelClick();
    void btnOKClick();

    // The list as it stands, for the replace commands.
    ReplaceList List() const;
    void SetList(const ReplaceList& list);
    void ReadSettings(const SettingsStore& store);
    void WriteSettings(SettingsStore& store) const;

    // Column 0 the text to find, column 1 its replacement; one pair per data row.
    platform::StringGrid sg{2, 2};
    platform::GridView* sgView;
    QCheckBox* cbCase;
    QPushButton* btnAdd;
    QPushButton* btnDel;
    QPushButton* btnOK;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;
};

inline TfrmSymbReplace* frmSymbReplace = nullptr;

// The program's autoreplace list; the starting pairs before the window exists.
ReplaceList CurrentReplaceList();

}  // namespace sv
