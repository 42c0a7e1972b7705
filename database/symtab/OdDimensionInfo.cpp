// OdDimensionInfo: defaults, copy and the two derived values of older releases.
#include "database/symtab/OdDimensionInfo.h"
#include "database/filing/OdError_InvalidResBuf.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbHandle.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "runtime/OdError.h"

// Keeps the operations on a set in step by expanding one list, OdDimVars.def, several times, each
// time with a DIMVAR macro that turns a row into an initializer, an assignment, a comparison or a
// case label. A row added there reaches construction, copy, defaults, comparison and access by
// group code together. In that access the member's type picks the itemOf and readItem overloads,
// so a new type needs one of each. The older fit and unit values are not stored: each is computed
// from two members, and its setter writes both.
OdDimensionInfo::OdDimensionInfo()
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) , m_##name(imperial)
    : m_reserved(0)
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
{
}

OdDimensionInfo::~OdDimensionInfo() = default;

// Delegating first gives the copy a reserved byte of 0 whatever other holds, since the assignment
// does not carry that byte.
OdDimensionInfo::OdDimensionInfo(const OdDimensionInfo& other) : OdDimensionInfo() { *this = other; }

OdDimensionInfo& OdDimensionInfo::operator=(const OdDimensionInfo& other)
{
  if (this == &other) return *this;
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) m_##name = other.m_##name;
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  return *this;
}

void OdDimensionInfo::setDefaults(int measurement)
{
  if (measurement == 0) {
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) m_##name = imperial;
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  } else {
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) m_##name = metric;
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  }
}

// DIMATFIT counts only while DIMTMOVE is 0. Fit 1 with move 2 gives 5, and setDimfit(5) gives back
// fit 3 with move 2, so the 1 is lost on the way. Either member out of range gives 3.
OdInt16 OdDimensionInfo::dimfit() const
{
  if (m_dimatfit < 0 || m_dimatfit > 3 || m_dimtmove < 0 || m_dimtmove > 2) return 3;
  if (m_dimtmove == 0) return m_dimatfit;
  return m_dimtmove == 1 ? 4 : 5;
}

void OdDimensionInfo::setDimfit(OdInt16 value)
{
  static const OdInt16 kAtfit[6] = {0, 1, 2, 3, 3, 3};
  static const OdInt16 kTmove[6] = {0, 0, 0, 0, 1, 2};
  // The guard must come before the value indexes the six-entry tables. The pair stored for a bad
  // value reads back as 3 from dimfit(); a valid 4 becomes fit 3 with move 1.
  if (value < 0 || value > 5) {
    m_dimatfit = 3;
    m_dimtmove = 0;
    return;
  }
  m_dimatfit = kAtfit[value];
  m_dimtmove = kTmove[value];
}

// The two tables differ only for units 4 and 5: unit 4 gives 6 with fraction 2, but 4 with
// fraction 0 or 1. A fraction of 1 therefore comes back as 0 through setDimunit.
OdInt16 OdDimensionInfo::dimunit() const
{
  static const OdInt16 kDecimalFrac[6] = {1, 2, 3, 4, 5, 8};
  static const OdInt16 kStackedFrac[6] = {1, 2, 3, 6, 7, 8};
  if (m_dimlunit < 1 || m_dimlunit > 6 || m_dimfrac < 0 || m_dimfrac > 2) return 2;
  return m_dimfrac == 2 ? kStackedFrac[m_dimlunit - 1] : kDecimalFrac[m_dimlunit - 1];
}

void OdDimensionInfo::setDimunit(OdInt16 value)
{
  static const OdInt16 kLunit[8] = {1, 2, 3, 4, 5, 4, 5, 6};
  static const OdInt16 kFrac[8] = {0, 0, 0, 0, 0, 2, 2, 0};
  // The pair stored for a bad value reads back as 2 from dimunit(). A valid 7 takes index 6 and
  // becomes unit 5 with fraction 2.
  if (value < 1 || value > 8) {
    m_dimlunit = 2;
    m_dimfrac = 2;
    return;
  }
  m_dimlunit = kLunit[value - 1];
  m_dimfrac = kFrac[value - 1];
}

// Stops at the first difference. Reals are compared exactly, without a tolerance, so a NaN makes a
// set unequal even to itself; the reserved byte is not compared.
bool OdDimensionInfo::sameValues(const OdDimensionInfo& other) const
{
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  if (!(m_##name == other.m_##name)) return false;
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
  return true;
}

// --- access by group code ----------------------------------------------------------------------

namespace
{
OdResBufPtr itemOf(OdInt16 value)
{
  OdResBufPtr item = OdResBuf::newRb(1070);
  item->setInt16(value);
  return item;
}
OdResBufPtr itemOf(bool value) { return itemOf(OdInt16(value ? 1 : 0)); }
OdResBufPtr itemOf(OdUInt8 value) { return itemOf(OdInt16(value)); }
// Lineweights.
OdResBufPtr itemOf(OdInt32 value) { return itemOf(OdInt16(value)); }
OdResBufPtr itemOf(double value)
{
  OdResBufPtr item = OdResBuf::newRb(1040);
  item->setDouble(value);
  return item;
}
OdResBufPtr itemOf(const OdString& value)
{
  OdResBufPtr item = OdResBuf::newRb(1000);
  item->setString(value);
  return item;
}
// Only the index travels: by layer 256, by block 0, a true colour its nearest index.
OdResBufPtr itemOf(const OdCmColor& value)
{
  OdResBufPtr item = OdResBuf::newRb(1070);
  item->setInt16(value.colorIndex());
  return item;
}
OdResBufPtr itemOf(const OdDbObjectId& value)
{
  // A handle identifies an object only within its own drawing, so reading the item back needs a
  // database.
  OdResBufPtr item = OdResBuf::newRb(1005);
  item->setHandle(OdUInt64(value.getHandle()));
  return item;
}

void readItem(const OdResBuf* item, OdDbDatabase*, bool& value)
{
  // Takes the 1070 item that getDimVar writes as well as an item that holds a bool.
  value = item->restype() == 1070 ? item->getInt16() != 0 : item->getBool();
}
// Only the low byte is kept: 258 is stored as 2.
void readItem(const OdResBuf* item, OdDbDatabase*, OdUInt8& value) { value = OdUInt8(item->getInt16() & 0xFF); }
void readItem(const OdResBuf* item, OdDbDatabase*, OdInt16& value) { value = item->getInt16(); }
void readItem(const OdResBuf* item, OdDbDatabase*, OdInt32& value) { value = OdInt32(item->getInt16()); }
void readItem(const OdResBuf* item, OdDbDatabase*, double& value) { value = item->getDouble(); }
void readItem(const OdResBuf* item, OdDbDatabase*, OdString& value) { value = item->getString(); }
void readItem(const OdResBuf* item, OdDbDatabase*, OdCmColor& value)
{
  // A 5011 item keeps the whole colour, while the index path below can carry no more than an
  // index.
  if (item->restype() == 5011) {
    value = item->getColor();
    return;
  }
  OdInt16 index = 0;
  try {
    index = item->getInt16();
  } catch (const OdError&) {
    throw OdError(eInvalidResBuf);
  }
  // Out-of-range indexes are replaced, not refused: -1 and 300 become 0, while 257 is kept.
  if (index < 0 || index > 257) index = 0;
  OdCmColor color;
  color.setColorIndex(index);
  value = color;
}
void readItem(const OdResBuf* item, OdDbDatabase* database, OdDbObjectId& value)
{
  if (!database && item->restype() != 5006 && item->restype() != -1) throw OdError(eNoDatabase);
  value = item->getObjectId(database);
}
}  // namespace

OdResBufPtr OdDimensionInfo::getDimVar(int groupCode) const
{
  switch (groupCode) {
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  case code: return itemOf(m_##name);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
    default: return OdResBufPtr();
  }
}

void OdDimensionInfo::setDimVar(int groupCode, const OdResBuf* value, OdDbDatabase* database)
{
  if (!value) throw OdError_InvalidResBuf();
  switch (groupCode) {
// The item is read into a copy, so a readItem that throws leaves the member as it was.
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  case code: {                                                         \
    Type read = m_##name;                                              \
    readItem(value, database, read);                                   \
    m_##name = read;                                                   \
    return;                                                            \
  }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
    // The list cannot use these codes, as a repeated case label would not compile, and getDimVar
    // therefore returns null for them. Subtracting 5 gives the arrow's index: code 6 gives 1, for
    // dimblk1.
    case 5: case 6: case 7:
      odDbSetArrowBlock(*this, groupCode - 5, odDbArrowBlockIdByName(database, value->getString()));
      return;
    default: return;
  }
}
