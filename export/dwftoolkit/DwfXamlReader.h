// DwfXamlReader: reads the fixed page of a DWFx sheet (XPS markup) and hands its drawing to a
// W2D sink as a W2D stream would: paths as polylines (stroked) or polygons (filled), their arcs
// and Bezier curves through points along them, glyph runs as texts with their size and
// direction, paths filled with an image brush as images of the part they name (PNG or JPEG,
// handed over as they are stored). Page coordinates (1/96 inch, Y down, through every canvas's render transform)
// become logical units of 1/9600 inch with Y up. Paths whose data do not read are counted. The
// page's first drawing, a filled rectangle of the paper's colour, is the paper itself and is
// left out; colours that are entries of the sheet's colour map carry their index. The figures of
// a marked text (DwfXamlMarkedText) are handed over as a W2D stream holds such a text: in an
// object node "AcDbText", which ends with the font and the invisible text of the record (the
// transparent copy on the page is not handed over); a record whose first run of figures does not
// start where it says marks nothing.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "export/dwftoolkit/DwfW2dParser.h"

// A shape-font text as our DWFx export marks it in the page's W2X part: a Text element with the
// text's string, insertion point, box (four corners: along the baseline to the advance, one text
// height up) and font (the shape font's file, the height and the rotation, 65536 units a turn),
// in the units of the page's path data, and where the page draws it: runs of figures of the
// page's Path elements (counted in the page's order from 0), each with its first point, and the
// glyph run (counted likewise) of its transparent searchable copy.
struct DwfXamlMarkedText
{
  DwfPoint position;
  std::u16string string;
  std::vector<DwfPoint> box;  // empty or four corners
  DwfFont font;
  struct Figures
  {
    std::uint32_t path = 0, first = 0, count = 0;
    DwfPoint start;
  };
  std::vector<Figures> strokes;
  std::int64_t glyphs = -1;  // none
};

// What a page is read against: its sheet's paper colour and colour map, and the texts its W2X
// part marks.
struct DwfXamlReadOptions
{
  std::int64_t paperColor = -1;          // 0xRRGGBB of the sheet's paper; -1: none
  std::vector<std::uint32_t> colorMap;   // 0xRRGGBB by index; a colour found gets the first index from 1
  std::vector<DwfXamlMarkedText> markedTexts;
};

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
    bool paperLeftOut = false;   // the first drawing was the paper's rectangle
    // The render transform of the page's outermost canvas (x' = a x + c y + e, y' = b x + d y
    // + f: the sheet's logical units to page units), when it has one.
    bool hasSheetTransform = false;
    double sheetTransform[6] = {1, 0, 0, 1, 0, 0};
  };
  using Options = DwfXamlReadOptions;
  // The bytes of a part the page names (its name as the page gives it); false when absent.
  using PartSource = std::function<bool(const std::string& name, std::string& bytes)>;
  static Result read(const std::string& xaml, DwfW2dParser::Sink& sink, const PartSource& parts = PartSource(),
                     const Options& options = Options());
  // The marked texts of a W2X part (its Text elements with their strokes); none when it does not
  // read.
  static std::vector<DwfXamlMarkedText> markedTextsOf(const std::string& w2x);
  // The row-vector 4 x 4 matrix (16 values, row by row) from the sheet's logical units to this
  // reader's logical units, for a page of that height and its sheet transform.
  static void sheetToReader(const Result& page, double out[16]);
  // Logical units a page unit.
  static const int kLogicalPerPageUnit = 100;
};
