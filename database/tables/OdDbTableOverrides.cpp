// OdDbTableImpl: the table style of the table (with the database's default when it has none),
// the table-level values of the older cell grid (its override, else the style's), the row
// types of that grid, and the override setters that keep only what departs from the style.
#include <cmath>
#include <initializer_list>
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableImpl.h"
#include "database/tables/OdDbTableStyle.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// Resolves table-level properties by numeric id: a getter asks for the override held under that id
// and, when there is none, reads the same property from the table style. The setters run the other
// way, comparing the new value with the style and passing the result to keepOverride, which stores
// or removes the entry in m_tableOverrides. Both sides compute ids with the same helpers, so an id
// base changed in a getter must change in its setter and in purgeSuppressedRowOverrides too.
// openTableStyle stands behind nearly all of this and can itself assign a default style, so even a
// getter may change the table.
const double kOverrideTolerance = 1e-10;
// Row types are bits, so a setter can take several at once (7 is all three), while the id helpers
// compare for equality and expect a single one.
const int kTitle = 2, kHeader = 4, kOverrideData = 1;

// The id of a per-row-type property (ids title, header, data one after the other), 0 for a
// row type that is none of the three.
OdInt32 rowTypeId(OdInt32 titleId, int rowType)
{
  // With base 15 the title gets 15, the header 16 and data 17. The getters test for 0 before
  // looking anything up, so a mixed or unknown row type falls through to the style.
  switch (rowType) {
    case kTitle: return titleId;
    case kHeader: return titleId + 1;
    case kOverrideData: return titleId + 2;
    default: return 0;
  }
}

// The index of a grid line kind (its bit's position; 0 for any value that is not one bit).
int gridIndex(int gridLineType)
{
  // Kind 8 is bit 3 and gives index 3.
  for (int e = 0; e < 6; ++e)
    if (gridLineType == (1 << e)) return e;
  // Index 0 is also that of kind 1, so a combined mask such as 3 would land on the id of kind 1.
  // The setters split their masks with forGridTypes before they ask for an id.
  return 0;
}

// The border id of a grid line kind and row type: base + 6 g + e, g 0 title, 1 header, 2 data.
OdInt32 borderId(OdInt32 base, int gridLineType, int rowType)
{
  // For base 40, a header and kind 4, g is 1 and e is 2, giving 40 + 6 + 2 = 48. Each base uses 18
  // ids, so the blocks 40 to 57, 70 to 87 and 100 to 117 do not overlap.
  const int g = rowType == kTitle ? 0 : rowType == kHeader ? 1 : rowType == kOverrideData ? 2 : -1;
  return g < 0 ? 0 : base + 6 * g + gridIndex(gridLineType);
}

// The row types of a bit set in the order the setters visit them: data, header, title.
template <class Fn>
void forRowTypes(int rowTypes, Fn fn)
{
  for (int rowType : {kOverrideData, kHeader, kTitle})
    if (rowTypes & rowType) fn(rowType);
}

// Calls fn once for each of the six low bits set, lowest first, passing the bit itself and not its
// index: mask 5 gives 1, then 4. Higher bits are ignored.
template <class Fn>
void forGridTypes(int gridLineTypes, Fn fn)
{
  for (int e = 0; e < 6; ++e)
    if (gridLineTypes & (1 << e)) fn(1 << e);
}

void checkRowTypes(int rowTypes)
{
  // The unsigned cast turns a negative mask into a huge number, so one comparison rejects both -1
  // and 8. Zero passes, and the setter then visits no row type.
  if (OdUInt32(rowTypes) > 7) throw OdError(eInvalidInput);
}

}  // namespace

// ---- the table style --------------------------------------------------------------------------

void OdDbTableImpl::setDefaultTableStyle(OdDbDatabase* database)
{
  // Picks the style in three steps: the database's current one, else the first entry of its style
  // dictionary, else a new "Standard" posted to it.
  if (!database) throw OdError(eNoDatabase);
  OdDbObjectId id = database->tablestyle();
  if (id.isNull()) {
    OdDbObjectPtr found = database->getTableStyleDictionaryId(true).openObject();
    OdDbDictionaryPtr styles = OdDbDictionary::castFrom(found.get());
    if (styles.isNull()) {
      // A null cast has two causes, told apart here: the dictionary did not open, or the object is
      // of another class.
      if (found.isNull()) throw OdError(eNullObjectId);
      throw OdError_NotThatKindOfClass(found->isA(), OdDbDictionary::desc());
    }
    OdDbDictionaryIteratorPtr first = styles->newIterator();
    if (first->done()) {
      styles.release();
      OdDbTableStylePtr made = OdDbTableStyle::createObject();
      made->setDescription(OdString(u"Standard"));
      made->setDatabaseDefaults(database);
      id = made->postTableStyleToDb(database, OdString(u"Standard"));
    } else {
      id = first->objectId();
    }
    // Reached only when the database had no current style, so later tables find this choice at the
    // first step.
    database->setTablestyle(id);
  }
  // The table and its content each hold the style id, and the two are set together so that they
  // agree.
  m_tableStyleId = id;
  m_pContent->setTableStyle(id);
}

OdDbTableStylePtr OdDbTableImpl::openTableStyle()
{
  // A style that does not open is replaced by the default, which writes m_tableStyleId and the
  // content's style. Without a database there is no such fallback.
  OdDbObjectPtr object = m_tableStyleId.openObject();
  if (object.isNull() && database()) {
    setDefaultTableStyle(database());
    object = m_tableStyleId.openObject();
  }
  // Still nothing to open: the throwing form is called so that the caller gets the error of the
  // open itself.
  if (object.isNull()) object = m_tableStyleId.openObjectOrThrow();
  OdDbTableStylePtr style = OdDbTableStyle::castFrom(object.get());
  // An object of another class is not replaced by the default here; the audit does that.
  if (style.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbTableStyle::desc());
  return style;
}

// ---- values of the grid: the override, else the style's --------------------------------------

double OdDbTableImpl::effectiveHorzCellMargin()
{
  // The accessor must match the type the setter stored under the id, here a double from
  // setHorzCellMarginOverride.
  const OdTableVariant* held = tableOverride(4);
  return held ? held->getDouble() : openTableStyle()->horzCellMargin();
}

double OdDbTableImpl::effectiveVertCellMargin()
{
  const OdTableVariant* held = tableOverride(5);
  return held ? held->getDouble() : openTableStyle()->vertCellMargin();
}

int OdDbTableImpl::effectiveFlowDirection()
{
  const OdTableVariant* held = tableOverride(3);
  return held ? held->getInt16() : openTableStyle()->flowDirection();
}

bool OdDbTableImpl::effectiveTitleSuppressed()
{
  const OdTableVariant* held = tableOverride(1);
  return held ? held->getBool() : openTableStyle()->isTitleSuppressed();
}

bool OdDbTableImpl::effectiveHeaderSuppressed()
{
  // The entry's presence means the opposite of the style; its value is not read.
  const bool style = openTableStyle()->isHeaderSuppressed();
  // With a style that shows the header, an entry makes this true; with a style that suppresses it,
  // the same entry makes it false.
  return tableOverride(2) ? !style : style;
}

int OdDbTableImpl::rowTypeAlignment(int rowType)
{
  const OdTableVariant* held = rowTypeId(15, rowType) ? tableOverride(rowTypeId(15, rowType)) : nullptr;
  return held ? held->getInt16() : openTableStyle()->alignment(rowType);
}

double OdDbTableImpl::rowTypeTextHeight(int rowType)
{
  const OdTableVariant* held = rowTypeId(21, rowType) ? tableOverride(rowTypeId(21, rowType)) : nullptr;
  return held ? held->getDouble() : openTableStyle()->textHeight(rowType);
}

OdCmColor OdDbTableImpl::rowTypeContentColor(int rowType)
{
  const OdTableVariant* held = rowTypeId(6, rowType) ? tableOverride(rowTypeId(6, rowType)) : nullptr;
  return held ? held->getCmColor() : openTableStyle()->color(rowType);
}

bool OdDbTableImpl::rowTypeBackgroundColorNone(int rowType)
{
  const OdTableVariant* held = rowTypeId(9, rowType) ? tableOverride(rowTypeId(9, rowType)) : nullptr;
  return held ? held->getBool() : openTableStyle()->isBackgroundColorNone(rowType);
}

OdCmColor OdDbTableImpl::rowTypeBackgroundColor(int rowType)
{
  const OdTableVariant* held = rowTypeId(12, rowType) ? tableOverride(rowTypeId(12, rowType)) : nullptr;
  return held ? held->getCmColor() : openTableStyle()->backgroundColor(rowType);
}

OdDbObjectId OdDbTableImpl::rowTypeTextStyle(int rowType)
{
  const OdTableVariant* held = rowTypeId(18, rowType) ? tableOverride(rowTypeId(18, rowType)) : nullptr;
  return held ? held->getObjectId() : openTableStyle()->textStyle(rowType);
}

OdString OdDbTableImpl::rowTypeFormat(int rowType)
{
  // Id 24 and the two after it hold one format record with format string, data type and unit type
  // together; rowTypeDataType reads the other two fields of the same entry.
  const OdTableVariant* held = rowTypeId(24, rowType) ? tableOverride(rowTypeId(24, rowType)) : nullptr;
  return held ? held->getFormatData().m_format : openTableStyle()->format(rowType);
}

void OdDbTableImpl::rowTypeDataType(int& dataType, int& unitType, int rowType)
{
  const OdTableVariant* held = rowTypeId(24, rowType) ? tableOverride(rowTypeId(24, rowType)) : nullptr;
  // The style fills both output arguments itself.
  if (!held) return openTableStyle()->dataType(dataType, unitType, rowType);
  dataType = held->getFormatData().m_dataType;
  unitType = held->getFormatData().m_unitType;
}

int OdDbTableImpl::rowTypeGridLineWeight(int gridLineType, int rowType)
{
  // Border ids start at 70 for line weight, 40 for color and 100 for visibility; the grid setters
  // use the same bases.
  const OdInt32 id = borderId(70, gridLineType, rowType);
  const OdTableVariant* held = id ? tableOverride(id) : nullptr;
  return held ? held->getInt16() : openTableStyle()->gridLineWeight(gridLineType, rowType);
}

OdCmColor OdDbTableImpl::rowTypeGridColor(int gridLineType, int rowType)
{
  const OdInt32 id = borderId(40, gridLineType, rowType);
  const OdTableVariant* held = id ? tableOverride(id) : nullptr;
  return held ? held->getCmColor() : openTableStyle()->gridColor(gridLineType, rowType);
}

int OdDbTableImpl::rowTypeGridVisibility(int gridLineType, int rowType)
{
  const OdInt32 id = borderId(100, gridLineType, rowType);
  const OdTableVariant* held = id ? tableOverride(id) : nullptr;
  // Stored as whether the line shows.
  if (held) return held->getBool() ? 0 : 1;
  return openTableStyle()->gridVisibility(gridLineType, rowType);
}

// Only the first two rows can be title or header. With the title suppressed and the header shown,
// row 0 is the header and row 1 is data; with both shown, row 1 is the header.
int OdDbTableImpl::gridRowTypeOf(OdUInt32 row)
{
  if (row >= 2) return kOverrideData;
  const bool title = !effectiveTitleSuppressed(), header = !effectiveHeaderSuppressed();
  if (row == 0) return title ? kTitle : header ? kHeader : kOverrideData;
  return title && header ? kHeader : kOverrideData;
}

// ---- override setters -------------------------------------------------------------------------

void OdDbTableImpl::removeTableOverride(OdInt32 id)
{
  // Removes the first entry with the id and leaves at once, since removeAt shifts the entries the
  // loop would visit next. An id that is not held changes nothing.
  for (OdUInt32 i = 0; i < m_tableOverrides.size(); ++i)
    if (m_tableOverrides[i].m_propertyId == id) {
      m_tableOverrides.removeAt(i);
      rebuildTableOverrideFlags();
      return;
    }
}

void OdDbTableImpl::keepOverride(OdInt32 id, bool sameAsStyle, const OdTableVariant& value)
{
  // A value equal to the style's is dropped, not stored, so the table goes on following the style
  // if that property changes there later.
  if (sameAsStyle) removeTableOverride(id);
  else setTableOverride(id, value);
  rebuildTableOverrideFlags();
}

void OdDbTableImpl::setHorzCellMarginOverride(double margin)
{
  if (margin < 0.0) throw OdError(eInvalidInput);
  // Doubles count as equal within 1e-10, so a margin that differs from the style's by rounding
  // alone leaves no override. Zero is a valid margin.
  keepOverride(4, std::fabs(margin - openTableStyle()->horzCellMargin()) <= kOverrideTolerance,
               odTableDoubleValue(margin));
}

void OdDbTableImpl::setVertCellMarginOverride(double margin)
{
  if (margin < 0.0) throw OdError(eInvalidInput);
  keepOverride(5, std::fabs(margin - openTableStyle()->vertCellMargin()) <= kOverrideTolerance,
               odTableDoubleValue(margin));
}

void OdDbTableImpl::setFlowDirectionOverride(OdInt32 direction)
{
  if (direction != 0 && direction != 1) throw OdError(eInvalidInput);
  keepOverride(3, direction == openTableStyle()->flowDirection(), odTableInt16Value(direction));
}

void OdDbTableImpl::setTitleSuppressedOverride(bool suppressed)
{
  keepOverride(1, suppressed == openTableStyle()->isTitleSuppressed(), odTableBoolValue(suppressed));
}

void OdDbTableImpl::setHeaderSuppressedOverride(bool suppressed)
{
  // The stored value is true in either case, because effectiveHeaderSuppressed reads only whether
  // the entry exists.
  keepOverride(2, suppressed == openTableStyle()->isHeaderSuppressed(), odTableBoolValue(true));
}

void OdDbTableImpl::setAlignmentOverride(OdInt32 alignment, OdInt32 rowTypes)
{
  // Checked before the style is opened, so a bad mask throws before anything can change.
  checkRowTypes(rowTypes);
  if (alignment > 9) throw OdError(eInvalidInput);
  const OdDbTableStylePtr style = openTableStyle();
  forRowTypes(rowTypes, [&](int rowType) {
    // Each row type is judged against its own style value. Setting 5 for mask 7 where the style
    // has 2 for data and 5 for the others stores id 17 and removes 16 and 15.
    keepOverride(rowTypeId(15, rowType), alignment == style->alignment(rowType), odTableInt16Value(alignment));
  });
}

void OdDbTableImpl::setBackgroundColorNoneOverride(bool none, OdInt32 rowTypes)
{
  checkRowTypes(rowTypes);
  const OdDbTableStylePtr style = openTableStyle();
  forRowTypes(rowTypes, [&](int rowType) {
    keepOverride(rowTypeId(9, rowType), none == style->isBackgroundColorNone(rowType), odTableBoolValue(none));
  });
}

void OdDbTableImpl::setBackgroundColorOverride(const OdCmColor& color, OdInt32 rowTypes)
{
  checkRowTypes(rowTypes);
  const OdDbTableStylePtr style = openTableStyle();
  forRowTypes(rowTypes, [&](int rowType) {
    keepOverride(rowTypeId(12, rowType), color == style->backgroundColor(rowType), odTableColorValue(color));
  });
}

void OdDbTableImpl::setContentColorOverride(const OdCmColor& color, OdInt32 rowTypes)
{
  checkRowTypes(rowTypes);
  const OdDbTableStylePtr style = openTableStyle();
  forRowTypes(rowTypes, [&](int rowType) {
    keepOverride(rowTypeId(6, rowType), color == style->color(rowType), odTableColorValue(color));
  });
}

void OdDbTableImpl::setTextStyleOverride(const OdDbObjectId& textStyle, OdInt32 rowTypes)
{
  checkRowTypes(rowTypes);
  // A null or erased id is refused before any row type is touched, so the call cannot stop halfway
  // on it.
  if (textStyle.isNull() || textStyle.isErased()) throw OdError(eInvalidInput);
  const OdDbTableStylePtr style = openTableStyle();
  forRowTypes(rowTypes, [&](int rowType) {
    keepOverride(rowTypeId(18, rowType), textStyle == style->textStyle(rowType), odTableIdValue(textStyle));
  });
}

void OdDbTableImpl::setTextHeightOverride(double height, OdInt32 rowTypes)
{
  checkRowTypes(rowTypes);
  // Written as a negation so that NaN is refused along with zero and negative heights.
  if (!(height > 0.0)) throw OdError(eInvalidInput);
  const OdDbTableStylePtr style = openTableStyle();
  forRowTypes(rowTypes, [&](int rowType) {
    keepOverride(rowTypeId(21, rowType), std::fabs(height - style->textHeight(rowType)) <= kOverrideTolerance,
                 odTableDoubleValue(height));
  });
}

void OdDbTableImpl::setGridLineWeightOverride(OdInt32 lineWeight, OdInt32 gridLineTypes, OdInt32 rowTypes)
{
  const OdDbTableStylePtr style = openTableStyle();
  forRowTypes(rowTypes, [&](int rowType) {
    forGridTypes(gridLineTypes, [&](int kind) {
      // One entry per pair of line kind and row type: kinds 3 for data rows address ids 82 and 83.
      keepOverride(borderId(70, kind, rowType), lineWeight == style->gridLineWeight(kind, rowType), odTableInt16Value(lineWeight));
    });
  });
}

void OdDbTableImpl::setGridColorOverride(const OdCmColor& color, OdInt32 gridLineTypes, OdInt32 rowTypes)
{
  const OdDbTableStylePtr style = openTableStyle();
  forRowTypes(rowTypes, [&](int rowType) {
    forGridTypes(gridLineTypes, [&](int kind) {
      keepOverride(borderId(40, kind, rowType), color == style->gridColor(kind, rowType), odTableColorValue(color));
    });
  });
}

void OdDbTableImpl::setGridVisibilityOverride(OdInt32 visibility, OdInt32 gridLineTypes, OdInt32 rowTypes)
{
  const OdDbTableStylePtr style = openTableStyle();
  forRowTypes(rowTypes, [&](int rowType) {
    forGridTypes(gridLineTypes, [&](int kind) {
      // The comparison uses the visibility number, where 0 means shown, but the entry holds the
      // opposite sense as a bool. rowTypeGridVisibility turns it back, true to 0 and false to 1.
      keepOverride(borderId(100, kind, rowType), visibility == style->gridVisibility(kind, rowType),
                   odTableBoolValue(visibility == 0));
    });
  });
}

void OdDbTableImpl::purgeSuppressedRowOverrides()
{
  // The ids of one row type: its borders and its values of the per-row-type properties.
  auto purge = [&](int g) {
    // Walks from the end so that removeAt does not shift entries still to be visited; testing
    // before the decrement keeps the unsigned index from wrapping on an empty list.
    for (OdUInt32 i = m_tableOverrides.size(); i-- > 0;) {
      const OdInt32 id = m_tableOverrides[i].m_propertyId;
      bool ofRow = false;
      // For the header, g is 1: borders 46 to 51, 76 to 81 and 106 to 111 go here, and the next
      // line adds 7, 10, 13 and so on up to 25.
      for (OdInt32 base : {40, 70, 100}) ofRow = ofRow || (id >= base + 6 * g && id < base + 6 * g + 6);
      for (OdInt32 first = 6; first <= 24; first += 3) ofRow = ofRow || id == first + g;
      if (ofRow) m_tableOverrides.removeAt(i);
    }
  };
  // Ids 1 and 2, which carry the suppression itself, lie outside the purged ranges and survive.
  const bool title = effectiveTitleSuppressed(), header = effectiveHeaderSuppressed();
  if (title) purge(0);
  if (header) purge(1);
  // Two rows with title and header both shown leave no data row, so the data overrides have
  // nothing to apply to.
  if (m_numRows == 2 && !title && !header) purge(2);
  // The purge removes entries directly, not through removeTableOverride, so the flags are brought
  // up to date once at the end.
  rebuildTableOverrideFlags();
}

bool OdDbTableImpl::getTableOverrideIds(OdArray<int>& ids) const
{
  // The caller's array is emptied first and then filled in storage order; the result is true even
  // when there are no overrides.
  ids.clear();
  for (const OdDbTableOverrideEntry& entry : m_tableOverrides) ids.push_back(entry.m_propertyId);
  return true;
}

// ---- audit ------------------------------------------------------------------------------------

void OdDbTable::audit(OdDbAuditInfo* info)
{
  OdDbDatabase* db = database();
  if (!db) throw OdError(eNoDatabase);
  OdDbBlockReference::audit(info);
  bool valid = false;
  try {
    // A style that fails to open, throws or has another class counts as invalid alike.
    valid = !OdDbTableStyle::castFrom(tableStyle().openObject().get()).isNull();
  } catch (const OdError&) {
    valid = false;
  }
  if (valid) return;
  const bool fix = OdDbAccess::auditFixErrors(info);
  // Taken before the repair, so the message names the bad id and not the default that replaces it.
  const OdDbObjectId held = readImpl(this)->m_tableStyleId;
  OdDbAccess::auditPrintError(info, this, odDbFormatMessage(eTableStyle, odDbObjectIdToStr(held).c_str()),
                              odDbFormatMessage(eInvalid), odDbFormatMessage(eSetToDefault));
  if (fix) {
    // The table may be open for reading only, and the repair writes to it.
    if (!isWriteEnabled()) upgradeOpen();
    writeImpl(this)->setDefaultTableStyle(db);
  }
  // The error is counted whether or not it is repaired; the fixed count goes up only when it is.
  OdDbAccess::auditErrorsFound(info, 1);
  if (fix) OdDbAccess::auditErrorsFixed(info, 1);
}
