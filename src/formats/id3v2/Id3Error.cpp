#include "formats/id3v2/Id3Error.h"

#include <cctype>
#include <vector>

namespace sv {

void ID3Error(std::string_view message, std::string_view componentName) {
    if (componentName.empty())
        throw EJvID3Error(std::string(message));
    throw EJvID3Error(std::string(componentName) + ": " + std::string(message));
}

std::string ID3Format(std::string_view format, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        size_t j = i + 1;
        if (format[j] == '%') {
            out += '%';
            i = j;
            continue;
        }
        size_t index = next;
        size_t digitsEnd = j;
        while (digitsEnd < format.size() && std::isdigit(static_cast<unsigned char>(format[digitsEnd])))
            ++digitsEnd;
        if (digitsEnd > j && digitsEnd < format.size() && format[digitsEnd] == ':') {
            index = std::stoul(std::string(format.substr(j, digitsEnd - j)));
            j = digitsEnd + 1;
        }
        if (j < format.size() && (format[j] == 's' || format[j] == 'd')) {
            if (index < values.size())
                out += values[index];
            next = index + 1;
            i = j;
            continue;
        }
        out += format[i];
    }
    return out;
}

}  // namespace sv
