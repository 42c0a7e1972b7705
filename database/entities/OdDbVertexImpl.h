// The implementation of the vertex, the base of the polyline and mesh vertices.
// Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint3d.h"

class OdDbDxfFiler;
class OdDbObject;

class OdDbVertexImpl : public OdDbEntityImpl
{
public:
  // The class's own DXF groups after its subclass marker; the base reads and writes none.
  virtual OdResult readDxfData(OdDbDxfFiler* filer, OdDbObject* vertex);
  virtual void writeDxfData(OdDbDxfFiler* filer, const OdDbObject* vertex) const;

  OdUInt8 m_vertexFlags = 0;  // DXF 70
  OdGePoint3d m_position;     // DXF 10
};
