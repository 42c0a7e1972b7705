// The implementation of a dimension style: the record with its dimension variables.
// Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/symtab/OdDimensionInfo.h"

class OdDbDimStyleTableRecordImpl : public OdDbSymbolTableRecordImpl, public OdDimensionInfo
{
public:
  OdInt32 m_readCount = 0;  // kept by the record's DWG reading
  OdUInt8 m_readFlag = 0;
};
