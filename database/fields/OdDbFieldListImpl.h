// The implementation of the field list: the field ids and the list flag. Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdArray.h"

class OdDbFieldListImpl : public OdDbObjectImpl
{
public:
  OdArray<OdDbObjectId> m_ids;  // no duplicates when added; as read from a file otherwise
  bool m_flag = false;          // kept and filed in DWG only
  OdArray<OdUInt64> m_dxfHandles;  // the ids read from DXF, until the handles are looked up

  // A save that keeps no fields takes the list out of the named-objects dictionary; R13 and R14
  // DXF, which have no such record, get a proxy of it.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
};
ODDB_IMPL_OF(OdDbFieldList, OdDbFieldListImpl);
