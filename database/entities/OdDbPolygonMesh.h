// OdDbPolygonMesh: an M by N grid of owned vertices (OdDbPolygonMeshVertex, row-major), open
// or closed in either direction, with an optional smoothed surface on a density grid. It files
// as a POLYLINE whose flags carry 16, its vertices and a sequence end following.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDb3dPolylineVertex.h"

class OdDbObjectIterator;
class OdDbPolygonMeshVertex;
class OdDbSequenceEnd;

class OdDbPolygonMesh : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbPolygonMesh);

  // The surface type: 0 none, 5 quadratic, 6 cubic B-spline, 8 Bezier. Setters store any value.
  OdInt16 surfaceType() const;
  void setSurfaceType(OdInt16 type);
  OdInt16 mCount() const;  // rows
  void setMCount(OdInt16 count);
  OdInt16 nCount() const;  // vertices per row
  void setNCount(OdInt16 count);
  OdInt16 mDensity() const;  // rows of the smoothed surface
  void setMDensity(OdInt16 density);
  OdInt16 nDensity() const;
  void setNDensity(OdInt16 density);
  bool isClosedInM() const;  // flag 0x01
  void closeInM();
  void openInM();
  bool isClosedInN() const;  // flag 0x20
  void closeInN();
  void openInN();

  // Sets the vertex's type (OdError eInvalidInput for another value; a fit vertex sets flag 0x04) and
  // appends it; the null id while the mesh is not in a database.
  OdDbObjectId addVertex(OdDbPolygonMeshVertex* vertex, OdDb3dVertexType type = k3dSimpleVertex);
  // OdError eNotThatKindOfClass for an id of another class.
  OdSmartPtr<OdDbPolygonMeshVertex> openMeshVertex(const OdDbObjectId& id, OdDbObject::OpenMode mode,
                                                   bool openErased = false) const;
  OdSmartPtr<OdDbSequenceEnd> openMeshSeqEnd(OdDbObject::OpenMode mode) const;
  // From the first vertex, erased ones skipped.
  OdSmartPtr<OdDbObjectIterator> newVertexIterator() const;
  // With a surface type: erases the fit vertices, makes control vertices simple, clears flag
  // 0x04, the surface type and both densities.
  void removeSurfaceFit();
  // Making fit vertices from the control vertices is not built: opens the mesh for write and
  // raises OdError eNotImplementedYet.
  void surfaceFit();

  bool isPlanar() const override;
  // 146, planarity non-planar.
  OdResult getPlane(OdGePlane& plane, int& planarity) const override;
  // Every vertex and the extended data.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // The box of the vertices; eOk even when empty.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  // The mesh on its vertex grid (the fitted surface first, then the plain one): faces carry the
  // markers 4k + 1 and edges 4k + 2; faces touching a padded point are invisible.
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  // One 3D face per grid cell that does not touch a padded point; 147 for a degenerate grid.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // The entity's audit, then the owned list, the vertices' properties and the surface type.
  void audit(OdDbAuditInfo* info) override;
  // Markers 4 x index + type (1 face, 2 edge, 3 vertex) on the grid; a fitted mesh outside a
  // database answers 4.
  OdResult subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                       const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths,
                                       const OdDbObjectIdArray* entAndInsertStack) const override;
  OdResult subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const override;
  // A modified mesh closed outside a file read gets its missing sequence end.
  void subClose() override;

  // The mesh's record, then (file filers) the vertices' and the sequence end's.
  OdResult readDxf(OdDbDxfFiler* filer) override;
  void writeDxf(OdDbDxfFiler* filer) const override;
  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbPolygonMesh(OdDbObjectImpl* impl);
  ~OdDbPolygonMesh() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbPolygonMesh> OdDbPolygonMeshPtr;
