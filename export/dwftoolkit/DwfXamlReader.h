// DwfXamlReader: reads the fixed page of a DWFx sheet (XPS markup) and hands its drawing to a
// W2D sink as a W2D stream would: paths as polylines (stroked) or polygons (filled), their arcs
// and Bezier curves through points along them, glyph runs as texts with their size and
// direction, paths filled with an image brush as images of the part they name (PNG or JPEG,
// handed over as they are stored). Page coordinates (1/96 inch, Y down, through every canvas's render transform)
// become logical units of 1/9600 inch with Y up. Paths whose data do not read are counted.
#pragma once
#include <functional>
#include <string>

#include "export/dwftoolkit/DwfW2dParser.h"

class DwfXamlReader
{
public:
  struct Result
  {
    bool ok = false;
    std::string error;
    double pageWidth = 0, pageHeight = 0;  // 1/96 inch
    unsigned pathsLeftOut = 0;  // paths whose data hold a command or numbers that do not read
    unsigned imagesLeftOut = 0;  // image brushes whose part is missing or of another kind
  };
  // The bytes of a part the page names (its name as the page gives it); false when absent.
  using PartSource = std::function<bool(const std::string& name, std::string& bytes)>;
  static Result read(const std::string& xaml, DwfW2dParser::Sink& sink, const PartSource& parts = PartSource());
  // Logical units a page unit.
  static const int kLogicalPerPageUnit = 100;
};
