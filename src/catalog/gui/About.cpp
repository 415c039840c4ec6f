#include "catalog/gui/About.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "catalog/WebLinks.h"
#include "platform/gui/MainWindowServices.h"
#include "lang/gui/LanguageRows.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

constexpr int AlertWidth = 300;
constexpr int AlertHeight = 100;
constexpr int AlertShownMs = 4000;

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

void OpenLink(const std::string& address) {
    platform::OpenUrl(platform::toQString(address));
}

void SetLinkLook(QLabel* label, bool hot) {
    QFont font = label->font();
    font.setUnderline(hot);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, hot ? label->palette().color(QPalette::Link)
                                               : QApplication::palette().color(QPalette::WindowText));
    label->setPalette(palette);
}

}  // namespace

TAdvAlertWindow::TAdvAlertWindow(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("AdvAlertWindow"));
    setFixedSize(AlertWidth, AlertHeight);
    auto* layout = new QVBoxLayout(this);
    lblTitle = NamedLabel("lblAlertTitle", {}, this);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblText = NamedLabel("lblAlertText", {}, this);
    lblText->setWordWrap(true);
    layout->addWidget(lblTitle);
    layout->addWidget(lblText, 1);
    TimerHide = new QTimer(this);
    TimerHide->setSingleShot(true);
    TimerHide->setInterval(AlertShownMs);
    connect(TimerHide, &QTimer::timeout, this, &QWidget::hide);
}

void TAdvAlertWindow::Show(const QString& title, const QString& text) {
    lblTitle->setText(title);
    lblText->setText(text);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.right() - AlertWidth, area.bottom() - AlertHeight);
    }
    show();
    TimerHide->start();
}

void TAdvAlertWindow::mousePressEvent(QMouseEvent* event) {
    event->accept();
    AdvAlertWindowAlertClick();
}

void TAdvAlertWindow::AdvAlertWindowAlertClick() {
    if (!HasMainWindowServices())
        return;
    QWidget* main = MainWindow().Window();
    // Only a program in the tray comes back; a shown one is left as it is.
    if (main->isHidden() || main->isMinimized()) {
        if (QAction* restore = MainWindow().Item("pTrayShow"))
            restore->trigger();
    }
}

TfrmAbout::TfrmAbout(QWidget* owner) : TForm(owner, "frmAbout", QStringLiteral("About"), {420, 200}) {
    registerTexts();
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint | Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    AdvPanelTop = NamedLabel("AdvPanelTop", {}, this);
    SetCenteredPanelCaption(AdvPanelTop, QStringLiteral("Information"));
    AdvPanelTop->setAutoFillBackground(true);
    AdvPanelTop->setBackgroundRole(QPalette::Mid);
    AdvPanelTop->setMargin(4);
    layout->addWidget(AdvPanelTop);
    auto* information = new QWidget(this);
    information->setObjectName(QStringLiteral("Information"));
    auto* row = new QHBoxLayout(information);
    advimgLogo = NamedLabel("advimgLogo", {}, information);
    advimgLogo->setPixmap(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(64, 64));
    advimgLogo->setCursor(Qt::PointingHandCursor);
    advimgLogo->setToolTip(QStringLiteral("Click to visit web site"));
    row->addWidget(advimgLogo, 0, Qt::AlignTop);
    auto* fields = new QFormLayout;
    // The value column stands 8 pixels right of the widest caption.
    fields->setHorizontalSpacing(8);
    lblVersion = NamedLabel("lblVersion", QString::fromLatin1(ProductVersion), information);
    lblRelease = NamedLabel("lblRelease", QString::fromLatin1(ProductReleaseDate), information);
    lblHomepage = NamedLabel("lblHomepage", QString::fromLatin1(ProductWebSite), information);
    lblMail = NamedLabel("lblMail", QString::fromLatin1(ProductSupportMail), information);
    fields->addRow(NamedLabel("lblProductNamef", QStringLiteral("Product Name:"), information),
                   NamedLabel("lblProductName", QStringLiteral("Sonvela"), information));
    fields->addRow(NamedLabel("lblVersionf", QStringLiteral("Version:"), information), lblVersion);
    fields->addRow(NamedLabel("lblReleaseCapt", QStringLiteral("Release date:"), information), lblRelease);
    fields->addRow(NamedLabel("lblHomepagef", QStringLiteral("Web Site:"), information), lblHomepage);
    fields->addRow(NamedLabel("lblMailTof", QStringLiteral("Support:"), information), lblMail);
    row->addLayout(fields, 1);
    layout->addWidget(information, 1);
    for (QLabel* link : {lblHomepage, lblMail, advimgLogo}) {
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TfrmAbout::btnOKClick);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    AdvAlertWindow = new TAdvAlertWindow(this);
}

QString TfrmAbout::Version() const {
    return lblVersion->text();
}

bool TfrmAbout::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label)
        return TForm::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Enter:
            if (label != advimgLogo)
                SetLinkLook(label, true);
            break;
        case QEvent::Leave:
            if (label != advimgLogo)
                SetLinkLook(label, false);
            break;
        case QEvent::MouseButtonRelease:
            if (label == lblHomepage)
                lblHomepageClick();
            else if (label == lblMail)
                lblMailClick();
            else
                advimgLogoClick();
            return true;
        default:
            break;
    }
    return TForm::eventFilter(watched, event);
}

void TfrmAbout::btnOKClick() {
    close();
}

void TfrmAbout::lblHomepageClick() {
    OpenWebSitePage("About");
}

void TfrmAbout::advimgLogoClick() {
    OpenWebSitePage("AboutLogo");
}

void TfrmAbout::lblMailClick() {
    OpenLink(SupportMailLink(platform::toStdString(lblMail->text())));
}

void OpenWebSitePage(const char* referrer) {
    if (!frmAbout)
        return;
    const std::string site = platform::toStdString(frmAbout->lblHomepage->text());
    if (IsWebAddress(site))
        OpenLink(WebSitePage(site, referrer, platform::toStdString(frmAbout->Version())));
}

}  // namespace sv
