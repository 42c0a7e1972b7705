// OdDbSurface: a free-form surface of the modeler, and the base of the procedural surface kinds
// (extruded, revolved, swept, lofted, plane). Its shape is the modeler body; it adds the numbers
// of isolines drawn in the two parameter directions.
#pragma once
#include "database/entities/OdDbEntity.h"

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

  // The low 16 bits; a new surface has 6 and 6.
  OdUInt16 uIsolines() const;
  void setUIsolines(OdUInt16 count);
  OdUInt16 vIsolines() const;
  void setVIsolines(OdUInt16 count);
  // True while the surface holds no ACIS data.
  bool isNull() const;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbSurface(OdDbObjectImpl* impl);
  ~OdDbSurface() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSurface> OdDbSurfacePtr;
