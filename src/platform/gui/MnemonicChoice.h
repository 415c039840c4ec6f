#pragma once
// Choosing underlined letters (mnemonics) for captions shown together: each
// caption gets a letter or digit of its own, none of those already taken, the
// first letters of words first. A caption's text marks its letter Qt's way,
// "&" before it, and "&&" stands for "&"; a marker already in a caption is the
// letter it asks for, kept where it is free.
#include <QChar>
#include <QSet>
#include <QString>

#include <vector>

namespace sv::platform {

struct MnemonicCaption {
    QString text;    // as a control holds it, with or without a marker
    int weight = 0;  // orders captions among letters of the same standing; under 500
};

// The texts of `captions`, in their order, each with the marker of its chosen
// letter, or with none when no letter of its own was left: as many captions
// as can have a letter get one, the heavier and earlier ones their better
// letters. Letters compare by their capitals, as Alt+letter does; `taken`
// holds capitals.
std::vector<QString> ChooseMnemonics(const std::vector<MnemonicCaption>& captions, const QSet<QChar>& taken);

// `text` as it reads: without the marker of its underlined letter, "&&" read as "&".
QString WithoutMnemonic(const QString& text);

// The capital of the letter that `text` underlines, or a null QChar.
QChar MnemonicLetter(const QString& text);

}  // namespace sv::platform
