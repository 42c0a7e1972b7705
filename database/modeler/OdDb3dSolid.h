// OdDb3dSolid: the 3D solid entity of the modeler.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDb3dSolid : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDb3dSolid);
  ODDB_DECLARE_FILING;

  // The modelling operations, each on the solid open for write and changing it only on
  // success; otherwise the modeler's code (3 for an operation it does not make, 144 when the
  // solid's data does not read or no modeler is there).
  // The region extruded by the height with the taper angle (radians): 5 for no region or one
  // without a body, 145 for a height within 1e-6 of 0 or a taper of pi/2 - 1e-6 or more, 144
  // when the modeler cannot make the body.
  OdResult extrudeRegion(const OdDbEntity* region, double height, double taperAngle);
  // The region swept along the path: 5 for no region, one without a body or no path.
  OdResult extrudeRegionAlongPath(const OdDbEntity* region, const OdDbEntity* path, double taperAngle);
  // The entity extruded along the direction with the sweep options.
  OdResult extrudeAlongDirection(const OdDbEntity* entity, const OdGeVector3d& direction,
                                 const class SweepOptionsRecord& options);
  // The entity's edges imprinted on the body: 5 for no entity.
  OdResult imprintEntity(const OdDbEntity* entity);
  OdResult cleanBody();
  OdResult offsetBody(double distance);
  // A new solid per lump of the body appended to solids (none for a body of one lump).
  OdResult separateBody(OdArray<OdSmartPtr<OdDb3dSolid>>& solids);

  bool subWorldDraw(OdGiWorldDraw* worldDraw) const override;
  OdSmartPtr<OdDbObject> decomposeForSave(int version, OdDbObjectId& replaceId, bool& exchangeXData) override;
  // The body moved by the matrix (137 for a non-uniform one, 147 for a singular one, 144 for
  // a body the modeler cannot move), then the extended data.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // Its faces as regions, surfaces and bodies, or its edges as curves when it has one face or
  // is a region (4 without a modeler body, 153 when nothing comes of it).
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDb3dSolid(OdDbObjectImpl* impl);
  ~OdDb3dSolid() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDb3dSolid> OdDb3dSolidPtr;
