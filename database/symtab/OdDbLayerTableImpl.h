// The implementation of the layer table. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableImpl.h"

class OdDbLayerTableImpl : public OdDbTypedSymbolTableImpl<51>
{
public:
  // The base audit, then layer "0": made when missing, moved to the front when elsewhere.
  void audit(OdDbAuditInfo* info) override;
};
