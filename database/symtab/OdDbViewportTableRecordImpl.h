// The implementation of the viewport record. Internal to database/.
#pragma once
#include "database/symtab/OdDbAbstractViewTableRecordImpl.h"

// A tiled viewport of model space.
class OdDbViewportTableRecordImpl : public OdDbAbstractViewTableRecordImpl
{
public:
  OdDbViewportTableRecordImpl();
  // The base audit, then snap and grid spacing, UCS axes and centre.
  void audit(OdDbAuditInfo* info) override;
  // A DWG save to R13 or R14 keeps the UCS, the third icon flag and the render mode in the
  // round-trip xrecord, and one before 2007 the sun's id; a load takes them back out.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int saveType, int version) override;
  // The "SUNID" run out of a round-trip chain into the sun id (took tells whether there was one).
  OdResBufPtr takeSunRun(OdResBufPtr chain, int saveType, int version, bool& took);
  // Several viewports share a name: the name is stored as it is and the owner table sorts
  // its index again.
  void setName(const OdString& name) override;
  // Corners outside (0,0)..(1,1) or out of order become (0,0) and (1,1), reported to the
  // filer's audit when it has one.
  void checkCorners(OdDbAuditInfo* info, const OdDbObject* object);

  OdGePoint2d m_lowerLeft;
  OdGePoint2d m_upperRight = OdGePoint2d(1.0, 1.0);
  OdGePoint2d m_snapBase;
  OdGePoint2d m_snapIncrements = OdGePoint2d(0.5, 0.5);
  OdGePoint2d m_gridIncrements = OdGePoint2d(0.5, 0.5);
  double m_snapAngle = 0.0;
  OdInt16 m_dxfValue68 = 0;  // read from DXF and copied, never written
  OdInt16 m_dxfValue69 = 0;
  OdInt16 m_circleSides = 100;
  OdInt16 m_snapPair = 0;
  void* m_gsView = nullptr;  // the graphics view showing the record; never filed or copied
  bool m_fastZooms = true;
  bool m_iconEnabled = true;
  bool m_iconAtOrigin = true;
  bool m_gridEnabled = false;
  bool m_snapEnabled = false;
  bool m_isoSnap = false;
  bool m_iconFlag3 = false;
  OdInt16 m_gridFlags = 3;
};
ODDB_IMPL_OF(OdDbViewportTableRecord, OdDbViewportTableRecordImpl);
