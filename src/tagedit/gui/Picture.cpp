/*
 * Builds a tool window around one label and shows in it a still picture or a playing GIF. Each
 * ShowPicture call first takes down what the last one set up. The movie reads from buffer_ and
 * buffer_ from data_, so the three must change together.
 */
#include "tagedit/gui/Picture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QVBoxLayout>

#include "lang/TextKeys.h"
#include "lang/gui/LanguagePass.h"
#include "lang/gui/LanguageRows.h"

namespace sv {

TfrmTagImg::TfrmTagImg(QWidget* owner)
    : TForm(owner, "frmTagImg", QString::fromLatin1(texts::TagImg_Caption.english), {480, 480}) {
    // Until a picture is shown, when its own caption titles the window.
    RegisterLanguageStep(this, 225, [this] {
        if (data_.isEmpty())
            setWindowTitle(Translated(texts::TagImg_Caption));
    });
    setWindowFlags(Qt::Tool | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    WebImage = new QLabel;
    WebImage->setObjectName(QStringLiteral("WebImage"));
    WebImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(WebImage);
}

void TfrmTagImg::ShowPicture(const QByteArray& data, const QString& caption, bool animate) {
    // The old movie goes first, since it reads from buffer_ and data_, which change below. The
    // buffer is closed too, because setBuffer does nothing on an open one.
    if (Movie != nullptr) {
        Movie->stop();
        delete Movie;
        Movie = nullptr;
    }
    WebImage->clear();
    buffer_.close();
    data_ = data;
    QPixmap picture;
    picture.loadFromData(data_);
    if (animate && IsAnimatedPicture(data_)) {
        buffer_.setBuffer(&data_);
        buffer_.open(QIODevice::ReadOnly);
        Movie = new QMovie(&buffer_, QByteArray(), this);
        WebImage->setScaledContents(false);
        WebImage->setMovie(Movie);
        Movie->start();
        setFixedSize(picture.size());
    } else {
        WebImage->setScaledContents(true);
        WebImage->setPixmap(picture);
        // Lifts the fixed size an animated picture may have left, or the window could not be
        // resized.
        setMinimumSize(1, 1);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(picture.size());
    }
    setWindowTitle(caption);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
}

bool IsAnimatedPicture(const QByteArray& data) {
    if (!data.startsWith("GIF8"))
        return false;
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QMovie movie(&buffer);
    // A frame count of 0, which QMovie gives when it can't tell, makes the picture a still one.
    return movie.isValid() && movie.frameCount() > 1;
}

}  // namespace sv
