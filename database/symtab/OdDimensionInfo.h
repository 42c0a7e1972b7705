// OdDimensionInfo: one complete set of the 78 dimension variables, kept by the drawing
// database (its current dimension settings) and by every dimension style record.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObjectId.h"
#include "platform/PlatformTypes.h"
#include "runtime/OdSmartPtr.h"
#include "runtime/OdString.h"

class OdDbAuditInfo;
class OdDbDatabase;
class OdDbObject;
class OdResBuf;
typedef OdSmartPtr<OdResBuf> OdResBufPtr;

class OdDimensionInfo
{
public:
  // Every variable takes its imperial default.
  OdDimensionInfo();
  virtual ~OdDimensionInfo();
  OdDimensionInfo(const OdDimensionInfo& other);
  // Copies the 78 variables; the reserved byte stays.
  OdDimensionInfo& operator=(const OdDimensionInfo& other);

  // Every variable takes the default of the measurement system: 0 imperial, else metric.
  virtual void setDefaults(int measurement);

  // Plain reads and stores: no range check, no notification.
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  Type name() const { return m_##name; }                               \
  void set##Name(const Type& value) { m_##name = value; }
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

  // The fit value of older releases, from DIMATFIT and DIMTMOVE, and its reverse.
  OdInt16 dimfit() const;
  void setDimfit(OdInt16 value);
  // The unit value of older releases, from DIMLUNIT and DIMFRAC, and its reverse.
  OdInt16 dimunit() const;
  void setDimunit(OdInt16 value);

  // The variable of a group code as one extended-data item: 1070 for integers, booleans,
  // lineweights and colours (the colour index), 1040 for reals, 1000 for texts, 1005 for
  // references (the handle). Null for a code that names no variable.
  OdResBufPtr getDimVar(int groupCode) const;
  // Stores the item's value into the variable of the group code, unchecked. Codes 5, 6 and 7
  // take an arrow block name for dimblk, dimblk1 and dimblk2. A colour takes a 5011 colour or
  // an index (below 0 or above 257 gives 0). References are resolved in the database (122
  // without one). A null item or one of the wrong kind raises eInvalidResBuf and stores nothing; a code
  // that names no variable stores nothing.
  void setDimVar(int groupCode, const OdResBuf* value, OdDbDatabase* database);

  // Tests every variable against its valid values, in the set's order: each invalid one is
  // reported (under the owner, or as the database header without one) and, when the audit
  // fixes errors, replaced by its default for the drawing's MEASUREMENT.
  void audit(OdDbAuditInfo* info, OdDbDatabase* database, const OdDbObject* owner);

  // Equal when every variable is equal (colours with their names).
  bool sameValues(const OdDimensionInfo& other) const;

private:
  OdUInt8 m_reserved = 0;
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) Type m_##name;
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
};
