// W2D line patterns and line weights made linetypes and lineweights.
#include "import/dwf/w2d/DwfLineBuilder.h"

#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "export/dwftoolkit/DwfW2dPatterns.h"
#include "import/dwf/w2d/DwfSheetTransform.h"

// Turns the line pattern and line weight of a rendition state into linetype ids and lineweights of
// the drawing. linetypeFor chooses a pattern number, answers from its map when the number is
// known, and otherwise makes a table record whose dashes come from setDashesFromPattern for both
// kinds of pattern. The transform is kept by reference and asked at each call, so it must outlive
// this object and already be fitted to the sheet.
DwfLineBuilder::DwfLineBuilder(OdDbDatabase* database, const DwfSheetTransform& transform)
    : m_db(database), m_transform(transform)
{
}

OdString uniqueTableRecordName(const OdString& base, const OdDbSymbolTable* table, int first, int* taken)
{
  OdString name;
  for (int counter = first;; ++counter) {
    name.format(OD_T("%ls%d"), base.c_str(), counter);
    if (table->has(name)) continue;
    if (taken) *taken = counter;
    return name;
  }
}

void DwfLineBuilder::setDashesFromPattern(OdDbLinetypeTableRecord* linetype, const std::int16_t* values,
                                          unsigned count, double length)
{
  if (!(length > 0)) return;
  linetype->setNumDashes(int(count));
  linetype->setPatternLength(length);
  double sum = 0;
  for (unsigned i = 0; i < count; ++i) sum += values[i];
  if (sum == 0) return;
  for (unsigned i = 0; i < count; ++i) {
    // Values 3, 1 over a length of 8 add up to 4 and give a dash of 6 and a gap of -2.
    const double dash = length * values[i] / sum;
    linetype->setDashLengthAt(int(i), i % 2 ? -dash : dash);
  }
}

void DwfLineBuilder::setPredefinedDashes(OdDbLinetypeTableRecord* linetype, std::int32_t number, double length)
{
  const dwfw2d::LinePatternDef* pattern = dwfw2d::linePattern(number);
  if (number < 2 || number > 31 || !pattern) return;
  setDashesFromPattern(linetype, pattern->values, pattern->count, length);
}

OdDbObjectId DwfLineBuilder::linetypeFor(const DwfW2dParser::State& state)
{
  // A dash pattern of the stream's own wins over the numbered one; -1 means none is set.
  std::int32_t n = state.dashPattern != -1 ? state.dashPattern : state.linePattern;
  const double length = m_transform.scaleLength(state.linePatternScale);
  // Changing n itself files the answer under the continuous number, so the same pattern met later
  // at a positive scale still gets its dashes.
  if (!(length > 0)) n = dwfw2d::kContinuous;
  // The key is the number alone: the scale at a pattern's first use fixes its dash lengths.
  auto known = m_linetypes.find(n);
  if (known != m_linetypes.end()) return known->second;
  // Patterns that give no dashes: number 0 (no name a linetype takes), the unnamed numbers, and
  // a dash pattern whose values add up to nothing or that has more than a linetype holds.
  const dwfw2d::LinePatternDef* builtIn = dwfw2d::linePattern(n);
  long sum = 0;
  for (std::int16_t v : state.dashes) sum += v;
  if (n < dwfw2d::kFirstDashPattern ? !builtIn || !*builtIn->name : sum == 0 || state.dashes.size() > 127)
    return m_linetypes[n] = m_db->getLinetypeContinuousId();

  OdDbSymbolTablePtr table = m_db->getLinetypeTableId().openObject(OdDbObject::kForWrite);
  OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
  if (n >= dwfw2d::kFirstDashPattern) {
    setDashesFromPattern(linetype.get(), state.dashes.data(), unsigned(state.dashes.size()), length);
    // Records are only added while importing: the numbers below the last one taken stay taken.
    int taken = 0;
    linetype->setName(uniqueTableRecordName(OD_T("LineType"), table.get(), m_nextOwnNumber, &taken));
    m_nextOwnNumber = taken + 1;
  } else {
    const OdString name(builtIn->name);
    // A linetype the drawing already has under this name is taken with its own dashes.
    const OdDbObjectId existing = table->getAt(name);
    if (!existing.isNull()) return m_linetypes[n] = existing;
    setPredefinedDashes(linetype.get(), n, length);
    linetype->setName(name);
  }
  return m_linetypes[n] = table->add(linetype.get());
}

OdInt16 DwfLineBuilder::lineweightFor(const DwfW2dParser::State& state) const
{
  // Ascending, as the search below relies on it: 27 lies between 25 and 30 and gives 25.
  static const OdInt16 weights[] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                                    53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
  // Paper millimetres times 100, or inches times 2540: 0.01 inch is 25.4.
  const double w = m_transform.paperLength(state.lineWeight) * (m_db->getMEASUREMENT() ? 100.0 : 2540.0);
  if (!(w > 0)) return 0;
  if (w >= 211) return 211;
  // Halfway (within rounding of the scale) goes to the lower one.
  for (size_t i = 1; i < sizeof weights / sizeof weights[0]; ++i)
    if (w <= weights[i]) return w - weights[i - 1] <= weights[i] - w + 1e-9 ? weights[i - 1] : weights[i];
  return 211;
}
