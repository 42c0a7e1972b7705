// Case-insensitive collation of UTF-16 text in the order of the home platform's
// linguistic "word sort" comparison that ignores case.
#pragma once
#include <cstdint>

namespace platform
{
// Compares two counted runs: -1, 0 or 1. Order, by passes:
//  1. base weights: blanks, punctuation and symbols < digits < letters < other
//     scripts; letters folded for case and accent; "-", "'" and control characters
//     are ignored in this pass;
//  2. accents (the letters as written, case folded);
//  3. the ignored characters: fewer first, then by code unit.
int compareNoCase(const char16_t* a, int na, const char16_t* b, int nb);

// A 64-bit key of a run's first pass: the ranks of its first eight weighed ASCII units, a byte
// each, an end marked by zero and a unit outside ASCII by a byte that decides nothing. Sorted
// keys spare most comparisons of the text.
uint64_t sortKeyNoCase(const char16_t* text, int length);

// compareNoCase's result for two runs as their keys tell it: -1 or 1; 0 when the keys do not
// decide (equal, or differing only after a unit outside ASCII).
int compareSortKeysNoCase(uint64_t a, uint64_t b);
}  // namespace platform
