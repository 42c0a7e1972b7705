// What the files of the replace mode share among themselves.
#pragma once
#include <vector>

// One decoded character of a text: its code and the font entry that holds its glyph.
struct decoded_glyph {
  unsigned code;
  int entry;
};

// Decodes a whole text into the glyphs its fonts hold (characters the fonts lack are
// counted, reported and left out). 0, or -1 when the user cancelled.
int decode_text(const char* text, int primary, int bigfont, int use_bigfont, std::vector<decoded_glyph>* out);
// measure_text over decoded glyphs.
void measure_glyphs(const std::vector<decoded_glyph>& glyphs, double* width, double* height, double* left_offset);
// Vertical pen move of the line-feed shape (code 10) of a font entry, in glyph units; -1
// when the font has none.
double line_feed_offset(int entry);
