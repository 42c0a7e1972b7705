// OdDbVertex: the base of the vertices of polylines and meshes.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbVertex : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbVertex);

  // The entity's groups, then (after R12) the markers "AcDbVertex" and the class's own, and
  // the class's groups.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  // 35: a vertex has no extents of its own.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbVertex(OdDbObjectImpl* impl);
  ~OdDbVertex() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbVertex> OdDbVertexPtr;
