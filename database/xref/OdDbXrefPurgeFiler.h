// After an external reference is loaded again with VISRETAIN set, the records that depend on it
// and were not found again go, except those a surviving record still uses: a surviving layer
// keeps its linetype, a surviving linetype the text style of its shapes. The purge filer finds
// those uses: a record's hard pointers to dependent records of its kind mark them resolved.
#pragma once
#include "database/filing/OdIdFiler.h"

class OdDbSymbolTableRecord;

template <class T>
class OdDbXrefPurgeFiler : public OdIdFiler
{
public:
  OdDbXrefPurgeFiler() = default;
  ~OdDbXrefPurgeFiler() override;
  void writeSoftOwnershipId(const OdDbObjectId&) override {}
  void writeHardOwnershipId(const OdDbObjectId&) override {}
  void writeSoftPointerId(const OdDbObjectId&) override {}
  // A live dependent record of class T is marked resolved; anything else is left alone.
  void writeHardPointerId(const OdDbObjectId& id) override;
};

// Sets or clears the record's resolved state (open for write; undo and the modified mark go
// with it).
void setIsResolved(OdDbSymbolTableRecord* record, bool resolved);

// Over the live records of the table that depend on the reference: one not resolved is erased;
// one resolved writes its fields into the filer (when given), so that the records it uses are
// marked resolved.
void sweepDependentRecords(const OdDbObjectId& tableId, const OdDbObjectId& xrefBlockId, OdDbDwgFiler* filer);
