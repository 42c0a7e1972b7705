// OdTtfGdiState: what a TrueType font keeps of its matched face: the glyph cache, the request
// and its working flags, the face's LOGFONTW record and its metrics scaled to the 1000-unit
// capital A.
#pragma once
#include <map>
#include <memory>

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
};
