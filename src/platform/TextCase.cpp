#include "platform/TextCase.h"

#include <locale.h>
#include <wchar.h>
#include <wctype.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <span>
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

namespace {

// Below this a second thread costs more than it saves.
constexpr size_t ThreadedFrom = 20'000;
constexpr unsigned MaxThreads = 8;
// Texts that tie in their key's units so far and are at most this many are
// told apart by their whole keys, made at once: few keys held at a time.
constexpr size_t WholeKeysUpTo = 1024;

unsigned ThreadsFor(size_t texts) {
    return texts < ThreadedFrom ? 1 : std::clamp(std::thread::hardware_concurrency(), 1u, MaxThreads);
}

// A few units of a text's key from some offset on, zero after the key's end
// (a key holds no zero unit). A million texts sort by these in a small array,
// and only the texts that tie take their next units.
struct KeyPart {
    static constexpr size_t Units = 4;
    std::array<wchar_t, Units> units;
    std::uint32_t text;

    // The key ends within these units: texts whose parts are alike here have
    // equal keys.
    bool endsHere() const { return units[Units - 1] == 0; }
    friend bool operator<(const KeyPart& a, const KeyPart& b) { return a.units < b.units; }
    bool sameUnits(const KeyPart& other) const { return units == other.units; }
};

class SortRanker {
  public:
    SortRanker(const SortTextAt& textAt, std::vector<int>& ranks) : textAt_(textAt), ranks_(ranks) {}

    // Ranks the texts of `parts`, which tie in their keys' units before `offset`.
    void rank(std::span<KeyPart> parts, size_t offset) {
        for (;;) {
            if (parts.size() == 1)
                return rankAlike(parts);
            if (parts.size() <= WholeKeysUpTo)
                return rankByWholeKeys(parts);
            fillParts(parts, offset);
            const bool alike = std::all_of(parts.begin(), parts.end(), [&](const KeyPart& part) {
                return part.sameUnits(parts.front());
            });
            if (!alike)
                break;
            if (parts.front().endsHere())
                return rankAlike(parts);
            // A shared beginning: on to the next units without a sort, and
            // past the whole of it when it is long (paths of one folder).
            offset = offset > 0 ? sharedKeyLength(parts) : offset + KeyPart::Units;
        }
        std::sort(parts.begin(), parts.end());
        for (size_t i = 0; i < parts.size();) {
            size_t end = i + 1;
            while (end < parts.size() && parts[end].sameUnits(parts[i])) ++end;
            const std::span<KeyPart> tied = parts.subspan(i, end - i);
            if (tied.front().endsHere())
                rankAlike(tied);
            else
                rank(tied, offset + KeyPart::Units);
            i = end;
        }
    }

  private:
    void fillParts(std::span<KeyPart> parts, size_t offset) const {
        const unsigned threads = ThreadsFor(parts.size());
        InPieces(parts.size(), threads, [&](size_t first, size_t last) {
            CaselessSortKeyMaker maker;
            for (size_t i = first; i < last; ++i) {
                KeyPart& part = parts[i];
                const std::wstring_view key = maker.make(textAt_(part.text));
                part.units.fill(0);
                if (offset < key.size())
                    std::copy_n(key.begin() + static_cast<std::ptrdiff_t>(offset),
                                std::min(KeyPart::Units, key.size() - offset), part.units.begin());
            }
        });
    }

    // The length of the beginning the keys of `parts` share.
    size_t sharedKeyLength(std::span<const KeyPart> parts) const {
        CaselessSortKeyMaker maker;
        const std::wstring first(maker.make(textAt_(parts.front().text)));
        std::vector<size_t> shared(MaxThreads, first.size());
        const unsigned threads = ThreadsFor(parts.size());
        const size_t piece = (parts.size() + threads - 1) / threads;
        InPieces(parts.size(), threads, [&](size_t from, size_t to) {
            CaselessSortKeyMaker pieceMaker;
            size_t& length = shared[from / piece];
            for (size_t i = from; i < to; ++i) {
                const std::wstring_view key = pieceMaker.make(textAt_(parts[i].text));
                length = static_cast<size_t>(
                    std::mismatch(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(length),
                                  key.begin(), key.end())
                        .first -
                    first.begin());
            }
        });
        return *std::min_element(shared.begin(), shared.end());
    }

    void rankAlike(std::span<const KeyPart> parts) {
        ++rank_;
        for (const KeyPart& part : parts) ranks_[part.text] = rank_;
    }

    void rankByWholeKeys(std::span<const KeyPart> parts) {
        tied_.clear();
        for (const KeyPart& part : parts) tied_.emplace_back(maker_.make(textAt_(part.text)), part.text);
        std::sort(tied_.begin(), tied_.end());
        for (size_t k = 0; k < tied_.size(); ++k) {
            if (k == 0 || tied_[k].first != tied_[k - 1].first)
                ++rank_;
            ranks_[tied_[k].second] = rank_;
        }
    }

    const SortTextAt& textAt_;
    std::vector<int>& ranks_;
    int rank_ = -1;
    CaselessSortKeyMaker maker_;
    std::vector<std::pair<std::wstring, std::uint32_t>> tied_;
};

}  // namespace

std::vector<int> caselessSortRanks(size_t count, const SortTextAt& textAt) {
    std::vector<KeyPart, LargeBlockAllocator<KeyPart>> parts(count);
    for (size_t i = 0; i < count; ++i) parts[i].text = static_cast<std::uint32_t>(i);
    std::vector<int> ranks(count);
    if (count > 0)
        SortRanker(textAt, ranks).rank(parts, 0);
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
