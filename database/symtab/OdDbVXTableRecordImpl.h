// The implementation of a viewport-entity header record: the viewport it stands for and the
// next record of the chain; its on state is flag 1. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

// Never checked or audited by name.
class OdDbVXTableRecordImpl : public OdDbSymbolTableRecordImpl
{
public:
  void validateName(const OdString& name) const override;
  void auditName(OdDbAuditInfo* info) override;

  OdDbObjectId m_viewportId;  // null for the record without a viewport
  OdDbObjectId m_nextId;      // null for the last record of the chain
};
ODDB_IMPL_OF(OdDbVXTableRecord, OdDbVXTableRecordImpl);
