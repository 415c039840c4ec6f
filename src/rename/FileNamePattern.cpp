/*
 * Builds new file names from a pattern with placeholders and counters. The constructor cuts the
 * pattern once into literals, placeholders and counters, using the placeholder table and
 * ReadCounter(); Expand() then joins these elements for one file and changes nothing in the
 * object, so one pattern serves a whole list. The table and the small text helpers are also open
 * to other code, such as the file name parser.
 */
#include "rename/FileNamePattern.h"

#include <charconv>

namespace sv {

namespace {

// The file's own name and folder, the tag fields, then the technical properties.
constexpr auto kPlaceholders = [] {
    constexpr PatternPlaceholder technical[] = {
        {"DURATION", patDuration}, {"SIZE", patFileSize}, {"BITRATE", patBitrate}, {"FREQ", patFrequency}};
    // The table is built at compile time, where writing past its end is an error. Its size must
    // match the entries exactly: an entry left blank would have an empty name, which every text
    // starts with. Searches take the first fit, so a name that begins with another one must stand
    // before it.
    std::array<PatternPlaceholder, 2 + PatternFieldCount> all{};
    size_t n = 0;
    all[n++] = {"FILENAME", PlaceholderFileName};
    all[n++] = {"FILEDIR", PlaceholderFileDir};
    for (int field = 0; field < PatternTagFieldCount; ++field)
        all[n++] = {kTagFields[field].placeholder, field};
    for (const PatternPlaceholder& placeholder : technical) all[n++] = placeholder;
    return all;
}();

// A whole number: decimal digits with an optional sign, within 32 bits.
bool ParseWholeNumber(std::string_view text, int64_t& value) {
    // std::from_chars takes a minus sign but no plus, so the plus is removed here and "+-5" is
    // refused.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return false;
    }
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Text left after the digits, as in "12a", is refused like an empty or too large number, and
    // `value` stays untouched.
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

int64_t FieldValue(std::string_view text) {
    int64_t value = 0;
    // An empty or unreadable field counts as 0.
    return ParseWholeNumber(text, value) ? value : 0;
}

// Reads the fields after "%#[" (at `at`); returns the position after the counter.
size_t ReadCounter(std::string_view text, size_t at, PatternCounter& counter) {
    // In "%#[1,2,3]" the commas store 1 as start and 2 as step, and the closing bracket stores 3
    // as pad. The text before the bracket goes to pad however many fields came before.
    int64_t* const slots[] = {&counter.start, &counter.step, &counter.pad};
    size_t fieldIndex = 0;
    size_t fieldStart = at;
    for (size_t i = at; i < text.size(); ++i) {
        const std::string_view field = text.substr(fieldStart, i - fieldStart);
        if (text[i] == ']') {
            counter.pad = FieldValue(field);
            return i + 1;
        }
        if (text[i] != ',')
            continue;
        if (fieldIndex < 3) {
            *slots[fieldIndex] = FieldValue(field);
        } else {
            int64_t ignored = 0;
            if (ParseWholeNumber(field, ignored))
                return i + 1;
        }
        ++fieldIndex;
        fieldStart = i + 1;
    }
    // Without a closing bracket the counter takes up the rest of the pattern.
    return text.size();
}

}  // namespace

std::span<const PatternPlaceholder> PatternPlaceholders() {
    return kPlaceholders;
}

std::string ExtractLastFolderName(std::string_view folder) {
    // Only one closing slash is removed: "/music/Rock/" and "/music/Rock" both give "Rock", while
    // "/" gives an empty text.
    if (!folder.empty() && folder.back() == '/')
        folder.remove_suffix(1);
    const size_t slash = folder.rfind('/');
    return std::string(slash == std::string_view::npos ? folder : folder.substr(slash + 1));
}

std::string_view TrackNumberText(std::string_view track) {
    // "3/12" gives "3"; without a slash find() returns npos and the whole text is kept. The result
    // is a view of the argument.
    return track.substr(0, track.find('/'));
}

std::string_view FileNameStem(std::string_view fileName) {
    // "a.b.mp3" gives "a.b", and a name whose only dot comes first gives an empty stem. The result
    // is a view of the argument.
    const size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

FileNamePattern::FileNamePattern(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const size_t percent = text.find('%', i);
        if (percent == std::string_view::npos) {
            addLiteral(text.substr(i));
            break;
        }
        addLiteral(text.substr(i, percent - i));
        const std::string_view rest = text.substr(percent + 1);
        // Set before the tests, so that a "%" which starts nothing is passed and the loop still
        // moves on.
        i = percent + 1;
        bool matched = false;
        for (const PatternPlaceholder& placeholder : kPlaceholders) {
            if (rest.starts_with(placeholder.name)) {
                elements_.push_back({Kind::Placeholder, placeholder.field, {}});
                i += placeholder.name.size();
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        if (rest.starts_with("#[")) {
            PatternCounter counter;
            i = ReadCounter(text, i + 2, counter);
            // The element holds the counter's index in counters_, so it must be added before the
            // counter is.
            elements_.push_back({Kind::Counter, static_cast<int>(counters_.size()), {}});
            counters_.push_back(counter);
            continue;
        }
        // The sign stays in the name, and addLiteral() joins it to its neighbours: "100% x" ends
        // up as one literal.
        addLiteral("%");
    }
}

void FileNamePattern::addLiteral(std::string_view text) {
    if (text.empty())
        return;
    if (!elements_.empty() && elements_.back().kind == Kind::Literal)
        elements_.back().literal.append(text);
    else
        elements_.push_back({Kind::Literal, 0, std::string(text)});
}

std::string FileNamePattern::Expand(const PatternSource& source, int64_t index, int64_t fileCount) const {
    std::string name;
    for (const Element& element : elements_) {
        switch (element.kind) {
            case Kind::Literal:
                name += element.literal;
                break;
            case Kind::Counter: {
                const PatternCounter& counter = counters_[static_cast<size_t>(element.value)];
                // Start 1 and step 2 give 7 for index 3. Parsed starts and steps fit 32 bits, so
                // the 64-bit sum cannot overflow for any 32-bit index.
                name +=
                    PaddedNumber(counter.start + counter.step * index, CounterPadWidth(counter, fileCount));
                break;
            }
            case Kind::Placeholder:
                // The two special values are tested first because they do not index source.fields.
                if (element.value == PlaceholderFileName) {
                    name += FileNameStem(source.oldName);
                } else if (element.value == PlaceholderFileDir) {
                    name += ExtractLastFolderName(source.folder);
                } else if (element.value == patDuration) {
                    // Windows allows no colon in a file name, so "3:45" becomes "3 45".
                    for (const char c : source.fields[patDuration]) name += c == ':' ? ' ' : c;
                } else if (element.value == tfTrack) {
                    // Cutting at the slash also keeps a track like "3/12" from putting a path
                    // separator into the name.
                    name += TrackNumberText(source.fields[tfTrack]);
                } else {
                    name += source.fields[static_cast<size_t>(element.value)];
                }
                break;
        }
    }
    return name;
}

}  // namespace sv
