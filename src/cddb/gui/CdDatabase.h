#pragma once
// The CD-database dialog: picks a drive (or a disc image), asks the CD database
// for the disc in it, reads the chosen album's entry and writes its titles into
// the catalog rows selected in the main window, one per track.
#include <memory>

#include "cddb/Cddb.h"
#include "cddb/DrivesAndImages.h"
#include "platform/gui/Form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;

namespace sv {

class TfrmCDDB : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
    explicit TfrmCDDB(QWidget* owner, platform::CdDriveAccess& drives = platform::systemCdDrives());
    ~TfrmCDDB() override;

    void FormCreate();
    void FormShow();
    void cbDriveChange();
    void btnImageClick();
    // Adds a CUE sheet to the drive list and picks it.
    void AddDiscImage(const std::string& cueSheet);
    void btnGetAlbumClick();
    void btnGetTitlesClick();
    void lbAlbumsClick();
    void lbAlbumsDblClick();
    void btnWriteTagsClick();
    void btnCloseClick();
    void cddbStatusMessage(const std::string& text);
    void cddbMatch(TMatchArray& matches);
    void cddbDataExchange(const std::string& text);

    QGroupBox* AdvGroupBox = nullptr;
    QLabel* lblAddr = nullptr;
    QComboBox* cbAddress = nullptr;
    QLabel* lblMail = nullptr;
    QLineEdit* edMail = nullptr;
    QLabel* lblMailExt = nullptr;
    QLineEdit* edMailExt = nullptr;
    QLabel* lblDrive = nullptr;
    QComboBox* cbDrive = nullptr;
    QPushButton* btnImage = nullptr;
    QPushButton* btnGetAlbum = nullptr;
    QPushButton* btnGetTitles = nullptr;
    QPushButton* btnWriteTags = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* lblAlbums = nullptr;
    QListWidget* lbAlbums = nullptr;
    QLabel* lblTitles = nullptr;
    QListWidget* lbTitles = nullptr;
    QStatusBar* AdvStatusBar = nullptr;
    QLabel* StatusPanel = nullptr;
    std::unique_ptr<TCddb> cddb;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void buildControls();
    void fillDrives();
    void setStatus(const std::string& text);
    void warn(const std::string& text);
    // Server, port and e-mail address of the next request.
    void prepareRequest();
    // The catalog rows the titles go to, in order; none for an empty catalog.
    std::vector<int> selectedCatalogRows() const;

    DrivesAndImages drives_;
};

inline TfrmCDDB* frmCDDB = nullptr;

}  // namespace sv
