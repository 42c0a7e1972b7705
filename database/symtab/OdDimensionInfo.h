// OdDimensionInfo: one complete set of the 78 dimension variables, kept by the drawing
// database (its current dimension settings) and by every dimension style record.
#pragma once
#include "database/containers/OdCmColor.h"
#include "database/objects/OdDbObjectId.h"
#include "platform/PlatformTypes.h"
#include "runtime/OdString.h"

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

  // Equal when every variable is equal (colours with their names).
  bool sameValues(const OdDimensionInfo& other) const;

private:
  OdUInt8 m_reserved = 0;
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) Type m_##name;
#include "database/symtab/OdDimVars.def"
#undef DIMVAR
};
