// OdDbTableContent: run-time class, table style, row heights, column widths and the filing of
// the style reference.
#include "database/tables/OdDbTableContent.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "database/tables/OdDbTableStyle.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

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

namespace
{
// The table style of the content (null without one); another class raises
// OdError_NotThatKindOfClass.
OdDbTableStylePtr styleOf(const OdDbTableContentImpl* d)
{
  if (d->m_tableStyleId.isNull()) return OdDbTableStylePtr();
  OdDbObjectPtr object = d->m_tableStyleId.openObject();
  if (object.isNull()) return OdDbTableStylePtr();
  OdDbTableStylePtr style = OdDbTableStyle::castFrom(object.get());
  if (style.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbTableStyle::desc());
  return style;
}
}  // namespace

OdString OdDbTableContent::cellStyle(int row, int column) const
{
  const OdDbTableContentImpl* d = readImpl(this);
  const OdDbTableStylePtr style = styleOf(d);
  if (style.isNull()) return OdString();
  OdInt32 id = 0;
  if (row == -1 && column >= 0 && OdUInt32(column) < d->m_columns.size()) {
    id = d->m_columns[OdUInt32(column)].m_cellStyleId;
  } else if (row >= 0 && OdUInt32(row) < d->m_rows.size() && (column == -1 || d->cellAt(row, column))) {
    const OdLinkedCell* cell = column == -1 ? nullptr : d->cellAt(row, column);
    id = cell && cell->m_cellStyleId != 0 ? cell->m_cellStyleId : d->m_rows[OdUInt32(row)].m_cellStyleId;
  }
  return style->cellStyleName(id);
}

void OdDbTableContent::setCellStyle(int row, int column, const OdString& name)
{
  OdDbTableContentImpl* d = writeImpl(this);
  const OdDbTableStylePtr style = styleOf(d);
  if (style.isNull()) throw OdError(eNotApplicable);
  const OdInt32 id = style->cellStyleId(name);
  if (row == -1 && column == -1) return;
  if (row == -1) {
    if (column < 0 || OdUInt32(column) >= d->m_columns.size()) throw OdError(eInvalidInput);
    d->m_columns[OdUInt32(column)].m_cellStyleId = id;
  } else if (column == -1) {
    if (row < 0 || OdUInt32(row) >= d->m_rows.size()) throw OdError(eInvalidInput);
    d->m_rows[OdUInt32(row)].m_cellStyleId = id != 0 ? id : style->cellStyleId(OdString(u"_DATA"));
  } else {
    OdLinkedCell* cell = d->cellAt(row, column);
    if (!cell) throw OdError(eInvalidInput);
    cell->m_cellStyleId = id;
  }
}

namespace
{
using Impl = OdDbTableContentImpl;

// The table style.
template <class Io, class Self>
void fileDwg(Io& io, Self& d)
{
  io.hardPointer(d.m_tableStyleId);
}

using R = DxfRows<Impl>;
const DxfTable<Impl> kTableContentDxf(OD_T("AcDbTableContent"), {
    R::field(340, &Impl::m_tableStyleId).opt(),
});
}  // namespace

ODDB_DEFINE_FILING(OdDbTableContent, OdDbFormattedTableData, kTableContentDxf)
