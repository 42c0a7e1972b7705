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
// None now: the comparison takes pdftoppm's near-white (254) as paper, which was the OLE frame
// picture's difference in TS1.
inline const std::array<KnownInk, 0> kKnownInk{};

// The reason a drawing's ink is known to differ, or null.
inline const char* knownInkDifference(const std::string& file)
{
  for (const KnownInk& known : kKnownInk)
    if (file == known.file) return known.reason;
  return nullptr;
}

}  // namespace dwfKnownInk
