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
  // "AcDbTrace", thickness, the corners, the normal; R12 DXF the same groups (the trace's
  // filing, defined beside it in OdDbTrace.cpp).
  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbSolid(OdDbObjectImpl* impl);
  ~OdDbSolid() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSolid> OdDbSolidPtr;
