/*
 * Converts through an explicit byte count, so embedded null characters survive in the result.
 */
#include "platform/gui/QtText.h"

namespace sv::platform {

std::string toStdString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

}  // namespace sv::platform
