// OdDbViewportTable: the table of viewport configurations.
#pragma once
#include "database/symtab/OdDbAbstractViewTable.h"
#include "runtime/OdString.h"

class OdDbViewportTable : public OdDbAbstractViewTable
{
public:
  KIT_RX_DECLARE(OdDbViewportTable);

  // The first live record named "*Active" (letter case ignored) in table order: the current
  // tiled viewport; null when there is none.
  OdDbObjectId activeViewportId() const;
  // Moves the record to the front of the table (the active viewport when it is named
  // "*Active"). Nothing for the active record itself; OdError eKeyNotFound for a record the
  // table does not hold, OdError_NotThatKindOfClass for another class.
  void setActiveViewport(const OdDbObjectId& id);
  // Erases every live record of the name; OdError eKeyNotFound when none bears it.
  void eraseRecordsNamed(const OdString& name);
  // Records of a name already present are taken (they enter the name index ahead of the
  // others); OdError_NotThatKindOfClass for a record of another class, OdError
  // eNotOpenedForWrite, then eEmptyRecordName for a record without a name.
  OdDbObjectId add(OdDbSymbolTableRecord* record) override;
  // A table changed while model space is current (not by undo, not while a file loads): the
  // active record brings the drawing's UCS and elevation in line with itself and re-aims the
  // records that follow the UCS. OdError_NotThatKindOfClass when the active record is of
  // another class.
  void subClose() override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbViewportTable(OdDbObjectImpl* impl);
  ~OdDbViewportTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbViewportTable> OdDbViewportTablePtr;
