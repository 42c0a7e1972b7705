// The sample drawings whose DWF pages differ from our PDF of the same layout, shared by the
// export's and the import's page comparisons.
#pragma once
#include <array>
#include <string>

namespace dwfKnownInk {

// Drawings whose DWFx page does not match the PDF's ink, with the reason.
struct KnownInk
{
  const char* file;
  const char* reason;
};
// A row names a drawing and why its pages differ.
inline const std::array<KnownInk, 2> kKnownInk{{
    {"dwg/r2000/TS1.dwg", "the OLE frame's picture: pdftoppm draws the white of a page image as 254, which this "
                          "comparison counts as ink"},
    {"dxf/ascii/r2000/TS1.dxf", "the OLE frame's picture: pdftoppm draws the white of a page image as 254, which "
                                "this comparison counts as ink"},
}};

// The reason a drawing's ink is known to differ, or null.
inline const char* knownInkDifference(const std::string& file)
{
  for (const KnownInk& known : kKnownInk)
    if (file == known.file) return known.reason;
  return nullptr;
}

}  // namespace dwfKnownInk
