#pragma once
// The now-playing alert: a small frameless window at the bottom right of the
// screen that fades in, shows the track's text for four seconds and goes.
#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QTimer;

namespace sv {

class TNowPlayingAlert : public QWidget {
    Q_OBJECT

  public:
    explicit TNowPlayingAlert(QWidget* parent = nullptr);

    // Replaces the text (in the alert's markup) and shows the alert anew.
    void ShowMessage(const QString& markup);
    QString text() const;

    // The alert's markup as Qt rich text.
    static QString RichText(const QString& markup);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QLabel* label_;
    QTimer* hideTimer_;
    QPropertyAnimation* fadeIn_;
};

}  // namespace sv
