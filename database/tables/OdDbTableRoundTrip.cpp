// OdDbTable round-trip helpers: the table geometry object of the grid, the reading of the
// break settings and ids that a round-trip record holds, and the fragment tables of a broken
// table.
#include <algorithm>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableGeometry.h"
#include "database/tables/OdDbTableImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

void OdDbTableImpl::makeRoundTripGeometry(OdDbTable* table)
{
  if (!m_roundTripSecondId.isNull()) return;
  if (!OdDbTableGeometry::desc()) throw OdError(eNotInitializedYet);
  OdDbDatabase* db = table->database();
  if (!db) throw OdError(eNoDatabase);
  OdDbTableGeometryPtr geometry = OdDbTableGeometry::createObject();
  geometry->setSize(int(m_numRows), int(m_numColumns));
  const OdCellGeometry empty;
  for (int r = 0; r < int(m_numRows); ++r)
    for (int c = 0; c < int(m_numColumns); ++c) geometry->setCell(r, c, empty);
  const OdDbObjectId id = db->addObject(geometry.get());
  if (!id.isNull()) m_roundTripSecondId = id;
}

OdResBufPtr OdDbTableImpl::readRoundTripEntityData(const OdResBuf* first, OdDbTableBreakData& breakData)
{
  OdResBufPtr item = first ? first->next() : OdResBufPtr();
  auto step = [&] { item = item->next(); };
  int k = 0;
  // The next item of the group, or null (the member left 0) when another comes.
  auto take = [&](int code) -> OdResBufPtr {
    if (item.isNull() || item->restype() != code) return OdResBufPtr();
    OdResBufPtr taken = item;
    step();
    return taken;
  };
  // Counts never allocate ahead: each element is appended as its items are read.
  while (!item.isNull()) {
    switch (item->restype()) {
      case 102: return item;
      case 70: {
        const OdInt16 value = item->getInt16();
        m_hasBreakData = value == 2 ? 0 : value;
        step();
        break;
      }
      case 90: {
        const OdInt32 value = item->getInt32();
        step();
        if (m_hasBreakData != 0 && k != 2) {
          if (k == 0) breakData.m_breakFlags = value;
          else if (k == 1) breakData.m_flowDirection = value;
          ++k;
          break;
        }
        for (OdInt32 i = 0; i < value && !item.isNull() && item->restype() != 102; ++i) {
          OdDbTableBreakRowRange range;
          if (OdResBufPtr p = take(10)) range.m_position = p->getPoint3d().asVector();
          if (OdResBufPtr s = take(90)) range.m_startRow = s->getInt32();
          if (OdResBufPtr e = take(90)) range.m_endRow = e->getInt32();
          breakData.m_rowRanges.append(range);
        }
        ++k;
        break;
      }
      case 40: {
        breakData.m_spacing = item->getDouble();
        step();
        if (OdResBufPtr d = take(90)) breakData.m_valueD = d->getInt32();
        if (OdResBufPtr e = take(90)) breakData.m_valueE = e->getInt32();
        const OdResBufPtr count = take(90);
        const OdInt32 n = count.isNull() ? 0 : count->getInt32();
        for (OdInt32 i = 0; i < n && !item.isNull() && item->restype() != 102; ++i) {
          OdDbTableBreakHeight height;
          if (OdResBufPtr p = take(10)) height.m_position = p->getPoint3d().asVector();
          if (OdResBufPtr h = take(40)) height.m_height = h->getDouble();
          if (OdResBufPtr f = take(90)) height.m_flags = f->getInt32();
          breakData.m_heights.append(height);
        }
        break;
      }
      case 330: breakData.m_fragmentIds.append(item->getObjectId(m_pDatabase)); step(); break;
      case 360: m_roundTripContentId = item->getObjectId(m_pDatabase); step(); break;
      case 361: m_roundTripSecondId = item->getObjectId(m_pDatabase); step(); break;
      default: step(); break;
    }
  }
  return item;
}

namespace
{
// The rows [from, to] of the content appended to the rows of the copy, with the merged
// ranges whose top-left cell lies there (cut at the last row copied).
void appendRows(const OdTableContentBody& source, OdTableContentData& copy, int from, int to)
{
  const int offset = int(copy.m_rows.size()) - from;
  for (int r = from; r <= to && r < int(source.m_rows.size()); ++r) copy.m_rows.append(source.m_rows[OdUInt32(r)]);
  for (const OdCellRange& range : source.m_mergedRanges) {
    if (range.m_topRow < from || range.m_topRow > to) continue;
    OdCellRange moved = range;
    moved.m_topRow += offset;
    moved.m_bottomRow = std::min(range.m_bottomRow, to) + offset;
    if (moved.m_bottomRow > moved.m_topRow || moved.m_rightColumn > moved.m_leftColumn) copy.m_mergedRanges.append(moved);
  }
}
}  // namespace

void OdDbTableImpl::createBreakFragments(OdDbTable* table)
{
  OdDbTablePtr keep(table);
  OdDbTableImpl* impl = const_cast<OdDbTableImpl*>(readImpl(table));
  OdDbTableBreakData& data = impl->m_breakData;
  if (!(data.m_breakFlags & 1)) return;
  const OdGePoint3d base = table->position();
  OdDbObjectPtr ownerObject = table->ownerId().openObject(OdDbObject::kForWrite);
  if (ownerObject.isNull()) throw OdError(eNotOpenedForWrite);
  OdDbBlockTableRecordPtr owner = OdDbBlockTableRecord::castFrom(ownerObject.get());
  if (owner.isNull()) throw OdError_NotThatKindOfClass(ownerObject->isA(), OdDbBlockTableRecord::desc());
  data.m_fragmentIds.clear();
  int top = 0, bottom = 0;
  labelRowCounts(table, top, bottom);
  const int rows = int(table->numRows());
  OdDbDatabase* db = table->database();
  const OdTableContentData source = impl->contentCopy();
  const OdArray<OdDbTableBreakRowRange> ranges = data.m_rowRanges;
  for (OdUInt32 k = 1; k < ranges.size(); ++k) {
    const OdDbTableBreakRowRange& range = ranges[k];
    OdDbTablePtr fragment = OdDbTable::createObject();
    fragment->setPropertiesFrom(table);
    fragment->setDirection(table->direction());
    owner->appendOdDbEntity(fragment.get());
    fragment->setTableStyle(table->tableStyle());
    fragment->setPosition(base + range.m_position);
    OdTableContentData copy = source;
    copy.m_rows.clear();
    copy.m_mergedRanges.clear();
    if (top > 0) appendRows(source, copy, 0, top - 1);
    appendRows(source, copy, range.m_startRow, range.m_endRow);
    if (bottom > 0) appendRows(source, copy, rows - bottom, rows - 1);
    OdDbTableImpl* made = writeImpl(fragment.get());
    made->setContent(copy);
    made->m_contentCurrent = true;
    made->contentChanged();
    // The close of a new table makes its block; a conversion or a load closes without it.
    if (db && (odDbSkipsReactorUpdates(db) || odDbIsDatabaseLoading(db))) fragment->recomputeTableBlock(true);
    data.m_fragmentIds.append(fragment->objectId());
  }
}
