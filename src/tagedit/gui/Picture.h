#pragma once
// The picture viewer: one attached picture at its own size, a GIF animated
// when the editor's "Animated" option says so. Esc closes it.
#include <QBuffer>
#include <QByteArray>

#include "platform/gui/Form.h"

class QLabel;
class QMovie;

namespace sv {

class TfrmTagImg : public TForm {
  public:
    explicit TfrmTagImg(QWidget* owner);

    // Shows `data` without making the viewer modal; `animate` plays a GIF at
    // its own size, otherwise the picture is stretched over the window.
    void ShowPicture(const QByteArray& data, const QString& caption, bool animate);

    QLabel* WebImage = nullptr;
    QMovie* Movie = nullptr;

  private:
    QByteArray data_;
    QBuffer buffer_;
};

inline TfrmTagImg* frmTagImg = nullptr;

// Whether the bytes are a GIF of more than one frame, which the viewer can animate.
bool IsAnimatedPicture(const QByteArray& data);

}  // namespace sv
