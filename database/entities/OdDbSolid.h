// OdDbSolid: the filled 2D solid entity.
#pragma once
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbTrace.h"
#include "geometry/OdGePoint3d.h"

class OdDbSolid : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbSolid);

  // A corner, 0 to 3 (DXF 10 to 13); an index above 3 raises eInvalidIndex.
  OdGePoint3d getPointAt(int index) const;
  void setPointAt(int index, const OdGePoint3d& point);

  ODDB_TRACE_SHAPE_MEMBERS

  // DWG: thickness, elevation, the corners (x and y in the object system), the normal. DXF:
  // "AcDbTrace", thickness, the corners, the normal; R12 DXF the same groups.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;
  void writeDxfFieldsR12(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbSolid(OdDbObjectImpl* impl);
  ~OdDbSolid() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSolid> OdDbSolidPtr;
