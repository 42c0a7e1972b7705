// OdDbSurface: a free-form surface of the modeler, and the base of the procedural surface kinds
// (extruded, revolved, swept, lofted, plane). Its shape is the modeler body; it adds the numbers
// of isolines drawn in the two parameter directions.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdStreamBuf;

class OdDbSurface : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbSurface);
  ODDB_DECLARE_FILING;
  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  OdSmartPtr<OdDbObject> decomposeForSave(int version, OdDbObjectId& replaceId, bool& exchangeXData) override;
  // The body moved by the matrix (137 for a non-uniform one, 147 for a singular one, 144 for
  // a body the modeler cannot move), then the extended data.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Its faces as regions, surfaces and bodies, or its edges as curves when it has one face or
  // is a region (4 without a modeler body, 153 when nothing comes of it).
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;
  // A face as a region, surface or body, an edge as a line, circle, arc or ellipse, a vertex as
  // a point, each with the entity's properties; null for a path that names nothing of the body.
  OdDbEntityPtr subSubentPtr(const OdDbFullSubentPath& subPath) const override;
  // The faces, edges and vertices a selection marker picks (4 x index + type, as the body is
  // drawn; faces about an edge for an edge's marker), and the markers of a face or an edge.
  OdResult subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                       const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths,
                                       const OdDbObjectIdArray* entAndInsertStack) const override;
  OdResult subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const override;

  // The low 16 bits; a new surface has 6 and 6.
  OdUInt16 uIsolines() const;
  void setUIsolines(OdUInt16 count);
  OdUInt16 vIsolines() const;
  void setVIsolines(OdUInt16 count);
  // True while the surface holds no ACIS data.
  bool isNull() const;
  // The entity's edges imprinted on the surface's body (open for write; changed on success
  // only): 5 for no entity, else the modeler's code (3 for an imprint it does not make).
  OdResult imprintEntity(const OdDbEntity* entity);

  // Booleans with another surface or a 3D solid, which stays as it was (5 when it has no
  // body; else the modeler's code, 3 for bodies it does not combine). A procedural surface
  // gives its result as a new surface in result and stays as it was; a plain surface (and a
  // plane surface less a surface) changes in place and leaves result empty.
  OdResult booleanUnion(const OdDbSurface* otherSurface, OdSmartPtr<OdDbEntity>& result);
  OdResult booleanSubtractSolid(const class OdDb3dSolid* solid, OdSmartPtr<OdDbEntity>& result);
  OdResult booleanSubtractSurface(const OdDbSurface* otherSurface, OdSmartPtr<OdDbEntity>& result);
  // The common part as new entities appended to entities; this surface stays as it was.
  OdResult booleanIntersectSolid(const class OdDb3dSolid* solid, OdArray<OdSmartPtr<OdDbEntity>>& entities);
  OdResult booleanIntersectSurface(const OdDbSurface* otherSurface, OdArray<OdSmartPtr<OdDbEntity>>& entities);

  // Cutting and converting (the surface open for write, except convertToRegion): the two parts
  // of the surface on either side of the plane (the side the normal points to first) as new
  // surfaces, the surface unchanged: 5 without a body, else what the modeler's cut gives (3 for
  // a sheet it does not cut), a plane that misses the surface giving no parts.
  OdResult sliceByPlane(const class OdGePlane& plane, OdSmartPtr<OdDbSurface>& firstPart, OdSmartPtr<OdDbSurface>& secondPart);
  // 5 for no surface, else 3: the modeler does not cut by surfaces.
  OdResult sliceBySurface(const OdDbSurface* cutter, OdSmartPtr<OdDbSurface>& firstPart, OdSmartPtr<OdDbSurface>& secondPart);
  // A region with the surface's properties per face, appended to regions: 5 without a body, 3
  // when a face is not planar (nothing appended).
  OdResult convertToRegion(OdArray<OdSmartPtr<OdDbEntity>>& regions) const;
  // A plane surface of a planar profile, with the entity's properties: a region's body, or the
  // region of a closed planar curve. 5 for no entity, 3 for another entity, 144 when a step
  // raises.
  static OdResult createFrom(const OdDbEntity* entity, OdSmartPtr<OdDbSurface>& surface);
  // The modeler neither thickens surfaces nor chamfers their edges: 3.
  OdResult thicken(double thickness, bool bothSides, OdSmartPtr<class OdDb3dSolid>& solid) const;
  OdResult chamferEdges(const OdArray<class OdDbSubentId>& edgeIds, const class OdDbSubentId& baseFaceId,
                        double baseDistance, double otherDistance);

  // The ACIS data of the body in a stream, as SAT text or SAB bytes. Reading (the surface open
  // for write) takes what is left of the stream as the surface's data and gives the version its
  // header names: 5 for no stream or data that is not ACIS, 9 when it cannot be held, 144 when
  // the modeler is there and cannot read it (the surface then unchanged). Without a modeler the
  // data are kept and read when the body is first needed. Writing (open for read) puts the
  // data in the ACIS version and format of the word (as OdModelerGeometry::writeAcis's: version
  // 0 the data's own, no format bit the data's own format): nothing and 0 for a surface without
  // data, 5 for no stream, 144 when the data cannot be given so.
  OdResult readBodyFromStream(OdStreamBuf* stream, int& version);
  OdResult writeBodyToStream(OdStreamBuf* stream, OdUInt32 versionWord) const;
  // Queries handed to the body (open for read): a property of the body, and the relation of
  // the body to another modeler entity's (5 for an entity without a body). 5 for a surface
  // without data, 144 for data that does not read, else the modeler's code (3: it knows
  // neither).
  OdResult queryBodyProperty(OdRxObjectPtr& property) const;
  OdResult queryBodyRelation(const OdDbEntity* other, OdInt32& relation) const;
  // Values the body gives for the query (two 32-bit words; a flag): 0 without a body, and from
  // this modeler.
  OdUInt64 bodyPairValue(OdInt32 query) const;
  OdInt32 bodyFlagValue(OdInt32 query) const;
  // The edges given the curves, one per edge (open for write): 5 for lists of other lengths,
  // an id that is no edge or a null curve, else as the modeler's edit (3: it edits no edges),
  // the surface changed on success only.
  OdResult editEdges(const OdArray<class OdDbSubentId>& edgeIds, const OdArray<const OdDbEntity*>& curves,
                     bool extendToFaces, double tolerance);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbSurface(OdDbObjectImpl* impl);
  ~OdDbSurface() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSurface> OdDbSurfacePtr;
