// OdDbPolyFaceMesh: faces of three or four corners over a shared vertex list. It owns, in
// order, its vertices (OdDbPolyFaceMeshVertex), its face records (OdDbFaceRecord) and a
// sequence end; it is drawn as one shell and explodes into 3D faces.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbObjectIterator;
class OdDbPolyFaceMeshVertex;
class OdDbFaceRecord;
class OdDbSequenceEnd;

class OdDbPolyFaceMesh : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbPolyFaceMesh);

  OdInt16 numVertices() const;
  OdInt16 numFaces() const;
  // OdError ePolyfaceMeshVertexAfterFace once the mesh has a face (nothing is appended).
  OdDbObjectId appendVertex(OdDbPolyFaceMeshVertex* vertex);
  OdDbObjectId appendFaceRecord(OdDbFaceRecord* face);
  OdSmartPtr<OdDbPolyFaceMeshVertex> openVertex(const OdDbObjectId& id, OdDbObject::OpenMode mode,
                                                bool openErased = false) const;
  OdSmartPtr<OdDbSequenceEnd> openSequenceEnd(OdDbObject::OpenMode mode) const;
  // Vertices and face records alike, erased ones skipped.
  OdSmartPtr<OdDbObjectIterator> vertexIterator() const;

  bool isPlanar() const override;
  // 146, planarity non-planar.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;

  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // Every face record into an OdDbFace; OdError eInvalidIndex for a vertex number past the vertices
  // (the faces made before stay in the set).
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // The explode's faces (not the drawn shell).
  OdResult explodeGeometry(OdRxObjectPtrArray& entitySet) const override;
  // The vertices and the extended data; face records are not touched.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // The box of the vertices; eOk even when empty.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  // Sub-entity markers (see the class's drawing for what they name).
  OdResult subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                       const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths,
                                       const OdDbObjectIdArray* entAndInsertStack) const override;
  OdResult subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const override;
  // Vertices after faces, vertex numbers past the vertices, wrong counts, no valid face.
  void audit(OdDbAuditInfo* info) override;
  // A modified mesh closed outside a file read gets its missing sequence end.
  void subClose() override;

  // The mesh's record, then (file filers) the vertices', faces' and the sequence end's.
  OdResult readDxf(OdDbDxfFiler* filer) override;
  void writeDxf(OdDbDxfFiler* filer) const override;
  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbPolyFaceMesh(OdDbObjectImpl* impl);
  ~OdDbPolyFaceMesh() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPolyFaceMesh> OdDbPolyFaceMeshPtr;
