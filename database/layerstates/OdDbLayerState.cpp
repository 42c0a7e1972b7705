// OdDbLayerState: layer states in the drawing and in layer-state files.
#include "database/layerstates/OdDbLayerState.h"
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdDbDxfFilerMaker.h"
#include "database/filing/OdDbXrecDxfFiler.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdError_InvalidResBuf.h"
#include "database/filing/OdResBuf.h"
#include "database/layouts/OdDbViewport.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/symtab/OdDbLayerTable.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLinetypeTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbMlineStyleFiles.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "runtime/OdError.h"
#include "runtime/OdError_InvalidKey.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

namespace {
// Keeps named snapshots of a drawing's layers, applies them again, and moves them to and from
// files. A snapshot is an xrecord in a dictionary reached through the layer table's extension
// dictionary, and State is its form in memory. readState and writeState serve both record and
// file, so an export reads one form and writes the other, and an import does the reverse. In
// memory, layers and linetypes are held by name; ids are looked up when a record is written or a
// state restored. Mask and description are later replaced by position, which ties those setters to
// the order in writeState.
const OdChar* const kDictionaryKey = OD_T("ACAD_LAYERSTATES");
const OdChar* const kFileStart = OD_T("LAYERSTATEDICTIONARY");
const OdChar* const kFileState = OD_T("LAYERSTATE");
// The colour method sits in the top byte of the packed colour: index 7 becomes 0xC3000007, and the
// true colour 0x102030 becomes 0xC2102030.
const OdUInt8 kByAci = 0xC3;
const OdUInt8 kByColor = 0xC2;

// One layer of a state.
struct Entry
{
  // Empty when the id in the record no longer leads to a layer; restoreLayerState skips such an
  // entry and importLayerState drops it.
  OdString name;
  OdUInt32 flags = 0;
  OdCmColor color;
  // Stays at this value when the data has no 370 group for the layer.
  OdInt16 lineWeight = -1;
  OdString linetype;
  OdString plotStyle;
};

// A whole state. The drawing form points at layers and linetypes (330, 331) and keeps the
// plot style under 1; the file form names them (8, 6) and keeps the plot style under 2.
struct State
{
  OdUInt32 mask = 0;
  OdString description;
  // Whether a viewport was given at the save, not whether any layer was frozen in it.
  bool viewport = false;
  OdString currentLayer;
  std::vector<Entry> entries;
};

void requireDatabase(OdDbDatabase* database)
{
  if (!database) throw OdError(eNoDatabase);
}

// The object as the class, OdError_NotThatKindOfClass when it is another; null stays null.
template <class T>
OdSmartPtr<T> as(const OdDbObjectPtr& object)
{
  if (object.isNull()) return OdSmartPtr<T>();
  if (!object->isA()->isDerivedFrom(T::desc())) throw OdError_NotThatKindOfClass(object->isA(), T::desc());
  return OdSmartPtr<T>(static_cast<T*>(object.get()));
}

// A null id gives a null pointer without an attempt to open, so callers can pass an optional id,
// such as the viewport's, and test the result.
template <class T>
OdSmartPtr<T> openAs(const OdDbObjectId& id, OdDbObject::OpenMode mode)
{
  return as<T>(id.isNull() ? OdDbObjectPtr() : id.openObject(mode));
}

// Gives an empty string for a null id and for an object that is not a symbol table record, so a
// dangling reference becomes an empty name instead of an error.
OdString recordName(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject(OdDbObject::kForRead);
  OdDbSymbolTableRecord* record = dynamic_cast<OdDbSymbolTableRecord*>(object.get());
  return record ? record->getName() : OdString();
}

OdDbObjectId layerIdOf(OdDbDatabase* database, const OdString& name)
{
  OdDbLayerTablePtr layers = openAs<OdDbLayerTable>(database->getLayerTableId(), OdDbObject::kForRead);
  return layers.isNull() ? OdDbObjectId() : layers->getAt(name);
}

OdDbObjectId linetypeIdOf(OdDbDatabase* database, const OdString& name)
{
  // An empty name gives a null id without a search; at a restore that leads to the Continuous
  // linetype.
  if (name.isEmpty()) return OdDbObjectId();
  OdDbLinetypeTablePtr linetypes = openAs<OdDbLinetypeTable>(database->getLinetypeTableId(), OdDbObject::kForRead);
  return linetypes.isNull() ? OdDbObjectId() : linetypes->getAt(name);
}

// The xrecord of the state; OdError_InvalidKey when there is none.
OdDbXrecordPtr existingRecord(OdDbDatabase* database, const OdString& name, OdDbObject::OpenMode mode)
{
  const OdDbObjectId id = OdDbLayerState::layerStateRecordId(database, name, false);
  if (id.isNull()) throw OdError_InvalidKey();
  return openAs<OdDbXrecord>(id, mode);
}

// ---- reading and writing a record ---------------------------------------------------------

bool atEnd(OdDbDxfFiler* filer, bool fileForm)
{
  // The cast holds only because the drawing form is read solely by readRecord, which makes an
  // OdDbXrecDxfFiler. A caller that passes false with another filer would break it.
  return fileForm ? filer->atEndOfObjectData() : static_cast<OdDbXrecDxfFiler*>(filer)->atEndOfData();
}

void readEntry(OdDbDxfFiler* filer, bool fileForm, Entry& entry)
{
  // readState has pushed the layer group back, so it is read again here, and its code tells
  // whether a name or an id follows.
  switch (filer->nextCode()) {
  case 8: entry.name = filer->readString(); break;
  case 330: entry.name = recordName(filer->readObjectId()); break;
  default: throw OdError(eInvalidGroupCode);
  }
  while (!atEnd(filer, fileForm)) {
    const int code = filer->nextCode();
    switch (code) {
    case 8:
    // The next layer's group ends this entry. It is pushed back so that readState sees it and
    // starts a new one: in 330, 90, 62, 330 the second 330 closes the first entry.
    case 330: filer->pushBack(); return;
    // Either code is accepted whatever the form, so the reader need not know which of the two was
    // written.
    case 1:
    case 2: entry.plotStyle = filer->readString(); break;
    case 6: entry.linetype = filer->readString(); break;
    case 331: entry.linetype = recordName(filer->readObjectId()); break;
    case 62: {
      // An index no colour holds leaves the entry's colour unset (by layer, which no layer
      // takes at a restore).
      const OdInt16 index = filer->readInt16();
      if (index >= 0 && index <= 257) entry.color.setColor((OdUInt32(kByAci) << 24) | OdUInt16(index));
      break;
    }
    case 90: entry.flags = filer->readInt32(); break;
    case 92:
      // Takes only the low three bytes and sets the method byte itself. writeState puts 92 after
      // 62, so a true colour replaces the index read just before it.
      entry.color.setColor((OdUInt32(kByColor) << 24) | (OdUInt32(filer->readInt32()) & 0x00FFFFFFu));
      break;
    // Comes after 92 in what writeState emits, so the names are put on a colour whose value is
    // already set.
    case 300: entry.color.setNamesFromBookAndColorName(filer->readString()); break;
    case 370: entry.lineWeight = filer->readInt16(); break;
    default: break;  // the value was taken with the code
    }
  }
}

// Groups are recognised by code, so those ahead of the first layer may come in any order. Once a
// layer group appears, readEntry takes what follows up to the next layer or the end; a mask or
// description placed after it would be passed over there.
State readState(OdDbDxfFiler* filer, bool fileForm)
{
  State state;
  while (!atEnd(filer, fileForm)) {
    const int code = filer->nextCode();
    switch (code) {
    case 91: state.mask = filer->readInt32(); break;
    case 301: state.description = filer->readString(); break;
    case 290: state.viewport = filer->readBool(); break;
    case 302: state.currentLayer = filer->readString(); break;
    case 8:
    case 330: {
      filer->pushBack();
      Entry entry;
      readEntry(filer, fileForm, entry);
      state.entries.push_back(entry);
      break;
    }
    default: break;
    }
  }
  return state;
}

void writeState(OdDbDxfFiler* filer, bool fileForm, const State& state, OdDbDatabase* database)
{
  // The mask must stay first and the description second: setLayerStateMask replaces the item at
  // position 0 and setLayerStateDescription the one at position 1.
  filer->writeInt32(91, OdInt32(state.mask));
  filer->writeString(301, state.description);
  filer->writeBool(290, state.viewport);
  filer->writeString(302, state.currentLayer);
  for (const Entry& entry : state.entries) {
    // In the drawing form a layer that no longer exists is written as a null id and reads back
    // with an empty name.
    if (fileForm)
      filer->writeString(8, entry.name);
    else
      filer->writeObjectId(330, layerIdOf(database, entry.name));
    filer->writeInt32(90, OdInt32(entry.flags));
    // Written for every colour, true colours included, so each entry has an index.
    filer->writeInt16(62, entry.color.colorIndex());
    filer->writeInt16(370, entry.lineWeight);
    if (fileForm)
      filer->writeString(6, entry.linetype);
    else
      filer->writeObjectId(331, linetypeIdOf(database, entry.linetype));
    filer->writeString(fileForm ? 2 : 1, entry.plotStyle);
    // Only a true colour needs the two further groups; an index colour is complete with 62.
    if (entry.color.colorMethod() == kByColor) {
      filer->writeInt32(92, OdInt32(entry.color.color()));
      filer->writeString(300, entry.color.bookAndColorName());
    }
  }
}

State readRecord(OdDbXrecord* record, OdDbDatabase* database)
{
  OdDbXrecDxfFilerPtr filer = OdDbXrecDxfFiler::create(record, database);
  return readState(filer.get(), false);
}

void writeRecord(OdDbXrecord* record, const State& state, OdDbDatabase* database)
{
  // Clears the record first, so that saving under an existing name leaves nothing of the earlier
  // state behind.
  record->setFromRbChain(nullptr, database);
  OdDbXrecDxfFilerPtr filer = OdDbXrecDxfFiler::create(record, database);
  writeState(filer.get(), false, state, database);
}

// The first item of the code; OdError eInvalidResBuf when the record has none.
OdResBufPtr firstItem(OdDbXrecord* record, OdDbDatabase* database, int code)
{
  // Header items are written ahead of the layers, so the search for 91, 301 or 290 ends within the
  // first few items.
  for (OdResBufPtr item = record->rbChain(database); !item.isNull(); item = item->next())
    if (item->restype() == code) return item;
  throw OdError_InvalidResBuf();
}

// Replaces the value of the record's item at the position (0 the first) through the setter.
template <class Set>
void replaceItem(OdDbDatabase* database, const OdString& name, int position, Set set)
{
  OdDbXrecordPtr record = existingRecord(database, name, OdDbObject::kForWrite);
  OdResBufPtr chain = record->rbChain(database);
  OdResBufPtr item = chain;
  // Position 1 takes one step, from the mask to the description. A chain that is too short raises
  // the error below before anything is stored.
  for (int i = 0; i < position && !item.isNull(); ++i) item = item->next();
  if (item.isNull()) throw OdError_InvalidResBuf();
  set(*item);
  // The whole chain is stored again with the one item changed; the layer entries pass through
  // without being decoded.
  record->setFromRbChain(chain.get(), database);
}

// The dictionary's entry of the key, checked to be a T; with create a new T when missing,
// otherwise null.
template <class T>
OdDbObjectId entryOf(OdDbDictionary* dictionary, const OdString& key, bool create)
{
  const OdDbObjectId id = dictionary->getAt(key);
  if (!id.isNull()) {
    // Opened only for the class check, which throws for an entry of another class; the pointer is
    // dropped at once and the id returned.
    openAs<T>(id, OdDbObject::kForRead);
    return id;
  }
  if (!create) return OdDbObjectId();
  // Callers open the dictionary for read, so it is raised to write only when an entry has to be
  // added.
  dictionary->upgradeOpen();
  OdSmartPtr<T> entry = T::createObject();
  return dictionary->setAt(key, entry.get());
}

// ---- the file ------------------------------------------------------------------------------

OdDbDxfFilerPtr fileFiler(OdDbDatabase* database, OdStreamBuf* stream, OdDbFilerControllerPtr& controller)
{
  if (!stream) throw OdError(eNullObjectPointer);
  OdDbDxfFilerPtr filer = odDbNewDxfFiler(kOdDbDxfLayerStateFiler);
  if (filer.isNull()) throw OdError(eNotInitializedYet);
  // Handed back through the reference so that it lives on in the caller. Both callers declare it
  // ahead of the filer, and it is therefore destroyed after it.
  controller = LStyleFilerController::create(filer.get(), database);
  controller->setStreamAndCompanion(stream, nullptr);
  return filer;
}

// The next group must be a 0 with that text; OdError eInvalidGroupCode otherwise.
void expectHeader(OdDbDxfFiler* filer, const OdChar* text)
{
  // The text is read only when the code is 0, because the second test is skipped otherwise.
  if (filer->nextCode() != 0 || filer->readString() != OdString(text)) throw OdError(eInvalidGroupCode);
}
}  // namespace

// Walks from the layer table to its extension dictionary and on to the entry for the states.
// Without create, the first missing link gives a null id and the drawing is not changed; with
// create, each missing link is made.
OdDbObjectId OdDbLayerState::layerStatesDictionaryId(OdDbDatabase* database, bool create)
{
  requireDatabase(database);
  OdDbLayerTablePtr layers = openAs<OdDbLayerTable>(database->getLayerTableId(), OdDbObject::kForRead);
  if (layers.isNull()) return OdDbObjectId();
  if (layers->extensionDictionary().isNull()) {
    if (!create) return OdDbObjectId();
    layers->upgradeOpen();
    layers->createExtensionDictionary();
  }
  OdDbDictionaryPtr extension = openAs<OdDbDictionary>(layers->extensionDictionary(), OdDbObject::kForRead);
  return extension.isNull() ? OdDbObjectId() : entryOf<OdDbDictionary>(extension.get(), kDictionaryKey, create);
}

// The create flag covers both levels: with it, a missing states dictionary is made as well as the
// record.
OdDbObjectId OdDbLayerState::layerStateRecordId(OdDbDatabase* database, const OdString& name, bool create)
{
  OdDbDictionaryPtr states = openAs<OdDbDictionary>(layerStatesDictionaryId(database, create), OdDbObject::kForRead);
  return states.isNull() ? OdDbObjectId() : entryOf<OdDbXrecord>(states.get(), name, create);
}

bool OdDbLayerState::hasLayerState(OdDbDatabase* database, const OdString& name)
{
  OdDbDictionaryPtr states = openAs<OdDbDictionary>(layerStatesDictionaryId(database), OdDbObject::kForRead);
  // Looks for the key alone; the entry's class is not checked as it is in layerStateRecordId.
  return !states.isNull() && states->has(name);
}

void OdDbLayerState::saveLayerState(OdDbDatabase* database, const OdString& name, OdUInt32 mask,
                                    const OdDbObjectId& viewportId)
{
  requireDatabase(database);
  if (name.isEmpty()) throw OdError(eInvalidInput);
  OdDbViewportPtr viewport = openAs<OdDbViewport>(viewportId, OdDbObject::kForRead);
  State state;
  state.mask = mask;
  state.viewport = !viewportId.isNull();
  state.currentLayer = recordName(database->getCLAYER());
  OdDbLayerTablePtr layers = openAs<OdDbLayerTable>(database->getLayerTableId(), OdDbObject::kForRead);
  if (!layers.isNull()) {
    for (OdDbSymbolTableIteratorPtr it = layers->newIterator(); !it->done(); it->step()) {
      OdDbLayerTableRecordPtr layer = as<OdDbLayerTableRecord>(it->getRecord());
      if (layer.isNull()) continue;
      Entry entry;
      entry.name = layer->getName();
      // This layer is saved as not plottable whatever it reports, and its name is matched without
      // regard to case.
      const bool defpoints = entry.name.compareNoCase(OD_T("Defpoints")) == 0;
      const struct
      {
        bool set;
        OdUInt32 flag;
      } flags[] = {{layer->isOff(), kIsOff},
                   {layer->isFrozen(), kIsFrozen},
                   {layer->isLocked(), kIsLocked},
                   {layer->isPlottable() && !defpoints, kIsPlottable},
                   {layer->isNewViewportFrozen(), kIsNewViewportFrozen},
                   {!viewport.isNull() && viewport->isLayerFrozenInViewport(it->getRecordId()), kIsViewportFrozen}};
      // Gathers the conditions that hold into one value, which writeState stores under 90 and
      // restoreLayerState tests bit by bit.
      for (const auto& f : flags)
        if (f.set) entry.flags |= f.flag;
      entry.color = layer->color();
      entry.lineWeight = layer->lineWeight();
      entry.linetype = recordName(layer->linetypeObjectId());
      entry.plotStyle = layer->plotStyleName();
      state.entries.push_back(entry);
    }
  }
  // The record is opened or created only after all layers have been gathered, so a failure while
  // reading them leaves an existing state of that name as it was.
  OdDbXrecordPtr record = openAs<OdDbXrecord>(layerStateRecordId(database, name, true), OdDbObject::kForWrite);
  writeRecord(record.get(), state, database);
}

void OdDbLayerState::restoreLayerState(OdDbDatabase* database, const OdString& name, OdUInt32 mask,
                                       const OdDbObjectId& viewportId)
{
  requireDatabase(database);
  State state;
  {
    // The inner scope releases the record once its contents are in memory, before any layer is
    // opened for write.
    OdDbXrecordPtr record = existingRecord(database, name, OdDbObject::kForRead);
    state = readRecord(record.get(), database);
  }
  OdDbViewportPtr viewport = openAs<OdDbViewport>(viewportId, OdDbObject::kForWrite);
  // All bits set means the mask saved with the state. Any other value replaces that mask
  // completely: passing kColor alone restores colours only, whatever was saved.
  const OdUInt32 m = mask == 0xFFFFFFFF ? state.mask : mask;
  const OdDbObjectId current = layerIdOf(database, state.currentLayer);
  // A current layer that has since gone leaves the drawing's current layer as it is. This step
  // does not depend on the mask.
  if (!state.currentLayer.isEmpty() && !current.isNull()) database->setCLAYER(current);

  for (const Entry& entry : state.entries) {
    const OdDbObjectId layerId = layerIdOf(database, entry.name);
    // Layers removed since the save are skipped, and layers added since are not touched, as the
    // loop runs over the saved entries only.
    if (entry.name.isEmpty() || layerId.isNull()) continue;
    OdDbLayerTableRecordPtr layer = openAs<OdDbLayerTableRecord>(layerId, OdDbObject::kForWrite);
    const auto has = [&](OdUInt32 flag) { return (entry.flags & flag) != 0; };
    if (m & kOn) layer->setIsOff(has(kIsOff));
    if (m & kFrozen) layer->setIsFrozen(has(kIsFrozen));
    if (m & kLocked) layer->setIsLocked(has(kIsLocked));
    if (m & kPlot) layer->setIsPlottable(has(kIsPlottable));
    if (m & kNewViewport) layer->setIsNewViewportFrozen(has(kIsNewViewportFrozen));
    if (m & kCurrentViewport) {
      // With a viewport the layer is frozen or thawed in that viewport alone. Without one, a layer
      // saved as frozen in its viewport is frozen as a whole, but one that was not is left alone.
      // This follows the kFrozen step, which could otherwise undo the freeze.
      if (!viewport.isNull()) {
        OdArray<OdDbObjectId> ids;
        ids.push_back(layerId);
        if (has(kIsViewportFrozen))
          viewport->freezeLayersInViewport(ids);
        else
          viewport->thawLayersInViewport(ids);
      } else if (has(kIsViewportFrozen)) {
        layer->setIsFrozen(true);
      }
    }
    if (m & kColor) {
      // A colour no layer may have (by layer, by block, index 0 or 256) leaves the layer's.
      try {
        layer->setColor(entry.color);
      } catch (const OdError& e) {
        // Only the refusal of the colour is passed over; any other error stops the restore.
        if (e.code() != eInvalidInput) throw;
      }
    }
    if (m & kLineWeight) layer->setLineWeight(entry.lineWeight);
    if (m & kLineType) {
      OdDbObjectId linetype = linetypeIdOf(layer->database(), entry.linetype);
      // Used when the saved name is empty or the drawing has no linetype of that name, so the
      // layer never gets a null linetype.
      if (linetype.isNull()) linetype = layer->database()->getLinetypeContinuousId();
      layer->setLinetypeObjectId(linetype);
    }
    // A plot style name the drawing cannot take leaves the layer's own.
    if (m & kPlotStyle) layer->setPlotStyleName(entry.plotStyle);
  }
}

void OdDbLayerState::deleteLayerState(OdDbDatabase* database, const OdString& name)
{
  existingRecord(database, name, OdDbObject::kForWrite)->erase();
}

bool OdDbLayerState::renameLayerState(OdDbDatabase* database, const OdString& oldName, const OdString& newName)
{
  // Called for its checks: it throws when the old name is missing or its entry is not an xrecord.
  // The pointer is dropped at once, so the record is closed again before the rename.
  existingRecord(database, oldName, OdDbObject::kForRead);
  OdDbDictionaryPtr states = openAs<OdDbDictionary>(layerStatesDictionaryId(database), OdDbObject::kForWrite);
  return states->setName(oldName, newName);
}

OdUInt32 OdDbLayerState::layerStateMask(OdDbDatabase* database, const OdString& name)
{
  // The temporary pointer to the record lasts until the whole expression is done, so it is still
  // open while the item is read.
  return OdUInt32(firstItem(existingRecord(database, name, OdDbObject::kForRead).get(), database, 91)->getInt32());
}

OdString OdDbLayerState::layerStateDescription(OdDbDatabase* database, const OdString& name)
{
  return firstItem(existingRecord(database, name, OdDbObject::kForRead).get(), database, 301)->getString();
}

bool OdDbLayerState::layerStateHasViewportData(OdDbDatabase* database, const OdString& name)
{
  return firstItem(existingRecord(database, name, OdDbObject::kForRead).get(), database, 290)->getBool();
}

void OdDbLayerState::setLayerStateMask(OdDbDatabase* database, const OdString& name, OdUInt32 mask)
{
  // Position 0 is the mask, the first group that writeState puts out.
  replaceItem(database, name, 0, [mask](OdResBuf& item) { item.setInt32(OdInt32(mask)); });
}

void OdDbLayerState::setLayerStateDescription(OdDbDatabase* database, const OdString& name,
                                              const OdString& description)
{
  // Position 1 is the description, right after the mask.
  replaceItem(database, name, 1, [&description](OdResBuf& item) { item.setString(description); });
}

bool OdDbLayerState::importLayerState(OdDbDatabase* database, OdStreamBuf* stream)
{
  requireDatabase(database);
  OdDbFilerControllerPtr controller;
  OdDbDxfFilerPtr filer = fileFiler(database, stream, controller);
  // The data opens with two 0 groups, then the name, then the groups readState takes;
  // exportLayerState writes them in the same order.
  expectHeader(filer.get(), kFileStart);
  expectHeader(filer.get(), kFileState);
  filer->nextCode();
  const OdString name = filer->readString();
  if (name.isEmpty()) throw OdError(eInvalidInput);
  // True means that a state of this name is already there; the drawing is left as it was and the
  // rest of the stream is not read.
  if (hasLayerState(database, name)) return true;

  State state = readState(filer.get(), true);
  std::vector<Entry> kept;
  for (const Entry& entry : state.entries)
    if (!entry.name.isEmpty()) kept.push_back(entry);
  state.entries.swap(kept);

  // The layers the drawing lacks; when one cannot be made, those made before it go again.
  std::vector<OdDbObjectId> made;
  // Missing layers have to exist before the record is written, since writeState stores layer ids
  // and a layer not found would become a null id.
  try {
    OdDbLayerTablePtr layers;
    for (const Entry& entry : state.entries) {
      if (!layerIdOf(database, entry.name).isNull()) continue;
      if (layers.isNull()) layers = openAs<OdDbLayerTable>(database->getLayerTableId(), OdDbObject::kForWrite);
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      // A new layer gets only its name here; the saved properties reach it when the state is
      // restored.
      layer->setName(entry.name);
      made.push_back(layers->add(layer.get()));
    }
  } catch (...) {
    // The table pointer belongs to the try block and is gone by now, so the table is no longer
    // held open through it while the layers are erased.
    for (const OdDbObjectId& id : made) {
      OdDbObjectPtr layer = id.openObject(OdDbObject::kForWrite);
      if (!layer.isNull()) layer->erase();
    }
    throw;
  }
  OdDbXrecordPtr record = openAs<OdDbXrecord>(layerStateRecordId(database, name, true), OdDbObject::kForWrite);
  writeRecord(record.get(), state, database);
  // False means the state was added.
  return false;
}

void OdDbLayerState::exportLayerState(OdDbDatabase* database, const OdString& name, OdStreamBuf* stream)
{
  requireDatabase(database);
  State state;
  {
    // Read in full before the stream is used, so an unknown name raises its error with nothing
    // written.
    OdDbXrecordPtr record = existingRecord(database, name, OdDbObject::kForRead);
    state = readRecord(record.get(), database);
  }
  OdDbFilerControllerPtr controller;
  OdDbDxfFilerPtr filer = fileFiler(database, stream, controller);
  // These two headers must match what importLayerState expects, in this order.
  filer->writeString(0, kFileStart);
  filer->writeString(0, kFileState);
  filer->writeString(1, name);
  writeState(filer.get(), true, state, database);
}
