#include "platform/TextCase.h"

#include <locale.h>
#include <wchar.h>
#include <wctype.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <thread>

#include "platform/Encoding.h"
#include "platform/LargeBlocks.h"

namespace sv::platform {

namespace {

// Case mapping by Unicode's rules whatever locale the process runs in.
locale_t unicodeCaseLocale() {
    static const locale_t locale = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", locale_t(0));
    }();
    return locale;
}

// foldCase as a wide text. A scan sorts the paths of every file it lists, and
// they are mostly ASCII: those fold here without the two conversions.
void foldWideInto(std::string_view text, std::wstring& folded) {
    folded.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            const std::u32string wide = foldCase(text);
            folded.assign(wide.begin(), wide.end());
            return;
        }
        folded[i] = static_cast<wchar_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
}

// The first units of a text's key; `whole` when they are the whole key.
struct KeyHead {
    static constexpr size_t Units = 8;
    std::array<wchar_t, Units> units;
    std::uint32_t text;
    std::uint8_t length;
    bool whole;

    std::wstring_view view() const { return {units.data(), length}; }
    // Orders as the whole keys do where the heads differ; a whole key that is
    // the head of another comes first.
    friend bool operator<(const KeyHead& a, const KeyHead& b) {
        if (const int byUnits = a.view().compare(b.view()); byUnits != 0)
            return byUnits < 0;
        return a.whole && !b.whole;
    }
    bool sameHead(const KeyHead& other) const { return view() == other.view() && whole == other.whole; }
};

// Runs work(first, last) over [0, count) in pieces on up to `threads` threads.
template <class Work>
void InPieces(size_t count, unsigned threads, Work&& work) {
    if (threads <= 1) {
        work(size_t{0}, count);
        return;
    }
    std::vector<std::thread> pool;
    std::vector<std::exception_ptr> failures(threads);
    const size_t piece = (count + threads - 1) / threads;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&, t] {
            try {
                work(std::min(count, t * piece), std::min(count, (t + 1) * piece));
            } catch (...) {
                failures[t] = std::current_exception();
            }
        });
    for (std::thread& thread : pool) thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

}  // namespace

std::u32string foldCase(std::string_view text) {
    std::u32string folded = utf8ToUtf32(text);
    for (char32_t& c : folded)
        c = static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), unicodeCaseLocale()));
    return folded;
}

std::string foldCaseKey(std::string_view text) {
    std::string key(text);
    for (char& c : key) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return utf32ToUtf8(foldCase(text));
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

std::string asciiLowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string upperCase(std::string_view text) {
    std::u32string upper = utf8ToUtf32(text);
    for (char32_t& c : upper)
        c = static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), unicodeCaseLocale()));
    return utf32ToUtf8(upper);
}

bool sameTextIgnoreCase(std::string_view a, std::string_view b) {
    return a == b || foldCase(a) == foldCase(b);
}

std::wstring_view CaselessSortKeyMaker::make(std::string_view text) {
    foldWideInto(text, folded_);
    // wcsxfrm tells the key's length when the buffer is too small.
    if (key_.size() < folded_.size() * 2 + 1)
        key_.resize(folded_.size() * 2 + 1);
    size_t length = wcsxfrm(key_.data(), folded_.c_str(), key_.size());
    if (length >= key_.size()) {
        key_.resize(length + 1);
        length = wcsxfrm(key_.data(), folded_.c_str(), key_.size());
    }
    return {key_.data(), length};
}

std::wstring caselessSortKey(std::string_view text) {
    CaselessSortKeyMaker maker;
    return std::wstring(maker.make(text));
}

std::vector<int> caselessSortRanks(std::span<const std::string_view> texts) {
    // Below this a second thread costs more than it saves.
    constexpr size_t ThreadedFrom = 20'000;
    constexpr unsigned MaxThreads = 8;
    const unsigned threads =
        texts.size() < ThreadedFrom ? 1 : std::clamp(std::thread::hardware_concurrency(), 1u, MaxThreads);
    std::vector<KeyHead, LargeBlockAllocator<KeyHead>> heads(texts.size());
    InPieces(texts.size(), threads, [&](size_t first, size_t last) {
        CaselessSortKeyMaker maker;
        for (size_t i = first; i < last; ++i) {
            const std::wstring_view key = maker.make(texts[i]);
            KeyHead& head = heads[i];
            head.length = static_cast<std::uint8_t>(std::min(key.size(), KeyHead::Units));
            head.whole = key.size() <= KeyHead::Units;
            head.text = static_cast<std::uint32_t>(i);
            std::copy_n(key.begin(), head.length, head.units.begin());
        }
    });
    std::sort(heads.begin(), heads.end());

    std::vector<int> ranks(texts.size());
    CaselessSortKeyMaker maker;
    std::vector<std::pair<std::wstring, std::uint32_t>> tied;
    int rank = -1;
    for (size_t i = 0; i < heads.size();) {
        size_t end = i + 1;
        while (end < heads.size() && heads[end].sameHead(heads[i])) ++end;
        if (heads[i].whole || end - i == 1) {
            ++rank;
            for (size_t k = i; k < end; ++k) ranks[heads[k].text] = rank;
        } else {
            // Only the whole keys tell these apart.
            tied.clear();
            for (size_t k = i; k < end; ++k)
                tied.emplace_back(maker.make(texts[heads[k].text]), heads[k].text);
            std::sort(tied.begin(), tied.end());
            for (size_t k = 0; k < tied.size(); ++k) {
                if (k == 0 || tied[k].first != tied[k - 1].first)
                    ++rank;
                ranks[tied[k].second] = rank;
            }
        }
        i = end;
    }
    return ranks;
}

int compareTextIgnoreCase(std::string_view a, std::string_view b) {
    const int byKey = caselessSortKey(a).compare(caselessSortKey(b));
    if (byKey != 0)
        return byKey;
    // Texts the collation ranks alike still need one fixed order.
    return foldCase(a).compare(foldCase(b));
}

}  // namespace sv::platform
