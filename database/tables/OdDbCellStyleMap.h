// OdDbCellStyleMap: a list of cell styles (cell format records with their identity), the
// round-trip copy of a table style's cell styles for releases that cannot hold them.
#pragma once
#include "database/objects/OdDbObject.h"
#include "database/tables/OdCellFormat.h"
#include "runtime/OdArray.h"

class OdDbCellStyleMap : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbCellStyleMap);

  const OdArray<OdCellFormat>& cellStyles() const;
  void setCellStyles(const OdArray<OdCellFormat>& styles);

  // The count, then per entry its table format and cell style part. DXF writes the entries
  // in the order 1, 2, 0, 3 ... (a list of fewer than three in its own order) and reading puts
  // them back in place; a format before the first "CELLSTYLE" gives eInvalidIndex.
  ODDB_DECLARE_FILING;

protected:
  explicit OdDbCellStyleMap(OdDbObjectImpl* impl);
  ~OdDbCellStyleMap() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbCellStyleMap> OdDbCellStyleMapPtr;
