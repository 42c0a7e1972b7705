// OdDbBody: the body entity of the modeler.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbBody : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbBody);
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

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbBody(OdDbObjectImpl* impl);
  ~OdDbBody() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBody> OdDbBodyPtr;
