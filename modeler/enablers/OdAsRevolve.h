// OdAsRevolve: the AutoSurf surface record of a revolved surface (code 5): a point, a
// vector, two reals, a 16-bit value and three arrays.
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "modeler/enablers/OdAsSurface.h"

class OdAsRevolve : public OdAsSurface
{
public:
  OdInt16 type() const override { return kAsRevolve; }
  // The arrays' values follow their 16-bit counts; vals46, when its flag says so, holds one
  // value per point of pts13.
  OdResult readDwg(OdDbDwgFiler* filer) override;
  void writeDwg(OdDbDwgFiler* filer) const override;
  // 45 and 13 groups beyond the count of their 77 or 78 group (or before it) are dropped; a 46
  // group beyond the points of the last 78 group answers eInvalidIndex.
  OdResult readDxf(OdDbDxfFiler* filer) override;
  void writeDxf(OdDbDxfFiler* filer) const override;

  OdGePoint3d pt10;
  OdGeVector3d vec11;
  double val50 = 0.0;
  double val51 = 0.0;
  OdInt16 int75 = 0;
  OdGeDoubleArray vals45;
  OdGePoint3dArray pts13;
  OdGeDoubleArray vals46;  // empty, or one value per point of pts13
};
