// OdDbTable round-trip helpers: the table geometry object of the grid, the reading of the
// break settings and ids that a round-trip record holds, and the fragment tables of a broken
// table.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string_view>
#include <utility>
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/datatable/OdDbDataTable.h"
#include "database/tables/OdDbLinkedTableDataImpl.h"
#include "database/tables/OdDbTable.h"
#include "database/tables/OdDbTableGeometry.h"
#include "database/objects/OdDbDwgMemoryFiler.h"
#include "runtime/OdStaticRxObject.h"
#include "database/tables/OdDbTableImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbOwnedIds.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/OdDbXrecord.h"
#include "database/symtab/OdDbPre2007Text.h"
#include "database/symtab/OdDbRoundTripRuns.h"
#include "database/table/OdDbRecomposeData.h"
#include "runtime/OdRxClass.h"

std::size_t OdDbTableImpl::filedSignature(const OdDbTable* table)
{
  OdStaticRxObject<OdDbDwgMemoryFiler> filer;
  filer.setFilerKind(OdDbFiler::kCopyFiler);
  filer.setDatabase(table->database());
  table->writeDwgFields(&filer);
  const std::vector<OdUInt8>& bytes = filer.bytes();
  const std::size_t signature =
      std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return signature ? signature : 1;
}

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
      case 330: breakData.m_fragmentIds.append(item->getObjectId(database())); step(); break;
      case 360: m_roundTripContentId = item->getObjectId(database()); step(); break;
      case 361: m_roundTripSecondId = item->getObjectId(database()); step(); break;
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

// ---- the round-trip record of saves for older releases and of loads from them --------------

namespace
{
const OdChar kRoundTripKey[] = u"ACAD_XREC_ROUNDTRIP";
const OdChar kEntityRun[] = u"ACAD_ROUNDTRIP_2008_TABLE_ENTITY";
const OdChar kPre2007Run[] = u"ACAD_ROUNDTRIP_PRE2007_TABLE";
const OdChar kCellPart[] = u"ACAD_ROUNDTRIP_PRE2007_TABLECELL";

// The value-format groups of the table-level overrides 24, 25 and 26 (data type, unit type,
// format string).
const int kFormatCodes[3][3] = {{92, 93, 1}, {94, 95, 2}, {96, 97, 3}};

// The object of the id open for write, or null (erased, not loaded or not there).
OdDbObjectPtr openForWrite(const OdDbObjectId& id)
{
  if (id.isNull() || id.isErased()) return OdDbObjectPtr();
  return id.openObject(OdDbObject::kForWrite);
}

// Erases the object of the id, when it is there and owned by the owner, with every object
// it owns (those that name it as their owner), depth first; each object is erased once.
void eraseOwned(const OdDbObjectId& id, const OdDbObjectId& owner)
{
  std::vector<std::pair<OdDbObjectId, OdDbObjectId>> pending{{id, owner}};
  while (!pending.empty()) {
    const std::pair<OdDbObjectId, OdDbObjectId> next = pending.back();
    pending.pop_back();
    OdDbObjectPtr object = openForWrite(next.first);
    if (object.isNull() || object->ownerId() != next.second) continue;
    const std::vector<OdDbObjectId> ownedIds = odDbOwnedIds(object.get());
    // An object that refuses (a proxy whose flags forbid it) keeps what it owns.
    if (object->erase() != eOk) continue;
    for (const OdDbObjectId& owned : ownedIds) pending.emplace_back(owned, next.first);
  }
}

// Whether the object of the id and everything it owns may be erased (a proxy whose flags
// forbid it may not).
bool erasable(const OdDbObjectId& id, const OdDbObjectId& owner)
{
  std::vector<std::pair<OdDbObjectId, OdDbObjectId>> pending{{id, owner}};
  while (!pending.empty()) {
    const std::pair<OdDbObjectId, OdDbObjectId> next = pending.back();
    pending.pop_back();
    if (next.first.isNull() || next.first.isErased()) continue;
    OdDbObjectPtr object = next.first.openObject();
    if (object.isNull() || object->ownerId() != next.second) continue;
    if (const OdDbProxyObject* proxy = dynamic_cast<const OdDbProxyObject*>(object.get()))
      if (!proxy->eraseAllowed()) return false;
    for (const OdDbObjectId& owned : odDbOwnedIds(object.get())) pending.emplace_back(owned, next.first);
  }
  return true;
}

// The text a grid cell shows of its value.
OdString valueText(const OdValue& value)
{
  OdString text;
  if (!value.get(text)) text = value.formattedValue();
  return text;
}

// The value shows the text (its formatted text becomes it).
void showText(OdValue& value, const OdString& text)
{
  OdResBufPtr item = OdResBuf::newRb(302);
  item->setString(text);
  value.fromResBuf(item.get());
}

// The value an unedited cell saved, taken where it shows the cell's text: a string must be that
// text, a value of another type is given the text as its shown text (files up to 2004 hold the
// text alone, and later ones carry it beside the value). A value without a datum, a string of
// another text and any value of a cell that shows nothing leave the cell its own.
void takeStoredValue(OdValue& cellValue, const OdDbXrecord* stored, const OdString& text, OdDbDatabase* db)
{
  if (text.isEmpty()) return;
  OdValue value;
  value.fromResBuf(stored->rbChain().get(), db);
  if (value.dataType() == OdValue::kUnknown) return;
  OdString shown;
  if (value.get(shown)) {
    if (shown != text) return;
  } else if (value.formattedValue() != text) {
    showText(value, text);
  }
  cellValue = value;
}

// The ids of the 360 and 361 items of a list.
void ownedIds(const OdResBuf* item, OdDbDatabase* db, OdArray<OdDbObjectId>& ids)
{
  for (; item; item = item->next().get())
    if (item->restype() == 360 || item->restype() == 361) ids.append(item->getObjectId(db));
}
}  // namespace

void OdDbTableImpl::saveRoundTrip(OdDbTable* table, int saveType, int version)
{
  const bool dxf = saveType != 0;
  OdDbDatabase* db = table->database();
  // A host without the round-trip setting gets the grid alone, whole: the fragment tables are
  // made only where the round-trip data lets a load take them back. DXF of 2000 gets the data
  // too, as the original program's files of that form hold it: the grid alone loses the
  // content's cell styles, formats and values.
  if (!db || !OdDbAccess::saveRoundTrip(db)) return;
  if (version > kDbRelease2007 && m_hasBreakData == 0 && !dxf && !m_readRoundTripRecord) return;
  // A table as read keeps the geometry object its file's round-trip data named (the cells the
  // original program computed; a load that took the record back erased it with the record,
  // and it comes back); a table made or changed here gets a fresh one of its grid.
  OdDbObjectId keptGeometry;
  if (m_loadedSignature && !m_roundTripSecondId.isNull() && filedSignature(table) == m_loadedSignature) {
    OdDbObjectPtr object = m_roundTripSecondId.openObject(OdDbObject::kForWrite, true);
    OdDbTableGeometryPtr geometry = OdDbTableGeometry::castFrom(object.get());
    if (!geometry.isNull() && geometry->numRows() == int(m_numRows) && geometry->numColumns() == int(m_numColumns) &&
        (!geometry->isErased() || geometry->erase(false) == eOk))
      keptGeometry = m_roundTripSecondId;
  }
  m_loadedSignature = 0;
  // Recorded first, so that the take-back of the save restores the table.
  if (!table->isWriteEnabled()) table->upgradeOpen();
  table->assertWriteEnabled();
  // Both forms in line before either is copied: a table read from an older file has its
  // grid only, and the round-trip record copies the content (a recorded save gets this from
  // the undo recording's filing of the table; a save that records nothing does not).
  syncGrid();
  content();
  if (m_breakData.m_breakFlags & 1) {
    createBreakFragments(table);
    // The later fragments are tables of their own now: a reader that draws the block would
    // show them twice.
    if (!m_breakData.m_fragmentIds.isEmpty()) keepFirstFragmentInBlock(table);
    // The grid of the file holds the rows of the first fragment only.
    const OdInt32 last = m_breakData.m_rowRanges.isEmpty() ? -1 : m_breakData.m_rowRanges[0].m_endRow;
    if (last >= 0 && OdUInt32(last) + 1 < m_numRows) {
      m_numRows = OdUInt32(last) + 1;
      m_cells.resize(m_numRows);
      m_rowHeights.resize(m_numRows, 0.0);
      for (OdUInt32 r = 0; r < m_numRows; ++r)
        for (OdDbTableCellRecord& cell : m_cells[r])
          if (r + OdUInt32(cell.m_mergedHeight) > m_numRows) cell.m_mergedHeight = OdInt32(m_numRows - r);
    }
  }
  // The extension dictionary and its xrecord; the objects an earlier record named go.
  if (table->extensionDictionary().isNull()) table->createExtensionDictionary();
  OdDbObjectPtr dictionaryObject = openForWrite(table->extensionDictionary());
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dictionaryObject.get());
  if (dictionary.isNull()) throw OdError(eNotThatKindOfClass);
  OdDbObjectPtr found = dictionary->getAt(OdString(kRoundTripKey)).openObject(OdDbObject::kForWrite);
  OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(found.get());
  if (!found.isNull() && xrecord.isNull()) throw OdError(eNotThatKindOfClass);
  if (xrecord.isNull()) {
    xrecord = OdDbXrecord::createObject();
    dictionary->setAt(OdString(kRoundTripKey), xrecord.get());
  }
  xrecord->setMergeStyle(1);
  OdDbRoundTripChain runs;
  {  // section A
    // What an earlier record names (a content copy, a geometry, a cell data table) is made anew.
    OdArray<OdDbObjectId> earlier;
    ownedIds(xrecord->rbChain().get(), db, earlier);
    for (const OdDbObjectId& id : earlier)
      if (id != keptGeometry) eraseOwned(id, xrecord->objectId());
    OdDbTableContentPtr copy = OdDbTableContent::createObject();
    {
      OdDbTableContentImpl& data = *static_cast<OdDbTableContentImpl*>(OdDbObjectImpl::getImpl(copy.get()));
      const OdTableContentData content = contentCopy();
      static_cast<OdLinkedDataNames&>(data) = content;
      static_cast<OdTableContentBody&>(data) = content;
    }
    m_roundTripContentId = db->addObject(copy.get(), xrecord->objectId());
    m_roundTripSecondId = keptGeometry;
    makeRoundTripGeometry(table);
    OdDbObjectPtr geometry = openForWrite(m_roundTripSecondId);
    if (!keptGeometry.isNull()) {
      if (!geometry.isNull()) geometry->setOwnerId(xrecord->objectId());
      geometry.release();
    }
    for (OdDbObject* made : {static_cast<OdDbObject*>(copy.get()), geometry.get()}) {
      if (!made) continue;
      made->setOwnerId(xrecord->objectId());
      OdDbObjectImpl::getImpl(made)->prepareForSave(made, saveType, version);
    }
    odMarkForRecompose(db, table->objectId());
    runs.text(102, kEntityRun);
    runs.id(360, m_roundTripContentId);
    const OdDbTableBreakData& b = m_breakData;
    runs.int16(70, b.m_breakFlags != 0 ? 1 : 2);
    auto int32 = [&](OdInt32 value) { runs.add(90)->setInt32(value); };
    if (b.m_breakFlags != 0) {
      int32(b.m_breakFlags);
      int32(b.m_flowDirection);
      runs.real(40, b.m_spacing);
      int32(b.m_valueD);
      int32(b.m_valueE);
      int32(OdInt32(b.m_heights.size()));
      for (const OdDbTableBreakHeight& h : b.m_heights) {
        runs.vector(10, h.m_position);
        runs.real(40, h.m_height);
        int32(h.m_flags);
      }
      int32(OdInt32(b.m_rowRanges.size()));
      for (const OdDbTableBreakRowRange& r : b.m_rowRanges) {
        runs.vector(10, r.m_position);
        int32(r.m_startRow);
        int32(r.m_endRow);
      }
      int32(OdInt32(b.m_fragmentIds.size()));
      for (const OdDbObjectId& id : b.m_fragmentIds) runs.id(330, id);
    } else {
      int32(1);
      runs.vector(10, OdGeVector3d());
      int32(0);
      int32(OdInt32(contentData().m_rows.size()) - 1);
    }
    runs.id(361, m_roundTripSecondId);
  }
  // Every release that gets section B gets section A first.
  if (version <= kDbRelease2004) {
    runs.text(102, kPre2007Run);
    runs.add(90)->setInt32(OdInt32(m_numRows));
    runs.add(91)->setInt32(OdInt32(m_numColumns));
    for (int i = 0; i < 3; ++i) {
      const OdTableVariant* format = tableOverride(24 + i);
      if (!format || format->varType() != OdTableVariant::kFormatData) continue;
      const OdTableVariant::FormatData& data = format->getFormatData();
      runs.add(kFormatCodes[i][0])->setInt32(data.m_dataType);
      runs.add(kFormatCodes[i][1])->setInt32(data.m_unitType);
      runs.text(kFormatCodes[i][2], data.m_format);
    }
    runs.text(102, kCellPart);
    runs.id(360, saveCellPart(db, xrecord->objectId()));
  }
  xrecord->setFromRbChain(runs.head().get());
}

namespace
{
// The section of a record for releases up to 2004: the counts of the grid it was saved with,
// the table's value formats it holds, and the data table of its cell part.
struct Pre2007Section
{
  OdInt32 rows = -1, columns = -1;
  OdTableVariant::FormatData formats[3];
  bool present[3] = {false, false, false};
  bool hasCellPart = false;
  OdDbObjectId cellPart;
};

// Reads the section from its marker; returns the item after it.
OdResBufPtr readPre2007Section(OdResBufPtr item, OdDbDatabase* db, Pre2007Section& section)
{
  for (item = item->next(); !item.isNull() && item->restype() != 102; item = item->next()) {
    const int code = item->restype();
    if (code == 90) section.rows = item->getInt32();
    else if (code == 91) section.columns = item->getInt32();
    for (int i = 0; i < 3; ++i) {
      OdTableVariant::FormatData& format = section.formats[i];
      if (code == kFormatCodes[i][0]) format.m_dataType = item->getInt32(), section.present[i] = true;
      else if (code == kFormatCodes[i][1]) format.m_unitType = item->getInt32(), section.present[i] = true;
      else if (code == kFormatCodes[i][2]) format.m_format = item->getString(), section.present[i] = true;
    }
  }
  // The cell part, its marker then the id of its data table, closes the section.
  if (odDbIsRoundTripMarker(item, kCellPart)) {
    item = item->next();
    if (!item.isNull() && item->restype() == 360) {
      section.cellPart = item->getObjectId(db);
      section.hasCellPart = true;
      item = item->next();
    }
  }
  return item;
}
}  // namespace

namespace
{
// Whether another font's code page or the escapes can change the text: plain ASCII without a
// backslash reads alike in every code page.
bool mayReadOtherwise(const OdString& text)
{
  for (int i = 0; i < text.getLength(); ++i)
    if (text[i] >= 0x80 || text[i] == '\\') return true;
  return false;
}
}  // namespace

void OdDbTableImpl::convertPre2007CellTexts(OdDbDatabase* database)
{
  for (OdUInt32 row = 0; row < m_numRows; ++row)
    for (OdUInt32 column = 0; column < m_numColumns; ++column) {
      OdDbTableCellRecord* cell = cellAt(row, column);
      if (!cell || cell->m_cellType != OdDbTableCellRecord::kTextCell || !cell->m_objectId.isNull()) continue;
      OdString text;
      if (!cell->m_value.get(text) || !mayReadOtherwise(text)) continue;
      try {
        const OdString converted = odDbDecodePre2007Text(text, database, gridTextStyle(int(row), int(column)));
        if (converted != text) {
          cell->m_value.set(converted);
          gridChanged();
        }
      } catch (const OdError&) {
        // The cell keeps its text as read.
      }
    }
}

void OdDbTableImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbBlockReferenceImpl::completeLoad(object, loadType, version);
  OdDbTable* table = dynamic_cast<OdDbTable*>(object);
  if (!table || !table->database()) return;
  takeBackRoundTrip(table, loadType, version);
  m_graphicsSignature = graphicsData().isEmpty() ? 0 : filedSignature(table);
}

void OdDbTableImpl::takeBackRoundTrip(OdDbTable* table, int loadType, int version)
{
  OdDbDatabase* db = table->database();
  // The grid is what these files hold: its derived flag words follow its override lists.
  if (version < kDbRelease2010Early || loadType != 0) {
    if (!table->isWriteEnabled()) table->upgradeOpen();
    rebuildLoadedGridFlags();
  }
  if (version < kDbRelease2007) {
    if (!table->isWriteEnabled()) table->upgradeOpen();
    convertPre2007CellTexts(db);
  }
  if (table->extensionDictionary().isNull()) return;
  if (!table->isWriteEnabled()) table->upgradeOpen();
  const bool recompose = odIsMarkedForRecompose(db, table->objectId());
  OdDbObjectPtr dictionaryObject = openForWrite(table->extensionDictionary());
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dictionaryObject.get());
  if (dictionary.isNull()) return;
  OdDbObjectPtr found = dictionary->getAt(OdString(kRoundTripKey)).openObject(OdDbObject::kForWrite);
  OdDbXrecordPtr xrecord = OdDbXrecord::castFrom(found.get());
  if (xrecord.isNull()) return;
  const OdDbObjectId xrecordId = xrecord->objectId();
  // Takes the record out with what it owns (the table geometry, which each save makes anew,
  // and a cell data table with its values), and an extension dictionary left empty too.
  auto dropRecord = [&] {
    xrecord.release();
    found.release();
    eraseOwned(xrecordId, table->extensionDictionary());
    dictionary->remove(OdString(kRoundTripKey));
    if (dictionary->numEntries() == 0) {
      dictionary.release();
      dictionaryObject.release();
      table->releaseExtensionDictionary();
    }
  };
  OdDbTableBreakData breakData;
  bool sawEntityRun = false, restoredCells = false;
  // The first section for releases up to 2004, read by the walk or (past the entity run that
  // ends a listed table's walk) after it.
  Pre2007Section firstSection;
  bool sawSection = false;
  OdResBufPtr item = xrecord->rbChain();
  while (!item.isNull()) {
    if (odDbIsRoundTripMarker(item, kEntityRun)) {
      m_roundTripContentId = m_roundTripSecondId = OdDbObjectId();
      item = readRoundTripEntityData(item.get(), breakData);
      sawEntityRun = m_readRoundTripRecord = true;
      if (recompose) break;
    } else if (odDbIsRoundTripMarker(item, kPre2007Run)) {
      Pre2007Section section;
      item = readPre2007Section(item, db, section);
      if (!sawSection) firstSection = section, sawSection = true;
      // The formats and cells belong to the grid they were saved with.
      const bool sameGrid = section.rows == OdInt32(m_numRows) && section.columns == OdInt32(m_numColumns);
      if (sameGrid)
        for (int i = 0; i < 3; ++i)
          if (section.present[i]) {
            OdTableVariant value;
            value.setFormatData(section.formats[i]);
            setTableOverride(24 + i, value);
            rebuildTableOverrideFlags();
            gridChanged();
          }
      if (section.hasCellPart && sameGrid && restoreCellPart(section.cellPart)) {
        restoredCells = true;
        rebuildLoadedGridFlags();
      }
    } else {
      item = item->next();
    }
  }
  if (!breakData.m_fragmentIds.isEmpty() || (sawEntityRun && m_hasBreakData != 0)) {
    for (const OdDbObjectId& id : breakData.m_fragmentIds) {
      OdDbObjectPtr fragment = openForWrite(id);
      if (!fragment.isNull() && fragment->isA()->isDerivedFrom(OdDbTable::desc())) fragment->erase();
    }
    breakData.m_fragmentIds.clear();
    m_breakData = breakData;
  }
  // A listed table takes nothing of the section for releases up to 2004 but the formats of
  // its cell part's values, which the content copy of such a file cannot hold.
  OdDbObjectId cellPartId;
  if (sawEntityRun && recompose) {
    if (!sawSection) {
      OdResBufPtr marker = xrecord->rbChain();
      while (!marker.isNull() && !odDbIsRoundTripMarker(marker, kPre2007Run)) marker = marker->next();
      if (!marker.isNull()) readPre2007Section(marker, db, firstSection), sawSection = true;
    }
    if (sawSection && firstSection.hasCellPart && firstSection.rows == OdInt32(m_numRows) &&
        firstSection.columns == OdInt32(m_numColumns))
      cellPartId = firstSection.cellPart;
  }
  takeContentCopy(table, version, cellPartId);
  // The record goes once it is taken back (after the copy, whose content would go with it): a
  // listed table's, and one whose cells alone were restored. A record holding what may not be
  // erased (a proxy whose flags forbid it) stays, without its geometry.
  if ((sawEntityRun && recompose) || (!sawEntityRun && restoredCells)) {
    xrecord.release();
    found.release();
    if (erasable(xrecordId, table->extensionDictionary())) dropRecord();
    else eraseOwned(m_roundTripSecondId, xrecordId);
  }
  if (!m_roundTripSecondId.isNull()) m_loadedSignature = filedSignature(table);
}

void OdDbTableImpl::takeContentCopy(OdDbTable* table, int version, const OdDbObjectId& cellPartId)
{
  OdDbObjectPtr copyObject = openForWrite(m_roundTripContentId);
  OdDbTableContentPtr copy = OdDbTableContent::castFrom(copyObject.get());
  if (copy.isNull()) return;
  const OdDbTableContentImpl& data = *static_cast<OdDbTableContentImpl*>(OdDbObjectImpl::getImpl(copy.get()));
  if (data.m_rows.isEmpty() || data.numColumnsOfData() == 0) return;
  OdTableContentData content;
  static_cast<OdLinkedDataNames&>(content) = data;
  static_cast<OdTableContentBody&>(content) = data;
  // The formats of the values the cell part stored for the grid cells not edited since.
  std::map<std::pair<OdUInt32, OdUInt32>, OdValue> storedFormats;
  if (version <= kDbRelease2004 && !cellPartId.isNull())
    forEachStoredCell(cellPartId, [&](OdUInt32 r, OdUInt32 c, double checksum, OdInt32, OdInt32,
                                      const OdDbXrecord* stored) {
      if (std::fabs(odTableCellTextChecksum(valueText(m_cells[r][c].m_value)) - checksum) > 1e-10) return;
      OdValue value;
      value.fromResBuf(stored->rbChain().get(), database());
      if (value.dataType() != OdValue::kUnknown && !value.getFormat().isEmpty()) storedFormats[{r, c}] = value;
    });
  // Files up to 2004 keep a value without its format and shown text: a value content that
  // shows nothing shows the text of the grid's cell, which the file holds formatted; one
  // without a datum takes the grid cell's value.
  for (OdUInt32 r = 0; version <= kDbRelease2004 && r < content.m_rows.size() && r < m_cells.size(); ++r)
    for (OdUInt32 c = 0; c < content.m_rows[r].m_cells.size() && c < m_cells[r].size(); ++c) {
      OdArray<OdCellContent>& contents = content.m_rows[r].m_cells[c].m_contents;
      const OdDbTableCellRecord& cell = m_cells[r][c];
      OdString text, shown;
      if (contents.isEmpty() || contents[0].m_contentType != OdCellContent::kValue ||
          cell.m_cellType != OdDbTableCellRecord::kTextCell || !cell.m_value.get(text) || text.isEmpty())
        continue;
      OdValue& value = contents[0].m_value;
      if (value.get(shown) || !value.formattedValue().isEmpty()) continue;
      if (value.dataType() == OdValue::kUnknown || (value.flags() & OdValue::kUnset)) value = cell.m_value;
      else showText(value, text);
      const auto stored = storedFormats.find({r, c});
      if (value.getFormat().isEmpty() && stored != storedFormats.end() &&
          stored->second.dataType() == value.dataType())
        value.setFormat(stored->second.getFormat());
    }
  setContent(content);
  m_contentCurrent = true;
  // The grid read stays unless its size no longer matches the content's.
  if (data.m_rows.size() != m_numRows || data.numColumnsOfData() != m_numColumns) contentChanged();
  const OdDbObjectId copyId = copy->objectId();
  copy->erase();
  copy.release();
  copyObject.release();
  // The fields the copy owned are the table's.
  for (const OdLinkedRow& row : content.m_rows)
    for (const OdLinkedCell& cell : row.m_cells)
      for (const OdCellContent& each : cell.m_contents) {
        if (each.m_contentType != OdCellContent::kField) continue;
        OdDbObjectPtr field = openForWrite(each.m_objectId);
        if (!field.isNull() && field->ownerId() == copyId) field->setOwnerId(table->objectId());
      }
}

OdDbObjectId OdDbTableImpl::saveCellPart(OdDbDatabase* db, const OdDbObjectId& ownerId)
{
  OdDbDataTablePtr cells = OdDbDataTable::createObject();
  const OdDbObjectId cellsId = db->addObject(cells.get(), ownerId);
  cells->appendColumn(OdDbDataCell::kDouble, OdString());
  cells->appendColumn(OdDbDataCell::kInteger, OdString());
  cells->appendColumn(OdDbDataCell::kInteger, OdString());
  cells->appendColumn(OdDbDataCell::kHardOwnerId, OdString());
  for (OdUInt32 r = 0; r < m_numRows && r < m_cells.size(); ++r)
    for (OdUInt32 c = 0; c < m_numColumns; ++c) {
      // A row shorter than the grid (a damaged file's) files default cells.
      const OdDbTableCellRecord blank;
      const OdDbTableCellRecord& cell = c < m_cells[r].size() ? m_cells[r][c] : blank;
      OdDbXrecordPtr value = OdDbXrecord::createObject();
      const OdDbObjectId valueId = db->addObject(value.get(), cellsId);
      value->setMergeStyle(1);
      value->setFromRbChain(cell.m_value.toResBuf().get(), db);
      OdDbDataCellArray row;
      for (int k = 0; k < 4; ++k) row.append(OdDbDataCell::createObject());
      row[0]->setDouble(odTableCellTextChecksum(valueText(cell.m_value)));
      row[1]->setInteger(OdInt32(cell.m_cellOverrideFlags));
      row[2]->setInteger(cell.m_extendedCellFlags);
      row[3]->setHardOwnerId(valueId);
      cells->appendRow(row);
    }
  return cellsId;
}

bool OdDbTableImpl::forEachStoredCell(
    const OdDbObjectId& dataTableId,
    const std::function<void(OdUInt32, OdUInt32, double, OdInt32, OdInt32, const OdDbXrecord*)>& visit) const
{
  if (dataTableId.isNull() || dataTableId.isErased()) return false;
  OdDbObjectPtr object = dataTableId.openObject();
  const OdDbDataTable* cells = dynamic_cast<const OdDbDataTable*>(object.get());
  const OdUInt64 count = OdUInt64(m_numRows) * m_numColumns;
  if (!cells || cells->numColumns() != 4 || cells->numRows() != count) return false;
  const OdDbDataColumnPtr columns[4] = {cells->getColumnAt(0), cells->getColumnAt(1), cells->getColumnAt(2),
                                        cells->getColumnAt(3)};
  for (const OdDbDataColumnPtr& column : columns)
    if (column.isNull() || column->numCells() != count) return false;
  for (OdUInt32 r = 0; r < m_numRows && r < m_cells.size(); ++r)
    for (OdUInt32 c = 0; c < m_numColumns && c < m_cells[r].size(); ++c) {
      const OdUInt32 row = r * m_numColumns + c;
      double checksum = 0.0;
      OdInt32 flags = 0, extended = 0;
      OdDbObjectId valueId;
      // A row whose cells are of other forms is passed over.
      OdDbDataCellPtr data[4];
      bool present = true;
      for (int k = 0; k < 4; ++k) present = present && !(data[k] = columns[k]->getCellAt(row)).isNull();
      if (!present) continue;
      try {
        data[0]->getDouble(checksum);
        data[1]->getInteger(flags);
        data[2]->getInteger(extended);
        data[3]->getObjectId(valueId);
      } catch (const OdError&) {
        continue;
      }
      if (valueId.isNull() || valueId.isErased()) continue;
      OdDbObjectPtr valueObject = valueId.openObject();
      const OdDbXrecord* stored = dynamic_cast<const OdDbXrecord*>(valueObject.get());
      if (!stored) continue;
      visit(r, c, checksum, flags, extended, stored);
    }
  return true;
}

bool OdDbTableImpl::restoreCellPart(const OdDbObjectId& dataTableId)
{
  return forEachStoredCell(dataTableId, [&](OdUInt32 r, OdUInt32 c, double checksum, OdInt32 flags, OdInt32 extended,
                                            const OdDbXrecord* stored) {
    OdDbTableCellRecord& cell = m_cells[r][c];
    const OdString text = valueText(cell.m_value);
    // A text edited since the save keeps its own flags and value.
    if (std::fabs(odTableCellTextChecksum(text) - checksum) <= 1e-10) {
      cell.m_extendedCellFlags = extended;
      takeStoredValue(cell.m_value, stored, text, database());
    }
    if ((OdUInt32(flags) & 0x3FFFFu) == cell.m_cellOverrideFlags) cell.m_cellOverrideFlags = OdUInt32(flags);
  });
}
