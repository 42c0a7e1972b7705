// The implementation of the shape. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdString.h"

class OdDbShapeImpl : public OdDbEntityImpl, public OdDb2dEntityImpl
{
public:
  double thickness() const override { return m_thickness; }
  void setThickness(double thickness) override { m_thickness = thickness; }

  OdGePoint3d m_position;      // in the object system of the normal, DXF 10
  double m_size = 1.0;         // DXF 40
  double m_rotation = 0.0;     // radians, DXF 50
  double m_widthFactor = 1.0;  // negative mirrors the shape, DXF 41
  double m_oblique = 0.0;      // radians, DXF 51
  OdInt16 m_shapeNumber = 0;   // 0: not set
  OdDbObjectId m_styleId;      // the shape file's text style record
  // The name of the number in the style's shape file, asked on demand; cleared when the
  // number or the style changes.
  mutable OdString m_shapeName;
};
ODDB_IMPL_OF(OdDbShape, OdDbShapeImpl);
