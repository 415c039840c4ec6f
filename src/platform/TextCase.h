#pragma once
// Letter case and ordering of the user's texts. Lists are sorted and searched
// without regard to letter case, in the order of the user's locale; the
// identity of files stays exact, because file names are case-sensitive here.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sv::platform {

// Simple Unicode case folding, the same in every process locale: two texts
// that differ only in letter case fold to the same code points.
std::u32string foldCase(std::string_view text);
std::string upperCase(std::string_view text);
// Only A to Z lowered, every other byte kept: for names the program matches
// without regard to case the same way in every locale, such as the section
// and key names of settings files.
std::string asciiLowerCase(std::string_view text);
// foldCase as UTF-8, quick for plain ASCII: a key for maps and sets.
std::string foldCaseKey(std::string_view text);

bool sameTextIgnoreCase(std::string_view a, std::string_view b);

// A key whose plain comparison orders texts as the locale's collation
// (LC_COLLATE) does, without regard to letter case. Building keys once and
// comparing them is much quicker than collating pairs in a large sort.
std::wstring caselessSortKey(std::string_view text);

// Makes caselessSortKey after caselessSortKey in buffers it keeps: a key
// stays valid until the next one is made.
class CaselessSortKeyMaker {
  public:
    std::wstring_view make(std::string_view text);

  private:
    std::wstring folded_;
    std::wstring key_;
};

// The place of each of `count` texts in the order of caselessSortKey, from 0
// without gaps; texts with equal keys share one. `textAt(i)` gives text i and
// is asked again and again, from several threads for a long list: a view of
// a text kept elsewhere. No list of keys is held: the texts are sorted by a
// few units of their keys at a time, and only those that tie take their next
// units (a small group of ties its whole keys), so that a million titles cost
// a few bytes each.
using SortTextAt = std::function<std::string_view(std::size_t)>;
std::vector<int> caselessSortRanks(std::size_t count, const SortTextAt& textAt);

// Negative, zero or positive; zero only for texts that fold alike.
int compareTextIgnoreCase(std::string_view a, std::string_view b);

}  // namespace sv::platform
