// Case-insensitive collation of UTF-16 text in the order of the home platform's
// linguistic "word sort" comparison that ignores case.
#pragma once

namespace platform
{
// Compares two counted runs: -1, 0 or 1. Order, by passes:
//  1. base weights: blanks, punctuation and symbols < digits < letters < other
//     scripts; letters folded for case and accent; "-", "'" and control characters
//     are ignored in this pass;
//  2. accents (the letters as written, case folded);
//  3. the ignored characters: fewer first, then by code unit.
int compareNoCase(const char16_t* a, int na, const char16_t* b, int nb);
}  // namespace platform
