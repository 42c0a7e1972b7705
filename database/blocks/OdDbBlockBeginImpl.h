// The implementation of the block begin entity. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "runtime/OdString.h"

class OdDbBlockBegin;

class OdDbBlockBeginImpl : public OdDbEntityImpl
{
public:
  // An anonymous name read with the object from a DWG file while the filer's controller
  // defers block names.
  OdString m_dwgName;
};
ODDB_IMPL_OF(OdDbBlockBegin, OdDbBlockBeginImpl);
