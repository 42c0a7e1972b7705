// A TrueType subset for embedding, shared by the page exporters (PDF fonts, DWFx font parts):
// the font program is rebuilt from its own tables with only the outlines of the glyphs a
// document shows (and the glyphs their composite outlines use).
// The kept glyphs are either numbered anew in their order (the caller rewrites its glyph map)
// or keep their numbers, the others then holding empty outlines (a character map stays valid).
// The tables are taken one by one, so a face of a font
// collection yields a plain single-face font.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/OdAnsiString.h"

namespace RI_ZAZ {

// The raw tables of one face, keyed by the four-character tag packed first character high
// ('g' 'l' 'y' 'f' is 0x676C7966).
typedef std::map<uint32_t, std::vector<uint8_t>> TrueTypeTables;

uint32_t trueTypeTag(const char* name);

// Reads the whole table of the four-character name through the font's table access (false when
// the face lacks it). Missing optional tables are left out of the subset.
typedef std::function<bool(const char* tag, std::vector<uint8_t>& bytes)> TrueTypeTableReader;
TrueTypeTables readSubsetTables(const TrueTypeTableReader& read, bool withCharMap);

// Builds the subset program of the glyphs marked in `used` (glyph 0 is always kept). Given
// `newNumbers`, the glyphs are renumbered and it receives the new number of every old glyph
// (0 for glyphs left out); without it, numbers stay. False,
// with `program` empty, when the tables are not a well-formed TrueType outline font (no "glyf",
// "loca" beyond "glyf", a glyph count the tables do not hold); the caller then embeds the
// whole font.
bool buildTrueTypeSubset(const TrueTypeTables& tables, const std::vector<bool>& used, std::vector<uint8_t>& program,
                         std::vector<uint16_t>* newNumbers);

// The prefix of a subset font's name, six capital letters and a plus ("ABCDEF+Name"), taken from
// the glyph set and the font name, so the same subset always gets the same tag.
OdAnsiString subsetTag(const std::vector<bool>& used, const OdAnsiString& fontName);

// The table access of face `face` of a font file's bytes (the face of a collection by its
// index; a single font is face 0), over the caller's bytes, which it keeps while the reader is
// used. A table whose place or length runs past the bytes reads as missing; a face that is not
// in the file has no tables.
TrueTypeTableReader fontFileTableReader(const std::string& bytes, unsigned face = 0);

// Face `face` of a font file (of a collection by its index) cut down to the glyphs of the
// characters shown (`characters`: one flag per 16-bit code), glyph numbers, character map and
// naming table kept, so that a reader maps characters to glyphs as in the whole font and tells
// its face; a plain single-face font. False, with `program` empty, when the face cannot be cut:
// outlines that are not TrueType's, embedding bits that forbid subsets, no Windows Unicode or
// symbol character map; the caller then embeds the whole file.
bool subsetFontFile(const std::string& bytes, const std::vector<bool>& characters, std::string& program,
                    unsigned face = 0);

// Whether face `face` of a font file's bytes may be embedded in a document: false when its
// embedding bits (OS/2 fsType) are exactly 2 or exactly 4, the rule of the PDF fonts
// (Od2dTrueTypeFontData::mayEmbed); true without an OS/2 table.
bool fontFileMayEmbed(const std::string& bytes, unsigned face = 0);

}  // namespace RI_ZAZ
