/*
 * Builds a framed panel holding two labels stacked by a vertical layout. The frame belongs to
 * `parent` and owns its labels and layout, so the caller deletes nothing.
 */
#include "platform/gui/HeaderBand.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace sv::platform {

QWidget* MakeHeaderBand(QWidget* parent, const QString& caption, const QString& subCaption) {
    auto* band = new QFrame(parent);
    band->setObjectName(QStringLiteral("paHeader"));
    band->setFrameShape(QFrame::StyledPanel);
    band->setAutoFillBackground(true);
    band->setBackgroundRole(QPalette::Base);
    auto* layout = new QVBoxLayout(band);
    auto* headline = new QLabel(caption, band);
    headline->setObjectName(QStringLiteral("lblCaption"));
    // A copy of the label's own font, so only the weight changes and family and size stay.
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    layout->addWidget(headline);
    auto* subHeadline = new QLabel(subCaption, band);
    subHeadline->setObjectName(QStringLiteral("lblCaptionExt"));
    subHeadline->setIndent(12);
    layout->addWidget(subHeadline);
    return band;
}

}  // namespace sv::platform
