// OdDbTableContent: run-time class, table style, row heights, column widths and the filing of
// the style reference.
#include "database/tables/OdDbTableContent.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "runtime/OdError.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbTableContent, OdDbTableContentImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbTableContent, OdDbTableContent_pseudoConstructor)

OdDbTableContent::OdDbTableContent(OdDbObjectImpl* impl) : OdDbFormattedTableData(impl) {}
OdDbTableContent::~OdDbTableContent() = default;

OdDbObjectId OdDbTableContent::tableStyle() const { return readImpl(this)->m_tableStyleId; }
void OdDbTableContent::setTableStyle(const OdDbObjectId& id) { writeImpl(this)->m_tableStyleId = id; }

double OdDbTableContent::rowHeight(int row) const
{
  const OdDbTableContentImpl* d = readImpl(this);
  return row >= 0 && OdUInt32(row) < d->m_rows.size() ? d->m_rows[OdUInt32(row)].m_height : 0.0;
}

void OdDbTableContent::setRowHeight(int row, double height)
{
  OdDbTableContentImpl* d = writeImpl(this);
  if (row < 0 || OdUInt32(row) >= d->m_rows.size()) throw OdError(eInvalidIndex);
  d->m_rows[OdUInt32(row)].m_height = height;
}

double OdDbTableContent::columnWidth(int column) const
{
  const OdDbTableContentImpl* d = readImpl(this);
  return column >= 0 && OdUInt32(column) < d->m_columns.size() ? d->m_columns[OdUInt32(column)].m_width : 0.0;
}

void OdDbTableContent::setColumnWidth(int column, double width)
{
  OdDbTableContentImpl* d = writeImpl(this);
  if (column < 0 || OdUInt32(column) >= d->m_columns.size()) throw OdError(eInvalidIndex);
  d->m_columns[OdUInt32(column)].m_width = width;
}

OdString OdDbTableContent::cellStyle(int row, int column) const { return readImpl(this)->cellStyleName(row, column); }

void OdDbTableContent::setCellStyle(int row, int column, const OdString& name)
{
  writeImpl(this)->setCellStyleName(row, column, name);
}

namespace
{

// The table style.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbTableContentImpl> fileDwg(Io& io, Self& d)
{
  io.hardPointer(d.m_tableStyleId);
}

using TableContentRows = DxfRows<OdDbTableContentImpl>;
const DxfTable<OdDbTableContentImpl> kTableContentDxf(OD_T("AcDbTableContent"), {
    TableContentRows::field(340, &OdDbTableContentImpl::m_tableStyleId).opt(),
});
}  // namespace

ODDB_DEFINE_FILING(OdDbTableContent, OdDbFormattedTableData, kTableContentDxf)
