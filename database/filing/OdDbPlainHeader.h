// OdDbPlainHeader: the header and dimension variables of a drawing as plain reads and stores,
// without the checks, notifications and undo of the public setters: what the file loaders
// fill a drawing with and the file writers write from it. Also the handle seed and the R12
// unit block, which the header record carries beside the variables.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdString.h"
#include "runtime/time/OdDbDateTime.h"

class OdDbDatabase;

class OdDbPlainHeader
{
public:
  explicit OdDbPlainHeader(OdDbDatabase* database) : m_pDatabase(database) {}

#define HDRVAR(order, NAME, Type, kind, imperial, metric, flags) \
  Type get##NAME() const;                                          \
  void set##NAME(const Type& value);
#include "database/core/database/OdDbHeaderVars.def"
#undef HDRVAR
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  Type name() const;                                                  \
  void set##Name(const Type& value);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

  // HANDSEED as stored (0: none read).
  OdUInt64 getHANDSEED() const;
  void setHANDSEED(OdUInt64 seed);
  // The larger of HANDSEED and the next free handle of the handle map.
  OdUInt64 getHandseed() const;
  // An R12 DWG header's unit factors and names, written back as read (empty: none read).
  OdBinaryData& r12UnitData() const;
  // Whether the drawing was read from an R12 DWG whose handling was off: its entities had no
  // handles, and an R12 DWG save writes none again.
  bool r12WithoutHandles() const;
  void setR12WithoutHandles(bool without);

private:
  OdDbDatabase* m_pDatabase;
};
