#pragma once
// Window created at start-up with its caption and size; its controls and commands come with the playlist
// import.
#include "platform/gui/Form.h"

namespace sv {

class TfrmImportPlaylist : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    explicit TfrmImportPlaylist(QWidget* owner)
        : TForm(owner, "frmImportPlaylist", QStringLiteral("Import Playlist"), {480, 300}) {}
};

inline TfrmImportPlaylist* frmImportPlaylist = nullptr;

}  // namespace sv
