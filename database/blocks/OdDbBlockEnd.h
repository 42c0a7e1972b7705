// OdDbBlockEnd: the entity that closes the entity list of a block (DXF "ENDBLK").
#pragma once
#include "database/entities/OdDbEntity.h"

class OdDbBlockEnd : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbBlockEnd);

  // The entity's groups and the "AcDbBlockEnd" marker; R12 and DWG carry the entity's alone.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  // 35: a block end has no extents.
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbBlockEnd(OdDbObjectImpl* impl);
  ~OdDbBlockEnd() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBlockEnd> OdDbBlockEndPtr;
