// The implementation of the viewport table. Internal to database/.
#pragma once
#include "database/symtab/OdDbSymbolTableImpl.h"

class OdDbObject;

class OdDbViewportTableImpl : public OdDbTypedSymbolTableImpl<65>
{
public:
  // The viewport configurations: no entity measures through them.
  bool changesMeasures() const override { return false; }
  // Several configurations share one name.
  bool requiresUniqueName(const OdDbObject* record) const override;
  // A save for R14 to 2004 with SAVEROUNDTRIP on keeps the records' newer properties (visual
  // style, grid display and major lines, default lighting and its type, brightness, contrast,
  // sun) in the table's round-trip xrecord, each under the record's key and its word; a load
  // gives them back to the records whose keys match and drops what it took.
  void prepareForSave(OdDbObject* table, int saveType, int version) override;
  void completeLoad(OdDbObject* table, int saveType, int version) override;
  OdArray<OdDbObjectId> m_activeIds;
};

class OdDbViewportTableRecord;
// The key of a record in the table's round trip: "VTR_" and the x and y of its lower-left
// and upper-right corners, each with three decimals and "_" after it.
OdString odDbViewportRoundTripKey(const OdDbViewportTableRecord* record);
