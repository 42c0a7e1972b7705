// OdDbTextStyleTable: the table of text styles. Shape-file records have no name that counts:
// they are kept at the end of the record list, outside the name index.
#pragma once
#include "database/symtab/OdDbSymbolTable.h"

class OdDbTextStyleTable : public OdDbSymbolTable
{
public:
  KIT_RX_DECLARE(OdDbTextStyleTable);

  // A text style record only (OdError eNotThatKindOfClass otherwise). A shape file joins the database and the
  // record list without entering the name index; other styles are added as in every table.
  OdDbObjectId add(OdDbSymbolTableRecord* record) override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbTextStyleTable(OdDbObjectImpl* impl);
  ~OdDbTextStyleTable() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbTextStyleTable> OdDbTextStyleTablePtr;
