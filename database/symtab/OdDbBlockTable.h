// OdDbBlockTable: the table of block records. The model space and paper space records are
// kept apart from the ordinary records and come first in iteration.
#pragma once
#include "database/symtab/OdDbSymbolTable.h"

class OdDbBlockTable : public OdDbSymbolTable
{
public:
  KIT_RX_DECLARE(OdDbBlockTable);

  // The id form matches the special records by their current names, then the ordinary ones.
  OdDbObjectId getAt(const OdString& name, bool getErasedRecord = false) const override;
  // The opening form matches "*Model_Space" and "*Paper_Space" (any case), then the ordinary ones.
  OdDbSymbolTableRecordPtr getAt(const OdString& name, OpenMode mode, bool getErasedRecord = false) const override;
  bool has(const OdDbObjectId& id) const override;
  // True for the model space and paper space names whether or not the records exist.
  bool has(const OdString& name) const override;
  // Model space, paper space, then the ordinary records in the order of adding.
  OdDbSymbolTableIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const override;
  // A record named "*Model_Space" or "*Paper_Space" becomes that special record while its slot
  // is empty; a two-character name starting with "*" marks the record anonymous. Otherwise the
  // base add. OdError eInvalidInput for a null record, OdError_NotThatKindOfClass for another class.
  OdDbObjectId add(OdDbSymbolTableRecord* record) override;

  // The base fields, then the model space and paper space ids as hard-ownership references.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbBlockTable(OdDbObjectImpl* impl);
  ~OdDbBlockTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbBlockTable> OdDbBlockTablePtr;

// The iterator of a block table: the two special records, then the ordinary list.
class OdDbBlockTableIterator : public OdDbSymbolTableIterator
{
public:
  KIT_RX_DECLARE(OdDbBlockTableIterator);

protected:
  explicit OdDbBlockTableIterator(OdDbSymbolTableIteratorImpl* impl);
  ~OdDbBlockTableIterator() override;
  friend class OdDbBlockTable;
};

// Whether the name is the model space (paper space) name of the release, in any letter case:
// "$MODEL_SPACE" ("$PAPER_SPACE") for release 16 (R12) and older, "*Model_Space"
// ("*Paper_Space") for later ones.
bool odDbIsModelSpaceName(const OdString& name, OdInt32 version);
bool odDbIsPaperSpaceName(const OdString& name, OdInt32 version);

// Makes the block record the table's paper space record when the current layout changes: the
// old paper space record takes the new one's place in the ordinary list (the name index is not
// touched). OdError eNotOpenedForRead unless the table is open for read, eInvalidDrawing for an id that is not in the
// list, OdError_NotThatKindOfClass when either record is no block record.
void odDbSwapPaperSpaceBlock(OdDbBlockTable* table, const OdDbObjectId& blockId);

// The number of an anonymous record of the table: the number its full name has after its base
// name while no other record has that full name, else one more than the highest number of
// the table's anonymous records; -1 for an id the table does not list (or past 32767).
int odDbAnonymousBlockNumber(const OdDbBlockTable* table, const OdDbObjectId& recordId);
