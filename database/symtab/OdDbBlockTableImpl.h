// The implementation of the block table. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableImpl.h"

class OdDbObject;

class OdDbBlockTableImpl : public OdDbTypedSymbolTableImpl<49>
{
public:
  // The base audit, then list entries that are special records or no block records, and the
  // names of the model space and paper space records.
  void audit(OdDbAuditInfo* info) override;
  // For R12 DXF the special records take the "$MODEL_SPACE" and "$PAPER_SPACE" names; then the
  // records' own preparation.
  void prepareForSave(OdDbObject* table, int saveType, int version) override;

  OdDbObjectId modelSpaceId() const { return m_modelSpaceId; }
  OdDbObjectId paperSpaceId() const { return m_paperSpaceId; }
  void setModelSpaceId(const OdDbObjectId& id) { m_modelSpaceId = id; }
  void setPaperSpaceId(const OdDbObjectId& id) { m_paperSpaceId = id; }

  OdDbObjectId m_modelSpaceId;  // filed after the records
  OdDbObjectId m_paperSpaceId;
};
ODDB_IMPL_OF(OdDbBlockTable, OdDbBlockTableImpl);
