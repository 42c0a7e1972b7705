// OdDbDxfWriter: the file layout of DXF and its sections other than HEADER.
#include "database/core/host/OdDbReleaseCodes.h"
#include "filers/dxf/writer/OdDbDxfWriter.h"
#include <new>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdRxEvent.h"
#include "database/core/io/OdDbReadDriver.h"
#include "database/entities/OdDbEntity.h"
#include "database/filing/OdBinaryData.h"
#include "database/objects/OdDbProxyData.h"
#include "filers/dxf/OdDbCommonDxfFilerImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/classes/OdDbReleaseDxfNames.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"

KIT_RX_DEFINE(OdDbDxfWriter, OdDbFilerController);

namespace {
// Fires beginDxfOut when made; when it goes, dxfOutComplete if the write finished, else
// abortDxfOut (the write left through an error).
class DxfOutEventScope
{
public:
  explicit DxfOutEventScope(OdDbDatabase* database) : m_database(database) { odDbFireDxfOut(database, 0); }
  ~DxfOutEventScope()
  {
    // A reactor's exception must not leave a destructor that may run during unwinding.
    try {
      odDbFireDxfOut(m_database, m_inProgress ? 1 : 2);
    } catch (...) {
    }
  }
  void finished() { m_inProgress = false; }

private:
  OdDbDatabase* m_database;
  bool m_inProgress = true;
};

// The filer's groups collected in its output block for the write: sent when the write ends,
// and what was collected also when it leaves through an error (as written group by group).
class BufferedOutputScope
{
public:
  explicit BufferedOutputScope(OdDbDxfFiler* filer) : m_filer(dynamic_cast<OdDbCommonDxfFilerImpl*>(filer))
  {
    if (m_filer) m_filer->setBufferedOutput(true);
  }
  ~BufferedOutputScope()
  {
    try {
      if (m_filer) m_filer->setBufferedOutput(false);
    } catch (...) {
    }
  }
  // Sends the groups; a failure to write them is the write's failure.
  void finished()
  {
    OdDbCommonDxfFilerImpl* filer = m_filer;
    m_filer = nullptr;
    if (filer) filer->setBufferedOutput(false);
  }

private:
  OdDbCommonDxfFilerImpl* m_filer;
};

// Preview bytes per group 310.
const OdUInt32 kChunk = 127;
}  // namespace

OdDbDxfWriter::OdDbDxfWriter() = default;
OdDbDxfWriter::~OdDbDxfWriter() = default;

OdSmartPtr<OdDbDxfWriter> OdDbDxfWriter::create(OdDbDxfFiler* filer)
{
  if (!filer) throw OdError(eNullObjectPointer);
  OdSmartPtr<OdDbDxfWriter> writer = OdRxObjectImpl<OdDbDxfWriter>::createObject();
  writer->m_pFiler = filer;
  filer->setController(writer.get());
  return writer;
}

OdResult OdDbDxfWriter::execute()
{
  try {
    writeDatabase(database());
  } catch (const std::bad_alloc&) {
    throw OdError(eOutOfMemory);
  }
  return eOk;
}

void OdDbDxfWriter::beginSection(const char* name)
{
  m_pFiler->writeString(0, OdString(u"SECTION"));
  m_pFiler->writeString(2, OdString(name, 0));
}

void OdDbDxfWriter::endSection() { m_pFiler->writeString(0, OdString(u"ENDSEC")); }

void OdDbDxfWriter::takeQueued()
{
  const OdArray<TypedId>& found = references();
  for (OdUInt32 i = 0; i < found.size(); ++i) m_queue.push_back(found[i].id());
  clearReferences();
}

void OdDbDxfWriter::writeOpenObject(const OdDbObject* object)
{
  object->writeDxf(m_pFiler.get());
  takeQueued();
}

namespace
{
// The object of `id` open for read; null when it is none, erased or does not open.
OdDbObjectPtr openLive(const OdDbObjectId& id)
{
  OdDbObjectPtr object;
  if (id.isNull() || id.isErased() || id.openObjectResult(object, OdDbObject::kForRead) != eOk) return OdDbObjectPtr();
  return object;
}
}  // namespace

void OdDbDxfWriter::writeObject(const OdDbObjectId& id)
{
  const OdDbObjectPtr object = openLive(id);
  if (!object.isNull()) writeOpenObject(object.get());
}

void OdDbDxfWriter::writeDatabase(OdDbDatabase* db)
{
  if (!db) throw OdError(eNoDatabase);
  if (m_pFiler.isNull()) throw OdError(eNullObjectPointer);
  DxfOutEventScope events(db);
  beginWriting(db);
  BufferedOutputScope output(m_pFiler.get());
  try {
    m_queue.clear();
    clearReferences();
    // What the sections look up and would otherwise make in mid-write is made first, so
    // that the handle seed in the header covers it: the multiline-style dictionary and the
    // BLOCK and ENDBLK objects of every block.
    db->getMLineStyleDictionaryId(true);
    {
      OdDbObjectPtr table;
      if (db->getBlockTableId().openObjectResult(table, OdDbObject::kForRead) == eOk)
        if (const OdDbSymbolTable* blocks = dynamic_cast<const OdDbSymbolTable*>(table.get()))
          for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
            OdDbSymbolTableRecordPtr record = it->getRecord();
            if (OdDbBlockTableRecord* block = dynamic_cast<OdDbBlockTableRecord*>(record.get())) {
              block->openBlockBegin();
              block->openBlockEnd();
            }
          }
    }
    m_queue.push_back(db->getNamedObjectsDictionaryId());

    const OdInt32 v = version();
    writeHeaderSection();
    if (v > kDbRelease12) writeClassesSection();
    writeTablesSection();
    writeBlocksSection();
    writeEntitiesSection();
    if (v > kDbRelease13Early2) {
      writeObjectsSection();
      if (v > kDbRelease2000Early) writeThumbnailSection();
    }
    m_pFiler->writeString(0, OdString(u"EOF"));
    output.finished();
  } catch (...) {
    clearReferences();
    end();
    throw;
  }
  clearReferences();
  end();
  events.finished();
}

// ---- CLASSES --------------------------------------------------------------------------------

bool odClassWasProxy(const OdRxClass* cls)
{
  if (!cls || !odRuntimeIsRunning()) return true;
  OdRxDictionaryPtr registered = odRuntimeClassDictionary();
  return registered.isNull() || registered->valueByKey(cls->getClassName()).isNull();
}

OdUInt16 odClassItemClassId(const OdRxClass* cls)
{
  if (const OdProxyClass* proxy = dynamic_cast<const OdProxyClass*>(cls)) return proxy->isEntity() ? 0x1F2 : 0x1F3;
  const OdRxClass* entity = OdDbEntity::desc();
  return cls && entity && cls->isDerivedFrom(entity) ? 0x1F2 : 0x1F3;
}

void OdDbDxfWriter::writeClassRecord(OdDbDxfFiler* filer, OdRxClass* cls, bool wasProxy)
{
  const OdInt32 v = filer->fileVersion();
  OdUInt32 flags = cls->getProxyFlags();
  if (v > kDbRelease13) flags &= ~0x8000u;
  filer->writeString(0, OdString(u"CLASS"));
  filer->writeString(1, odDbDxfNameForRelease(cls, v));
  filer->writeString(2, cls->getClassName());
  filer->writeString(3, cls->getApplicationName());
  filer->writeInt32(90, OdInt32(flags));
  if (v >= kDbRelease2004Early) filer->writeInt32(91, 1);
  filer->writeInt8(280, wasProxy ? 1 : 0);
  filer->writeInt8(281, odClassItemClassId(cls) == 0x1F2 ? 1 : 0);
}

void OdDbDxfWriter::writeClassesSection()
{
  beginSection("CLASSES");
  OdRxDictionary* classes = database()->classDictionary();
  OdRxDictionaryPtr registered = odRuntimeIsRunning() ? odRuntimeClassDictionary() : OdRxDictionaryPtr();
  const OdUInt32 count = classes ? classes->entryCount() : 0;
  for (OdUInt32 i = 0; i < count; ++i) {
    OdRxObjectPtr entry = classes->valueById(i);
    // An empty place in the list has nothing to describe.
    if (entry.isNull()) continue;
    OdRxClass* cls = dynamic_cast<OdRxClass*>(entry.get());
    if (!cls) throw OdError_NotThatKindOfClass(entry->isA(), OdRxClass::desc());
    OdRxObjectPtr known = registered.isNull() ? OdRxObjectPtr() : registered->valueByKey(cls->getClassName());
    if (!known.isNull()) {
      OdRxClass* found = dynamic_cast<OdRxClass*>(known.get());
      if (!found) throw OdError_NotThatKindOfClass(known->isA(), OdRxClass::desc());
      cls = found;
    }
    writeClassRecord(m_pFiler.get(), cls, known.isNull());
  }
  endSection();
}

// ---- TABLES ---------------------------------------------------------------------------------

void OdDbDxfWriter::writeTablesSection()
{
  OdDbDatabase* db = database();
  const OdInt32 v = version();
  beginSection("TABLES");
  const struct
  {
    OdDbObjectId id;
    bool written;
  } tables[] = {
      {db->getViewportTableId(), v >= kDbRelease10Early}, {db->getLinetypeTableId(), true}, {db->getLayerTableId(), true},
      {db->getTextStyleTableId(), true},   {db->getViewTableId(), true},     {db->getUCSTableId(), v > kDbRelease9},
      {db->getRegAppTableId(), v > kDbRelease10},    {db->getDimStyleTableId(), v > kDbRelease10}, {db->getBlockTableId(), v > kDbRelease12},
  };
  for (const auto& table : tables) {
    if (!table.written || table.id.isNull() || table.id.isErased()) continue;
    OdDbObjectPtr object;
    if (table.id.openObjectResult(object, OdDbObject::kForRead) != eOk || object.isNull()) continue;
    if (!dynamic_cast<OdDbSymbolTable*>(object.get()))
      throw OdError_NotThatKindOfClass(object->isA(), OdDbSymbolTable::desc());
    writeOpenObject(object.get());
  }
  endSection();
}

// ---- BLOCKS and ENTITIES --------------------------------------------------------------------

void OdDbDxfWriter::writeBlockEntities(const OdDbObjectId& blockId)
{
  OdDbObjectPtr object;
  if (blockId.isNull() || blockId.openObjectResult(object, OdDbObject::kForRead) != eOk) return;
  const OdDbBlockTableRecord* block = dynamic_cast<const OdDbBlockTableRecord*>(object.get());
  if (!block) return;
  for (OdDbObjectIteratorPtr it = block->createEntityIterator(true, true); !it->done(); it->step(true, true))
    writeObject(it->objectId());
}

void OdDbDxfWriter::writeBlocksSection()
{
  OdDbDatabase* db = database();
  const OdInt32 v = version();
  beginSection("BLOCKS");
  const OdDbObjectId modelSpace = db->getModelSpaceId();
  const OdDbObjectId paperSpace = db->getPaperSpaceId();
  OdDbObjectPtr table;
  if (db->getBlockTableId().openObjectResult(table, OdDbObject::kForRead) == eOk && !table.isNull()) {
    const OdDbSymbolTable* blocks = dynamic_cast<const OdDbSymbolTable*>(table.get());
    if (!blocks) throw OdError_NotThatKindOfClass(table->isA(), OdDbSymbolTable::desc());
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step()) {
      const OdDbObjectId id = it->getRecordId();
      const bool layout = id == modelSpace || id == paperSpace;
      if (layout && v <= kDbRelease10) continue;
      OdDbSymbolTableRecordPtr record = it->getRecord();
      OdDbBlockTableRecord* block = dynamic_cast<OdDbBlockTableRecord*>(record.get());
      if (!block) continue;
      OdDbObjectPtr begin = block->openBlockBegin();
      if (begin.isNull() || !dynamic_cast<OdDbEntity*>(begin.get())) throw OdError(eNullObjectPointer);
      writeOpenObject(begin.get());
      begin.release();
      if (!layout && !block->isFromXrefAttach() && !block->isFromXrefOverlay()) writeBlockEntities(id);
      OdDbObjectPtr end = block->openBlockEnd();
      if (!end.isNull()) writeOpenObject(end.get());
    }
  }
  endSection();
}

void OdDbDxfWriter::writeEntitiesSection()
{
  OdDbDatabase* db = database();
  beginSection("ENTITIES");
  writeBlockEntities(db->getModelSpaceId());
  if (version() > kDbRelease10) writeBlockEntities(db->getPaperSpaceId());
  endSection();
}

// ---- OBJECTS and THUMBNAILIMAGE -------------------------------------------------------------

void OdDbDxfWriter::writeObjectsSection()
{
  beginSection("OBJECTS");
  // Objects queued while earlier ones are written join the walk: the length is read anew
  // before each step. A dictionary entry may name a symbol table or one of its records
  // (another writer's DWG has the root dictionary's ACAD_COLOR name a table control): the
  // entry keeps its handle, and the table stays where tables go, in TABLES or, for tables DXF
  // has no section for, nowhere; written here too it would be a second object of one handle.
  for (size_t i = 0; i < m_queue.size(); ++i) {
    const OdDbObjectPtr object = openLive(m_queue[i]);
    if (object.isNull()) continue;
    if (dynamic_cast<const OdDbSymbolTable*>(object.get()) || dynamic_cast<const OdDbSymbolTableRecord*>(object.get()))
      continue;
    writeOpenObject(object.get());
  }
  endSection();
}

void OdDbDxfWriter::writeThumbnailSection()
{
  const OdBinaryData* image = static_cast<const OdBinaryData*>(preview());
  if (!image || image->isEmpty()) return;
  beginSection("THUMBNAILIMAGE");
  const OdUInt32 length = image->length();
  m_pFiler->writeInt32(90, OdInt32(length));
  for (OdUInt32 at = 0; at < length; at += kChunk)
    m_pFiler->writeBinaryChunk(310, image->getPtr() + at, length - at < kChunk ? length - at : kChunk);
  endSection();
}

// ---- registration with the write driver ------------------------------------------------------

OdDbDatabaseFilerControllerPtr odDxfNewWriter(OdDbFiler* filer)
{
  OdDbDxfFiler* dxf = dynamic_cast<OdDbDxfFiler*>(filer);
  if (!dxf) return OdDbDatabaseFilerControllerPtr();
  return OdDbDatabaseFilerControllerPtr(OdDbDxfWriter::create(dxf).get());
}

// A writer that someone else registered already is left to them.
void odDxfRegisterWriter()
{
  if (!odDbControllerFactory("OdDbDxfWriter")) odDbRegisterControllerFactory("OdDbDxfWriter", odDxfNewWriter);
}

void odDxfUnregisterWriter()
{
  if (odDbControllerFactory("OdDbDxfWriter") == odDxfNewWriter) odDbRegisterControllerFactory("OdDbDxfWriter", nullptr);
}
