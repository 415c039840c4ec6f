#pragma once
// The header band of a small dialog: a bold headline `lblCaption` over an
// indented sub-headline `lblCaptionExt`, which the language pass titles.
#include <QString>

class QWidget;

namespace sv::platform {

QWidget* MakeHeaderBand(QWidget* parent, const QString& caption, const QString& subCaption);

}  // namespace sv::platform
