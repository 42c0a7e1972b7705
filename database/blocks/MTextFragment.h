// MTextFragment: one laid-out run of a multiline text as the text hands it to its callers
// (OdDbMText::explodeFragments), in world coordinates.
#pragma once
#include "geometry/OdGePoint3d.h"
#include "runtime/OdString.h"

struct MTextFragment
{
  OdString text;           // a tab item gives one tab character
  bool underlined = false;
  bool overlined = false;
  bool lineBreak = false;  // the fragment ends a line of the multiline text

  OdGePoint3d location;    // start of the baseline
  OdString font;           // shape-font file, or empty for a TrueType typeface
  OdString bigFont;
  OdString typeface;       // TrueType typeface (its file name when it has none)
  OdInt32 charset = 0;
  bool bold = false;
  bool italic = false;
  double height = 0.0;
  double widthFactor = 1.0;
  double obliqueAngle = 0.0;
  double trackingFactor = 1.0;
  OdUInt32 color = 0;      // packed entity colour (method in the top byte)
  bool colorGiven = false; // a colour code set it; else the text draws in its own colour
  OdGePoint3d underPoints[2];
  OdGePoint3d overPoints[2];
  bool paragraphBreak = false;
  bool columnBreak = false;
  // 0 the fonts of the fragment before (the text style for the first), 1 the text style's
  // fonts again, 2 other fonts.
  int fontChange = 0;
};
