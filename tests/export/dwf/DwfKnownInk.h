// The sample drawings whose DWF pages differ from our PDF of the same layout because of how the
// DWF export sizes TrueType texts, shared by the export's and the import's page comparisons.
#pragma once
#include <string>

#include "platform/fonts/FontFiles.h"

namespace dwfKnownInk {

// Drawings whose DWFx page does not match the PDF's ink, with the reason.
struct KnownInk
{
  const char* file;
  const char* reason;
};
inline const char kEmSize[] =
    "their texts are in Arial, drawn on the PDF page in the installed face that stands in for it at the text "
    "height; the DWF export takes the text height as the face's em size (the W2D font and the DWFx Glyphs), so "
    "its texts come out about two thirds as large";
inline const KnownInk kKnownInk[] = {
    {"dwg/r14/Leader.dwg", kEmSize},          {"dwg/r2000/Leader.dwg", kEmSize},
    {"dwg/r2000/Text.dwg", kEmSize},          {"dwg/r2004/Leader.dwg", kEmSize},
    {"dwg/r2004/Text.dwg", kEmSize},          {"dwg/r2004/Underlay.dwg", kEmSize},
    {"dwg/r2007/Leader.dwg", kEmSize},        {"dwg/r2007/Text.dwg", kEmSize},
    {"dwg/r2010/Leader.dwg", kEmSize},        {"dwg/r2010/Text.dwg", kEmSize},
    {"dxf/ascii/r14/Leader.dxf", kEmSize},    {"dxf/ascii/r2000/Leader.dxf", kEmSize},
    {"dxf/ascii/r2000/images.dxf", kEmSize},  {"dxf/ascii/r2004/Underlay.dxf", kEmSize},
    {"dxf/ascii/r2007/Leader.dxf", kEmSize},  {"dxf/ascii/r2007/Text.dxf", kEmSize},
    {"dxf/ascii/r2010/Leader.dxf", kEmSize},
};

// The reason a drawing's ink is known to differ, or null. The rows hold where a TrueType face
// draws Arial (the face itself or the one the font configuration puts in its place).
inline const char* knownInkDifference(const std::string& file)
{
  std::u16string face;
  if (!platform::findTrueTypeFontFile(u"Arial", face) && !platform::findSubstituteFontFamily(u"Arial", face))
    return nullptr;
  for (const KnownInk& known : kKnownInk)
    if (file == known.file) return known.reason;
  return nullptr;
}

}  // namespace dwfKnownInk
