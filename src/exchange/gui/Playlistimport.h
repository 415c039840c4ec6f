#pragma once
// The playlist import window: replaces the catalog's rows with the entries of
// an M3U, PLS or WPL list, read through the tag engine (Scan Tags) or taken
// from the list's own texts (Skip Scanning). Its browse button also takes
// table files, which are imported at once.
#include <cstddef>
#include <optional>
#include <string>

#include "platform/gui/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace sv {

class TfrmImportPlaylist : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
    explicit TfrmImportPlaylist(QWidget* owner);

    void btnPathClick();
    void btnImportClick();
    void btnCloseClick();

    QLabel* lblPathCaption = nullptr;
    QLineEdit* edPath = nullptr;
    QPushButton* btnPath = nullptr;
    QGroupBox* gbOptions = nullptr;
    QRadioButton* rbtnScanTags = nullptr;
    QRadioButton* rbtnSkip = nullptr;
    QCheckBox* chbImportExisting = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnClose = nullptr;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // False (the reason shown) when `path` names no file that can be read.
    bool Opens(const std::string& path);
    // The entries of the list, counted before anything changes; nothing (the
    // reason shown) when the list cannot be read or names no file.
    std::optional<std::size_t> CountEntries(const std::string& path);
    // Replaces the catalog's rows with the playlist's `count` entries.
    void ImportEntries(const std::string& path, std::size_t count);
};

inline TfrmImportPlaylist* frmImportPlaylist = nullptr;

}  // namespace sv
