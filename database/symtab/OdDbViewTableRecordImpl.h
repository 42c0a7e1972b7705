// The implementation of the view record. Internal to database/.
#pragma once
#include "database/symtab/OdDbAbstractViewTableRecordImpl.h"

// A named view; flag 1 of the record marks a paper-space view.
class OdDbViewTableRecordImpl : public OdDbAbstractViewTableRecordImpl
{
public:
  // A DWG save before R2007 keeps the camera flag, live section, background, visual style,
  // sun and (for R13 and R14) the UCS and render mode in the round-trip xrecord; a load
  // takes each run back out.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int saveType, int version) override;
  // The base audit, then the lens length of a paper-space view (always 50).
  void audit(OdDbAuditInfo* info) override;
  bool usesModelSpaceUcs() const override { return !isPaperspace(); }
  bool isPaperspace() const { return flagBit(0x01); }

  bool m_viewFlag = false;   // the camera is plottable, DXF 73 above version 25
  OdDbObjectId m_sectionId;  // the live section, DXF 334
  OdDbObjectId m_cameraId;   // not filed: a camera of the view stores its own id here
};
ODDB_IMPL_OF(OdDbViewTableRecord, OdDbViewTableRecordImpl);
