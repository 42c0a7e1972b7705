// The implementation of the 2D polyline. Internal to database/.
#pragma once
#include "database/entities/OdDbPolylineBaseImpl.h"

class OdDb2dPolyline;

class OdRxClass;
bool odDbAdmits2dVertex(const OdRxClass* cls);

class OdDb2dPolylineImpl : public OdPolylineBaseImpl, public OdDb2dEntityImpl
{
public:
  bool isValidSubentityClass(const OdRxClass* cls) const override { return odDbAdmits2dVertex(cls); }
  double thickness() const override { return m_thickness; }
  void setThickness(double thickness) override { m_thickness = thickness; }

  // Every vertex with an unset (negative) width takes the default width.
  void applyDefaultWidths();
  // Files of R14 to 2007: each vertex with an identifier keeps it in its round-trip record.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // After a load the list gets its missing sequence end; vertices read from DXF of 2007 or
  // older take back their identifiers; a polyline of an R14 or older file becomes a
  // lightweight one when the host's PLINETYPE is 2 (its vertices and sequence end are erased
  // then); else, with PLINECACHE on, the vertex cache is built.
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
