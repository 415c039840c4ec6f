#pragma once
// The one conversion pair between the core's UTF-8 std::string and Qt's QString.
#include <QString>
#include <string>
#include <string_view>

namespace sv::platform {

inline QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string toStdString(const QString& text);

}  // namespace sv::platform
