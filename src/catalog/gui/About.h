#pragma once
// The about box: the product's name, version, release date, web site and
// support address. Its version label is the program's record of its own
// version. It also owns the small alert window the player's now-playing notice uses.
#include <QString>

#include "platform/gui/Form.h"

class QLabel;
class QPushButton;
class QTimer;

namespace sv {

// A small notice that appears at the bottom right of the screen for a few
// seconds; a click on it brings the hidden main window back.
class TAdvAlertWindow : public QWidget {
  public:
    explicit TAdvAlertWindow(QWidget* owner);
    void Show(const QString& title, const QString& text);
    void AdvAlertWindowAlertClick();

    QLabel* lblTitle = nullptr;
    QLabel* lblText = nullptr;
    QTimer* TimerHide = nullptr;

  protected:
    void mousePressEvent(QMouseEvent* event) override;
};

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
    TAdvAlertWindow* AdvAlertWindow = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

inline TfrmAbout* frmAbout = nullptr;

// Opens a page of the program's web site named by its referrer word.
void OpenWebSitePage(const char* referrer);

}  // namespace sv
