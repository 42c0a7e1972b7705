// OdDbBlockTableRecord conversions: what a save to an older release prepares (the dynamic
// block's true name, the entities' own preparation) and what a load from one completes (the
// entity chain, the dropped reference and unload entries, block edit and design-centre data,
// the true name back).
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdResBufChain.h"
#include <initializer_list>
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/convert/OdDbNothingToPrepare.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/entities/OdDbEntity.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbLayoutLeftOutNote.h"
#include "database/objects/OdDbSaveLosses.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbIdBuffer.h"
#include "database/symtab/OdDbBlockTable.h"
#include "runtime/OdError.h"

namespace
{
const OdChar* const kTrueNameApp = OD_T("AcDbDynamicBlockTrueName");

// Each entity of the list (as it was when the walk began) through its own step, but those the
// skip answers true for, which are not opened.
template <class Step, class Skip>
void forEachEntity(const OdDbBlockTableRecordImpl& d, Step step, Skip skip)
{
  for (OdDbObjectIteratorPtr it = d.newEntityWalk(); !it->done(); it->step()) {
    const OdDbObjectId id = it->objectId();
    if (skip(id)) continue;
    OdDbObjectPtr entity = id.openObject(OdDbObject::kForWrite);
    if (!entity.isNull()) step(OdDbObjectImpl::getImpl(entity.get()), entity.get());
  }
}
template <class Step>
void forEachEntity(const OdDbBlockTableRecordImpl& d, Step step)
{
  forEachEntity(d, step, [](const OdDbObjectId&) { return false; });
}

// The first item after the application item of the extended data of the application.
OdResBufPtr secondItem(const OdResBufPtr& chain)
{
  return chain.isNull() ? OdResBufPtr() : chain->next();
}

// An entry of the extension dictionary erased and its key removed; true when there was one.
bool dropEntry(OdDbDictionary* dictionary, const OdChar* key)
{
  const OdDbObjectId id = dictionary->getAt(OdString(key));
  if (id.isNull()) return false;
  OdDbObjectPtr entry = id.openObject(OdDbObject::kForWrite);
  if (!entry.isNull()) entry->erase(true);
  dictionary->remove(OdString(key));
  return true;
}

// The extension dictionary opened for write; made first when asked and missing.
OdDbDictionaryPtr openExtension(OdDbObject* record, const OdDbBlockTableRecordImpl& d, bool create)
{
  if (create && (d.m_extensionDictionary.isNull() || d.m_extensionDictionary.isErased()))
    record->createExtensionDictionary();
  return OdDbDictionary::castFrom(record->extensionDictionary().openObject(OdDbObject::kForWrite).get());
}

// The block edit data: the "Edit" xrecord of the extension dictionary's
// "AcDbBlockTableRecordData", both opened for write (made when missing and asked for).
OdSmartPtr<OdDbXrecord> openEditData(OdDbObject* record, const OdDbBlockTableRecordImpl& d, bool create,
                                     OdDbDictionaryPtr& data)
{
  OdDbDictionaryPtr extension = openExtension(record, d, create);
  if (extension.isNull()) return OdSmartPtr<OdDbXrecord>();
  data = OdDbDictionary::castFrom(
      extension->getAt(OD_T("AcDbBlockTableRecordData")).openObject(OdDbObject::kForWrite).get());
  if (data.isNull()) {
    if (!create) return OdSmartPtr<OdDbXrecord>();
    data = OdDbDictionary::createObject();
    extension->setAt(OD_T("AcDbBlockTableRecordData"), data.get());
  }
  OdSmartPtr<OdDbXrecord> edit = OdDbXrecord::castFrom(data->getAt(OD_T("Edit")).openObject(OdDbObject::kForWrite).get());
  if (edit.isNull() && create) {
    edit = OdDbXrecord::createObject();
    data->setAt(OD_T("Edit"), edit.get());
  }
  return edit;
}

// The block scaling and explodability an R2000 to 2004 file keeps in its block edit data.
void readEditData(OdDbObject* record, OdDbBlockTableRecordImpl& d)
{
  OdDbDictionaryPtr data;
  OdSmartPtr<OdDbXrecord> edit = openEditData(record, d, false, data);
  if (edit.isNull()) return;
  OdResBufPtr item = edit->rbChain();
  OdResBufPtr scaling = item.isNull() ? item : item->next();
  OdResBufPtr explodable = scaling.isNull() ? scaling : scaling->next();
  if (!scaling.isNull()) d.m_blockScaling = OdUInt8(scaling->getInt16());
  if (!explodable.isNull()) d.m_explodable = explodable->getInt16() != 0;
  edit->erase(true);
  data->remove(OD_T("Edit"));
}

// The "DesignCenter Data" marker of the "ACAD" extended data, or null; its units are the third
// item after it ({, 1, units, }).
OdResBufPtr findDesignCenterData(const OdResBufPtr& chain)
{
  for (OdResBufPtr item = chain; !item.isNull(); item = item->next())
    if (item->restype() == 1000 && item->getString() == OdString(OD_T("DesignCenter Data"))) return item;
  return OdResBufPtr();
}

// The insertion units of the design-centre data of the "ACAD" extended data, or 0.
OdInt16 readDesignCenterUnits(const OdDbObject* record)
{
  const OdResBufPtr marker = findDesignCenterData(record->xData(OD_T("ACAD")));
  if (marker.isNull()) return 0;
  OdResBufPtr open = marker->next();
  OdResBufPtr first = open.isNull() ? open : open->next();
  OdResBufPtr units = first.isNull() ? first : first->next();
  if (open.isNull() || open->restype() != 1002 || first.isNull() || first->restype() != 1070 || units.isNull() ||
      units->restype() != 1070)
    return 0;
  return units->getInt16();
}

// The block scaling and explodability for an R2000 to 2004 file: an "Edit" xrecord of
// 1070 0, scaling and explodable in the extension dictionary's "AcDbBlockTableRecordData".
void writeEditData(OdDbObject* record, const OdDbBlockTableRecordImpl& d)
{
  OdDbDictionaryPtr data;
  OdSmartPtr<OdDbXrecord> edit = openEditData(record, d, true, data);
  if (edit.isNull()) return;
  const OdResBufPtr chain = odResBufChain({odResBufInt16(1070, 0), odResBufInt16(1070, OdInt16(d.m_blockScaling)),
                                           odResBufInt16(1070, OdInt16(d.m_explodable ? 1 : 0))});
  edit->setFromRbChain(chain.get());
}

// The design-centre data after the marker: { 1 units }.
OdResBufPtr designCenterItems(OdInt16 units)
{
  return odResBufChain({odResBufText(1000, OD_T("DesignCenter Data")), odResBufText(1002, OD_T("{")),
                        odResBufInt16(1070, 1), odResBufInt16(1070, units), odResBufText(1002, OD_T("}"))});
}

// The insertion units for an R2000 to 2004 file in the "ACAD" extended data:
// "DesignCenter Data" { 1 units }, the units replaced when the item is there already.
void writeDesignCenterData(OdDbObject* record, OdInt16 units)
{
  OdResBufPtr chain = record->xData(OD_T("ACAD"));
  if (chain.isNull()) {
    chain = odResBufText(1001, OD_T("ACAD"));
    chain->setNext(designCenterItems(units).get());
  } else {
    const OdResBufPtr found = findDesignCenterData(chain);
    OdResBufPtr open = found.isNull() ? found : found->next();
    OdResBufPtr first = open.isNull() ? open : open->next();
    OdResBufPtr value = first.isNull() ? first : first->next();
    if (!value.isNull()) {
      value->setInt16(units);
    } else {
      OdResBufPtr inserted = designCenterItems(units);
      OdResBufPtr tail = inserted;
      while (!tail->next().isNull()) tail = tail->next();
      tail->setNext(chain->next().get());
      chain->setNext(inserted.get());
    }
  }
  record->setXData(chain.get());
}

// A dynamic block saved as an anonymous block gets its true name back, unless a record of
// that name exists.
void restoreTrueName(OdDbObject* record, OdDbBlockTableRecordImpl& d)
{
  OdResBufPtr name = secondItem(record->xData(kTrueNameApp));
  if (name.isNull()) return;
  const OdString trueName = name->getString();
  if (trueName.isEmpty() || trueName[0] == OdChar('*')) return;
  OdDbObjectPtr owner = d.m_id.isNull() ? OdDbObjectPtr() : record->ownerId().openObject(OdDbObject::kForRead, true);
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(owner.get());
  if (table.isNull() || table->has(trueName)) return;
  d.setName(trueName);
  d.setAnonymous(false);
}
}  // namespace

void OdDbBlockTableRecordImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbSymbolTableRecordImpl::prepareForSave(object, saveType, version);
  if (!object) return;
  // R12 DXF holds one paper space: the space blocks are "$MODEL_SPACE" and "$PAPER_SPACE" by
  // now, so a block still named as a space (a paper space with a number too) is a further
  // layout's, which the file cannot hold.
  // It is erased for the save (the take-back after the save restores it) and the log says so:
  // a block that held entities by its layout's line, an empty one as a block left out.
  const bool space = m_baseName.compareNoCase(OD_T("*Model_Space")) == 0 || m_baseName.compareNoCase(OD_T("*Paper_Space")) == 0;
  const bool layoutSpace = space || m_name.left(12).compareNoCase(OD_T("*Paper_Space")) == 0;
  if (version <= kDbRelease12 && (saveType == 1 || saveType == 2) && layoutSpace) {
    int entities = 0;
    for (OdDbObjectIteratorPtr it = newEntityWalk(); !it->done(); it->step()) ++entities;
    OdString text;
    if (entities > 0) {
      OdDbLayoutPtr layout = OdDbLayout::castFrom(m_layoutId.openObject(OdDbObject::kForRead).get());
      text = layout.isNull() ? odDbLayoutBlockLeftOutText(u"R12", m_name, entities)
                             : odDbLayoutLeftOutText(u"R12", layout->getLayoutName(), m_name, entities);
    }
    OdDbDatabase* db = object->database();
    if (entities == 0) {
      OdString why;
      why.format(OD_T("R12 holds one paper space, the empty block %ls of a further layout is not written"),
                 m_name.c_str());
      odDbNoteSaveLoss(db, OdString(OD_T("BLOCK")), why);
    }
    object->erase(true);
    if (!text.isEmpty()) OdDbAccess::warning(db, text);
    return;
  }
  // R2000 to 2004 keep the scaling, explodability and insertion units of later releases in
  // round-trip data. Anonymous blocks keep their scaling and explodability too (the original
  // program's files of those releases hold them), else a save of the file's own release would
  // drop what its read took in.
  if (version >= kDbRelease13Early && version <= kDbRelease2004 && OdDbAccess::saveRoundTrip(database()) && !space) {
    if (!m_explodable || m_blockScaling == 1) writeEditData(object, *this);
    if (!isAnonymous() && m_insertUnits != 0) writeDesignCenterData(object, m_insertUnits);
  }
  // Up to R2007 a dynamic block goes as an anonymous block that keeps its true name.
  if (!isAnonymous() && version <= kDbRelease2007) {
    OdResBufPtr chain = object->xData(kTrueNameApp);
    OdResBufPtr name = secondItem(chain);
    if (!name.isNull()) {
      // The record is written to the undo log first, so that the take-back after the save
      // gives the block its own name again.
      object->assertWriteEnabled();
      if (name->getString() != m_baseName) {
        name->setString(m_baseName);
        object->setXData(chain.get());
      }
      setName(OdString(OD_T("*U")));
    }
  }
  // R14 and older have no unloaded bit: an "ACAD_UNLOAD" entry stands for it.
  if (isFromXrefAttach() && blockFlag(kOdDbBlockUnloaded) && version <= kDbRelease14) {
    OdDbDictionaryPtr extension = openExtension(object, *this, true);
    if (!extension.isNull()) extension->setAt(OD_T("ACAD_UNLOAD"), OdDbIdBuffer::createObject().get());
  }
  // An entity whose preparation would change nothing is not opened.
  if (!isXref())
    forEachEntity(
        *this, [&](OdDbObjectImpl* impl, OdDbObject* entity) { impl->prepareForSave(entity, saveType, version); },
        [&](const OdDbObjectId& id) { return odDbSkipEmptySavePreparation(id, saveType, version); });
}

void OdDbBlockTableRecordImpl::completeLoad(OdDbObject* object, int saveType, int version)
{
  if (!object) return;
  adoptLinkedEntities();
  // An extension dictionary the file held empty is the file's: only one the load's steps empty
  // is released.
  const bool readEmpty = hasEmptyExtension();
  if (version <= kDbRelease14) noteOwnExtension();
  if (version <= kDbRelease14 && !m_extensionDictionary.isNull()) {
    OdDbDictionaryPtr extension = openExtension(object, *this, false);
    if (!extension.isNull()) {
      bool removed = dropEntry(extension.get(), OD_T("ACAD_BLKREFS"));
      if (isFromXrefAttach() && dropEntry(extension.get(), OD_T("ACAD_UNLOAD"))) {
        setBlockFlag(kOdDbBlockUnloaded, true);
        removed = true;
      }
      if (removed && extension->numEntries() == 0) {
        extension.release();
        releaseEmptiedExtension(object);
      }
    }
  }
  if (version <= kDbRelease2004) {
    if (!m_extensionDictionary.isNull() && !m_extensionDictionary.isErased()) readEditData(object, *this);
    m_insertUnits = readDesignCenterUnits(object);
  }
  OdDbSymbolTableRecordImpl::completeLoad(object, saveType, version);
  restoreTrueName(object, *this);
  if (saveType == 0 && odDbIsDatabaseLoading(database())) {
    // The DWG loader completes each entity as it reads it: only the entities not read yet are
    // read here (and so completed), in the order the walk of the other loads takes; the others
    // are not opened again. A read is all they need: one opened for write would be closed as
    // modified and tell its owner so.
    if (!isXref())
      for (OdDbObjectIteratorPtr it = newEntityWalk(true, false); !it->done(); it->step(true, false)) {
        const OdDbObjectId id = it->objectId();
        OdDbStub* stub = id.stub();
        if (stub && stub->flagsSet(kOdDbStubNotLoaded1) && !id.isErased()) id.openObject(OdDbObject::kForRead);
      }
  } else if (!isXref()) {
    forEachEntity(*this, [&](OdDbObjectImpl* impl, OdDbObject* entity) { impl->completeLoad(entity, saveType, version); });
  }
  if (!readEmpty && hasEmptyExtension()) releaseEmptiedExtension(object);
}

bool OdDbBlockTableRecordImpl::hasEmptyExtension() const
{
  if (m_extensionDictionary.isNull()) return false;
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(m_extensionDictionary.openObject(OdDbObject::kForRead).get());
  return !extension.isNull() && extension->numEntries() == 0;
}
