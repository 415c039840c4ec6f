#pragma once
// The about box: the product's name, version, release date, web site and
// support address. Its version label is the program's record of its own
// version.
#include <QString>

#include "platform/gui/Form.h"

class QLabel;
class QPushButton;

namespace sv {

class TfrmAbout : public TForm {
  public:
    // Writes the window's texts in the current language: its step of the language pass.
    void applyTexts();
    void registerTexts();  // makes applyTexts a step of the language pass
    explicit TfrmAbout(QWidget* owner);

    // The program's version text as the box shows it.
    QString Version() const;

    void btnOKClick();
    void lblHomepageClick();
    void advimgLogoClick();
    void lblMailClick();

    // The band above the fields; its caption is centred paragraph markup.
    QLabel* AdvPanelTop = nullptr;
    QLabel* advimgLogo = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblRelease = nullptr;
    QLabel* lblHomepage = nullptr;
    QLabel* lblMail = nullptr;
    QPushButton* btnOK = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

inline TfrmAbout* frmAbout = nullptr;

// Opens a page of the program's web site named by its referrer word.
void OpenWebSitePage(const char* referrer);

}  // namespace sv
