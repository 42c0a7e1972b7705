// The implementation of the block begin entity. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "runtime/OdString.h"

class OdDbBlockBeginImpl : public OdDbEntityImpl
{
public:
  OdString m_dwgName;  // the name read with the object from a DWG file
};
