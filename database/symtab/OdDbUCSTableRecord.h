// OdDbUCSTableRecord: a named user coordinate system: origin, axes, the orthographic data and
// the origins of the orthographic views built on it.
#pragma once
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

class OdDbUCSTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbUCSTableRecord);

  OdGePoint3d origin() const;
  void setOrigin(const OdGePoint3d& origin);
  OdGeVector3d xAxis() const;
  void setXAxis(const OdGeVector3d& axis);
  OdGeVector3d yAxis() const;
  void setYAxis(const OdGeVector3d& axis);
  // The origin stored for an orthographic view type (1 to 6), else the record's origin.
  OdGePoint3d ucsBaseOrigin(int orthoType) const;
  // Replaces, adds or (for the origin (0,0,0)) removes the entry of a type; write access is
  // asked only when something changes.
  void setUcsBaseOrigin(const OdGePoint3d& origin, int orthoType);

  ODDB_DECLARE_FILING_R12;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbUCSTableRecord(OdDbObjectImpl* impl);
  ~OdDbUCSTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbUCSTableRecord> OdDbUCSTableRecordPtr;
