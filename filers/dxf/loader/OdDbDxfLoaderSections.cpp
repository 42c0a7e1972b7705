// OdDbDxfLoader: the readers of the CLASSES, TABLES, BLOCKS, ENTITIES, OBJECTS and
// THUMBNAILIMAGE sections, and the preview-only read.
#include "filers/dxf/loader/OdDbDxfLoader.h"
#include "filers/dxf/loader/OdDbDxfPlaceholders.h"
#include "filers/dxf/loader/OdDbDxfLoaderState.h"
#include "database/blocks/OdDbBlockBegin.h"
#include "database/blocks/OdDbBlockEnd.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbLoaderAccess.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbEntity.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/objects/OdDbHandle.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbProxyData.h"
#include "database/objects/OdDbStub.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStreamBuf.h"

namespace
{
// A null id has no handle to ask for and prints as "(0)". An entity without an owner appears that
// way in the messages.
OdString handleInParentheses(const OdDbObjectId& id)
{
  return OD_T("(") + (id.isNull() ? OdString(OD_T("0")) : id.getHandle().ascii()) + OD_T(")");
}

// Upper-cased copy.
OdString upper(OdString text)
{
  text.makeUpper();
  return text;
}

// Whether the group just read names the end of the section (ENDSEC, letter case ignored): its
// bytes compared in place when they are their own characters, else read as text.
bool isSectionEnd(OdDbDxfFiler* filer)
{
  const char* bytes = nullptr;
  size_t size = 0;
  if (filer->valueAsOwnBytes(bytes, size)) {
    static const char kEnd[] = "ENDSEC";
    // sizeof counts the closing zero of the literal, so the length asked for is 7 - 1 = 6.
    // Checking it first also keeps the loop inside kEnd.
    if (size != sizeof kEnd - 1) return false;
    for (size_t i = 0; i < size; ++i) {
      // Lower-case letters move down by 32, so 'e' (101) is compared as 'E' (69). Other bytes are
      // compared as they stand.
      const char c = bytes[i] >= 'a' && bytes[i] <= 'z' ? char(bytes[i] - 32) : bytes[i];
      if (c != kEnd[i]) return false;
    }
    return true;
  }
  return upper(filer->readString()) == OD_T("ENDSEC");
}

// The table of a TABLE record's name (its slot in the database goes by the name) and the class
// of a new one.
struct TableKind
{
  const OdChar* name;
  const OdChar* className;
};
const TableKind kTables[] = {
    {OD_T("VPORT"), OD_T("AcDbViewportTable")},
    {OD_T("LTYPE"), OD_T("AcDbLinetypeTable")},
    {OD_T("LAYER"), OD_T("AcDbLayerTable")},
    {OD_T("STYLE"), OD_T("AcDbTextStyleTable")},
    {OD_T("VIEW"), OD_T("AcDbViewTable")},
    {OD_T("UCS"), OD_T("AcDbUCSTable")},
    {OD_T("APPID"), OD_T("AcDbRegAppTable")},
    {OD_T("DIMSTYLE"), OD_T("AcDbDimStyleTable")},
    {OD_T("BLOCK_RECORD"), OD_T("AcDbBlockTable")},
};
}  // namespace

// ---- CLASSES -------------------------------------------------------------------------

void OdDbDxfLoader::readClassesSection()
{
  // The loop expects the group 0 of a record to be taken when it reads the record's type. This
  // call does that for the first one.
  if (m_pFiler->nextCode() != 0) throw OdError(eInvalidGroupCode);
  for (;;) {
    const OdString type = upper(m_pFiler->readString());
    if (type == OD_T("ENDSEC")) return;
    if (type != OD_T("CLASS")) throw OdError(eBadDxfSequence);
    if (!OdProxyClass::desc()) throw OdError(eNotInitializedYet);
    OdString dxfName, className, appName;
    OdUInt32 flags = 0;
    bool isEntity = false;
    int code;
    // The groups of a record may come in any order, and a missing one leaves its empty string,
    // zero or false. The loop stops on the group 0 of the next record and has consumed it by then.
    while ((code = m_pFiler->nextCode()) != 0) {
      switch (code) {
      case 1: dxfName = m_pFiler->readString(); break;
      case 2: className = m_pFiler->readString(); break;
      case 3: appName = m_pFiler->readString(); break;
      case 90: flags = m_pFiler->readUInt32(); break;
      case 280: m_pFiler->readInt8(); break;  // was a proxy: not kept
      case 281: isEntity = m_pFiler->readInt8() != 0; break;
      default: break;
      }
    }
    OdProxyClassPtr proxy = OdProxyClass::create(className, dxfName, appName, flags, isEntity);
    resolveClass(proxy.get(), -1);
    // A record type that names a family of classes (DIMENSION, for one) stays with its
    // placeholder, which finds each record's class: an entry for one member of the family
    // would take every record of the type.
    const OdRxClass* present = dxfName.isEmpty() ? nullptr : classByDxfName(dxfName);
    // Looks at the class registered for the name up to now, so the test has to run before
    // setClassForDxfName puts the proxy in its place.
    const bool family = present && OdDbDxfBase::desc() && present->isDerivedFrom(OdDbDxfBase::desc());
    if (!dxfName.isEmpty() && !family) setClassForDxfName(dxfName, proxy.get());
    // The loop's nextCode has taken the group 0 of the next record.
  }
}

// ---- TABLES --------------------------------------------------------------------------

void OdDbDxfLoader::readTablesSection()
{
  OdDbDatabase* db = database();
  if (m_pFiler->nextCode() != 0) throw OdError(eInvalidGroupCode);
  for (;;) {
    const OdString type = upper(m_pFiler->readString());
    if (type == OD_T("ENDSEC")) return;
    if (type != OD_T("TABLE")) throw OdError(eBadDxfSequence);
    // Groups ahead of the name are passed over, since the name decides which table the rest
    // belongs to.
    while (m_pFiler->nextCode() != 2) {
    }
    const OdString name = upper(m_pFiler->readString());
    const OdUInt64 handle = readObjectHandle();
    const TableKind* kind = nullptr;
    for (const TableKind& row : kTables)
      if (name == row.name) kind = &row;

    OdDbObjectPtr table;
    // A table that the database has already is reused, whatever handle the file gives. With an
    // empty slot, a new one is made under the file's handle.
    if (kind && !OdDbLoaderAccess::tableId(db, kind->name).isNull()) {
      table = OdDbLoaderAccess::tableId(db, kind->name).openObject(OdDbObject::kForWrite);
    } else {
      const OdDbObjectId id = db->idFromHandle(OdDbHandle(handle), true);
      if (kind) {
        OdRxObjectPtr made = odRuntimeCreateFromClassName(kind->className);
        table = dynamic_cast<OdDbObject*>(made.get());
        if (!table.isNull()) {
          // The new table hangs on the id of the file's handle and has no owner. It enters its
          // slot in the database further down, once its groups have been read.
          id.stub()->setObject(table.get());
          id.stub()->setOwnerId(OdDbObjectId());
        }
      } else {
        // A name outside kTables may still have an object under its handle. That object then reads
        // the groups itself; without one, the table is reported and skipped.
        table = id.openObject(OdDbObject::kForWrite);
      }
    }
    if (kind && table.isNull()) {
      skipToNextGroupZero();
    } else if (!table.isNull()) {
      m_currentId = table->objectId();
      const OdResult result = table->readDxf(m_pFiler.get());
      if (result != eOk) throw OdError(result);
      // A failed read has thrown by now, so the slot is not given a table that was read in part.
      if (kind) OdDbLoaderAccess::setTableId(db, kind->name, table->objectId());
    } else {
      // Without an audit the table goes without a trace.
      odDbDxfAuditLine(auditInfo(), odDbDxfMessage(db, eDatabase), nullptr,
                       odDbFormatMessage(eUnknownSymbolTable, name.c_str()), odDbDxfMessage(db, eInvalid),
                       odDbDxfMessage(db, eIgnored));
      for (;;) {
        // A stop at the next group 0 would land on the table's first record. The loop therefore
        // passes over the records too, until ENDTAB.
        if (m_pFiler->nextCode() != 0) continue;
        if (m_pFiler->readString().compareNoCase(OD_T("ENDTAB")) == 0) break;
      }
    }
    // Takes the group 0 of the next TABLE or of ENDSEC, whose type is read at the top of the loop.
    if (m_pFiler->nextCode() != 0) throw OdError(eInvalidGroupCode);
  }
}

// ---- BLOCKS --------------------------------------------------------------------------

OdDbObjectPtr OdDbDxfLoader::objectAt(OdUInt64 handle, OdDbObjectPtr (*create)())
{
  // Gives the object that holds the handle, opened for write, or puts a new one from create under
  // it. An object of another class that holds the handle already is handed back as it is, so a
  // caller that depends on the class has to check it, as readBlocksSection does for the block
  // begin.
  const OdDbObjectId id = database()->idFromHandle(OdDbHandle(handle), true);
  m_currentId = id;
  OdDbObjectPtr object = id.stub()->object() ? id.openObject(OdDbObject::kForWrite) : OdDbObjectPtr();
  if (object.isNull()) {
    object = create();
    id.stub()->setObject(object.get());
  }
  return object;
}

// Looks ahead in the current object without moving the reader: the mark is taken first and
// restored however the loop ends. An empty group 2 does not stop the search, and an empty result
// means that the object has no other.
OdString OdDbDxfLoader::peekName()
{
  const Mark start = mark();
  OdString name;
  while (!m_pFiler->atEndOfObjectData()) {
    if (m_pFiler->nextCode() != 2) continue;
    name = m_pFiler->readString();
    if (!name.isEmpty()) break;
  }
  restore(start);
  return name;
}

// A round of the outer loop reads one definition: BLOCK, its entities, ENDBLK. The block begin has
// to be read first, because its reading settles which block record owns it, and that record then
// takes the entities. Spellings of the types are compared without regard to letter case.
void OdDbDxfLoader::readBlocksSection()
{
  OdDbDatabase* db = database();
  OdDbAuditInfo* audit = auditInfo();
  for (;;) {
    if (m_pFiler->nextCode() != 0) throw OdError(eInvalidGroupCode);
    const OdString type = upper(m_pFiler->readString());
    if (type == OD_T("ENDSEC")) return;
    if (type != OD_T("BLOCK")) throw OdError(eBadDxfSequence);
    // A block definition may add or rename block records: names met before are looked up again.
    forgetKnownBlocks();

    if (OdDbBlockTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForRead).get()).isNull())
      throw OdError(eBadDxfSequence);
    OdUInt64 handle;
    OdDbObjectId known;
    // For these older files the block begin gets a fresh handle, and its record is looked up ahead
    // of time by the name in its groups. For later files the handle comes from the file and known
    // stays null.
    if (dwgVersion() < kDbRelease13Early) {
      known = odDbBlockRecordNamed(db, peekName());
      handle = nextFreeHandle();
    } else {
      handle = readObjectHandle();
    }
    OdDbObjectPtr begin = objectAt(handle, [] { return OdDbObjectPtr(OdDbBlockBegin::createObject().get()); });
    if (OdDbBlockBegin::castFrom(begin.get()).isNull()) {
      // A handle that another object holds already: the block begin gets a new one.
      const OdUInt64 fresh = nextFreeHandle();
      // The report names both handles. The object that held the first one keeps it, and just the
      // block begin moves to the fresh one.
      reportRepeatedHandle(OD_T("BLOCK"), handle, fresh);
      begin = objectAt(fresh, [] { return OdDbObjectPtr(OdDbBlockBegin::createObject().get()); });
    }
    const OdDbObjectId beginId = begin->objectId();
    // The block begin's groups name its block record, which its reading finds or makes.
    if (!known.isNull()) begin->setOwnerId(known);
    const OdResult read = begin->readDxf(m_pFiler.get());
    if (read != eOk) throw OdError(read);
    skipToNextGroupZero();
    // Both ids are copied out before release(), since the pointer cannot be asked for them
    // afterwards.
    const OdDbObjectId recordId = begin->ownerId();
    begin.release();
    OdDbBlockTableRecordPtr record =
        recordId.isNull() ? OdDbBlockTableRecordPtr()
                          : OdDbBlockTableRecord::castFrom(recordId.openObject(OdDbObject::kForWrite).get());
    if (record.isNull()) throw OdError(eBadDxfSequence);
    OdDbLoaderAccess::setBlockBeginId(record.get(), beginId);

    for (;;) {
      if (m_pFiler->nextCode() != 0) throw OdError(eInvalidGroupCode);
      const OdString entityType = m_pFiler->readString();
      if (entityType.compareNoCase(OD_T("ENDBLK")) == 0) {
        const OdUInt64 endHandle = readObjectHandle();
        OdDbObjectPtr end = objectAt(endHandle, [] { return OdDbObjectPtr(OdDbBlockEnd::createObject().get()); });
        const OdDbObjectId endId = end->objectId();
        end->readDxf(m_pFiler.get());
        skipToNextGroupZero();
        // Set after the reading, whatever owner the groups gave, so that the block end belongs to
        // the same record as the block begin.
        endId.stub()->setOwnerId(recordId);
        OdDbLoaderAccess::setBlockEndId(record.get(), endId);
        break;
      }
      // A definition that lacks its ENDBLK ends here as well. The group 0 goes back for the outer
      // loop, which starts the next definition at BLOCK, returns at ENDSEC and throws
      // eBadDxfSequence at EOF.
      if (entityType.compareNoCase(OD_T("BLOCK")) == 0 || entityType.compareNoCase(OD_T("ENDSEC")) == 0 ||
          entityType.compareNoCase(OD_T("EOF")) == 0) {
        m_pFiler->pushBack();
        break;
      }
      // loadObject reads the type itself, so the group 0 just taken has to go back first.
      m_pFiler->pushBack();
      OdDbObjectPtr object = loadObject();
      OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
      // A record that gave nothing, or something that is no entity, is passed over inside a block.
      // readEntitiesSection throws for the second case.
      if (entity.isNull()) continue;
      // The owner from the file is dropped: an entity belongs to the definition it was read in.
      entity->setOwnerId(OdDbObjectId());
      try {
        record->appendOdDbEntity(entity.get());
      } catch (const OdError& e) {
        // This code means that the block does not take the entity's type. The entity is reported
        // and the reading goes on with the next one; other errors go up to the caller.
        if (e.code() != eIllegalEntityType) throw;
        OdString what = odDbFormatMessage(eInvalidSubentityType,
                                          (entity->isA()->getClassName() + handleInParentheses(entity->objectId())).c_str());
        if (!odDbDxfAuditLine(audit, OdString(), record.get(), what, odDbDxfMessage(db, eInvalid), odDbDxfMessage(db, eRemoved))) {
          OdDbAccess::warning(db, what);
        }
      }
    }
  }
}

// ---- ENTITIES ------------------------------------------------------------------------

void OdDbDxfLoader::readEntitiesSection()
{
  OdDbDatabase* db = database();
  OdDbAuditInfo* audit = auditInfo();
  // Both spaces are opened below as places for the entities, so a missing one is made first, even
  // if no entity in the file lies in it.
  if (db->getModelSpaceId().isNull() || db->getPaperSpaceId().isNull()) {
    OdDbSymbolTablePtr blocks = OdDbSymbolTable::castFrom(db->getBlockTableId().openObject(OdDbObject::kForWrite).get());
    if (blocks.isNull()) {
      OdRxObjectPtr made = odRuntimeCreateFromClassName(OD_T("AcDbBlockTable"));
      blocks = OdDbSymbolTable::castFrom(made.get());
      if (blocks.isNull()) throw OdError(eNotInitializedYet);
      // addObject gives the new table an id, and the slot has to hold it before the space ids are
      // asked for again below.
      OdDbLoaderAccess::setTableId(db, OD_T("BLOCK_RECORD"), db->addObject(blocks.get()));
    }
    const bool r12 = dwgVersion() <= kDbRelease12;
    if (db->getModelSpaceId().isNull()) {
      OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::createObject();
      space->setName(r12 ? OD_T("$MODEL_SPACE") : OD_T("*Model_Space"));
      blocks->add(space.get());
    }
    if (db->getPaperSpaceId().isNull()) {
      OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::createObject();
      space->setName(r12 ? OD_T("$PAPER_SPACE") : OD_T("*Paper_Space"));
      blocks->add(space.get());
    }
  }
  // The ids are asked for again because the steps above may have just made the spaces. One that
  // still leads to no block record throws here, before any entity is loaded.
  OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::castFrom(db->getModelSpaceId().openObject(OdDbObject::kForWrite).get());
  OdDbBlockTableRecordPtr paper = OdDbBlockTableRecord::castFrom(db->getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
  if (model.isNull() || paper.isNull()) throw OdError(eNotThatKindOfClass);
  if (m_pFiler->nextCode() != 0) throw OdError(eInvalidGroupCode);
  for (;;) {
    if (isSectionEnd(m_pFiler.get())) return;
    m_pFiler->pushBack();
    OdDbObjectPtr object = loadObject();
    if (!object.isNull()) {
      OdDbEntityPtr entity = OdDbEntity::castFrom(object.get());
      if (entity.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbEntity::desc());
      // The rest of the entity's groups is passed over first, since the check at the end of the
      // round expects the next group to be a 0.
      skipToNextGroupZero();
      const OdDbObjectId owner = entity->ownerId();
      // Model space is the default. An owner that is neither space, a null one included, sends the
      // entity there, and the branch below reports the change.
      OdDbBlockTableRecord* space = owner == paper->objectId() ? paper.get() : model.get();
      if (owner != model->objectId() && owner != paper->objectId()) {
        if (!odDbDxfAuditLine(audit, OdString(), entity.get(), odDbFormatMessage(eOwnerId, handleInParentheses(owner).c_str()),
                            odDbDxfMessage(db, eInvalid),
                            odDbFormatMessage(eSetTo504, handleInParentheses(model->objectId()).c_str()))) {
          OdDbAccess::warningForObject(db, eInvalidOwnerObject, entity->objectId());
        }
      }
      entity->setOwnerId(OdDbObjectId());
      space->appendOdDbEntity(entity.get());
    }
    if (m_pFiler->nextCode() != 0) throw OdError(eInvalidGroupCode);
  }
}

// ---- OBJECTS -------------------------------------------------------------------------

void OdDbDxfLoader::readObjectsSection()
{
  // Stays true until an object has been loaded, so a record that yields none does not take the
  // first one's place.
  bool first = true;
  if (m_pFiler->nextCode() != 0) throw OdError(eInvalidGroupCode);
  for (;;) {
    if (isSectionEnd(m_pFiler.get())) return;
    m_pFiler->pushBack();
    OdDbObjectPtr object = loadObject();
    if (!object.isNull()) {
      skipToNextGroupZero();
      OdDbLoaderAccess::adoptSunOfOwner(object.get());
      // The first object loaded becomes the named objects dictionary by its place in the section;
      // its class is not looked at here.
      if (first) OdDbLoaderAccess::setNamedObjectsDictionaryId(database(), object->objectId());
      first = false;
    }
    if (m_pFiler->nextCode() != 0) throw OdError(eInvalidGroupCode);
  }
}

// ---- THUMBNAILIMAGE and the preview only --------------------------------------------

void OdDbDxfLoader::readThumbnailSection(void* binaryDataOut)
{
  // The pointer has to be null or lead to an OdBinaryData. With null the chunks are read and
  // dropped.
  OdBinaryData* out = static_cast<OdBinaryData*>(binaryDataOut);
  while (!m_pFiler->atEndOfObjectData()) {
    const int code = m_pFiler->nextCode();
    if (code != 310) continue;
    OdBinaryData chunk;
    m_pFiler->readBinaryChunk(chunk);
    // The image comes in pieces that are joined in file order: chunks of 127, 127 and 46 bytes
    // give 300.
    if (out && !chunk.isEmpty()) out->insertRange(out->size(), chunk.getPtr(), chunk.getPtr() + chunk.size());
  }
}

// Reads the version at the start of the file and then searches from the end, so the sections
// between need not be read. A return before readThumbnailSection leaves the output as the caller
// passed it.
void OdDbDxfLoader::readPreview(void* binaryDataOut)
{
  OdStreamBuf* in = stream();
  // A file below 1024 bytes cannot fill one window of the backward search.
  if (!in || m_pFiler.isNull() || in->length() < 1024) return;
  // The file's version: only text files above R14 keep the preview in their last section.
  in->seek(0, kOdSeekFromStart);
  OdInt32 version = 16;
  // The first section must be the HEADER, and its $ACADVER comes before any group 0.
  for (;;) {
    if (m_pFiler->nextCode() != 0) continue;
    const OdString text = upper(m_pFiler->readString());
    if (text == OD_T("EOF")) return;
    if (text == OD_T("SECTION")) break;
  }
  if (m_pFiler->nextCode() != 2) throw OdError(eBadDxfSequence);
  if (upper(m_pFiler->readString()) != OD_T("HEADER")) return;
  for (;;) {
    const int code = m_pFiler->nextCode();
    // A group 0 ends the header. Without $ACADVER the version is not known, and no preview is
    // looked for.
    if (code == 0) return;
    if (code != 9 || m_pFiler->readString() != OD_T("$ACADVER")) continue;
    m_pFiler->nextCode();
    version = odDbReleaseCode(odDbAsciiOf(m_pFiler->readString()).c_str());
    break;
  }
  if (version <= kDbRelease14 || version == kDbReleaseUnknown) return;

  // Backwards through windows of 1024 bytes that overlap by 20 for the last "SECTION".
  const OdUInt64 length = in->length();
  const OdUInt64 kWindow = 1024;
  // The distance of the window's start from the end of the file is 1024, then 2028, then 3032.
  // Thanks to the 20 shared bytes, a 7-letter word cut by the edge of one window lies whole in the
  // next.
  for (OdUInt64 back = kWindow; back <= length; back += kWindow - 20) {
    OdUInt64 at = length - back;
    char window[1024];
    in->seek(OdInt64(at), kOdSeekFromStart);
    in->getBytes(window, OdUInt32(kWindow));
    int found = -1;
    for (int i = 0; i + 7 <= int(kWindow) - 1; ++i) {
      if (std::string(window + i, 7) == "SECTION") {
        found = i;
        break;
      }
    }
    if (found < 0) continue;
    // The word is too near the window's start for the group-code line before it to be seen. The
    // window moves 10 bytes back and the word keeps its place in the file: found = 4 in a window
    // at 5000 becomes found = 14 at 4990, byte 5004 both times.
    if (found < 10) {
      if (at < 10) return;
      at -= 10;
      in->seek(OdInt64(at), kOdSeekFromStart);
      in->getBytes(window, OdUInt32(kWindow));
      found += 10;
    }
    int i = found - 1;
    // The word has to start a line. If it is the tail of a longer text, the search ends without a
    // preview.
    if (window[i] != '\r' && window[i] != '\n') return;
    // Over the line break (a pair counts as one), then back over the group-code line.
    if (i > 0 && (window[i - 1] == '\r' || window[i - 1] == '\n') && window[i - 1] != window[i]) --i;
    --i;
    // For the bytes CR LF, two blanks, "0", CR LF, SECTION, with the first CR at index 0, the word
    // is at 7. The pair before it moves i from 6 to 5 and then to 4, the "0". Three steps reach
    // the LF at 1, and the filer is set to 2, the start of the group-code line. The limit of 10
    // steps refuses a line too long for a group code.
    int steps = 0;
    while (i >= 0 && window[i] != '\r' && window[i] != '\n' && steps < 10) {
      --i;
      ++steps;
    }
    if (i < 0 || (window[i] != '\r' && window[i] != '\n')) return;
    m_pFiler->seek(OdInt64(at + OdUInt64(i + 1)), kOdSeekFromStart);
    // The filer reads the place as groups to confirm it. If they are not 0 and SECTION, the match
    // was other text, and the search goes on further back.
    if (m_pFiler->nextCode() != 0 || upper(m_pFiler->readString()) != OD_T("SECTION")) continue;
    if (m_pFiler->nextCode() == 2 && upper(m_pFiler->readString()) == OD_T("THUMBNAILIMAGE"))
      readThumbnailSection(binaryDataOut);
    // A confirmed section of another name ends the search too; sections before it are not tried.
    return;
  }
}
