// The viewport table's round trip: the records' newer properties kept for R14 to 2004 files
// in the table's round-trip xrecord, and taken back by the load.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/symtab/OdDbViewportTableImpl.h"

#include <set>
#include <string>

#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/filing/OdDbDwgFiler.h"
#include "database/filing/OdDbFilerController.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "database/symtab/OdDbRoundTripRuns.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbViewportTableRecord.h"
#include "database/symtab/OdDbViewportTableRecordImpl.h"
#include "runtime/OdError_NotThatKindOfClass.h"

OdString odDbViewportRoundTripKey(const OdDbViewportTableRecord* record)
{
  const OdDbViewportTableRecordImpl* impl = readImpl(record);
  OdString key;
  key.format(u"VTR_%04.3f_%04.3f_%04.3f_%04.3f_", impl->m_lowerLeft.x, impl->m_lowerLeft.y, impl->m_upperRight.x,
             impl->m_upperRight.y);
  return key;
}

namespace
{
// The property words in their order, with the code of the value behind each.
struct Word
{
  const OdChar* text;
  int code;
};
const Word kWords[] = {{u"VISUALSTYLE", 340}, {u"GRIDDISPLAY", 70}, {u"GRIDMAJOR", 70},
                       {u"DEFAULTLIGHTING", 280}, {u"DEFAULTLIGHTINGTYPE", 70}, {u"BRIGHTNESS", 141},
                       {u"CONTRAST", 142}, {u"SUNID", 360}};

// The live records in table order, each opened as a viewport record.
template <class Visit>
void forEachRecord(OdDbObject* table, OdDbObject::OpenMode mode, Visit visit)
{
  OdDbSymbolTable* symbols = OdDbSymbolTable::castFrom(table).get();
  if (!symbols) return;
  for (OdDbSymbolTableIteratorPtr it = symbols->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbSymbolTableRecordPtr record = it->getRecord(mode);
    if (record.isNull()) continue;
    OdDbViewportTableRecord* viewport = OdDbViewportTableRecord::castFrom(record.get()).get();
    if (!viewport) throw OdError_NotThatKindOfClass(record->isA(), OdDbViewportTableRecord::desc());
    visit(viewport);
  }
}

bool opens(const OdDbObjectId& id) { return !id.isNull() && !id.openObject(OdDbObject::kForRead).isNull(); }

// The value behind the word's key into the record.
void store(OdDbViewportTableRecordImpl* impl, const Word& word, const OdResBuf* value, OdDbDatabase* database)
{
  const OdString text(word.text);
  if (text == u"VISUALSTYLE") impl->m_visualStyleId = value->getObjectId(database);
  else if (text == u"GRIDDISPLAY") impl->m_gridFlags = value->getInt16();
  else if (text == u"GRIDMAJOR") impl->m_gridMajor = value->getInt16();
  else if (text == u"DEFAULTLIGHTING") impl->m_defaultLightingOn = value->getInt8() != 0;
  else if (text == u"DEFAULTLIGHTINGTYPE") impl->m_defaultLightingType = OdUInt8(value->getInt16() & 0xFF);
  else if (text == u"BRIGHTNESS") impl->m_brightness = value->getDouble();
  else if (text == u"CONTRAST") impl->m_contrast = value->getDouble();
  else if (impl->m_sunId.isNull()) impl->m_sunId = value->getObjectId(database);  // SUNID; the record's own run first
}

// A sun named by the round trip of a DWG file is owned by its record: the loader still
// attached to the drawing is told so, and loads it with the objects it still has to load.
void announceOwnedSun(OdDbDatabase* database, const OdDbObjectId& sun)
{
  if (sun.isNull() || sun.isErased()) return;
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (impl && !impl->m_pFileController.isNull()) impl->m_pFileController->addReference(sun, OdDbDwgFiler::kHardOwnershipRef);
}

// The sun the round trip gave the record is the record's own from now on: its owner was the
// round-trip record, which the load erases, and a sun filed with that owner would name an
// object the file does not hold.
void adoptSun(OdDbViewportTableRecord* record, const OdDbObjectId& sun)
{
  if (sun.isNull() || sun.isErased()) return;
  OdDbObjectPtr object = sun.openObject(OdDbObject::kForRead);
  if (object.isNull() || object->ownerId() == record->objectId()) return;
  object->upgradeOpen();
  object->setOwnerId(record->objectId());
}
}  // namespace

void OdDbViewportTableImpl::prepareForSave(OdDbObject* table, int saveType, int version)
{
  OdDbSymbolTableImpl::prepareForSave(table, saveType, version);
  if (!table || version < kDbRelease14 || version > kDbRelease2004 || !OdDbAccess::saveRoundTrip(database())) return;
  std::set<std::u16string> written;
  OdDbRoundTripChain runs;
  forEachRecord(table, OdDbObject::kForRead, [&](OdDbViewportTableRecord* record) {
    const OdString key = odDbViewportRoundTripKey(record);
    if (!written.insert(std::u16string(key.c_str(), size_t(key.getLength()))).second) return;
    const OdDbViewportTableRecordImpl* impl = readImpl(record);
    if (opens(impl->m_visualStyleId)) {
      runs.text(102, key + u"VISUALSTYLE");
      runs.id(340, impl->m_visualStyleId);
      runs.text(102, key + u"GRIDDISPLAY");
      runs.int16(70, impl->m_gridFlags);
      runs.text(102, key + u"GRIDMAJOR");
      runs.int16(70, impl->m_gridMajor);
      runs.text(102, key + u"DEFAULTLIGHTING");
      runs.int8(280, impl->m_defaultLightingOn ? 1 : 0);
      runs.text(102, key + u"DEFAULTLIGHTINGTYPE");
      runs.int16(70, OdUInt8(impl->m_defaultLightingType));
      runs.text(102, key + u"BRIGHTNESS");
      runs.real(141, impl->m_brightness);
      runs.text(102, key + u"CONTRAST");
      runs.real(142, impl->m_contrast);
    }
    if (opens(impl->m_sunId)) {
      runs.text(102, key + u"SUNID");
      runs.id(360, impl->m_sunId);
    }
  });
  odDbAppendRoundTrip(table, runs);
}

void OdDbViewportTableImpl::completeLoad(OdDbObject* table, int saveType, int version)
{
  OdDbSymbolTableImpl::completeLoad(table, saveType, version);
  if (!table) return;
  OdDbDictionaryPtr dictionary;
  OdSmartPtr<OdDbXrecord> xrecord;
  if (!odDbOpenRoundTrip(table, dictionary, xrecord)) return;
  OdResBufPtr chain = xrecord->rbChain();
  OdDbDatabase* drawing = database();
  // A record is opened for write only when the chain holds a key of its own.
  forEachRecord(table, OdDbObject::kForRead, [&](OdDbViewportTableRecord* record) {
    const OdString key = odDbViewportRoundTripKey(record);
    for (const Word& word : kWords) {
      const OdResBufPtr marker = odDbFindRoundTripMarker(chain, (key + word.text).c_str());
      if (marker.isNull()) continue;
      // The key goes; its value only when it has the code expected.
      OdResBufPtr after = marker->next();
      if (!after.isNull() && after->restype() == word.code) {
        if (!record->isWriteEnabled()) record->upgradeOpen();
        OdDbViewportTableRecordImpl* impl = implOf(record);
        store(impl, word, after.get(), drawing);
        if (word.code == 360) {
          if (saveType == 0) announceOwnedSun(drawing, impl->m_sunId);
          adoptSun(record, impl->m_sunId);
        }
        after = after->next();
      }
      odDbCutRoundTripItems(chain, marker, after);
    }
  });
  odDbStoreRoundTripRest(table, dictionary, xrecord, chain);
}
