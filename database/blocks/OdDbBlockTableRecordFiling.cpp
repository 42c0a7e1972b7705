// OdDbBlockTableRecord filing: the DWG fields of every filer kind and release, the DXF groups,
// and the replay of the block's own undo records.
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockBegin.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbEntity.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdDbDeepCloneFiler.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbStub.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/symtab/OdDbSymbolTableRecordFiling.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

namespace
{

// Ids as a count and the ids as hard owners; reading appends each id as it comes, so a
// count the stream cannot hold ends at the stream's end instead of allocating for it.
template <class Io, class Self>
void fileCountedIds(Io& io, Self& ids)
{
  OdUInt32 n = ids.size();
  if (!io.count32(n, 0)) return;
  // Irregular by nature: the reader appends as it goes instead of sizing the list first.
  if constexpr (Io::kReading) {
    ids.clear();
    for (OdUInt32 i = 0; i < n && io.status() == eOk; ++i) {
      OdDbObjectId id;
      io.hardOwnership(id);
      ids.push_back(id);
    }
  } else {
    for (const OdDbObjectId& id : ids) io.hardOwnership(id);
  }
}

// The owned entities (item 8) of a block that is no external reference. Files of R2000 and
// older give only the first and the last entity (the entities chain to each other); the
// writer of such a file reaches every entity through the references this list registers.
template <class Io, class Self>
void fileEntityList(Io& io, Self& d)
{
  const OdDbFiler::FilerType kind = io.kind();
  // Undo records the list by its own records; the clone filers leave it to the clone's
  // appending of each copied entity to its new owner.
  if (kind == OdDbFiler::kUndoFiler || kind == OdDbFiler::kIdXlateFiler || kind == OdDbFiler::kDeepCloneFiler)
    return;
  if (kind == OdDbFiler::kWblockCloneFiler) return;
  if (kind == OdDbFiler::kFileFiler && io.version() <= kDbRelease2000) {
    // Irregular by nature: a file holds the first and last entity, the writer sends the chain.
    if constexpr (Io::kReading) {
      io.softPointer(d.m_firstLinked);
      io.softPointer(d.m_lastLinked);
      d.entityIds().clear();
    } else {
      odDbWriteEntityChain(io, d.entityIds());
    }
    return;
  }
  io.onRead(d, [](auto& self) { self.m_firstLinked = self.m_lastLinked = OdDbObjectId(); });
  fileCountedIds(io, d.entityIds());
}

// Item 8 of an external reference: its own entities are its drawing's, so only the state byte
// goes to in-memory copies, and the id walks get the attached drawing's model-space entities.
template <class Io, class Self>
void fileXrefEntityList(Io& io, Self& d)
{
  const OdDbFiler::FilerType kind = io.kind();
  // Irregular by nature: each filer kind resets other state on reading than it files on writing.
  if constexpr (Io::kReading) {
    if (kind == OdDbFiler::kUndoFiler) {
      if (!d.m_pXrefDatabase) d.setFlagBit(kOdDbBlockResolved, false);
    } else {
      d.setBlockFlag(kOdDbBlockLoadFailed, false);
      d.setFlagBit(kOdDbBlockResolved, false);
    }
    switch (kind) {
    case OdDbFiler::kFileFiler:
      d.setFlagBit(kOdDbBlockReferenced, false);
      d.entityIds().clear();
      break;
    case OdDbFiler::kCopyFiler:
    case OdDbFiler::kPageFiler: io.uint8(d.m_blockFlags); break;
    case OdDbFiler::kUndoFiler:
    case OdDbFiler::kIdXlateFiler:
    case OdDbFiler::kDeepCloneFiler:
    case OdDbFiler::kWblockCloneFiler: d.entityIds().clear(); break;
    default: break;
    }
  } else {
    if (kind == OdDbFiler::kCopyFiler || kind == OdDbFiler::kPageFiler) {
      io.uint8(d.m_blockFlags);
    } else if ((kind == OdDbFiler::kIdFiler || kind == OdDbFiler::kPurgeFiler) && d.m_pXrefDatabase) {
      OdDbObjectPtr model = d.m_pXrefDatabase->getModelSpaceId().openObject(OdDbObject::kForRead);
      const OdDbBlockTableRecordImpl* modelImpl =
          dynamic_cast<const OdDbBlockTableRecordImpl*>(OdDbObjectImpl::getImpl(model.get()));
      if (modelImpl && modelImpl != &d) fileCountedIds(io, modelImpl->entityIds());
    }
  }
}

// Item 12: the live references (code 1) and nested external references (code 2), ended by 0.
template <class Io, class Self>
void fileReferenceList(Io& io, Self& d)
{
  // Irregular by nature: the reader takes tagged ids to the 0, the writer sends two lists.
  if constexpr (Io::kReading) {
    d.m_blockRefIds.clear();
    d.m_blockRefIndexed = false;
    d.m_nestedXrefIds.clear();
    // A block's copy lists only the references that insert it: each copied reference adds
    // itself when it closes, and the source's references insert the source.
    const bool copy = io.kind() == OdDbFiler::kDeepCloneFiler || io.kind() == OdDbFiler::kWblockCloneFiler;
    for (;;) {
      OdUInt8 code = 0;
      io.uint8(code);
      if (code == 0 || io.status() != eOk) break;
      OdDbObjectId id;
      if (code == 1) {
        io.softPointer(id);
        if (!copy && !id.isNull() && !id.isErased()) d.m_blockRefIds.push_back(id);
      } else if (code == 2) {
        io.softPointer(id);
        if (!id.isNull()) d.m_nestedXrefIds.push_back(id);
      }
    }
  } else {
    for (const OdDbObjectId& id : d.m_blockRefIds) {
      if (id.isNull() || id.isErased()) continue;
      io.uint8(OdUInt8(1));
      io.softPointer(id);
    }
    for (const OdDbObjectId& id : d.m_nestedXrefIds) {
      if (id.isErased()) continue;
      io.uint8(OdUInt8(2));
      io.softPointer(id);
      io.filer()->addReference(id, OdDbDwgFiler::kHardPointerRef);
    }
    io.uint8(OdUInt8(0));
  }
}

// The block begin or end (items 7 and 9). A clone's copy is not handed the source's objects:
// a clone filer would copy them as owned entities, which a block's list refuses; the copy
// makes its own when it is closed or saved.
template <class Io, class Id>
void fileBracket(Io& io, Id& id)
{
  const OdDbFiler::FilerType kind = io.kind();
  const bool clone = kind == OdDbFiler::kDeepCloneFiler || kind == OdDbFiler::kWblockCloneFiler;
  io.converted(id, [&](const OdDbObjectId& own) { return clone ? OdDbObjectId() : own; },
               [](const OdDbObjectId& read) { return read; }, [](auto& inner, auto& v) { inner.hardOwnership(v); });
}

// The whole record after the symbol-table record's fields. The full name went with the base
// (the record name field holds it); in-memory filers add the base name.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbBlockTableRecordImpl> fileDwg(Io& io, Self& d)
{
  const OdDbFiler::FilerType kind = io.kind();
  const bool nameless = kind == OdDbFiler::kFileFiler || kind == OdDbFiler::kIdXlateFiler ||
                        kind == OdDbFiler::kDeepCloneFiler || kind == OdDbFiler::kWblockCloneFiler;
  if (!nameless) {
    io.text(d.m_baseName);
  } else {
    io.onRead(d, [&](auto& self) {
      if (kind == OdDbFiler::kFileFiler) {
        self.setBlockFlag(kOdDbBlockLoadFailed | kOdDbBlockNameNotSplit, false);
        self.setFlagBit(kOdDbBlockResolved, false);
      }
      if (kind != OdDbFiler::kIdXlateFiler) self.m_baseName = self.m_name;
    });
  }
  io.flagBit(d.m_flags, kOdDbBlockAnonymous);
  io.flagBit(d.m_flags, kOdDbBlockHasAttributes);
  io.flagBit(d.m_flags, kOdDbBlockXref);
  io.flagBit(d.m_flags, kOdDbBlockOverlaid);
  const int version = io.version();
  if (version > kDbRelease14) io.flagBit(d.m_blockFlags, kOdDbBlockUnloaded);
  fileBracket(io, d.m_blockBeginId);
  if (d.isXref()) fileXrefEntityList(io, d);
  else fileEntityList(io, d);
  io.onRead(d, [](auto& self) { self.setBlockFlag(kOdDbBlockDrawing | kOdDbBlockTransient, false); });
  fileBracket(io, d.m_blockEndId);
  io.point3d(d.m_origin);
  OdString path = d.m_xrefPath.fileName();
  io.text(path);
  // Only a file read moves the drawing's dependency; other filers (undo, copies) set the name
  // alone and leave the registration as it was, so a fresh copy registers when it closes.
  io.onRead(d, [&](auto& self) {
    self.m_xrefPath.setFileName(path, kind == OdDbFiler::kFileFiler ? self.database() : nullptr);
  });
  if (version > kDbRelease14) {
    fileReferenceList(io, d);
    io.hardPointer(d.m_layoutId);
    io.text(d.m_comments);
    OdUInt32 n = d.m_preview.size();
    if (io.count32(n, 8) && n) io.bytes(d.m_preview, n);
    io.onRead(d, [&](auto& self) {
      if (n == 0) self.m_preview.clear();
    });
  }
  if (io.version() >= kDbRelease2007Early) {
    io.int16(d.m_insertUnits);
    io.boolean(d.m_explodable);
    io.int8(d.m_blockScaling);
  }
}

bool endsWithDigit(const OdString& name)
{
  const int n = name.getLength();
  return n > 0 && name[n - 1] >= '0' && name[n - 1] <= '9';
}

// A file's block begin must be owned by its record: repaired and reported.
void checkBlockBeginOwner(OdDbBlockTableRecord* record, OdDbBlockTableRecordImpl& d, OdDbDwgFiler* filer)
{
  if (d.m_blockBeginId.isNull()) return;
  OdDbObjectPtr begin = d.m_blockBeginId.openObject(OdDbObject::kForRead, true);
  if (begin.isNull() || begin->ownerId() == d.m_id) return;
  const OdString owner = odDbObjectIdToStr(begin->ownerId());
  d.m_blockBeginId.stub()->setOwnerId(d.m_id);
  const OdString message = odDbFormatMessage(eBlockBeginOwnerIdIsInvalid, owner.c_str());
  if (OdDbAuditInfo* audit = filer->auditInfo()) {
    OdDbAccess::auditPrintError(audit, record, message, odDbFormatMessage(eInvalid), odDbFormatMessage(eRepaired));
    OdDbAccess::auditErrorsFound(audit, 1);
    OdDbAccess::auditErrorsFixed(audit, 1);
  } else {
    OdDbAccess::warning(filer->database(), odDbObjectToStr(record) + OdString(OD_T(": ")) + message);
  }
}
}  // namespace

void OdDbBlockTableRecord::writeDwgFields(OdDbDwgFiler* filer) const
{
  assertReadEnabled();
  // A file gets the block's begin and end objects, made when missing.
  if (filer->filerKind() == OdDbFiler::kFileFiler) {
    OdDbBlockTableRecord* self = const_cast<OdDbBlockTableRecord*>(this);
    const OdDbBlockTableRecordImpl* d = implOf(this);
    if (d->m_blockBeginId.isNull() || d->m_blockBeginId.isErased()) {
      if (d->m_blockBeginId.isErased()) implOf(self)->m_blockBeginId = OdDbObjectId();
      self->openBlockBegin(kForRead);
    }
    if (d->m_blockEndId.isNull() || d->m_blockEndId.isErased()) {
      if (d->m_blockEndId.isErased()) implOf(self)->m_blockEndId = OdDbObjectId();
      self->openBlockEnd(kForRead);
    }
  }
  OdDbSymbolTableRecord::writeDwgFields(filer);
  DwgWriter io(filer, this);
  fileDwg(io, *implOf(this));
}

OdResult OdDbBlockTableRecord::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled();
  const OdResult result = OdDbSymbolTableRecord::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbBlockTableRecordImpl* d = implOf(this);
  DwgReader io(filer, this);
  fileDwg(io, *d);
  if (io.status() != eOk) return io.status();
  if (io.isFile()) {
    const OdString& base = d->m_baseName;
    if (base.getLength() >= 3 && base[0] == OdChar('*') && endsWithDigit(base)) {
      d->setNameForVersion(d->m_name, io.version());
    } else if (d->isAnonymous() && (base.compareNoCase(OD_T("*Model_Space")) == 0 ||
                                    base.compareNoCase(OD_T("*Paper_Space")) == 0)) {
      d->setAnonymous(false);
    }
    checkBlockBeginOwner(this, *d, filer);
  }
  // Undo may have changed the entity list.
  if (io.kind() == OdDbFiler::kUndoFiler) d->sortentsEntitiesChanged();
  return eOk;
}

// ---- DXF ---------------------------------------------------------------------------------

namespace
{
void writeLayout(OdDbDxfFiler* filer, const OdDbBlockTableRecordImpl& d, const OdDbObject*)
{
  if (!d.m_layoutId.isNull()) filer->writeObjectId(340, d.m_layoutId);
}
void readLayout(OdDbDxfFiler* filer, OdDbBlockTableRecordImpl& d, OdDbObject*)
{
  d.m_layoutId = filer->readObjectId();
}

void writePreview(OdDbDxfFiler* filer, const OdDbBlockTableRecordImpl& d, const OdDbObject*)
{
  if (!d.m_preview.isEmpty()) filer->writeBinaryChunk(310, d.m_preview);
}
void readPreview(OdDbDxfFiler* filer, OdDbBlockTableRecordImpl& d, OdDbObject*)
{
  OdBinaryData chunk;
  filer->readBinaryChunk(chunk);
  d.m_preview.append(chunk);
}

// The reference group: every entry of the list (erased references too), then the nested
// external references.
void writeReferences(OdDbDxfFiler* filer, const OdDbBlockTableRecordImpl& d, const OdDbObject*)
{
  if (d.m_blockRefIds.isEmpty()) return;
  filer->writeString(102, OdString(OD_T("{BLKREFS")));
  for (const OdDbObjectId& id : d.m_blockRefIds)
    if (!id.isNull()) filer->writeObjectId(331, id);
  for (const OdDbObjectId& id : d.m_nestedXrefIds) filer->writeObjectId(332, id);
  filer->writeString(102, OdString(OD_T("}")));
}

// References are not taken from the group: each reference adds itself when it is read.
void readReferences(OdDbDxfFiler* filer, OdDbBlockTableRecordImpl& d, OdDbObject*)
{
  if (filer->readString() != OdString(OD_T("{BLKREFS"))) return;
  for (int depth = 1; depth > 0;) {
    const int code = filer->nextCode();
    if (code == -1 || code == 0) {
      if (code == 0) filer->pushBack();
      return;
    }
    if (code == 102) {
      const OdString text = filer->readString();
      if (!text.isEmpty() && text[0] == OdChar('{')) ++depth;
      else if (!text.isEmpty() && text[0] == OdChar('}')) --depth;
    } else if (code == 331) {
      filer->readObjectId();
    } else if (code == 332) {
      d.m_nestedXrefIds.push_back(filer->readObjectId());
    }
  }
}

void readFlagByte(OdDbDxfFiler* filer, OdDbBlockTableRecordImpl& d, OdDbObject*)
{
  d.m_explodable = filer->readUInt8() != 0;
}

using BlockTableRecordRows = DxfRows<OdDbBlockTableRecordImpl>;
const DxfTable<OdDbBlockTableRecordImpl> kBlockDxf(
    OD_T("AcDbBlockTableRecord"),
    {
        odDbRecordNameRow<OdDbBlockTableRecordImpl>(),
        BlockTableRecordRows::custom(340, &readLayout, &writeLayout).since(22),
        BlockTableRecordRows::custom(310, &readPreview, &writePreview).since(22),
        BlockTableRecordRows::custom(102, &readReferences, &writeReferences).since(22),
        BlockTableRecordRows::field(70, &OdDbBlockTableRecordImpl::m_insertUnits).since(26),
        BlockTableRecordRows::custom(280, &readFlagByte,
                                     [](OdDbDxfFiler* f, const OdDbBlockTableRecordImpl& d,
                                        const OdDbObject*) { f->writeUInt8(280, d.m_explodable ? 1 : 0); })
            .since(26),
        BlockTableRecordRows::field(281, &OdDbBlockTableRecordImpl::m_blockScaling)
            .wire(DxfRow::kUInt8)
            .since(26),
    },
    nullptr,
    // The preview and the reference lists start empty: their groups add to them.
    DxfReadSteps<OdDbBlockTableRecordImpl>{[](OdDbDxfFiler*, OdDbBlockTableRecordImpl& d, OdDbObject*) {
                                             d.m_preview.clear();
                                             d.m_blockRefIds.clear();
                                             d.m_blockRefIndexed = false;
                                             d.m_nestedXrefIds.clear();
                                           },
                                           nullptr});
}  // namespace

// The marker is the record base's (it names the record's class); the DWG forms are irregular
// (a file's record makes its begin and end first, reading mends names and owners).
ODDB_DEFINE_FILING_FORMS(OdDbBlockTableRecord, OdDbSymbolTableRecord, kBlockDxf, OWN, OWN, DEF, ROWS, NONE,
                         NONE)

// ---- undo --------------------------------------------------------------------------------

void OdDbBlockTableRecord::replayUndoRecord(OdDbDwgFiler* filer, OdRxClass* recordClass)
{
  if (recordClass != desc()) {
    OdDbSymbolTableRecord::replayUndoRecord(filer, recordClass);
    return;
  }
  OdDbBlockTableRecordImpl* d = implOf(this);
  const OdInt16 opcode = filer->readInt16();
  switch (opcode) {
  case kOdDbBlockUndoFullName: {
    const OdString name = filer->readString();
    assertWriteEnabled(false);
    if (OdDbDwgFiler* undo = OdDbBlockTableRecordImpl::startUndo(this, kOdDbBlockUndoFullName))
      undo->writeString(d->m_name);
    d->m_name = name;
    break;
  }
  case kOdDbBlockUndoAppend: {
    const bool hadAttributes = filer->readBool();
    assertWriteEnabled(false);
    if (d->entityIds().isEmpty()) break;
    const OdDbObjectId last = d->entityIds().last();
    d->entityIds().removeLast();
    if (OdDbDwgFiler* undo = OdDbBlockTableRecordImpl::startUndo(this, kOdDbBlockUndoReappend))
      undo->writeHardPointerId(last);
    d->setHasAttributeDefinitions(hadAttributes);
    d->sortentsEntitiesChanged();
    break;
  }
  case kOdDbBlockUndoReappend: {
    OdDbObjectPtr object = filer->readHardPointerId().openObject(kForWrite, true);
    OdDbEntity* entity = dynamic_cast<OdDbEntity*>(object.get());
    if (!entity) throw OdError_NotThatKindOfClass(object.isNull() ? nullptr : object->isA(), OdDbEntity::desc());
    appendEntity(entity);
    break;
  }
  case kOdDbBlockUndoTakeOver:
  case kOdDbBlockUndoGiveBack: {
    const OdInt32 count = filer->readInt32();
    if (count < 0) throw OdError(eInvalidInput);
    OdArray<OdDbObjectId> owners, entities;
    for (OdInt32 i = 0; i < count; ++i) {
      owners.push_back(filer->readHardPointerId());
      entities.push_back(filer->readHardPointerId());
    }
    if (opcode == kOdDbBlockUndoGiveBack) {
      // Redo: the transfer again, which records its own undo.
      assumeOwnershipOf(entities);
      break;
    }
    // Undo: each entity goes back to its old owner.
    assertWriteEnabled(false);
    if (OdDbDwgFiler* undo = OdDbBlockTableRecordImpl::startUndo(this, kOdDbBlockUndoGiveBack)) {
      undo->writeInt32(count);
      for (OdInt32 i = 0; i < count; ++i) {
        undo->writeHardPointerId(owners[OdUInt32(i)]);
        undo->writeHardPointerId(entities[OdUInt32(i)]);
      }
    }
    for (OdUInt32 i = 0; i < entities.size(); ++i) {
      OdDbBlockTableRecordPtr owner =
          owners[i] == objectId() ? OdDbBlockTableRecordPtr(this)
                                  : OdDbBlockTableRecord::castFrom(owners[i].openObject(kForWrite, true).get());
      OdDbObjectPtr entity = entities[i].openObject(kForWrite, true);
      if (owner.isNull() || entity.isNull()) continue;
      owner->assertWriteEnabled(false);
      entity->setOwnerId(owners[i]);
      OdDbBlockTableRecordImpl* from = implOf(owner.get());
      const auto listed = d->entityIds().find(entities[i]);
      if (listed.valid()) d->entityIds().removeAt(listed);
      from->entityIds().push_back(entities[i]);
    }
    break;
  }
  case kOdDbBlockUndoAddRef: {
    filer->readSoftPointerId();
    assertWriteEnabled(false);
    if (d->m_blockRefIds.isEmpty()) break;
    const OdDbObjectId last = d->m_blockRefIds.last();
    d->m_blockRefIds.removeLast();
    d->blockReferenceRemoved(last);
    if (OdDbDwgFiler* undo = OdDbBlockTableRecordImpl::startUndo(this, kOdDbBlockUndoReaddRef))
      undo->writeSoftPointerId(last);
    break;
  }
  case kOdDbBlockUndoReaddRef: addBlockReferenceId(filer->readSoftPointerId()); break;
  case kOdDbBlockUndoRemoveRef: {
    const OdDbObjectId id = filer->readSoftPointerId();
    const OdInt32 position = filer->readInt32();
    if (position >= 0 && OdUInt32(position) < d->m_blockRefIds.size() && d->m_blockRefIds[OdUInt32(position)].isNull()) {
      assertWriteEnabled(false);
      if (OdDbDwgFiler* undo = OdDbBlockTableRecordImpl::startUndo(this, kOdDbBlockUndoReremoveRef))
        undo->writeSoftPointerId(id);
      d->m_blockRefIds[OdUInt32(position)] = id;
      d->blockReferenceAdded(id);
    } else {
      addBlockReferenceId(id);
    }
    break;
  }
  case kOdDbBlockUndoReremoveRef: removeBlockReferenceId(filer->readSoftPointerId()); break;
  default: break;
  }
}
