#include "platform/gui/MnemonicChoice.h"

#include <QHash>

#include <algorithm>
#include <functional>
#include <tuple>

namespace sv::platform {

namespace {

// Weights of a letter by its place. A letter the caption asks for outweighs
// all others; then the first letters of words, every caption's before any
// other letter, so that "Find" leaves N to "Name"; among these, a caption's
// first letter and earlier letters before later ones. A caption's own weight
// orders letters of the same standing only.
constexpr int Asked = 100000;
constexpr int WordStart = 1000;
constexpr int FirstLetter = 50;
constexpr int FurthestPlace = 50;

// The position in `text` of the first single '&' and what follows it, or -1.
qsizetype MarkerAt(const QString& text) {
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != u'&')
            continue;
        if (text[at + 1] != u'&')
            return at;
        ++at;  // "&&" is an ampersand
    }
    return -1;
}

bool StartsWord(const QString& plain, qsizetype at) {
    return at == 0 || (!plain[at - 1].isLetterOrNumber() && plain[at - 1] != u'\'');
}

struct Candidate {
    int weight;
    size_t caption;
    qsizetype place;  // in the caption's plain text
    QChar letter;
};

// `plain` with its ampersands doubled and the marker before `place` (none when -1).
QString Marked(const QString& plain, qsizetype place) {
    QString text;
    text.reserve(plain.size() + 2);
    for (qsizetype at = 0; at < plain.size(); ++at) {
        if (at == place)
            text += u'&';
        text += plain[at];
        if (plain[at] == u'&')
            text += u'&';
    }
    return text;
}

}  // namespace

QString WithoutMnemonic(const QString& text) {
    if (!text.contains(u'&'))
        return text;
    QString plain;
    plain.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == u'&') {
            if (at + 1 < text.size() && text[at + 1] == u'&')
                plain += text[++at];
            continue;
        }
        plain += text[at];
    }
    return plain;
}

QChar MnemonicLetter(const QString& text) {
    const qsizetype marker = MarkerAt(text);
    if (marker < 0 || !text[marker + 1].isLetterOrNumber())
        return {};
    return text[marker + 1].toUpper();
}

std::vector<QString> ChooseMnemonics(const std::vector<MnemonicCaption>& captions, const QSet<QChar>& taken) {
    std::vector<QString> plains;
    std::vector<Candidate> candidates;
    plains.reserve(captions.size());
    for (size_t caption = 0; caption < captions.size(); ++caption) {
        const QString& text = captions[caption].text;
        const QString plain = WithoutMnemonic(text);
        // The place of the asked letter in the plain text.
        const qsizetype marker = MarkerAt(text);
        const qsizetype asked = marker < 0 ? -1 : WithoutMnemonic(text.first(marker)).size();
        // A menu item's text may end in its key after a tab.
        const qsizetype end = plain.contains(u'\t') ? plain.indexOf(u'\t') : plain.size();
        bool first = true;
        for (qsizetype at = 0; at < end; ++at) {
            if (!plain[at].isLetterOrNumber())
                continue;
            int weight = captions[caption].weight + std::max<int>(0, FurthestPlace - int(at));
            if (first)
                weight += FirstLetter;
            if (StartsWord(plain, at))
                weight += WordStart;
            if (at == asked)
                weight += Asked;
            first = false;
            candidates.push_back({weight, caption, at, plain[at].toUpper()});
        }
        plains.push_back(plain);
    }
    // The heaviest pair of caption and letter is chosen first; ties go to the
    // earlier caption, then the earlier place.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(b.weight, a.caption, a.place) < std::tie(a.weight, b.caption, b.place);
    });
    std::vector<const Candidate*> chosen(captions.size(), nullptr);
    QHash<QChar, size_t> holderOf;
    std::vector<std::vector<const Candidate*>> options(captions.size());
    for (const Candidate& candidate : candidates) {
        if (taken.contains(candidate.letter))
            continue;
        options[candidate.caption].push_back(&candidate);
        if (chosen[candidate.caption] || holderOf.contains(candidate.letter))
            continue;
        chosen[candidate.caption] = &candidate;
        holderOf.insert(candidate.letter, candidate.caption);
    }
    // A caption left without a letter takes one whose holder can move on to
    // another, and so on down the chain, so that as many captions as can
    // have one do.
    const std::function<bool(size_t, QSet<QChar>&)> take = [&](size_t caption, QSet<QChar>& tried) {
        for (const Candidate* option : options[caption]) {
            if (tried.contains(option->letter))
                continue;
            tried.insert(option->letter);
            const size_t holder = holderOf.value(option->letter, captions.size());
            if (holder == captions.size() || take(holder, tried)) {
                chosen[caption] = option;
                holderOf.insert(option->letter, caption);
                return true;
            }
        }
        return false;
    };
    for (size_t caption = 0; caption < captions.size(); ++caption) {
        QSet<QChar> tried;
        if (!chosen[caption])
            take(caption, tried);
    }
    std::vector<QString> marked;
    marked.reserve(captions.size());
    for (size_t caption = 0; caption < captions.size(); ++caption)
        marked.push_back(Marked(plains[caption], chosen[caption] ? chosen[caption]->place : -1));
    return marked;
}

}  // namespace sv::platform
