// The implementation of the linetype table. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableImpl.h"

class OdDbLinetypeTableImpl : public OdDbTypedSymbolTableImpl<57>
{
public:
  // Positions 32767 (ByLayer) and 32766 (ByBlock) stand for the slots; the null id and the
  // ByLayer id answer 32767, the ByBlock id 32766; "ByLayer" and "ByBlock" (any case) the same.
  OdDbObjectId idAt(OdUInt32 position) const override;
  OdInt32 indexOfId(const OdDbObjectId& id) const override;
  OdString nameAt(OdUInt32 position) const override;
  OdInt32 indexOfName(const OdString& name) override;
  // The base audit, then the slot records' names (a misplaced one moved to the list, a
  // ByBlock or ByLayer record of the list moved into its slot, an empty slot filled with a
  // new record) and "Continuous" first in the list. OdError eNullObjectId for an empty slot,
  // OdError_NotThatKindOfClass for a slot record of another class.
  void audit(OdDbAuditInfo* info) override;

  OdDbObjectId m_byBlockId;  // answered for record index 32766
  OdDbObjectId m_byLayerId;  // answered for record index 32767
};
ODDB_IMPL_OF(OdDbLinetypeTable, OdDbLinetypeTableImpl);
