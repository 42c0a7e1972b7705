// OdDbTableStyle: copies of cell styles and the properties of a cell style by its name.
#include "database/core/database/OdDbDatabase.h"
#include "database/tables/OdCellGridProperties.h"
#include "database/tables/OdDbTableStyle.h"
#include "database/tables/OdDbTableStyleImpl.h"
#include "runtime/OdError.h"

namespace
{
namespace odTableStyleByName
{

// Reads and changes the cell styles of a table style by name. The public getters and setters are
// thin: each passes a small lambda to one of the helpers here, which look the record up through
// styleForProperties and run the lambda on it. A missing name is no error on that path: getters
// give a fixed fallback and setters change nothing. The copy methods use indexOf instead, work on
// m_cellStyles directly and meet in copyInto. Reads go through readImpl and changes through
// writeImpl.
const OdCellFormat* namedStyle(const OdDbTableStyleImpl* impl, const OdString& name)
{
  // styleForProperties is declared only as a non-const method, hence the cast; the result becomes
  // const again on return, so readers cannot change the record.
  return const_cast<OdDbTableStyleImpl*>(impl)->styleForProperties(name);
}

// Runs get on the named cell style, or gives the fallback when there is none.
template <class T, class Get>
T fromStyle(const OdDbTableStyle* style, const OdString& name, T fallback, Get get)
{
  const OdCellFormat* f = namedStyle(readImpl(style), name);
  // T is deduced from the fallback, so a getter's fallback literal also fixes its result type: 0.0
  // gives double, 1 gives int.
  return f ? get(*f) : fallback;
}

// Runs set on the named cell style, when there is one.
template <class Set>
void toStyle(OdDbTableStyle* style, const OdString& name, Set set)
{
  if (OdCellFormat* f = writeImpl(style)->styleForProperties(name)) set(*f);
}

// The border of one edge bit of the named cell style (null when missing).
const OdCellGridFormat* namedGrid(const OdDbTableStyle* style, int edge, const OdString& name)
{
  const OdCellFormat* f = namedStyle(readImpl(style), name);
  // A missing style and a null result from grid both come out as null, so fromGrid needs one test
  // for the two cases.
  return f ? f->grid(edge) : nullptr;
}

// Reads one border of the named cell style through get, or gives the fallback when namedGrid finds
// no border.
template <class T, class Get>
T fromGrid(const OdDbTableStyle* style, int edge, const OdString& name, T fallback, Get get)
{
  const OdCellGridFormat* g = namedGrid(style, edge, name);
  return g ? get(*g) : fallback;
}

// Runs set on every border of the edge mask of the named cell style (a mask of 64 or more:
// eInvalidInput).
template <class Set>
void toGrids(OdDbTableStyle* style, int edges, const OdString& name, Set set)
{
  // 63 has the six lowest bits set and is the largest mask accepted. The test comes before the
  // name lookup, so a bad mask throws even when the cell style is missing. A mask of 0 passes and
  // matches no border.
  if (edges < 0 || edges >= 64) throw OdError(eInvalidInput);
  toStyle(style, name, [&](OdCellFormat& f) {
    // The match uses the bit stored in each border, not its position in m_grids: mask 5 reaches
    // the borders whose m_edge is 1 or 4.
    for (OdCellGridFormat& g : f.m_grids)
      if (g.m_edge & edges) set(g);
  });
}

// Copies the source record over the target, or appends it under the target name with the
// next id when the target is missing.
void copyInto(OdDbTableStyleImpl* impl, const OdCellFormat& source, const OdString& targetName)
{
  // Callers pass a reference into m_cellStyles, possibly of this same style. Copying first keeps
  // the data valid when push_back moves the array's storage.
  OdCellFormat copy = source;
  const int target = impl->indexOf(targetName);
  if (target < 0) {
    copy.m_cellStyleName = targetName;
    // Without a fresh id the new entry would share its source's. When no id is above 100, the
    // first added style gets 101.
    copy.m_cellStyleId = impl->nextCellStyleId();
    impl->m_cellStyles.push_back(copy);
    return;
  }
  OdCellFormat& kept = impl->m_cellStyles[unsigned(target)];
  // The target keeps its name and id, and the rest is overwritten. mergeCellStyles places the
  // standard styles by id, so "_DATA" must still have id 3 after "_TITLE" is copied over it.
  copy.m_cellStyleName = kept.m_cellStyleName;
  copy.m_cellStyleId = kept.m_cellStyleId;
  kept = copy;
}
}  // namespace odTableStyleByName
}  // namespace

using namespace odTableStyleByName;

// Adds a new entry only: a name already in use throws eInvalidInput, and a missing source returns
// with the cell styles unchanged.
void OdDbTableStyle::createCellStyleFrom(const OdString& newName, const OdString& sourceName)
{
  OdDbTableStyleImpl* impl = writeImpl(this);
  if (impl->indexOf(newName) >= 0) throw OdError(eInvalidInput);
  const int source = impl->indexOf(sourceName);
  if (source < 0) return;
  // The new name is missing: the copy is appended under it.
  copyInto(impl, impl->m_cellStyles[unsigned(source)], newName);
}

// Overwrites an existing target or creates a missing one, while a missing source throws. Both
// names are looked up in m_cellStyles, so m_tableCellStyle is neither read nor changed.
void OdDbTableStyle::copyCellStyle(const OdString& sourceName, const OdString& targetName)
{
  OdDbTableStyleImpl* impl = writeImpl(this);
  const int source = impl->indexOf(sourceName);
  if (source < 0) throw OdError(eInvalidInput);
  copyInto(impl, impl->m_cellStyles[unsigned(source)], targetName);
}

void OdDbTableStyle::copyCellStyleFromStyle(const OdDbTableStyle* other, const OdString& sourceName,
                                            const OdString& targetName)
{
  if (!other) throw OdError(eInvalidInput);
  const OdDbTableStyleImpl* from = readImpl(other);
  const int source = from->indexOf(sourceName);
  if (source < 0) throw OdError(eInvalidInput);
  // Held by value, so the record does not depend on the other style's array once this style is
  // opened for writing; both may be the same object.
  const OdCellFormat copy = from->m_cellStyles[unsigned(source)];
  copyInto(writeImpl(this), copy, targetName);
}

OdDbObjectId OdDbTableStyle::textStyle(const OdString& cellStyle) const
{
  return fromStyle(this, cellStyle, OdDbObjectId(), [](const OdCellFormat& f) { return f.m_textStyle; });
}
void OdDbTableStyle::setTextStyle(const OdDbObjectId& id, const OdString& cellStyle)
{
  toStyle(this, cellStyle, [&](OdCellFormat& f) { f.m_textStyle = id; });
}

double OdDbTableStyle::textHeight(const OdString& cellStyle) const
{
  // A fixed size in the text style wins over the cell style's own height: with 0.25 fixed and 0.18
  // stored, the result is 0.25.
  return fromStyle(this, cellStyle, 0.0, [](const OdCellFormat& f) { return OdDbTableStyleImpl::textHeightOf(f); });
}
void OdDbTableStyle::setTextHeight(double height, const OdString& cellStyle)
{
  // Sets only the cell style's own height, so textHeight keeps returning the text style's fixed
  // size while that is not 0.
  toStyle(this, cellStyle, [&](OdCellFormat& f) { f.m_textHeight = height; });
}

int OdDbTableStyle::alignment(const OdString& cellStyle) const
{
  return fromStyle(this, cellStyle, 1, [](const OdCellFormat& f) { return int(f.m_alignment); });
}
void OdDbTableStyle::setAlignment(int alignment, const OdString& cellStyle)
{
  toStyle(this, cellStyle, [&](OdCellFormat& f) { f.m_alignment = alignment; });
}

OdCmColor OdDbTableStyle::color(const OdString& cellStyle) const
{
  // Method 0xC8 stands for no colour, the same value upgradeMargins gives an unfilled background.
  return fromStyle(this, cellStyle, OdCmColor::constructWithMethod(0xC8),
                   [](const OdCellFormat& f) { return f.m_contentColor; });
}
void OdDbTableStyle::setColor(const OdCmColor& color, const OdString& cellStyle)
{
  toStyle(this, cellStyle, [&](OdCellFormat& f) { f.m_contentColor = color; });
}

OdCmColor OdDbTableStyle::backgroundColor(const OdString& cellStyle) const
{
  return fromStyle(this, cellStyle, OdCmColor::constructWithMethod(0xC8),
                   [](const OdCellFormat& f) { return f.m_backgroundColor; });
}
void OdDbTableStyle::setBackgroundColor(const OdCmColor& color, const OdString& cellStyle)
{
  toStyle(this, cellStyle, [&](OdCellFormat& f) { f.m_backgroundColor = color; });
}

void OdDbTableStyle::dataType(int& dataType, int& unitType, const OdString& cellStyle) const
{
  // Both outputs keep the caller's values when the name is not found, so set them before the call.
  if (const OdCellFormat* f = namedStyle(readImpl(this), cellStyle)) {
    dataType = f->m_dataType;
    unitType = f->m_unitType;
  }
}
void OdDbTableStyle::setDataType(int dataType, int unitType, const OdString& cellStyle)
{
  toStyle(this, cellStyle, [&](OdCellFormat& f) {
    f.m_dataType = dataType;
    f.m_unitType = unitType;
  });
}

OdString OdDbTableStyle::format(const OdString& cellStyle) const
{
  return fromStyle(this, cellStyle, OdString(), [](const OdCellFormat& f) { return f.m_valueFormat; });
}
void OdDbTableStyle::setFormat(const OdString& format, const OdString& cellStyle)
{
  toStyle(this, cellStyle, [&](OdCellFormat& f) { f.m_valueFormat = format; });
}

int OdDbTableStyle::cellClass(const OdString& cellStyle) const
{
  return fromStyle(this, cellStyle, 0, [](const OdCellFormat& f) { return int(f.m_cellStyleClass); });
}
void OdDbTableStyle::setCellClass(int cellClass, const OdString& cellStyle)
{
  toStyle(this, cellStyle, [&](OdCellFormat& f) { f.m_cellStyleClass = cellClass; });
}

double OdDbTableStyle::rotation(const OdString& cellStyle) const
{
  return fromStyle(this, cellStyle, 0.0, [](const OdCellFormat& f) { return f.m_rotation; });
}
void OdDbTableStyle::setRotation(double rotation, const OdString& cellStyle)
{
  toStyle(this, cellStyle, [&](OdCellFormat& f) { f.m_rotation = rotation; });
}

double OdDbTableStyle::margin(int edge, const OdString& cellStyle) const
{
  return fromStyle(this, cellStyle, 0.0, [&](const OdCellFormat& f) {
    // The edge must be exactly one bit: 4 matches k = 2 and returns m_margins[2], while a combined
    // value such as 5 matches nothing and gives 0.0.
    for (int k = 0; k < OdCellFormat::kGrids; ++k)
      if (edge == (1 << k)) return f.m_margins[k];
    return 0.0;
  });
}
void OdDbTableStyle::setMargin(int edges, double margin, const OdString& cellStyle)
{
  toStyle(this, cellStyle, [&](OdCellFormat& f) {
    // Takes a mask, unlike the getter: 5 sets m_margins[0] and m_margins[2], the two vertical
    // margins. Bits from kGrids upwards are ignored.
    for (int k = 0; k < OdCellFormat::kGrids; ++k)
      if (edges & (1 << k)) f.m_margins[k] = margin;
    // Marks the margins as the style's own. On loading a 2010 DWG, upgradeMargins replaces the
    // table cell style's margins with those of "_DATA" while this is 0.
    f.m_marginsSet = 1;
  });
}

int OdDbTableStyle::gridLineWeight(int edge, const OdString& cellStyle) const
{
  // The result is -3 both for a missing cell style and for an edge without a border.
  return fromGrid(this, edge, cellStyle, -3, [](const OdCellGridFormat& g) { return int(g.m_lineWeight); });
}
void OdDbTableStyle::setGridLineWeight(int lineWeight, int edges, const OdString& cellStyle)
{
  toGrids(this, edges, cellStyle, [&](OdCellGridFormat& g) { g.m_lineWeight = lineWeight; });
}

OdCmColor OdDbTableStyle::gridColor(int edge, const OdString& cellStyle) const
{
  return fromGrid(this, edge, cellStyle, OdCmColor::constructWithMethod(0xC0),
                  [](const OdCellGridFormat& g) { return g.m_color; });
}
void OdDbTableStyle::setGridColor(const OdCmColor& color, int edges, const OdString& cellStyle)
{
  toGrids(this, edges, cellStyle, [&](OdCellGridFormat& g) { g.m_color = color; });
}

int OdDbTableStyle::gridVisibility(int edge, const OdString& cellStyle) const
{
  return fromGrid(this, edge, cellStyle, 0, [](const OdCellGridFormat& g) { return int(g.m_visibility); });
}
void OdDbTableStyle::setGridVisibility(int visibility, int edges, const OdString& cellStyle)
{
  toGrids(this, edges, cellStyle, [&](OdCellGridFormat& g) { g.m_visibility = visibility; });
}

double OdDbTableStyle::gridDoubleLineSpacing(int edge, const OdString& cellStyle) const
{
  return fromGrid(this, edge, cellStyle, 0.0, [](const OdCellGridFormat& g) { return g.m_doubleLineSpacing; });
}
void OdDbTableStyle::setGridDoubleLineSpacing(double spacing, int edges, const OdString& cellStyle)
{
  OdDbDatabase* db = database();
  // Looked up once, before the borders are visited. A style outside a database gets a null id
  // here, which leaves the linetypes null.
  const OdDbObjectId byBlock = db ? db->getLinetypeByBlockId() : OdDbObjectId();
  toGrids(this, edges, cellStyle, [&](OdCellGridFormat& g) {
    g.m_doubleLineSpacing = spacing;
    // Only an empty linetype is filled in; one set earlier through setGridLinetype stays.
    if (g.m_linetype.isNull()) g.m_linetype = byBlock;
  });
}

int OdDbTableStyle::gridLineStyle(int edge, const OdString& cellStyle) const
{
  return fromGrid(this, edge, cellStyle, 1, [](const OdCellGridFormat& g) { return int(g.m_lineStyle); });
}
void OdDbTableStyle::setGridLineStyle(int lineStyle, int edges, const OdString& cellStyle)
{
  toGrids(this, edges, cellStyle, [&](OdCellGridFormat& g) { g.m_lineStyle = lineStyle; });
}

OdDbObjectId OdDbTableStyle::gridLinetype(int edge, const OdString& cellStyle) const
{
  return fromGrid(this, edge, cellStyle, OdDbObjectId(), [](const OdCellGridFormat& g) { return g.m_linetype; });
}
void OdDbTableStyle::setGridLinetype(const OdDbObjectId& linetype, int edges, const OdString& cellStyle)
{
  toGrids(this, edges, cellStyle, [&](OdCellGridFormat& g) { g.m_linetype = linetype; });
}

void OdDbTableStyle::gridProperties(OdCellGridProperties& properties, int edge, const OdString& cellStyle) const
{
  // With no such border the caller's properties stay as they were, so earlier contents can remain
  // in them.
  if (const OdCellGridFormat* g = namedGrid(this, edge, cellStyle)) properties.takeFrom(*g);
}
void OdDbTableStyle::setGridProperties(const OdCellGridProperties& properties, int edges, const OdString& cellStyle)
{
  // The same properties are written to each border in the mask, and giveTo decides which fields of
  // the border change.
  toGrids(this, edges, cellStyle, [&](OdCellGridFormat& g) { properties.giveTo(g); });
}
