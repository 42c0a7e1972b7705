// The implementation of a linetype record: its dash set, description and alignment.
// Internal to database/.
#pragma once
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

class OdDbLinetypeTableRecordImpl : public OdDbSymbolTableRecordImpl
{
public:
  // ByBlock, ByLayer and Continuous keep their names (a change of letter case is allowed):
  // another name raises OdError eInvalidInput.
  void setName(const OdString& name) override;
  // The name a special linetype must keep, or empty for an ordinary record.
  OdString specialName() const;

  // After the record base's step: a DXF save to R14 or older drops the record's extended data
  // of "ACAD_EXEMPT_FROM_CAD_STANDARDS".
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // After the record base's step: the dependent shape-file styles of the dashes that have no
  // external-reference block yet take the linetype's.
  void xrefBlockIdFromName(OdDbSymbolTable* blockTable) override;

  // The dash at an index; OdError eInvalidIndex outside the list.
  OdLinetypeDash& dashAt(int index);
  const OdLinetypeDash& dashAt(int index) const;

  OdLinetypeDashes m_dashes;
  OdString m_description;
  OdUInt8 m_alignment = 'A';  // 'S' means scaled to fit
};
ODDB_IMPL_OF(OdDbLinetypeTableRecord, OdDbLinetypeTableRecordImpl);

class OdDbDatabase;
// The database's special linetypes (ByLayer: odDbLinetypeByLayerId) and its linetype table;
// null ids without them.
OdDbObjectId odDbLinetypeByBlockId(OdDbDatabase* database);
OdDbObjectId odDbLinetypeContinuousId(OdDbDatabase* database);
OdDbObjectId odDbLinetypeTableId(OdDbDatabase* database);
// The live linetype record of a name in the database's linetype table; null when the table
// or the name is missing.
OdDbObjectId odDbLinetypeIdByName(OdDbDatabase* database, const OdString& name);
