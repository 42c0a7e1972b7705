// The paper sizes the system knows without a printer: the media tables of the two built-in plot
// devices, "None" and "DWF6 ePlot.pc3". A row's size and units are those its canonical name
// states ("Letter_(8.50_x_11.00_Inches)" is 8.5 x 11 inches); its margins are those of its
// family. No printer or spooler is asked.
#pragma once
#include <cstddef>
#include <string>

namespace OdPaper
{
enum Units { kInches = 0, kMillimeters = 1, kPixels = 2 };

struct Media
{
  std::u16string canonicalName;
  std::u16string localName;  // the canonical name with blanks for underscores
  double width = 0.0;        // in the row's units
  double height = 0.0;
  double left = 0.0;  // unprintable margins, in the row's units
  double top = 0.0;
  double right = 0.0;
  double bottom = 0.0;
  int units = kMillimeters;
};

struct MediaTable
{
  const Media* rows = nullptr;
  std::size_t count = 0;
  const Media* begin() const { return rows; }
  const Media* end() const { return rows + count; }
};

extern const char16_t kNoneDevice[];  // "None"
extern const char16_t kDwfDevice[];   // "DWF6 ePlot.pc3"

// The built-in table of the device named exactly so; empty for any other device.
MediaTable builtInMedia(const std::u16string& device);

// The row of the table whose canonical name equals the name exactly; null when there is none.
const Media* findMedia(const MediaTable& table, const std::u16string& canonicalName);

// Reads the size and units a canonical name ends with: "(W_x_H_Unit)" with the unit word
// "Inches", "MM" or "Pixels". False, with the outputs untouched, for any other form.
bool parseMediaName(const std::u16string& canonicalName, double& width, double& height, int& units);
}  // namespace OdPaper
