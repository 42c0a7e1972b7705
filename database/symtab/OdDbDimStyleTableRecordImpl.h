// The implementation of a dimension style: the record with its dimension variables and its
// change marks. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/symtab/OdDimensionInfo.h"

class OdDbDimStyleTableRecordImpl : public OdDbSymbolTableRecordImpl, public OdDimensionInfo
{
public:
  // Clearing the modified state clears the changed flag too.
  void setModified(bool modified) override;
  // Counts one change of the variables.
  void markChanged()
  {
    ++m_readCount;
    m_readFlag = 1;
  }

  OdInt32 m_readCount = 0;  // the change count: setters and every read of the variables
  OdUInt8 m_readFlag = 0;   // 1 while the variables changed since the modified state was cleared
};
ODDB_IMPL_OF(OdDbDimStyleTableRecord, OdDbDimStyleTableRecordImpl);

// The arrow block of a name in the drawing's block table (the name as given, else with a
// leading "_"); null when the table lacks it.
OdDbObjectId odDbArrowBlockIdByName(OdDbDatabase* database, const OdString& name);
// The arrow of dimblk (0), dimblk1 (1) or dimblk2 (2), and its store.
OdDbObjectId odDbArrowBlockOf(const OdDimensionInfo& d, int which);
void odDbSetArrowBlock(OdDimensionInfo& d, int which, const OdDbObjectId& block);
