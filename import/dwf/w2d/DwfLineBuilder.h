// DwfLineBuilder: the linetype and the lineweight of the W2D rendition in force. A numbered line
// pattern becomes the linetype of its name (found in the drawing, else made with the pattern's
// dashes); a dash pattern of the stream's own becomes a linetype named LineType1, LineType2 ...
// Each pattern number gets its linetype once per import: the map outlives the sheets.
#pragma once
#include <cstdint>
#include <map>

#include "database/objects/OdDbObjectId.h"
#include "export/dwftoolkit/DwfW2dParser.h"
#include "runtime/OdString.h"

class DwfSheetTransform;
class OdDbDatabase;
class OdDbLinetypeTableRecord;
class OdDbSymbolTable;

class DwfLineBuilder
{
public:
  DwfLineBuilder(OdDbDatabase* database, const DwfSheetTransform& transform);

  // The linetype of the rendition's pattern at its pattern scale; patterns without dashes, a
  // dash pattern of more than 127 values and a pattern scale of 0 or less give the drawing's
  // continuous linetype.
  OdDbObjectId linetypeFor(const DwfW2dParser::State& state);
  // The standard lineweight (hundredths of a millimetre) nearest to the rendition's line weight,
  // the lower of two equally near; 0 for no weight, 211 at most.
  OdInt16 lineweightFor(const DwfW2dParser::State& state) const;

  // One repetition of `count` values spread over `length`: dash i is length * value / sum,
  // negated for odd i (gaps). Nothing for a length of 0 or less.
  static void setDashesFromPattern(OdDbLinetypeTableRecord* linetype, const std::int16_t* values, unsigned count,
                                   double length);
  // The dashes of a numbered pattern 2 to 31; other numbers leave the record without dashes.
  static void setPredefinedDashes(OdDbLinetypeTableRecord* linetype, std::int32_t number, double length);

private:
  OdDbDatabase* m_db;                    // borrowed
  const DwfSheetTransform& m_transform;  // borrowed
  std::map<std::int32_t, OdDbObjectId> m_linetypes;  // pattern number to linetype
  int m_nextOwnNumber = 1;  // where the search for the next free LineType number starts
};

// The first of base + counter (counting up from `first`) that the table does not hold; the
// counter it took in `taken` when given (callers that name many records go on from there).
OdString uniqueTableRecordName(const OdString& base, const OdDbSymbolTable* table, int first, int* taken = nullptr);
