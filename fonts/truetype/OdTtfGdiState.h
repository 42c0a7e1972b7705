// OdTtfGdiState: what a TrueType font keeps of its matched face: the glyph cache, the request
// and its working flags, the face's LOGFONTW record and its metrics scaled to the 1000-unit
// capital A.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "fonts/truetype/OdTrueTypeFontWin.h"
#include "platform/ttgdi/TtGdi.h"
#include "runtime/OdString.h"

struct OdTtfGdiState
{
  std::map<OdUInt16, std::unique_ptr<OdTtfGlyph>> glyphCache;
  OdString filePath;
  OdString typeface;
  OdUInt32 flags = 0;
  OdString specFileName;
  OdString specTypeface;
  platform::ttgdi::LogFont logFont;
  double averageWidth = 0.0;
  double height = 0.0;
  double ascent = 0.0;
  double descent = 0.0;
  double internalLeading = 0.0;
  bool found = false;  // the enumeration's answer
  // The font file the style names when it is not installed: the font's one face, taken from the
  // file itself (the glyphs, metrics and tables all come from it). Empty for an installed face.
  std::u16string faceFile;
};

// The face the font was matched to, created at the record's height: the named file's face, or
// the installed face of the record.
inline std::unique_ptr<platform::ttgdi::Font> createFace(const OdTtfGdiState& state,
                                                         const platform::ttgdi::LogFont& record)
{
  return state.faceFile.empty() ? platform::ttgdi::createFontIndirect(record)
                                : platform::ttgdi::createFontFromFile(state.faceFile, 0, record);
}
