// OdAsSurface: the surface record of an AutoSurf body, kept only to be filed again. A record
// is a plain object owned by exactly one body; its members are named after the DXF groups
// that carry them.
#pragma once
#include "runtime/OdResult.h"
#include "platform/PlatformTypes.h"

class OdDbDwgFiler;
class OdDbDxfFiler;

class OdAsSurface
{
public:
  enum Type
  {
    kAsUndefined = 0,
    kAsCylinder = 1,
    kAsCone = 2,
    kAsSphere = 3,
    kAsTorus = 4,
    kAsRevolve = 5
  };
  virtual ~OdAsSurface();
  // A new empty record of the type (the caller owns it), or null for any other code.
  static OdAsSurface* create(int type);

  virtual OdInt16 type() const = 0;
  // The fields after the type code, which the body files. A count beyond the data left
  // answers eObjectImproperlyRead.
  virtual OdResult readDwg(OdDbDwgFiler* filer) = 0;
  virtual void writeDwg(OdDbDwgFiler* filer) const = 0;
  // The groups up to the end of the object's data, in any order; groups the record does not
  // list are passed over.
  virtual OdResult readDxf(OdDbDxfFiler* filer) = 0;
  // The type group (73 for the undefined record, else 72), then the record's groups.
  virtual void writeDxf(OdDbDxfFiler* filer) const = 0;

protected:
  OdAsSurface() = default;
  OdAsSurface(const OdAsSurface&) = default;
  OdAsSurface& operator=(const OdAsSurface&) = default;
};
