// The front end's purge pass.
#include "frontend/purge.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableRecord.h"

namespace
{
// A dimension style of one dimension kind, "NAME$0" to "NAME$7": its parent uses it by name
// only, which no reference shows.
bool isKindStyle(const OdString& name)
{
  // "ISO-25$0" has length 8, with '$' at index 6 and the digit at index 7. At least one character
  // must precede the '$', so "$0" alone is no kind style, nor is "ISO-25$8".
  const int n = name.getLength();
  return n >= 3 && name[n - 2] == OdChar('$') && name[n - 1] >= OdChar('0') && name[n - 1] <= OdChar('7');
}

bool isKept(const OdDbSymbolTableRecord* record, const OdChar* const* keptNames, bool kindStyles)
{
  // Records that depend on an external reference are kept whatever their name.
  if (record->isDependent()) return true;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(record);
  if (!block.isNull() && (block->isLayout() || block->isFromExternalReference())) return true;
  const OdString name = record->getName();
  if (kindStyles && isKindStyle(name)) return true;
  // The list ends at its null entry, so a list holding only null keeps nothing by name. Case is
  // ignored: "DEFPOINTS" is kept as well.
  for (const OdChar* const* kept = keptNames; *kept; ++kept)
    if (name.compareNoCase(*kept) == 0) return true;
  return false;
}

// Only collects ids; nothing is erased here. The ids of all five tables go into one array, so that
// the purge judges them together.
void offerRecords(const OdDbObjectId& tableId, const OdChar* const* keptNames, OdArray<OdDbObjectId>& ids,
                  bool kindStyles = false)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject(OdDbObject::kForRead).get());
  if (table.isNull()) return;
  // Passes over erased records, so that what an earlier pass erased is not offered again.
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    const OdDbObjectId id = it->getRecordId();
    OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::castFrom(id.openObject(OdDbObject::kForRead).get());
    if (!record.isNull() && !isKept(record.get(), keptNames, kindStyles)) ids.append(id);
  }
}
}  // namespace

int purge_drawing(OdDbDatabase* db)
{
  static const OdChar* const noName[] = {nullptr};
  static const OdChar* const layers[] = {OD_T("0"), OD_T("Defpoints"), nullptr};
  static const OdChar* const linetypes[] = {OD_T("ByBlock"), OD_T("ByLayer"), OD_T("Continuous"), nullptr};
  static const OdChar* const styles[] = {OD_T("Standard"), nullptr};
  int erased = 0;
  // With block A holding the only reference to block B, the first pass erases A, the second B and
  // the third nothing, which returns 2.
  for (;;) {
    OdArray<OdDbObjectId> ids;
    offerRecords(db->getBlockTableId(), noName, ids);
    offerRecords(db->getLayerTableId(), layers, ids);
    offerRecords(db->getLinetypeTableId(), linetypes, ids);
    offerRecords(db->getTextStyleTableId(), styles, ids);
    // Dimensions, leaders and tolerances file their dimension style as a hard pointer, the
    // header its current one; the kinds' styles stay with their parent.
    offerRecords(db->getDimStyleTableId(), styles, ids, true);
    // The array is both question and answer: the purge removes the ids still referred to, and the
    // loop below erases what remains.
    db->purge(ids);
    int pass = 0;
    for (const OdDbObjectId& id : ids) {
      OdDbObjectPtr record = id.openObject(OdDbObject::kForWrite);
      // Only erasures that succeed count. A record that refuses would otherwise be offered again
      // without end, since the loop stops at a pass of 0.
      if (!record.isNull() && record->erase() == eOk) ++pass;
    }
    if (pass == 0) return erased;
    erased += pass;
  }
}
