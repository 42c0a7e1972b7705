// OdDbDimStyleTableRecord: a dimension style, one named set of the 78 dimension variables.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/symtab/OdDbSymbolTableRecord.h"

class OdDbDimStyleTableRecord : public OdDbSymbolTableRecord
{
public:
  KIT_RX_DECLARE(OdDbDimStyleTableRecord);

  // One getter (read access asserted) and one setter per variable. A setter checks the value
  // first (OdError_InvalidSysvarValue, code 5; not while undo replays the record), then asserts
  // write access, stores, and counts the change.
#define DIMVAR(order, NAME, Name, name, code, Type, imperial, metric) \
  Type name() const;                                                   \
  void set##Name(const Type& value);
#include "database/symtab/OdDimVars.def"
#undef DIMVAR

  // The arrows by arrowhead name ("_Dot" or "Dot"): the block of that name in the drawing
  // (odDbGetArrowheadBlockId). No value check; the change is counted.
  void setDimblkByName(const OdString& name);
  void setDimblk1ByName(const OdString& name);
  void setDimblk2ByName(const OdString& name);
  void setDimldrblkByName(const OdString& name);

  // The arrow of the first (0) or second (1) end: dimblk1 or dimblk2 when dimsah is on and
  // that one is set, else dimblk.
  OdDbObjectId arrowBlockId(int which) const;
  // dimtfill with its colour; no open check and no change count.
  OdInt16 dimtfillAndColor(OdCmColor& color) const;
  void setDimtfillAndColor(const OdCmColor& color, OdInt16 fill);
  // Whether a variable changed since the modified state was last cleared.
  bool isDimVarsChanged() const;
  // Times the variables were set or read in.
  OdInt32 changeCount() const;

  // The record audit, then a dimlfac of 0 reported and, when fixing, set to 1.
  void audit(OdDbAuditInfo* info) override;
  // The current dimension style of the drawing cannot be erased (116).
  OdResult subErase(bool erasing) override;
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // Arrow names met in DXF are looked up in the block table at once.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;
  void writeDxfFieldsR12(OdDbDxfFiler* filer) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbDimStyleTableRecord(OdDbObjectImpl* impl);
  ~OdDbDimStyleTableRecord() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDimStyleTableRecord> OdDbDimStyleTableRecordPtr;

// The block record of a dimension arrowhead by name: the block of the name as given, else of
// "_" and the name (without regard to case); null for an empty name and ".". OdError eNoDatabase
// without a database.
OdDbObjectId odDbFindArrowheadBlock(const OdString& name, OdDbDatabase* database);
// The same, and when the drawing lacks the block and the name is a standard arrowhead's (with
// or without its "_", any case), that block built under its standard name. Null for any other
// name, and for the arrowheads of lightweight polylines or 2D solids (_Dot, _ArchTick,
// _DotSmall, _BoxFilled, _DatumFilled), which are not built yet.
void odDbGetArrowheadBlockId(OdDbObjectId& id, const OdString& name, OdDbDatabase* database);
// The arrowhead name of a block: its record name without one leading "_"; empty for null.
OdString odDbGetArrowheadName(const OdDbObjectId& block);

// False for an object that is no dimension style, else its changed flag.
bool odDbIsDimVarsChanged(const OdDbObject* object);
