/*
 * Joins a field's values into one text and splits such a text again. Separators inside a value are
 * not escaped, so a single value "A; B" comes back as two.
 */
#include "formats/records/FieldValues.h"

#include "formats/records/FileTags.h"

namespace sv {

std::string JoinFieldValues(const std::vector<std::string>& values) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            text += kValueSeparator;
        // Empty values keep their place here, unlike in AppendFieldValue: "A", "" and "B" give "A;
        // ; B".
        text += values[i];
    }
    return text;
}

void AppendFieldValue(std::string& shown, std::string_view value) {
    if (value.empty())
        return;
    if (!shown.empty())
        shown += kValueSeparator;
    shown += value;
}

std::vector<std::string> SplitFieldValues(std::string_view text) {
    std::vector<std::string> values;
    if (text.empty())
        return values;
    for (;;) {
        const size_t at = text.find(kValueSeparator);
        // Without a further separator this takes the whole rest, so the last piece is stored
        // before the return.
        values.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return values;
        text.remove_prefix(at + kValueSeparator.size());
    }
}

std::vector<std::string> ValuesToWrite(int field, std::string_view text) {
    if (field == tfComment || field == tfLyrics)
        return text.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::string(text)};
    std::vector<std::string> values = SplitFieldValues(text);
    // "A; ; B" is thus written as two values, and a text of separators alone as none.
    std::erase_if(values, [](const std::string& value) { return value.empty(); });
    return values;
}

}  // namespace sv
