#include "lang/ComposedTexts.h"

#include "lang/Lang.h"
#include "lang/TextKeys.h"

#include <array>

namespace sv {

namespace {

constexpr std::string_view ProgramName = "Sonvela";

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string AimpNotFoundQuestion() {
    std::string text = Text(texts::AimpNotFound);
    replaceAll(text, "Winamp", "AIMP");
    return text;
}

std::string ScanProgressTitle(int percent) {
    return std::to_string(percent) + Text(texts::ScanComplete) + " - " + std::string(ProgramName);
}

std::string ScanProgressTrayHint(int percent) {
    return std::string(ProgramName) + " - " + std::to_string(percent) + Text(texts::ScanComplete);
}

std::string CountedCaption(std::string_view text, long long count) {
    return std::string(text) + " [" + std::to_string(count) + "]";
}

std::string PositionCaption(std::string_view text, long long position, long long count) {
    return std::string(text) + " [" + std::to_string(position) + "/" + std::to_string(count) + "]";
}

std::string RatingWord(int stars) {
    static constexpr std::array<const TextKey*, 5> words = {&texts::RatingBad, &texts::RatingPoor,
                                                            &texts::RatingGood, &texts::RatingVeryGood,
                                                            &texts::RatingAwesome};
    if (stars < 1 || stars > 5)
        return {};
    return Text(*words[static_cast<size_t>(stars - 1)]);
}

std::string RatingGroupValue(std::string_view stored) {
    if (stored.size() == 1 && stored[0] >= '1' && stored[0] <= '5')
        return "[" + std::string(stored) + "] " + RatingWord(stored[0] - '0');
    if (stored.empty() || stored == "0")
        return Text(texts::NoRating);
    return std::string(stored);
}

std::string RatingHint(std::string_view cell) {
    for (char digit = '1'; digit <= '5'; ++digit)
        if (cell.find(digit) != std::string_view::npos)
            return Text(texts::HeaderRating) + ": [" + digit + "] " + RatingWord(digit - '0');
    return {};
}

std::string TagsTabCaption(std::string_view checkBoxCaption) {
    const size_t blank = checkBoxCaption.find(' ');
    const std::string_view head =
        blank == std::string_view::npos ? std::string_view{} : checkBoxCaption.substr(0, blank + 1);
    return std::string(head) + Text(texts::TagsTab);
}

}  // namespace sv
