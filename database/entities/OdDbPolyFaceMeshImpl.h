// The implementation of the polyface mesh. Internal to database/.
#pragma once
#include "database/entities/OdDbPolylineBaseImpl.h"

class OdDbPolyFaceMesh;

class OdRxClass;
bool odDbAdmitsPolyFaceEntity(const OdRxClass* cls);

class OdDbPolyFaceMeshImpl : public OdPolylineBaseImpl
{
public:
  bool isValidSubentityClass(const OdRxClass* cls) const override { return odDbAdmitsPolyFaceEntity(cls); }
  // After a load the list gets its missing sequence end.
  void completeLoad(OdDbObject* object, int loadType, int version) override;
  // The counts from the owned vertices and face records (erased ones left out).
  void recount();

  // m_polyFlags: DXF 70 (64, a polyface mesh, is added on output); m_curveType the surface type.
  OdInt16 m_numVertices = 0;  // DXF 71
  OdInt16 m_numFaces = 0;     // DXF 72
  bool m_erasingForAudit = false;  // the audit removes vertices that follow a face
};
ODDB_IMPL_OF(OdDbPolyFaceMesh, OdDbPolyFaceMeshImpl);

// Vertices and face records of polyface meshes.
bool odDbAdmitsPolyFaceEntity(const OdRxClass* cls);
