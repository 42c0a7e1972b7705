// The implementation of the polygon mesh. Internal to database/.
#pragma once
#include "database/entities/OdDbPolylineBaseImpl.h"

class OdDbPolygonMesh;

class OdRxClass;
bool odDbAdmitsMeshVertex(const OdRxClass* cls);

class OdDbPolygonMeshImpl : public OdPolylineBaseImpl
{
public:
  bool isValidSubentityClass(const OdRxClass* cls) const override { return odDbAdmitsMeshVertex(cls); }
  OdDbPolygonMeshImpl() { m_polyFlags = 0x10; }
  // After a load the list gets its missing sequence end.
  void completeLoad(OdDbObject* object, int loadType, int version) override;

  // m_polyFlags: 0x01 closed in M, 0x04 surface fitted, 0x10 mesh, 0x20 closed in N; others
  // kept as read. m_curveType: the surface type.
  OdInt16 m_mCount = 0;    // DXF 71
  OdInt16 m_nCount = 0;    // DXF 72
  OdInt16 m_mDensity = 0;  // DXF 73
  OdInt16 m_nDensity = 0;  // DXF 74
};
ODDB_IMPL_OF(OdDbPolygonMesh, OdDbPolygonMeshImpl);

// Only polygon mesh vertices belong to a polygon mesh.
bool odDbAdmitsMeshVertex(const OdRxClass* cls);
