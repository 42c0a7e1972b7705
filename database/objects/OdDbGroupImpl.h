// The implementation of a group: description, members and flags. Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdArray.h"
#include "runtime/OdString.h"

class OdDbGroupImpl : public OdDbObjectImpl
{
public:
  OdString m_description;            // DXF 300
  OdArray<OdDbObjectId> m_members;   // in group order; removed members leave null entries
  bool m_anonymous = false;          // DXF 70
  bool m_selectable = true;          // DXF 71

  // Each live member must be an entity that lists the group among its persistent reactors:
  // the reactor is added, a member that is no entity or does not open becomes a null entry.
  void audit(OdDbAuditInfo* info) override;
};
ODDB_IMPL_OF(OdDbGroup, OdDbGroupImpl);
