// OdGiMapperItemEntry: computes texture coordinates for the vertices of shaded geometry from a
// mapper record (projection, tiling, automatic transform, placement), taken from a material
// and optionally an entity's own record over it. It keeps the chain of matrices that take a
// vertex into mapping space (vertex transform times the inverse of the base transform,
// cached) and the (u, v) results into texture space, and maps shells, triangle lists, polygons
// or single triangles by the projection's rule (planar, box, cylinder, sphere and the
// design-file kinds), mending a cylinder's or sphere's seam face by face.
#pragma once
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/gi/OdGiMapperData.h"
#include "runtime/OdRxObject.h"

class OdGiMapperItemEntry : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiMapperItemEntry);
  enum Projection {
    kInheritProjection = 0, kPlanar = 1, kBox = 2, kCylinder = 3, kSphere = 4,
    kDgnParametric = 50, kDgnPlanar = 51, kDgnCylinder = 52, kDgnCylinderCapped = 53, kDgnSphere = 54
  };
  enum AutoTransform { kInheritAutoTransform = 0, kNone = 1, kObject = 2, kModel = 4 };
  // How the vertices and faces of computeTextureCoords are listed.
  enum ListKind { kShellFaces = 0, kTriangles = 1, kPolygon = 2 };

  virtual const OdGiMapperData& mapper() const = 0;
  // The material's record for both; then the automatic transform matrix where one is given.
  virtual void setMapper(const OdGiMapperData& material) = 0;
  virtual void setMapper(const OdGiMapperData& material, const OdGeMatrix3d& autoTransform) = 0;
  // The entity's record over the material's: the entity's kinds where they are not inherited,
  // the material's placement, the inverse of the entity's matrix as the vertex transform.
  virtual void setMapper(const OdGiMapperData& entity, const OdGiMapperData& material) = 0;
  virtual void setMapper(const OdGiMapperData& entity, const OdGiMapperData& material,
                         const OdGeMatrix3d& autoTransform) = 0;
  virtual const OdGeMatrix3d& vertexTransform() const = 0;
  virtual void setVertexTransform(const OdGeMatrix3d& matrix) = 0;
  virtual const OdGeMatrix3d& baseTransform() const = 0;
  virtual void setBaseTransform(const OdGeMatrix3d& matrix) = 0;
  virtual const OdGeMatrix3d& autoModelMatrix() const = 0;
  virtual void setAutoModelMatrix(const OdGeMatrix3d& matrix) = 0;
  virtual const OdGeMatrix3d& autoObjectMatrix() const = 0;
  // The unit cube onto the box (a size of 1e-10 or less counts as 1).
  virtual void setAutoObjectExtents(const OdGeExtents3d& extents) = 0;
  virtual void setAutoObjectExtents(OdUInt32 count, const OdGePoint3d* points) = 0;
  virtual void setAutoObjectMatrix(const OdGeMatrix3d& matrix) = 0;
  virtual const OdGeMatrix3d& textureTransform() const = 0;
  virtual void setTextureTransform(const OdGeMatrix3d& matrix) = 0;
  // The texture transform and the vertex transform from the record's automatic transform kind.
  virtual void updateTransforms() = 0;
  // One (u, v) per vertex index. faceList may be null (then kTriangles takes vertex triples);
  // normal, faceNormals (one per face) and vertexNormals may be null.
  virtual void computeTextureCoords(OdUInt32 vertexCount, const OdGePoint3d* vertices, OdGePoint2d* coords,
                                    OdUInt32 faceListSize, const OdInt32* faceList, OdInt32 listKind,
                                    const OdGeVector3d* normal, const OdGeVector3d* faceNormals,
                                    const OdGeVector3d* vertexNormals) = 0;
  virtual void computeTriangleCoords(const OdGePoint3d* triangle, const OdGeVector3d& normal, OdGePoint2d* coords) = 0;
  // The normal from the triangle's own vertices.
  virtual void computeTriangleCoords(const OdGePoint3d* triangle, OdGePoint2d* coords) = 0;
  virtual bool hasEntityMapper() const = 0;
  virtual bool usesObjectMatrix() const = 0;
  virtual bool usesModelMatrix() const = 0;
  virtual bool dependsOnObject() const = 0;
  virtual bool dependsOnVertices() const = 0;
  // The vertex transform moves the smallest corner to the origin.
  virtual void setVertexTransformFromExtents(const OdGeExtents3d& extents) = 0;
  virtual void setVertexTransformFromVertices(OdUInt32 count, const OdGePoint3d* points) = 0;
};
typedef OdSmartPtr<OdGiMapperItemEntry> OdGiMapperItemEntryPtr;
