/*
 * Builds a flat JSON object as text: the typed adders turn a value into JSON and pass it to
 * addRaw, which appends it to the body that str() wraps in braces. Members keep call order, and a
 * repeated key is written twice.
 */
#include "JsonText.h"

#include <cstdio>

#include "platform/Encoding.h"

namespace svtags {

std::string jsonString(std::string_view text) {
    const std::string clean = sv::platform::utf16ToUtf8(sv::platform::utf8ToUtf16(text));
    std::string out = "\"";
    for (char c : clean) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                // Where char is signed, a UTF-8 byte such as 0xC3 is -61; without the cast it
                // would pass as a control character.
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

void JsonObject::addRaw(std::string_view key, std::string_view json) {
    // An empty body means this is the first member, which takes no comma.
    if (!body_.empty())
        body_ += ", ";
    body_ += jsonString(key);
    body_ += ": ";
    body_ += json;
}

void JsonObject::add(std::string_view key, std::string_view text) {
    addRaw(key, jsonString(text));
}

// The number goes in unquoted and unchecked, so the caller must pass valid JSON such as 1.50.
void JsonObject::addNumber(std::string_view key, std::string_view number) {
    addRaw(key, number);
}

void JsonObject::addBool(std::string_view key, bool value) {
    addRaw(key, value ? "true" : "false");
}

}  // namespace svtags
