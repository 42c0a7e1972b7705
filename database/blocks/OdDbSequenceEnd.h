// OdDbSequenceEnd: the entity that ends the owned list of a polyline or block reference.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbSequenceEnd : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbSequenceEnd);

  // A sequence end goes with its owner: erasing it alone gives eObjectCantBeErased (un-erasing is allowed).
  OdResult subErase(bool erasing) override;
  // The entity's groups; for the bag filer also the owner (-2).
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  // The entity's groups (a bag filer's -2 names the owner); then, for the bag filer, the
  // vertices of an owning 2D polyline with unset widths take the polyline's default widths.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  // 4: a sequence end is not copied on its own.
  OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const override;
  // 35: a sequence end has no extents.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbSequenceEnd(OdDbObjectImpl* impl);
  ~OdDbSequenceEnd() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSequenceEnd> OdDbSequenceEndPtr;

// Erases a sequence end whose owner goes (the one erase a sequence end does not refuse).
OdResult odDbEraseWithOwner(OdDbSequenceEnd* end);
