#pragma once
// The twelve colour schemes of the program, one table for both drop-downs of
// the options window: a program style recolours the windows, tool bars,
// panels and buttons; a grid style recolours the grid headers, selection,
// active row and search bar. Colours are Windows colour values (0x00BBGGRR,
// system colours as 0x80000000 + index).
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "settings/SettingsSchema.h"

namespace sv {

// The names are the schema's kStyleNames, in drop-down order.
inline constexpr int kStyleCount = static_cast<int>(kStyleNames.size());
// "Office 2007 - Obsidian": what a fresh program shows.
inline constexpr int kDefaultStyle = 4;
inline constexpr int32_t kClBtnFace = static_cast<int32_t>(0x8000000F);

// Any index outside the table (no entry chosen, a hand-edited store) is the default.
int ValidStyleIndex(int index);

struct GridScheme {
    int32_t headerEnd;    // H1: header gradient end, search bar start
    int32_t headerStart;  // H2: header gradient start, search bar end
    int32_t selection;    // S1
    int32_t selectionTo;  // S2
    int32_t activeRow;    // A
};

// The colours of one program style: tool bar gradient (T1 to T2) and its hot
// handle colour (T3), the window face, the player panels (P1 to P2) and the
// hint gradient end. Texts on them are black or white (programTextColours).
struct ProgramPalette {
    int32_t toolbarFrom;
    int32_t toolbarTo;
    int32_t handleHot;
    int32_t face;
    int32_t playerFrom;
    int32_t playerTo;
    int32_t hintTo;
    // The playlist's selection under the three 2003 styles (right-handle pressed and hot ends).
    int32_t pressedEnd;
    int32_t hotEnd;
};

// Texts must read on what they stand on: a contrast ratio (WCAG 2, from 1 to
// 21) of at least this much.
inline constexpr double kReadableContrast = 4.5;
double contrastRatio(int32_t first, int32_t second);
// Black or white, whichever has the better worst contrast on every background.
int32_t readableTextOn(std::initializer_list<int32_t> backgrounds);

// The text colours of a program style, each readable on its surface: tool
// bars, menu bar, status bar and the options banner on the tool bar gradient;
// window texts on the face; a checked or hot tool button on the hot colour;
// the player panel on its gradient; hints on the hint colour.
struct ProgramTextColours {
    int32_t bars;
    int32_t face;
    int32_t hot;
    int32_t player;
    int32_t hint;
};
ProgramTextColours programTextColours(int index);
// `preferred` (a colour the user chose) while it reads on every background,
// else black or white: grid headers keep the fixed-cells font colour unless a
// grid style makes it unreadable.
int32_t readableOr(int32_t preferred, std::initializer_list<int32_t> backgrounds);

const GridScheme& gridScheme(int index);
const ProgramPalette& programPalette(int index);
// The three 2003 styles give the playlist grid a selection of the tool bar's handle colours.
bool isOffice2003Style(int index);

}  // namespace sv
