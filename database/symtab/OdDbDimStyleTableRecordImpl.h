// The implementation of a dimension style: the record with its dimension variables and its
// change marks. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/symtab/OdDbDimStyleVars.h"
#include "database/symtab/OdDimensionInfo.h"

class OdDbDimStyleTableRecordImpl : public OdDbSymbolTableRecordImpl, public OdDimensionInfo
{
public:
  // Clearing the modified state clears the changed flag too.
  void setModified(bool modified) override;
  // Before a save to an older release: the variables it lacks go into extended data (R2000,
  // R2004) or round-trip blocks (DWG of R14 and older, of R2007 and older) while the host's
  // SAVEROUNDTRIP is on.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // After a load: the round-trip blocks and extended data are taken back into the variables
  // and removed; R14 and older files without them get the leader arrow of dimblk.
  void completeLoad(OdDbObject* object, int saveType, int version) override;
  // Counts one change of the variables.
  void markChanged()
  {
    ++m_readCount;
    m_readFlag = 1;
  }

  OdInt32 m_readCount = 0;  // the change count: setters and every read of the variables
  OdUInt8 m_readFlag = 0;   // 1 while the variables changed since the modified state was cleared

  // While the record reads DXF: the arrow names (5, 6, 7) kept for the load's fix-up, whether
  // names are always kept (R12) and whether the text style (340) was read.
  OdString m_dxfArrowNames[3];
  bool m_dxfKeepArrowNames = false;
  bool m_dxfTextStyleRead = false;
};
ODDB_IMPL_OF(OdDbDimStyleTableRecord, OdDbDimStyleTableRecordImpl);

