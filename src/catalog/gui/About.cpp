/*
 * Builds the about box and opens the links behind its labels. The labels are data as well as
 * display: the version, site and mail address are read back from their text when a link is opened,
 * and the update check takes the current version from here. Hovering and clicking on the link
 * labels arrive through one event filter, which passes clicks on to the click methods.
 * OpenWebSitePage works through the global frmAbout, so it needs the box to exist.
 */
#include "catalog/gui/About.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "catalog/WebLinks.h"
#include "lang/gui/LanguageRows.h"
#include "platform/gui/Dialogs.h"
#include "platform/gui/QtText.h"

namespace sv {

namespace {

QLabel* NamedLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

void OpenLink(const std::string& address) {
    platform::OpenUrl(platform::toQString(address));
}

// Leaving takes the text colour from the application's palette, because the label's own WindowText
// was overwritten on entering and no longer holds the normal colour.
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

TfrmAbout::TfrmAbout(QWidget* owner) : TForm(owner, "frmAbout", QStringLiteral("About"), {420, 200}) {
    registerTexts();
    // Adds the tool window style to the flags the form already has.
    setWindowFlags(windowFlags() | Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    AdvPanelTop = NamedLabel("AdvPanelTop", {}, this);
    SetCenteredPanelCaption(AdvPanelTop, QStringLiteral("Information"));
    // A label does not paint its background by itself; without this the Mid role set next would
    // not be seen.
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
    // Version() returns this label's text, so anything added to it, such as a prefix, would also
    // reach the update comparison and the web links.
    lblVersion = NamedLabel("lblVersion", QString::fromLatin1(ProductVersion), information);
    lblRelease = NamedLabel("lblRelease", QString::fromLatin1(ProductReleaseDate), information);
    lblHomepage = NamedLabel("lblHomepage", QString::fromLatin1(ProductWebSite), information);
    lblMail = NamedLabel("lblMail", QString::fromLatin1(ProductSupportMail), information);
    // The object names of the captions are the keys by which applyTexts finds them; the English
    // words stand until that step replaces them.
    fields->addRow(NamedLabel("lblProductNamef", QStringLiteral("Product Name:"), information),
                   NamedLabel("lblProductName", QStringLiteral("Sonvela"), information));
    fields->addRow(NamedLabel("lblVersionf", QStringLiteral("Version:"), information), lblVersion);
    fields->addRow(NamedLabel("lblReleaseCapt", QStringLiteral("Release date:"), information), lblRelease);
    fields->addRow(NamedLabel("lblHomepagef", QStringLiteral("Web Site:"), information), lblHomepage);
    fields->addRow(NamedLabel("lblMailTof", QStringLiteral("Support:"), information), lblMail);
    row->addLayout(fields, 1);
    layout->addWidget(information, 1);
    // The event filter treats a label that is neither the homepage nor the mail label as the logo,
    // so a further label added here needs its own branch there.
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
}

QString TfrmAbout::Version() const {
    return lblVersion->text();
}

// Handles the labels the constructor registered. Enter and Leave change the look and still go on
// to the base class, while a mouse release ends here because the click has been dealt with.
bool TfrmAbout::eventFilter(QObject* watched, QEvent* event) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (!label)
        return TForm::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Enter:
            // The logo is a picture, with no text to underline or colour.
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

// Uses the address as the label shows it, so the link and the display cannot differ.
void TfrmAbout::lblMailClick() {
    OpenLink(SupportMailLink(platform::toStdString(lblMail->text())));
}

// The referrer word tells the site where the visit came from: the logo sends refer=AboutLogo, the
// homepage label refer=About, both with v=4.5. Without an about box, or when the label holds no
// http or https address, nothing is opened.
void OpenWebSitePage(const char* referrer) {
    if (!frmAbout)
        return;
    const std::string site = platform::toStdString(frmAbout->lblHomepage->text());
    if (IsWebAddress(site))
        OpenLink(WebSitePage(site, referrer, platform::toStdString(frmAbout->Version())));
}

}  // namespace sv
