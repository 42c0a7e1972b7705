// The clone, wblock and insert commands: deepclone, deepclone1, wblockclone,
// wblockCloneRecord, proxyCloneTest, wblock and wblockTest of the group "DrxDebug clone tests",
// and testDbInsert, InsertEx and testRedirectedId of "DrxDebug".
#include <algorithm>
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/objects/OdDbHandle.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/services/OdDbSharedFunctions.h"
#include "geometry/OdGeScale3d.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStreamBuf.h"

namespace
{
// Share and creation codes of the system services' file open.
const OdUInt32 kOpenDenyAll = 0x10;
// Serves both for reading a drawing to insert and for the existing file that wblockCloneRecord
// writes into; the other writes deny sharing.
const OdUInt32 kDenyNone = 0x40;
const OdUInt32 kOpenCreateAlways = 2;
const OdUInt32 kOpenExisting = 3;
// The release of the DWG files the commands write (the 2010 format).
const OdInt32 kRelease2010 = 29;

// Asks for the target path of a write with the dwg extension as default. Commands call it only
// once they know there is something selected or produced, so an empty selection never reaches the
// file prompt.
OdString outputPath(OdDbUserIO* io) { return io->getFilePath(OdString(), 1, OdString(), OdString(u"dwg")); }

// Throws instead of answering null, so callers chain createDatabase or readFile onto the result
// without testing it. The pointer belongs to the drawing and is not to be released by the caller.
OdDbHostAppServices* hostServices(const ExCustDrawingCommand& cmd)
{
  OdDbHostAppServices* services = cmd.database->appServices();
  if (!services) throw OdError(eNotInitializedYet);
  return services;
}

// A new drawing with the defaults in the measurement of the command's.
OdDbDatabasePtr newDatabase(const ExCustDrawingCommand& cmd)
{
  // Taking the measurement from the command's drawing keeps source and target in the same unit
  // system; proxyCloneTest does not come through here and passes a fixed 0 instead.
  return hostServices(cmd)->createDatabase(true, cmd.database->getMEASUREMENT());
}

// Pairs the id map with the drawing that receives the clones. For a deep clone that is the
// command's own drawing, for a wblock clone the new one; the destination has to be set before the
// map is handed to the clone call.
OdDbIdMappingPtr mappingInto(OdDbDatabase* destination)
{
  OdDbIdMappingPtr map = odDbCreateIdMapping(8);
  map->setDestinationDatabase(destination);
  return map;
}

// The owner the selected objects are cloned under: model space for an entity, the block table
// for a block record (of the destination), null for anything else.
OdDbObjectId cloneOwner(const OdDbObjectId& first, OdDbDatabase* destination)
{
  // Only the first selected object decides the owner for the whole selection. If a line comes
  // first, everything goes under model space, even when a block record follows it in the list.
  OdDbObjectPtr object = first.openObject(OdDbObject::kForRead);
  if (!OdDbEntity::castFrom(object.get()).isNull()) return destination->getModelSpaceId();
  if (!OdDbBlockTableRecord::castFrom(object.get()).isNull()) return destination->getBlockTableId();
  return OdDbObjectId();
}

// Gathers the ids into a list before any cloning starts, so no iterator is still walking the block
// while the clone call adds objects. An empty block gives an empty list.
OdArray<OdDbObjectId> entitiesOf(const OdDbBlockTableRecord* block)
{
  OdArray<OdDbObjectId> ids;
  for (OdDbObjectIteratorPtr it = block->createEntityIterator(); !it->done(); it->step())
    ids.append(it->objectId());
  return ids;
}

// A new block named "ClonedBlock_" and the source's handle seed, added to the block table.
OdDbObjectId addClonedBlock(OdDbDatabase* source, OdDbDatabase* destination)
{
  // The name comes from the source drawing and the record goes into the destination, which differ
  // in wblockCloneRecord. With a handle seed printed as 2A5 the block is called ClonedBlock_2A5.
  // In deepclone1 both are the same drawing, and adding the record uses up handles there, so a
  // later run starts from another seed and gets another name.
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  OdString name;
  name.format(u"ClonedBlock_%ls", odDbHandleToStr(source->handseed()).c_str());
  block->setName(name);
  // The block table is held for write only for this one statement; the temporary pointer lets go
  // of it as soon as the new record's id is returned, before the caller starts cloning.
  return exCustOpenAs<OdDbBlockTable>(destination->getBlockTableId(), OdDbObject::kForWrite)
      ->add(block.get());
}

// Called from catch blocks, so it tests the host itself rather than going through hostServices,
// whose throw would replace the error being reported. Without a host the error is dropped quietly.
void warn(const ExCustDrawingCommand& cmd, const OdError& error)
{
  OdDbHostAppServices* host = cmd.database->appServices();
  if (host) host->warningText(host->formatMessage(error.code()));
}

// Turns a missing selection into an empty list, so callers need a single isEmpty test for both a
// null set and a set with nothing in it.
OdArray<OdDbObjectId> selectionIds(OdDbSelectionSet* selection)
{
  return selection ? selection->objectIdArray() : OdArray<OdDbObjectId>();
}

// The path form of a drawing's write: the file created or replaced, then the stream written.
void writeDwg(OdDbDatabase* database, OdStreamBuf* stream, bool preview = false, int dxfPrecision = 16)
{
  database->writeStream(stream, 0, kRelease2010, preview, dxfPrecision);
}

// The drawing read from a file the user names for insertion.
OdDbDatabasePtr readForInsert(const ExCustDrawingCommand& cmd, OdDbUserIO* io, const char16_t* filter,
                              bool partial)
{
  // The path goes straight to the host's readFile, with sharing left open so that a drawing in use
  // elsewhere can still be read. InsertEx repeats this prompt itself because it needs the path
  // afterwards to name the block.
  const OdString path =
      io->getFilePath(OdString(u"Enter file name to insert:"), 0, OdString(u"Select drawing to insert"),
                      OdString(u"dwg"), OdString(), OdString(filter));
  return hostServices(cmd)->readFile(path, false, partial, kDenyNone);
}
}  // namespace

// Lies outside the unnamed namespace, so it has external linkage, unlike the helpers above. The
// caller picks the share and creation codes, which decide whether a missing file is created or
// refused.
OdStreamBufPtr exCustOpenForWrite(const OdString& path, unsigned share, unsigned creation)
{
  OdStreamBufPtr stream = odRuntimeSystemServices()->openFileStream(path, 0x40000000u, share, creation);
  // A null stream becomes an exception here, so callers pass the result on to the write without a
  // test of their own.
  if (stream.isNull()) throw OdError(eCantOpenFile);
  return stream;
}

// Clones the selection inside its own drawing. The clones land under the owner chosen from the
// first object: entities in model space, whatever block they came from, and block records in the
// block table.
void exCustCmddeepclone(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(), 384);
  const OdArray<OdDbObjectId> ids = selectionIds(selection.get());
  if (ids.isEmpty()) return;
  // Opened after the empty check, so a cancelled or empty selection adds no undo record, and
  // before the clone, so one undo takes back all the clones.
  cmd.database->startUndoRecord();
  OdDbIdMappingPtr map = mappingInto(cmd.database.get());
  const OdDbObjectId owner = cloneOwner(ids[0], cmd.database.get());
  // A first object that is neither an entity nor a block record ends the command with nothing
  // cloned.
  if (owner.isNull()) return;
  cmd.database->deepCloneObjects(ids, owner, *map);
}

// Copies the contents of one block into a newly added block of the same drawing. Only the first
// selected object is used, and it has to be a block table record.
void exCustCmddeepclone1(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(), 0);
  OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get());
  if (it->done()) return;
  const OdDbObjectId first = it->objectId();
  cmd.database->startUndoRecord();
  // An OdError from opening the record, adding the block or cloning ends as a warning from the
  // host instead of leaving the command.
  try {
    OdDbBlockTableRecordPtr block = exCustOpenAs<OdDbBlockTableRecord>(first, OdDbObject::kForRead);
    // The source entities are listed before the new block is added, and that block then becomes
    // their owner, so the copies do not mix with the originals.
    const OdArray<OdDbObjectId> ids = entitiesOf(block.get());
    OdDbIdMappingPtr map = mappingInto(cmd.database.get());
    const OdDbObjectId owner = addClonedBlock(cmd.database.get(), cmd.database.get());
    cmd.database->deepCloneObjects(ids, owner, *map);
  } catch (const OdError& error) {
    warn(cmd, error);
  }
}

// Clones the selection into a fresh drawing and writes that drawing to a file. The clone call is
// made on the source drawing, while the map and the owner both refer to the target; mixing the two
// up would aim the clones at the wrong drawing.
void exCustCmdwblockclone(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(), 384);
  OdArray<OdDbObjectId> ids;
  for (OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get()); !it->done();
       it->next())
    ids.append(it->objectId());
  if (ids.isEmpty()) return;
  // The file is created or emptied before anything is cloned. A path that cannot be opened
  // therefore stops the command early, but an error in a later step leaves the file without a
  // finished drawing.
  OdStreamBufPtr stream = exCustOpenForWrite(outputPath(cmd.io), kOpenDenyAll, kOpenCreateAlways);
  OdDbDatabasePtr target = newDatabase(cmd);
  OdDbIdMappingPtr map = mappingInto(target.get());
  // The object is opened from the source but the owner id is taken from the target, because the
  // clones have to be owned in the drawing they are written to.
  const OdDbObjectId owner = cloneOwner(ids[0], target.get());
  // Duplicate records replaced; with nothing to clone the file holds an empty drawing.
  if (!owner.isNull()) cmd.database->wblockCloneObjects(ids, owner, *map, 2);
  writeDwg(target.get(), stream.get());
}

// Copies one block's entities into a new block of a new drawing and writes it over an existing
// file. Unlike deepclone1 it has no catch, so errors go on to the caller.
void exCustCmdwblockCloneRecord(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(), 0);
  OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get());
  if (it->done()) return;
  const OdDbObjectId first = it->objectId();
  // The file must exist already.
  OdStreamBufPtr stream = exCustOpenForWrite(outputPath(cmd.io), kDenyNone, kOpenExisting);
  OdDbDatabasePtr target = newDatabase(cmd);
  OdDbBlockTableRecordPtr block = exCustOpenAs<OdDbBlockTableRecord>(first, OdDbObject::kForRead);
  const OdArray<OdDbObjectId> ids = entitiesOf(block.get());
  // The name is built from the command's drawing while the record is added to the target, which is
  // why both are passed. The target is new, so an earlier run cannot have left a block of that
  // name in it.
  const OdDbObjectId owner = addClonedBlock(cmd.database.get(), target.get());
  OdDbIdMappingPtr map = mappingInto(target.get());
  // A record of the same name in the new drawing is kept.
  cmd.database->wblockCloneObjects(ids, owner, *map, 1);
  writeDwg(target.get(), stream.get());
}

// Copies the first selected proxy entity into an otherwise empty drawing and writes it to a fixed
// path. Anything but a proxy entity ends the command silently; errors raised inside the try become
// a host warning.
void exCustCmdproxyCloneTest(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(), 0);
  const OdArray<OdDbObjectId> ids = selectionIds(selection.get());
  if (ids.isEmpty()) return;
  OdDbObjectPtr object = ids[0].openObject(OdDbObject::kForRead);
  try {
    OdDbProxyEntityPtr proxy = OdDbProxyEntity::castFrom(object.get());
    if (proxy.isNull()) return;
    OdDbDatabasePtr target = hostServices(cmd)->createDatabase(true, 0);
    OdDbBlockTableRecordPtr model =
        exCustOpenAs<OdDbBlockTableRecord>(target->getModelSpaceId(), OdDbObject::kForWrite);
    // The class description is null while the class is not registered, and calling createInstance
    // through it would dereference null.
    if (!OdDbProxyEntity::desc()) throw OdError(eNotInitializedYet);
    OdRxObjectPtr made = OdDbProxyEntity::desc()->createInstance();
    OdDbProxyEntityPtr copy = OdDbProxyEntity::castFrom(made.get());
    if (copy.isNull()) throw OdError(eNotInitializedYet);
    // The instance is filled from the selected proxy first and only then given to model space of
    // the target, so it enters the new drawing with its data complete.
    copy->copyFrom(proxy.get());
    model->appendEntity(copy.get());
    // Both objects are let go before the write, so the drawing is not streamed out while its model
    // space and the new entity are still held for writing.
    model.release();
    copy.release();
    // The folder is the host's: where it is missing the open fails and the host is warned.
    OdStreamBufPtr stream =
        exCustOpenForWrite(OdString(u"c:\\DDTest\\TestProxyClone.dwg"), kOpenDenyAll, kOpenCreateAlways);
    // The one write that asks for a preview, and with a precision of 0 in place of the default 16.
    writeDwg(target.get(), stream.get(), true, 0);
  } catch (const OdError& error) {
    warn(cmd, error);
  }
}

// Produces a new drawing from one block, from the whole drawing or from selected entities, and
// writes it. Each branch only fills in the result; the single write at the end is shared by all
// three.
void exCustCmdwblock(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbUserIO* io = OdDbUserIO::castFrom(cmd.command->userIO()).get();
  if (!io) return;
  // The answer is the keyword's position in the list: 0 for Block, 1 for Database, 2 for Entities.
  // The order of the list and the branches below must stay in step; any other value, such as -1,
  // writes nothing.
  const OdInt32 kind = io->getKeyword(OdString(u"Enter type of record [Block/Database/Entities]:"),
                                      OdString(u"Block Database Entities"), -1);
  OdDbDatabasePtr written;
  if (kind == 0) {
    OdDbSelectionSetPtr selection = io->select(OdString(), 0);
    OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get());
    if (!it->done()) {
      OdDbObjectPtr object = it->objectId().openObject(OdDbObject::kForRead);
      // The kind is checked before the call, so selecting something other than a block record
      // leaves the result null.
      if (!OdDbBlockTableRecord::castFrom(object.get()).isNull())
        written = cmd.database->wblock(it->objectId());
    }
  } else if (kind == 1) {
    written = cmd.database->wblock();
  } else if (kind == 2) {
    OdDbSelectionSetPtr selection = io->select(OdString(), 0);
    const OdArray<OdDbObjectId> ids = selectionIds(selection.get());
    if (!ids.isEmpty()) {
      const OdGePoint3d origin;
      // An empty answer takes the origin as base point, as the prompt shows.
      const OdGePoint3d base = io->getPoint(OdString(u"Enter base point <Origin>:"), 0, &origin);
      written = cmd.database->wblock(ids, base);
    }
  }
  // Tested before the path is asked and the file opened, so a command that produced nothing does
  // not create or empty a file.
  if (written.isNull()) return;
  OdStreamBufPtr stream = exCustOpenForWrite(outputPath(io), kOpenDenyAll, kOpenCreateAlways);
  writeDwg(written.get(), stream.get());
}

void exCustCmdwblockTest(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTablePtr table =
      exCustOpenAs<OdDbBlockTable>(cmd.database->getBlockTableId(), OdDbObject::kForRead);
  // The test looks for one fixed block name and does nothing in a drawing that lacks it. The table
  // is let go straight after the lookup, before wblock works on the same drawing.
  const OdDbObjectId blockId = table->getAt(OdString(u"block_30"));
  table.release();
  if (blockId.isNull()) return;
  OdDbDatabasePtr written = cmd.database->wblock(blockId);
  OdDbBlockTableRecordPtr block = exCustOpenAs<OdDbBlockTableRecord>(blockId, OdDbObject::kForRead);
  OdDbBlockTableRecordPtr model =
      exCustOpenAs<OdDbBlockTableRecord>(written->getModelSpaceId(), OdDbObject::kForRead);
  // Both walked side by side; nothing is compared.
  OdDbObjectIteratorPtr source = block->createEntityIterator();
  OdDbObjectIteratorPtr copy = model->createEntityIterator();
  for (; !source->done(); source->step(), copy->step()) {
    source->entity();
    if (!copy->done()) copy->entity();
  }
}

// Reads a chosen drawing and inserts it as a block under one fixed name. Only the definition is
// made: no reference is placed, and the id that comes back is not used.
void exCustCmdtestDbInsert(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbUserIO* io = OdDbUserIO::castFrom(cmd.command->userIO()).get();
  if (!io) return;
  OdDbDatabasePtr source = readForInsert(cmd, io, u"TD drawing (*.dwg)|*.dwg||", false);
  if (source.isNull()) return;
  OdDbObjectId blockId;
  cmd.database->insert(blockId, OdString(u"InsertedBlock1"), source.get(), true);
}

// Inserts a drawing file as a block and places one reference to it in the active layout's block,
// with its point, scale and rotation asked in turn.
void exCustCmdInsertEx(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  const OdString path =
      cmd.io->getFilePath(OdString(u"Enter file name to insert:"), 0, OdString(u"Select drawing to insert"),
                          OdString(u"dwg"), OdString(), OdString(u"DWG drawing (*.dwg)|*.dwg||"));
  OdDbDatabasePtr source = hostServices(cmd)->readFile(path, false, true, kDenyNone);
  // The block is named after the file: no drive, folder or extension.
  OdString name = path;
  // The steps go from the left end of the path to the right. C:\Work\part.v2.dwg loses everything
  // up to the last slash, then the text from its last dot, and gives part.v2. Cutting the folder
  // first keeps a dot in a folder name from being taken for the extension.
  const int slash = std::max(name.reverseFind(u'\\'), name.reverseFind(u'/'));
  if (slash >= 0) name = name.mid(slash + 1);
  // Matters for a path with a drive but no slash: C:part.dwg has no separator to cut at, and the
  // colon leaves part.dwg.
  const int colon = name.find(u':');
  if (colon >= 0) name = name.mid(colon + 1);
  const int dot = name.reverseFind(u'.');
  if (dot >= 0) name = name.left(dot);
  OdDbObjectId blockId;
  // The definition must exist before the reference is built, because the reference is tied to it
  // by the id filled in here.
  cmd.database->insert(blockId, name, source.get(), false);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setDatabaseDefaults(cmd.database.get());
  reference->setBlockTableRecord(blockId);
  reference->setPosition(cmd.io->getPoint(OdString(u"Specify insertion point:"), 0));
  const double scale = cmd.io->getReal(OdString(u"Specify scale factor for XYZ axes <1>"), 0, 1.0);
  // One answer serves all three axes, so the block keeps its proportions; an empty answer leaves
  // it at 1.
  reference->setScaleFactors(OdGeScale3d(scale, scale, scale));
  reference->setRotation(cmd.io->getReal(OdString(u"Specify rotation angle <0>"), 0, 0.0));
  // Called once the block, position, scale and rotation are set, so the attributes are made from a
  // reference whose placement is already complete.
  appendAttributesFromBlock(reference.get(), blockId);
  exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getActiveLayoutBTRId(), OdDbObject::kForWrite)
      ->appendEntity(reference.get());
}

// Exercises the queries of an object id on both sides of a redirection; their answers are thrown
// away, so the command shows nothing.
void exCustCmdtestRedirectedId(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbSelectionSetPtr selection = cmd.io->select(OdString(), 0);
  OdDbSelectionSetIteratorPtr it = exCustIdsOf(selection.get(), cmd.database.get());
  if (it->done()) return;
  OdDbObjectId id = it->objectId();
  if (id.isNull()) return;
  OdDbEntityPtr entity = OdDbEntity::castFrom(id.openObject(OdDbObject::kForRead).get());
  // For an entity the id tested is that of its layer; for any other object it is the selected id
  // itself.
  if (!entity.isNull()) id = entity->layerId();
  // Read before and after the redirection is followed; nothing is kept or changed.
  for (int pass = 0; pass < 2; ++pass) {
    (void)id.database();
    (void)id.originalDatabase();
    (void)id.getHandle();
    (void)id.nonForwardedHandle();
    // Only the first pass converts, so the second repeats the same four calls on the converted id.
    if (pass == 0) id.convertToRedirectedId();
  }
}
