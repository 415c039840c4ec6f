/*
 * Builds the engine's error texts and throws them. The exception keeps the bare text beside the
 * prefixed one that what() returns. The formatter replaces placeholders from a list of arguments
 * and copies whatever it does not recognise, so a malformed pattern still yields a message.
 */
#include "formats/id3v2/Id3Error.h"

#include <cctype>
#include <vector>

namespace sv {

namespace {

std::string withComponent(const std::string& text, std::string_view componentName) {
    return componentName.empty() ? text : std::string(componentName) + ": " + text;
}

}  // namespace

EJvID3Error::EJvID3Error(const std::string& text, std::string_view componentName)
    : std::runtime_error(withComponent(text, componentName)), text_(text) {}

void ID3Error(std::string_view message, std::string_view componentName) {
    throw EJvID3Error(std::string(message), componentName);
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
        // Digits are an index only when a colon follows, so "%0:s" takes the first argument while
        // "%5s" is copied as it stands.
        if (digitsEnd > j && digitsEnd < format.size() && format[digitsEnd] == ':') {
            index = std::stoul(std::string(format.substr(j, digitsEnd - j)));
            j = digitsEnd + 1;
        }
        if (j < format.size() && (format[j] == 's' || format[j] == 'd')) {
            // An index past the arguments adds nothing, yet the placeholder is still consumed.
            if (index < values.size())
                out += values[index];
            // Plain placeholders go on from the last index used: after "%1:s", "%s" takes the
            // third argument.
            next = index + 1;
            i = j;
            continue;
        }
        out += format[i];
    }
    return out;
}

}  // namespace sv
