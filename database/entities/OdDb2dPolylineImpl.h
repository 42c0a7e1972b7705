// The implementation of the 2D polyline. Internal to database/.
#pragma once
#include "database/entities/OdDbPolylineBaseImpl.h"

class OdDb2dPolyline;

class OdDb2dPolylineImpl : public OdPolylineBaseImpl, public OdDb2dEntityImpl
{
public:
  double thickness() const override { return m_thickness; }
  void setThickness(double thickness) override { m_thickness = thickness; }

  // Every vertex with an unset (negative) width takes the default width.
  void applyDefaultWidths();
  // After a load the list gets its missing sequence end.
  void completeLoad(OdDbObject* object, int loadType, int version) override;
  // Erases the vertices and empties the list.
  void eraseVertices();
  // A modified vertex updates its entries in the vertex cache.
  void subObjModified(OdDbObject* object, const OdDbObject* subObject) override;

  // m_polyFlags: 0x01 closed, 0x02 curve fit, 0x04 spline fit, 0x80 linetype generation.
  double m_defaultStartWidth = 0.0;
  double m_defaultEndWidth = 0.0;
  double m_elevation = 0.0;
  // The vertex cache (an OdDb2dPolylineCache) while plain vertices are unloaded; also one of
  // the transient reactors then.
  OdRxObjectPtr m_vertexCache;
};
ODDB_IMPL_OF(OdDb2dPolyline, OdDb2dPolylineImpl);

// Only 2D vertices belong to a 2D polyline.
bool odDbAdmits2dVertex(const OdRxClass* cls);
