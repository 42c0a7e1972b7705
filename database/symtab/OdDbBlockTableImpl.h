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
  // After a load: an anonymous record of the list whose full name has no number of its own,
  // or repeats the full name of a record before it, is numbered by its list position (the
  // next free number when that one is held). Numbers a file gave are kept, and no record is
  // erased: nothing marks the blocks that the file's objects name by hard pointers, so
  // eraseUnreferenced is not acted on.
  void composeRecordNames(bool eraseUnreferenced);

  OdDbObjectId modelSpaceId() const { return m_modelSpaceId; }
  OdDbObjectId paperSpaceId() const { return m_paperSpaceId; }
  void setModelSpaceId(const OdDbObjectId& id) { m_modelSpaceId = id; }
  void setPaperSpaceId(const OdDbObjectId& id) { m_paperSpaceId = id; }

  OdDbObjectId m_modelSpaceId;  // filed after the records
  OdDbObjectId m_paperSpaceId;
  // The first number a block read without a name tries for its generated name: those below
  // were held when last tried.
  int m_nextGeneratedNameNumber = 0;
  // The first number a new layout's block tries for its name "*Paper_SpaceN": those below
  // were held when last tried.
  int m_nextPaperSpaceNumber = 0;
};
ODDB_IMPL_OF(OdDbBlockTable, OdDbBlockTableImpl);
