// OdDb3dSolid: the 3D solid entity of the modeler.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdGeExtents3d;

class OdDb3dSolid : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDb3dSolid);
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

  // This solid united with (0), intersected with (1) or less (2) the other, which stays as it
  // was: 5 for another code or when either solid has no body; the modeler's code otherwise (3:
  // booleans of solids are not made yet).
  OdResult booleanOperation(int operation, const OdDb3dSolid* otherSolid);
  // The mass properties of the solid at unit density (volume, centroid, moments and products of
  // inertia about the drawing's axes, principal moments and axes about the centroid, radii of
  // gyration, extents): 4 for a solid without body, 144 for data that does not read, 3 when a
  // face is not planar or an edge not straight.
  OdResult massProperties(double& volume, OdGePoint3d& centroid, double momInertia[3], double prodInertia[3],
                          double prinMoments[3], OdGeVector3d prinAxes[3], double radiiGyration[3],
                          OdGeExtents3d& extents) const;
  // The area of all its faces: 3 when one is not planar.
  OdResult getArea(double& area) const;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDb3dSolid(OdDbObjectImpl* impl);
  ~OdDb3dSolid() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDb3dSolid> OdDb3dSolidPtr;
