// OdDbFormattedTableData: run-time class, merged ranges and the filing of the table format
// and the ranges.
#include "database/tables/OdDbFormattedTableData.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "database/tables/OdTableContentDxf.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbFormattedTableData, OdDbFormattedTableDataImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbFormattedTableData, OdDbFormattedTableData_pseudoConstructor)

namespace
{
bool holds(const OdCellRange& range, int row, int column)
{
  return range.m_topRow <= row && row <= range.m_bottomRow && range.m_leftColumn <= column &&
         column <= range.m_rightColumn;
}
}  // namespace

OdDbFormattedTableData::OdDbFormattedTableData(OdDbObjectImpl* impl) : OdDbLinkedTableData(impl) {}
OdDbFormattedTableData::~OdDbFormattedTableData() = default;

void OdDbFormattedTableData::mergeCells(const OdCellRange& range) { writeImpl(this)->m_mergedRanges.push_back(range); }

void OdDbFormattedTableData::unmergeCells(const OdCellRange& range)
{
  OdArray<OdCellRange>& ranges = writeImpl(this)->m_mergedRanges;
  for (OdUInt32 i = ranges.size(); i-- > 0;) {
    const OdCellRange& r = ranges[i];
    if (r.m_topRow == range.m_topRow && r.m_bottomRow == range.m_bottomRow && r.m_leftColumn == range.m_leftColumn &&
        r.m_rightColumn >= range.m_rightColumn)
      ranges.removeAt(i);
  }
}

bool OdDbFormattedTableData::isMergedCell(int row, int column) const
{
  for (const OdCellRange& range : readImpl(this)->m_mergedRanges)
    if (holds(range, row, column)) return true;
  return false;
}

OdCellRange OdDbFormattedTableData::getMergeRange(int row, int column) const
{
  for (const OdCellRange& range : readImpl(this)->m_mergedRanges)
    if (holds(range, row, column)) return range;
  return OdCellRange();
}

OdResult OdDbFormattedTableData::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbLinkedTableData::readDwgFields(filer);
  if (common != eOk) return common;
  DwgReader io(filer, this);
  odFormattedTableDwg(io, *implOf(this));
  return io.status();
}

void OdDbFormattedTableData::writeDwgFields(OdDbDwgFiler* filer) const
{
  const OdDbFormattedTableDataImpl* d = readImpl(this);
  OdDbLinkedTableData::writeDwgFields(filer);
  DwgWriter io(filer, this);
  odFormattedTableDwg(io, *d);
}

OdResult OdDbFormattedTableData::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult linked = OdDbLinkedTableData::readDxfFields(filer);
  if (linked != eOk) return linked;
  return odFormattedTableReadDxf(*implOf(this), filer);
}

void OdDbFormattedTableData::writeDxfFields(OdDbDxfFiler* filer) const
{
  const OdDbFormattedTableDataImpl* d = readImpl(this);
  OdDbLinkedTableData::writeDxfFields(filer);
  odFormattedTableWriteDxf(*d, filer);
}
