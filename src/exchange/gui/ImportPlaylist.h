#pragma once
// The playlist import window: replaces the catalog's rows with the entries of
// an M3U, PLS or WPL list, read through the tag engine (Scan Tags) or taken
// from the list's own texts (Skip Scanning). Its browse button also takes
// table files, which are imported at once.
#include <string>

#include "platform/gui/Form.h"
#include "playlists/PlaylistReadWrite.h"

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
    // Replaces the catalog's rows with the playlist's entries once the list
    // was read whole; false (the reason shown, unless Stop ended the reading)
    // when the catalog stays as it was.
    bool ImportList(const std::string& path, PlaylistKind form);
};

inline TfrmImportPlaylist* frmImportPlaylist = nullptr;

}  // namespace sv
