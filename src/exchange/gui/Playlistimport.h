#pragma once
// The playlist import window: replaces the catalog's rows with the entries of
// an M3U, PLS or WPL list, read through the tag engine (Scan Tags) or taken
// from the list's own texts (Skip Scanning). Its browse button also takes
// table files, which are imported at once.
#include <string>
#include <vector>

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

    // The lines of the playlist file being imported.
    std::vector<std::string> ImportPlaylistLines;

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
    // Reads the file's lines; false (the error shown) when it cannot be read.
    bool LoadLines(const std::string& path);
    // Replaces the catalog's rows with the playlist's entries.
    void ImportEntries(const std::string& path);
    // The full paths the import job reads, in list order.
    std::vector<std::string> jobFiles_;
};

inline TfrmImportPlaylist* frmImportPlaylist = nullptr;

}  // namespace sv
