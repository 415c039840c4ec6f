#include "app/Application.h"

#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QWidget>

#include <exception>
#include <functional>

#include "platform/ProductTitle.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

// A standard icon whose pictures are decoded the first time it is drawn. The
// windows made at start-up ask for many icons that stay in menus and hidden
// windows, and the style decodes every picture of an icon when it is asked for.
class DeferredIconEngine : public QIconEngine {
  public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString iconName() override { return icon().name(); }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

  private:
    const QIcon& icon() {
        if (make_) {
            icon_ = make_();
            make_ = nullptr;
        }
        return icon_;
    }

    std::function<QIcon()> make_;
    QIcon icon_;
};

// Hints of the program's widgets hide after this pause, unless a widget sets its own.
constexpr int HintHidePauseMs = 5000;

// The platform's own style, except that each standard icon is made once, and
// only when it is first drawn.
class IconCachingStyle : public QProxyStyle {
  public:
    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        if (widget->toolTipDuration() < 0)
            widget->setToolTipDuration(HintHidePauseMs);
    }
    using QProxyStyle::polish;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        // An option or a widget may ask for a variant of the icon; those are not kept.
        if (option || (widget && widget->layoutDirection() != QGuiApplication::layoutDirection()))
            return QProxyStyle::standardIcon(icon, option, widget);
        auto found = icons_.constFind(icon);
        if (found == icons_.constEnd()) {
            const QProxyStyle* style = this;
            found = icons_.insert(icon, QIcon(new DeferredIconEngine([style, icon] {
                                      return style->QProxyStyle::standardIcon(icon, nullptr, nullptr);
                                  })));
        }
        return *found;
    }

  private:
    mutable QHash<StandardPixmap, QIcon> icons_;
};

}  // namespace

QStyle* MakeProgramStyle() {
    return new IconCachingStyle;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(platform::toQString(ProductTitle));
    setApplicationDisplayName(platform::toQString(ProductTitle));
    setStyle(MakeProgramStyle());
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
    }
    return false;
}

void ShowException(std::exception_ptr error) {
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        // A thrown object that is no exception is shown with an empty message.
    }
    platform::ShowError(nullptr, platform::toQString(ProductTitle), text);
}

}  // namespace sv
