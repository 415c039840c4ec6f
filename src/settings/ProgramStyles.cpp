/*
 * Looks up the colours of a program or grid style by index and picks text colours that can be read
 * on them. The lookups turn an index outside the tables into the default style first. Text colours
 * come from contrast: a colour becomes a luminance, two luminances a ratio, and the worst ratio
 * over the backgrounds decides between black and white.
 */
#include "settings/ProgramStyles.h"

#include <algorithm>
#include <cmath>

namespace sv {

namespace {

constexpr std::array<GridScheme, kStyleCount> kGridSchemes = {{
    {0xFCE1CB, 0xE0A57D, 0x94E6FB, 0x1595EE, 0xFCE1CB},
    {0xCFF0EA, 0x8CC0B1, 0x94E6FB, 0x1595EE, 0xCFF0EA},
    {0xECE2E1, 0xB39698, 0x94E6FB, 0x1595EE, 0xECE2E1},
    {0xFAF1E9, 0xEDD8C7, 0xCCF4FF, 0x91D0FF, 0xF9E6D7},
    {0xECECE5, 0xC5BBB4, 0xCCF4FF, 0x91D0FF, 0xECECE5},
    {0xF4F4EE, 0xE7DCD5, 0xCCF4FF, 0x91D0FF, 0xF4F4EE},
    {0xFFFFFF, kClBtnFace, 0xEACAB6, 0xEACAB6, kClBtnFace},
    {0xF8F8F8, 0xF2F3F5, 0xFDF8F1, 0xFCEFD5, 0xFDF8F1},
    {0xF4F4EE, 0xE7DCD5, 0xCCF4FF, 0x91D0FF, 0xF4F4EE},
    {0xF7E9DD, 0xF7E9DD, 0xFCDBC1, 0xFCDBC1, 0xE6E6E6},
    {0xE8E3DF, 0xE8E3DF, 0xDBD3CE, 0xDBD3CE, 0xE9E3E0},
    {0x6A6A6A, 0x6A6A6A, 0xBBBBBB, 0xBBBBBB, 0x939393},
}};

// Our own palettes, chosen to match the names: blue, olive and silver
// faces of the 2003 family, the pale 2007 and 2010 faces, the dark Obsidian
// and Black, the grey classic face. All values 0x00BBGGRR.
constexpr std::array<ProgramPalette, kStyleCount> kPalettes = {{
    // toolbarFrom toolbarTo  handleHot  face       playerFrom playerTo   hintTo     pressed    hot
    {0xFEECDD, 0xE2A981, 0x8CD5FF, 0xF5E0CC, 0xFEECDD, 0xE2A981, 0xCCF4FF, 0x4E91FE, 0x8CD5FF},
    {0xD5F0EE, 0x8DC2B1, 0x8CD5FF, 0xD8E8E4, 0xD5F0EE, 0x8DC2B1, 0xCCF4FF, 0x4E91FE, 0x8CD5FF},
    {0xF3EDEB, 0xC0A8A8, 0x8CD5FF, 0xE8DEDD, 0xF3EDEB, 0xC0A8A8, 0xCCF4FF, 0x4E91FE, 0x8CD5FF},
    {0xFCF2EA, 0xF0D8C6, 0x8CD5FF, 0xF8E9DF, 0xFCF2EA, 0xF0D8C6, 0xF0D8C6, 0x4E91FE, 0x8CD5FF},
    {0xE5E2DF, 0xC5BBB4, 0x8CD5FF, 0xDCD6D2, 0xE5E2DF, 0xC5BBB4, 0xC5BBB4, 0x4E91FE, 0x8CD5FF},
    {0xF7F5F3, 0xDCD3CE, 0x8CD5FF, 0xEEEAE7, 0xF7F5F3, 0xDCD3CE, 0xDCD3CE, 0x4E91FE, 0x8CD5FF},
    {0xE0E0E0, 0xD4D0C8, 0x6A240A, 0xD8E9EC, kClBtnFace, 0xE4E4E4, kClBtnFace, 0x6A240A, 0xB5A391},
    {0xFCFCFC, 0xF0E9E3, 0xFDF3E6, 0xF5F1EE, 0xFCFCFC, 0xF0E9E3, 0xF0E9E3, 0xF7D8A9, 0xFDF3E6},
    {0xFBF8F5, 0xEEE2D8, 0xFCEBD9, 0xF5EEE8, 0xFBF8F5, 0xEEE2D8, 0xEEE2D8, 0xF6D1A4, 0xFCEBD9},
    {0xFAF0E6, 0xEDD9C8, 0x9CE6FF, 0xF6E8DB, 0xFAF0E6, 0xEDD9C8, 0xEDD9C8, 0x6EC8FF, 0x9CE6FF},
    {0xF7F5F4, 0xE2DCD8, 0x9CE6FF, 0xEEEAE7, 0xF7F5F4, 0xE2DCD8, 0xE2DCD8, 0x6EC8FF, 0x9CE6FF},
    {0x5F5F5F, 0x3A3A3A, 0x9CE6FF, 0x474747, 0x5F5F5F, 0x3A3A3A, 0x3A3A3A, 0x6EC8FF, 0x9CE6FF},
}};

constexpr int32_t kBlack = 0x000000;
constexpr int32_t kWhite = 0xFFFFFF;
// The face colour the desktop gives buttons, as the styles that name it show it.
constexpr int32_t kButtonFace = 0xEFEFEF;

// The button face is the one system colour resolved here; other colours have to come as plain
// 0x00BBGGRR.
int32_t rgb(int32_t colour) {
    return colour == kClBtnFace ? kButtonFace : colour;
}

// WCAG relative luminance, from 0 for black to 1 for white. Red sits in the lowest byte, so
// channel 0 takes the first weight: 0x0000FF gives 0.2126.
double relativeLuminance(int32_t colour) {
    const auto bits = static_cast<uint32_t>(rgb(colour));
    double sum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};  // red, green, blue
    for (int channel = 0; channel < 3; ++channel) {
        const double value = ((bits >> (8 * channel)) & 0xFFu) / 255.0;
        // Undoes the sRGB curve before weighting; the linear piece covers channel values up to 10
        // of 255.
        sum += weights[channel] * (value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double worstContrast(int32_t text, std::initializer_list<int32_t> backgrounds) {
    // 21 is the ratio of black on white, the largest there is, and also the answer for an empty
    // list.
    double worst = 21;
    for (int32_t background : backgrounds) worst = std::min(worst, contrastRatio(text, background));
    return worst;
}

}  // namespace

double contrastRatio(int32_t first, int32_t second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // The lighter one goes on top, so the order of the arguments doesn't matter; equal colours
    // give 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

int32_t readableTextOn(std::initializer_list<int32_t> backgrounds) {
    // Black wins a tie. On the last style's tool bar, 0x5F5F5F to 0x3A3A3A, black falls to about
    // 1.8 while white keeps about 6.4, so white is chosen.
    return worstContrast(kBlack, backgrounds) >= worstContrast(kWhite, backgrounds) ? kBlack : kWhite;
}

ProgramTextColours programTextColours(int index) {
    const ProgramPalette& colours = programPalette(index);
    return {readableTextOn({colours.toolbarFrom, colours.toolbarTo}), readableTextOn({colours.face}),
            readableTextOn({colours.handleHot}), readableTextOn({colours.playerFrom, colours.playerTo}),
            readableTextOn({colours.hintTo})};
}

int32_t readableOr(int32_t preferred, std::initializer_list<int32_t> backgrounds) {
    // A single background below 4.5 is enough to drop the preferred colour.
    return worstContrast(preferred, backgrounds) >= kReadableContrast ? preferred
                                                                      : readableTextOn(backgrounds);
}

int ValidStyleIndex(int index) {
    // -1 and 12 both give 4, while 0 to 11 pass unchanged.
    return index >= 0 && index < kStyleCount ? index : kDefaultStyle;
}

const GridScheme& gridScheme(int index) {
    return kGridSchemes[static_cast<size_t>(ValidStyleIndex(index))];
}

const ProgramPalette& programPalette(int index) {
    return kPalettes[static_cast<size_t>(ValidStyleIndex(index))];
}

bool isOffice2003Style(int index) {
    // The raw index is tested; one out of range gives false, as the default style 4 would.
    return index >= 0 && index <= 2;
}

}  // namespace sv
