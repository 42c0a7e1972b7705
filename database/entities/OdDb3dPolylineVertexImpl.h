// The implementation of the 3D polyline vertex, whose filing the polyface and polygon mesh
// vertices share. Internal to database/.
#pragma once
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbVertexImpl.h"

class OdDb3dPolylineVertex;
class OdDbDwgFiler;

class OdDb3dPolylineVertexImpl : public OdDbVertexImpl
{
public:
  OdDb3dPolylineVertexImpl() { m_vertexFlags = 0x20; }

  // Flag 0x10 a frame control point, else 0x08 a fit point, else simple.
  OdDb3dVertexType vertexType() const;
  // OdError eInvalidInput for another value (the flags unchanged).
  void setVertexType(OdDb3dVertexType type);

  // DXF after the markers: 10 the position, 70 the flags (bag filers get 40-42 and 50 too).
  OdResult readDxfData(OdDbDxfFiler* filer, OdDbObject* vertex) override;
  void writeDxfData(OdDbDxfFiler* filer, const OdDbObject* vertex) const override;
  // R12: the same table (38 the position's z when there is no 30, other groups to the
  // entity).
  OdResult readDxfR12(OdDbDxfFiler* filer, OdDbObject* vertex);
};
ODDB_IMPL_OF(OdDb3dPolylineVertex, OdDb3dPolylineVertexImpl);
