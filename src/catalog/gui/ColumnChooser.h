#pragma once
// The column chooser: its ticks say which catalog columns the view shows.
// They stay the program's record of that choice between openings; the catalog
// hides the unticked columns again after whole-grid work.
#include <QListWidget>

#include <vector>

#include "platform/gui/Form.h"

class QPushButton;

namespace sv {

class TfrmColumns : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // hands its texts and column names to the language pass
    explicit TfrmColumns(QWidget* owner);

    bool IsColumnChecked(int column) const;
    std::vector<bool> CheckedColumns() const;

    // Applies the ticks to the catalog view and closes.
    void btnOKClick();
    void btnCloseClick();

    QListWidget* clb = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnClose = nullptr;

  protected:
    // Every way out of the window passes here.
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FormClose();

    // Set while OK is applied, so that closing keeps the new ticks.
    bool applying_ = false;
};

inline TfrmColumns* frmColumns = nullptr;

}  // namespace sv
