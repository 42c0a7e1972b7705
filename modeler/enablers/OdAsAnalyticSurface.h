// OdAsAnalyticSurface: the AutoSurf surface records of the cylinder (code 1), cone (2), sphere
// (3) and torus (4). They hold the same point, vectors and angles and differ only in which of
// the reals 42, 43 and 44 they carry, so one class with its type serves all four.
#pragma once
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "modeler/enablers/OdAsSurface.h"

class OdAsAnalyticSurface : public OdAsSurface
{
public:
  // type: kAsCylinder to kAsTorus.
  explicit OdAsAnalyticSurface(Type type) : m_type(type) {}
  OdInt16 type() const override { return OdInt16(m_type); }
  OdResult readDwg(OdDbDwgFiler* filer) override;
  void writeDwg(OdDbDwgFiler* filer) const override;
  OdResult readDxf(OdDbDxfFiler* filer) override;
  void writeDxf(OdDbDxfFiler* filer) const override;
  // Whether the type carries the real of the group (42, 43 or 44).
  bool carries(int code) const;

  OdGePoint3d pt10;
  OdGeVector3d vec11;
  OdGeVector3d vec12;
  double val50 = 0.0;
  double val51 = 0.0;
  double val42 = 0.0;  // every type
  double val43 = 0.0;  // cone and torus
  double val44 = 0.0;  // cylinder and cone

private:
  Type m_type;
};
