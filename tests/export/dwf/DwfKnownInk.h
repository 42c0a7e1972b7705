// The sample drawings whose DWF pages differ from our PDF of the same layout, shared by the
// export's and the import's page comparisons.
#pragma once
#include <string>

namespace dwfKnownInk {

// Drawings whose DWFx page does not match the PDF's ink, with the reason.
struct KnownInk
{
  const char* file;
  const char* reason;
};
inline const char kUnderlayFrames[] =
    "the layout holds only PDF underlays, whose frames our PDF draws and the DWF export does not: the DWFx "
    "page has no ink";
inline const KnownInk kKnownInk[] = {
    {"dwg/r2004/Underlay.dwg", kUnderlayFrames},
    {"dxf/ascii/r2004/Underlay.dxf", kUnderlayFrames},
};

// The reason a drawing's ink is known to differ, or null.
inline const char* knownInkDifference(const std::string& file)
{
  for (const KnownInk& known : kKnownInk)
    if (file == known.file) return known.reason;
  return nullptr;
}

}  // namespace dwfKnownInk
