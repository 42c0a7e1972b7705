// The implementation of the block begin entity. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdString.h"

class OdDbBlockBegin;

class OdDbBlockBeginImpl : public OdDbEntityImpl
{
public:
  // An anonymous name read with the object from a DWG file while the filer's controller
  // defers block names.
  OdString m_dwgName;
  // The groups of an R12 BLOCK record while it is read: the record's fields.
  struct R12Groups
  {
    OdString name;
    OdString path;
    OdGePoint3d origin;
    OdInt16 flags = 0;
  };
  R12Groups m_r12;
};
ODDB_IMPL_OF(OdDbBlockBegin, OdDbBlockBeginImpl);
