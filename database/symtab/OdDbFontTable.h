// OdDbFontTable: the table of fonts.
#pragma once
#include "database/symtab/OdDbSymbolTable.h"

class OdDbFontTable : public OdDbSymbolTable
{
public:
  KIT_RX_DECLARE(OdDbFontTable);

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbFontTable(OdDbObjectImpl* impl);
  ~OdDbFontTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbFontTable> OdDbFontTablePtr;

// The record of a font file name in the font table: the null id for an empty name; when none
// is found and create is set, a new record of that name is added (the table must be open for
// write) and its id returned.
OdDbObjectId odDbFontRecordId(OdDbSymbolTable* fontTable, const OdString& name, bool create);
// Adds a record named after the host's alternate font (FONTALT) when that text is not empty.
void odDbAddAlternateFontRecord(OdDbSymbolTable* fontTable, const OdString& alternateFont);
