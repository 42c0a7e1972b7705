// Resolving external references: loading the referenced drawing, merging what the host needs
// of it, carrying its nested references into the host and breaking circular ones.
#include "database/xref/OdDbXrefResolution.h"
#include "database/objects/OdDbUndoSuppressed.h"

#include <algorithm>
#include <map>
#include <vector>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbBlockTableRecordImpl.h"
#include "database/core/clone/OdDbCloneEvents.h"
#include "database/core/clone/OdDbCloneObjects.h"
#include "database/core/clone/OdDbCloneTranslate.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbDatabaseUndo.h"
#include "database/core/database/OdRxEvent.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/header/OdDbHeaderSetters.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbPlaceHolder.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbLinetypeTableRecord.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "runtime/OdStaticRxObject.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableIterator.h"
#include "database/symtab/OdDbSymbolTableImpl.h"
#include "database/symtab/OdDbSymbolTableRecord.h"
#include "database/xref/OdDbXrefGraph.h"
#include "database/xref/OdDbXrefPurgeFiler.h"
#include "runtime/OdError.h"
#include "runtime/OdCodePageMapper.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "platform/fs/fs.h"

#include <string>

namespace
{
// Deep-clone context and duplicate-record modes of an external-reference merge.
const OdInt32 kXrefMergeContext = 4;
const OdInt32 kKeepExistingRecords = 1;
const OdInt32 kReplaceExistingRecords = 2;

template <class T>
OdSmartPtr<T> openResolutionAs(const OdDbObjectId& id, OdDbObject::OpenMode mode)
{
  OdDbObjectPtr object = id.openObjectOrThrow(mode);
  OdSmartPtr<T> cast = T::castFrom(object.get());
  if (cast.isNull()) throw OdError_NotThatKindOfClass(object->isA(), T::desc());
  return cast;
}

void makeWritable(OdDbObject* object)
{
  if (!object->isWriteEnabled()) object->upgradeOpen();
}

// The text with every '/' as '\', the form paths are compared and built in.
OdString backslashed(const OdString& path)
{
  OdString text = path;
  text.replace(u'/', u'\\');
  return text;
}

// The folder part of a path, up to and including its last '\' (empty when there is none).
OdString folderOf(const OdString& path)
{
  const int cut = path.reverseFind(u'\\');
  return cut < 0 ? OdString() : path.left(cut + 1);
}

// The folders of a path ending in '\' with "." steps removed and ".." steps folded with the
// folder before them; false when a ".." has nothing to fold with.
bool normalisedFolders(const OdString& folder, std::vector<OdString>& parts)
{
  parts.clear();
  int start = 0;
  const int length = folder.getLength();
  while (start < length) {
    int end = folder.findFrom(u"\\", start);
    if (end < 0) end = length;
    const OdString part = folder.mid(start, end - start);
    start = end + 1;
    if (part == OdString(u".")) continue;
    if (part == OdString(u"..")) {
      if (parts.empty() || parts.back().isEmpty()) return false;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  return true;
}

bool sameName(const OdString& a, const OdString& b) { return a.compareNoCase(b) == 0; }

// The path from one folder to another, ending in '\'; false without a shared root.
bool relativeFolder(const OdString& from, const OdString& to, OdString& relative)
{
  std::vector<OdString> a, b;
  if (!normalisedFolders(from, a) || !normalisedFolders(to, b)) return false;
  if (a.empty() || b.empty() || !sameName(a[0], b[0])) return false;
  size_t shared = 0;
  while (shared < a.size() && shared < b.size() && sameName(a[shared], b[shared])) ++shared;
  relative.empty();
  for (size_t i = shared; i < a.size(); ++i) relative += u"..\\";
  if (relative.isEmpty()) relative = u".\\";
  for (size_t i = shared; i < b.size(); ++i) relative += b[i] + u"\\";
  return true;
}

OdString findXrefFile(OdDbDatabase* database, const OdString& path)
{
  OdDbHostAppServices* services = database ? database->appServices() : nullptr;
  if (!services || path.isEmpty()) return OdString();
  OdString found;
  return services->findFile(found, path, database, kXRefDrawing);
}

void warn(OdDbDatabase* host, const OdString& from, const OdString& to)
{
  OdDbHostAppServices* services = host->appServices();
  if (!services) return;
  OdString text;
  text.format(OD_T("Breaking circular reference from \"%ls\" to \"%ls\""), from.c_str(), to.c_str());
  services->warningText(text);
}

// References are followed this many drawings deep at most (the host counts): each level is a
// drawing loaded whole, and drawing one draws the next inside it.
const size_t kMaxNestedXrefDepth = 16;

std::string utf8Of(const OdString& text)
{
  std::string utf8;
  OdCodePageMapper::encodeUtf8(text.c_str(), size_t(text.getLength()), utf8);
  return utf8;
}

// A drawing's name as the host's file system writes it, for a warning.
OdString hostName(const OdString& path)
{
  const std::string utf8 = utf8Of(path);
  std::string native(utf8.size() + 1, '\0');
  if (fs_native_path(utf8.c_str(), &native[0], native.size()) != 0) return path;
  std::u16string text;
  OdCodePageMapper::decodeUtf8(native.c_str(), std::char_traits<char>::length(native.c_str()), text);
  return OdString(text.c_str());
}

// The drawing and the hosts it was loaded for, outermost first (at most one past the depth
// bound).
std::vector<OdDbDatabase*> nestingOf(OdDbDatabase* database)
{
  std::vector<OdDbDatabase*> chain;
  for (OdDbDatabase* each = database; each && chain.size() <= kMaxNestedXrefDepth;) {
    chain.insert(chain.begin(), each);
    const OdDbObjectId hostBlock = OdDbDatabaseImpl::getImpl(each)->m_xrefHostBlockId;
    each = hostBlock.isNull() ? nullptr : hostBlock.database();
  }
  return chain;
}

// Why a reference of the drawing, found as the given file, is not loaded: the drawing is
// itself loaded for a reference and the file is one of the drawings it is nested in (a loop,
// named from the outermost drawing), or the nesting passes the depth bound; empty when it may
// be. The outermost drawing's own references are loaded once however they loop: the merge
// breaks what leads back (the nested references it carries into the host).
OdString refusedNesting(OdDbDatabase* database, const OdString& found)
{
  const std::vector<OdDbDatabase*> chain = nestingOf(database);
  OdString text;
  if (chain.size() < 2) return text;
  if (chain.size() >= kMaxNestedXrefDepth) {
    text.format(OD_T("%hsreferences nested more than %d drawings deep"), odDbXrefLeftUnresolvedNote(),
                int(kMaxNestedXrefDepth));
    return text;
  }
  const std::string file = utf8Of(found);
  for (OdDbDatabase* each : chain) {
    if (!fs_same_file(utf8Of(each->getFilename()).c_str(), file.c_str())) continue;
    OdString loop;
    for (OdDbDatabase* nested : chain) loop += hostName(nested->getFilename()) + OD_T(" -> ");
    const OdString name = hostName(found);
    text.format(OD_T("%hsit names %ls, a drawing being resolved already (%ls%ls)"), odDbXrefLeftUnresolvedNote(),
                name.c_str(), loop.c_str(), name.c_str());
    return text;
  }
  return text;
}

// The anonymous block that nested references which are not carried into the host map to.
class Placeholder
{
public:
  explicit Placeholder(OdDbDatabase* host) : m_host(host) {}
  OdDbObjectId id()
  {
    if (!m_id.isNull()) return m_id;
    OdDbBlockTablePtr table = openResolutionAs<OdDbBlockTable>(m_host->getBlockTableId(), OdDbObject::kForWrite);
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(OD_T("*U"));
    m_id = table->add(block.get());
    return m_id;
  }

private:
  OdDbDatabase* m_host;
  OdDbObjectId m_id;
};

void assignPair(OdDbIdMapping& map, const OdDbObjectId& key, const OdDbObjectId& value)
{
  map.assign(OdDbIdMapEntry(key, value, false, true));
}

// Every live record of a source table that depends on no reference, wblock-cloned into the
// host's table of the same kind (the records' own clone code names them "BLOCK|NAME").
void cloneRecords(OdDbIdMapping& map, const OdDbObjectId& sourceTable, const OdDbObjectId& hostTable)
{
  OdDbSymbolTablePtr table = openResolutionAs<OdDbSymbolTable>(sourceTable, OdDbObject::kForRead);
  OdArray<OdDbObjectId> ids;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbSymbolTableRecordPtr record = it->getRecord(OdDbObject::kForRead);
    if (!record.isNull() && !record->isDependent()) ids.append(record->objectId());
  }
  for (const OdDbObjectId& id : ids) odDbWblockObjectIntoOwner(map, id, hostTable);
}

// The nested references of the external drawing become references of the host (step 2 of the
// merge's nested pass), then circular ones are broken and ones no longer used go.
void resolveNestedXrefs(OdDbIdMapping& map, OdDbBlockTableRecord* block, OdDbDatabase* xrefDb, Placeholder& placeholder)
{
  OdDbDatabase* host = block->database();
  OdDbBlockTablePtr xrefTable = openResolutionAs<OdDbBlockTable>(xrefDb->getBlockTableId(), OdDbObject::kForRead);
  OdDbBlockTablePtr hostTable = openResolutionAs<OdDbBlockTable>(host->getBlockTableId(), OdDbObject::kForWrite);
  makeWritable(block);
  OdArray<OdDbObjectId> oldList;
  block->getNestedXrefIds(oldList);
  block->clearNestedXrefIds();
  const OdString hostFile = backslashed(host->getFilename());

  std::vector<OdDbObjectId> nestedKeys;
  for (OdDbSymbolTableIteratorPtr it = xrefTable->newIterator(true, true); !it->done(); it->step(true, true)) {
    OdDbBlockTableRecordPtr nested = OdDbBlockTableRecord::castFrom(it->getRecord(OdDbObject::kForRead).get());
    if (nested.isNull() || !nested->isFromXrefAttach()) continue;
    const OdDbObjectId key = nested->objectId();
    OdDbObjectId value;
    if (nested->isFromXrefOverlay()) {
      value = placeholder.id();
    } else {
      OdString path = nested->pathName();
      OdString found;
      resolveNestedPath(path, found, xrefDb, host);
      if (!found.isEmpty() && !hostFile.isEmpty() && sameName(backslashed(found), hostFile)) {
        value = placeholder.id();
        warn(host, OD_T("current drawing"), nested->getName());
      } else {
        OdDbBlockTableRecordPtr chosen;
        const OdDbObjectId existing = hostTable->getAt(nested->getName());
        if (!existing.isNull()) {
          chosen = openResolutionAs<OdDbBlockTableRecord>(existing, OdDbObject::kForWrite);
          if (!chosen->isFromXrefAttach()) throw OdError(eDuplicateRecordName);
          oldList.remove(existing);
        } else {
          chosen = OdDbBlockTableRecord::createObject();
          chosen->setName(nested->getName());
          chosen->setPathName(path);
          OdDbBlockTableRecordImpl* chosenImpl = implOf(chosen.get());
          chosenImpl->setFromXrefAttach(true);
          chosenImpl->setBlockFlag(kOdDbBlockUnloaded, implOf(nested.get())->blockFlag(kOdDbBlockUnloaded));
          hostTable->add(chosen.get());
        }
        if (chosen->pathName() != path && !found.isEmpty() && !chosen->xrefDatabase()) {
          const bool keep = chosen->hasBlockReferences() && !findXrefFile(host, chosen->pathName()).isEmpty();
          if (!keep) chosen->setPathName(path);
        }
        value = chosen->objectId();
      }
    }
    if (nested->hasBlockReferences() && value != placeholder.id()) block->addNestedXrefId(value);
    nestedKeys.push_back(key);
    assignPair(map, key, value);
  }

  // A loop through this reference: its edges on the cycle are broken.
  OdDbXrefGraph graph;
  OdDbXrefGraph::buildFromDatabase(host, graph);
  OdDbXrefGraphNode* node = graph.findCycles() ? graph.xrefNodeByBlockId(block->objectId()) : nullptr;
  if (node && node->numCycleOut() > 0) {
    std::vector<OdDbObjectId> looping;
    for (int i = 0; i < node->numCycleOut(); ++i) {
      OdDbXrefGraphNode* other = static_cast<OdDbXrefGraphNode*>(node->cycleOut(i));
      looping.push_back(other->btrId());
      warn(host, node->name(), other->name());
    }
    for (const OdDbObjectId& key : nestedKeys) {
      if (looping.empty()) break;
      OdDbIdMapEntry entry(key, OdDbObjectId());
      if (!map.lookup(entry) || entry.value().isNull()) continue;
      auto where = std::find(looping.begin(), looping.end(), entry.value());
      if (where == looping.end()) continue;
      block->removeNestedXrefId(entry.value());
      assignPair(map, key, placeholder.id());
      looping.erase(where);
    }
  }

  // Nested references the new load no longer uses go unless something inserts them.
  for (const OdDbObjectId& id : oldList) {
    OdDbObjectPtr object;
    if (id.openObjectResult(object, OdDbObject::kForWrite) != eOk) continue;
    OdDbBlockTableRecordPtr stale = OdDbBlockTableRecord::castFrom(object.get());
    if (!stale.isNull() && !stale->hasBlockReferences()) stale->erase();
  }
}

// The records of the host that depend on the reference count as not found until the merge
// finds them again (a reload keeps only those, and what they use).
void forgetResolvedDependents(OdDbDatabase* host, const OdDbObjectId& blockId)
{
  for (const OdDbObjectId& tableId : {host->getLayerTableId(), host->getLinetypeTableId(), host->getTextStyleTableId()}) {
    OdDbSymbolTablePtr table = openResolutionAs<OdDbSymbolTable>(tableId, OdDbObject::kForRead);
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
      OdDbSymbolTableRecordPtr record = it->getRecord(OdDbObject::kForRead);
      if (record.isNull() || !record->isResolved() || record->xrefBlockId() != blockId) continue;
      record->upgradeOpen();
      setIsResolved(record.get(), false);
    }
  }
}

// The dependent records the reload did not find again go, but for those surviving ones use.
void sweepAfterReload(OdDbDatabase* host, const OdDbObjectId& blockId)
{
  OdStaticRxObject<OdDbXrefPurgeFiler<OdDbLinetypeTableRecord>> linetypes;
  OdStaticRxObject<OdDbXrefPurgeFiler<OdDbTextStyleTableRecord>> styles;
  sweepDependentRecords(host->getLayerTableId(), blockId, &linetypes);
  sweepDependentRecords(host->getLinetypeTableId(), blockId, &styles);
  sweepDependentRecords(host->getTextStyleTableId(), blockId, nullptr);
}

// A transaction on the host that is aborted unless it was ended; an error of the abort is
// dropped (the failure that ended the merge is the one reported). It records no undo of its
// own: a load suspends the host's undo recording for the merge (its own record takes the load
// back whole), and a merge again records its start on the external drawing first.
class HostTransaction
{
public:
  explicit HostTransaction(OdDbDatabase* host) : m_host(host) { host->startTransaction(); }
  ~HostTransaction()
  {
    if (!m_open) return;
    try {
      m_host->abortTransaction();
    } catch (const OdError&) {
    }
  }
  HostTransaction(const HostTransaction&) = delete;
  HostTransaction& operator=(const HostTransaction&) = delete;
  void end()
  {
    m_open = false;
    m_host->endTransaction();
  }

private:
  OdDbDatabase* m_host;
  bool m_open = true;
};

// The id map of a merge of the external drawing into the host for the block record.
OdSmartPtr<OdDbIdMappingImpl> newMergeMap(OdDbDatabase* xrefDb, OdDbDatabase* host, const OdDbObjectId& blockId)
{
  OdSmartPtr<OdDbIdMappingImpl> map = OdRxObjectImpl<OdDbIdMappingImpl>::createObject();
  map->setSourceDatabase(xrefDb);
  map->setDestinationDatabase(host);
  map->setDeepCloneContext(kXrefMergeContext);
  map->setDuplicateRecordCloning(host->getVISRETAIN() ? kKeepExistingRecords : kReplaceExistingRecords);
  map->setXrefBlockId(blockId);
  return map;
}

// The dictionary of the named-objects key, null when the drawing has none; made (and stored
// under the key) with create. An entry of another class raises.
OdDbDictionaryPtr namedDictionary(OdDbDatabase* database, const OdString& key, bool create)
{
  OdDbDictionaryPtr named = openResolutionAs<OdDbDictionary>(database->getNamedObjectsDictionaryId(), OdDbObject::kForRead);
  const OdDbObjectId id = named->getAt(key);
  if (!id.isNull() && !id.isErased()) return openResolutionAs<OdDbDictionary>(id, OdDbObject::kForWrite);
  if (!create) return OdDbDictionaryPtr();
  named->upgradeOpen();
  OdDbDictionaryPtr made = OdDbDictionary::createObject();
  named->setAt(key, made.get());
  return made;
}

// The plot style names of the external drawing: each maps onto the host's entry of that name
// (the lookup ignores case), made as a place holder when the host has none.
void clonePlotStyleNames(OdDbIdMapping& map, OdDbDatabase* xrefDb, OdDbDatabase* host)
{
  OdDbDictionaryPtr source =
      openResolutionAs<OdDbDictionaryWithDefault>(xrefDb->getPlotStyleNameDictionaryId(true), OdDbObject::kForRead);
  OdDbDictionaryPtr target =
      openResolutionAs<OdDbDictionaryWithDefault>(host->getPlotStyleNameDictionaryId(true), OdDbObject::kForWrite);
  for (OdDbDictionaryIteratorPtr it = source->newIterator(); !it->done(); it->next()) {
    OdDbObjectId value = target->getAt(it->name());
    if (value.isNull() || value.isErased()) {
      OdDbPlaceHolderPtr holder = OdDbPlaceHolder::createObject();
      value = target->setAt(it->name(), holder.get());
    }
    assignPair(map, it->objectId(), value);
  }
}

// The materials of the external drawing: one of a name the host has maps onto the host's,
// the others are copied into the host's material dictionary under their names.
void cloneMaterials(OdDbIdMapping& map, OdDbDatabase* xrefDb, OdDbDatabase* host)
{
  OdDbDictionaryPtr source = namedDictionary(xrefDb, OD_T("ACAD_MATERIAL"), false);
  if (source.isNull()) return;
  OdDbDictionaryPtr target = namedDictionary(host, OD_T("ACAD_MATERIAL"), true);
  map.assign(OdDbIdMapEntry(source->objectId(), target->objectId(), true, true));
  for (OdDbDictionaryIteratorPtr it = source->newIterator(); !it->done(); it->next()) {
    const OdDbObjectId own = target->getAt(it->name());
    if (!own.isNull() && !own.isErased()) {
      assignPair(map, it->objectId(), own);
      continue;
    }
    OdDbObjectPtr material = it->getObject(OdDbObject::kForRead);
    if (material.isNull()) continue;
    OdDbObjectPtr copy = material->wblockClone(&map);
    OdDbIdMapEntry entry(it->objectId(), OdDbObjectId());
    if (copy.isNull() || !map.lookup(entry) || entry.value().isNull()) continue;
    target->setAt(it->name(), copy.get());
    entry.setOwnerXlated(true);
    map.assign(entry);
  }
}

// The scales of the external drawing join the host's scale list (made when missing).
void cloneScales(OdDbIdMapping& map, OdDbDatabase* xrefDb, OdDbDatabase* host)
{
  OdDbDictionaryPtr source = namedDictionary(xrefDb, OD_T("ACAD_SCALELIST"), false);
  if (source.isNull()) return;
  OdDbDictionaryPtr target =
      openResolutionAs<OdDbDictionary>(host->getScaleListDictionaryId(true), OdDbObject::kForRead);
  map.assign(OdDbIdMapEntry(source->objectId(), target->objectId(), true, true));
  std::vector<OdDbObjectId> scales;
  for (OdDbDictionaryIteratorPtr it = source->newIterator(); !it->done(); it->next()) scales.push_back(it->objectId());
  for (const OdDbObjectId& id : scales) {
    OdDbObjectPtr scale = id.openObject(OdDbObject::kForRead);
    if (!scale.isNull()) scale->wblockClone(&map);
  }
}

// Text styles that only carry shape files for linetypes are matched by file name: a shape
// file the host has already stands for the external drawing's, and a dependent one of this
// reference counts as found again.
void mapShapeFileStyles(OdDbIdMapping& map, OdDbDatabase* xrefDb, OdDbDatabase* host, const OdDbObjectId& blockId)
{
  std::map<OdString, OdDbObjectId> hostFiles;
  OdDbSymbolTablePtr hostStyles = openResolutionAs<OdDbSymbolTable>(host->getTextStyleTableId(), OdDbObject::kForRead);
  for (OdDbSymbolTableIteratorPtr it = hostStyles->newIterator(); !it->done(); it->step()) {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::castFrom(it->getRecord(OdDbObject::kForRead).get());
    if (!style.isNull() && style->isShapeFile()) hostFiles.emplace(style->fileName(), style->objectId());
  }
  if (hostFiles.empty()) return;
  OdDbSymbolTablePtr styles = openResolutionAs<OdDbSymbolTable>(xrefDb->getTextStyleTableId(), OdDbObject::kForRead);
  for (OdDbSymbolTableIteratorPtr it = styles->newIterator(); !it->done(); it->step()) {
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::castFrom(it->getRecord(OdDbObject::kForRead).get());
    if (style.isNull() || !style->isShapeFile()) continue;
    auto found = hostFiles.find(style->fileName());
    if (found == hostFiles.end()) continue;
    assignPair(map, style->objectId(), found->second);
    OdDbSymbolTableRecordPtr own = openResolutionAs<OdDbSymbolTableRecord>(found->second, OdDbObject::kForRead);
    if (own->isDependent() && own->xrefBlockId() == blockId) {
      own->upgradeOpen();
      setIsResolved(own.get(), true);
    }
  }
}

// The merge steps: the standard objects mapped onto the host's, then the registered
// applications, plot style names, materials, shape-file styles, the layers (with what they
// use) and, but for a re-merge, the scales. The keys of the standard pairs are given back.
std::vector<OdDbObjectId> mergeRecords(OdDbIdMappingImpl& map, OdDbDatabase* xrefDb, OdDbDatabase* host, bool scales)
{
  odDbMapDatabaseObjects(&map);
  std::vector<OdDbObjectId> standard;
  for (OdDbIdMappingIterPtr it = map.newIterator(); !it->done(); it->next()) {
    OdDbIdMapEntry entry;
    it->getMap(entry);
    standard.push_back(entry.key());
  }
  cloneRecords(map, xrefDb->getRegAppTableId(), host->getRegAppTableId());
  clonePlotStyleNames(map, xrefDb, host);
  cloneMaterials(map, xrefDb, host);
  mapShapeFileStyles(map, xrefDb, host, map.xrefBlockId());
  cloneRecords(map, xrefDb->getLayerTableId(), host->getLayerTableId());
  if (scales) cloneScales(map, xrefDb, host);
  return standard;
}

// The external drawing keeps the pairs of its merge and the block record it was merged for,
// and its layer, linetype and text style tables sort their name index again at their next
// lookup.
void markNameIndexesUnsorted(OdDbDatabase* xrefDb)
{
  for (const OdDbObjectId& tableId : {xrefDb->getLayerTableId(), xrefDb->getLinetypeTableId(), xrefDb->getTextStyleTableId()}) {
    OdDbObjectPtr table = tableId.openObject(OdDbObject::kForRead);
    if (OdDbSymbolTable* symbols = dynamic_cast<OdDbSymbolTable*>(table.get())) implOf(symbols)->markIndexUnsorted();
  }
}

void rememberMerge(OdDbIdMapping& map, OdDbDatabase* xrefDb, const OdDbObjectId& blockId)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(xrefDb);
  impl->m_xrefIdPairs.clear();
  for (OdDbIdMappingIterPtr it = map.newIterator(); !it->done(); it->next()) {
    OdDbIdMapEntry entry;
    it->getMap(entry);
    impl->m_xrefIdPairs.append(entry);
  }
  impl->m_xrefHostBlockId = blockId;
  markNameIndexesUnsorted(xrefDb);
}

// Loads the external drawing and merges it; raises what fails.
void loadAndMerge(OdDbBlockTableRecord* block, const OdString& found, OdDbIdMappingPtr& mapOut,
                  OdDbDatabasePtr& xrefDb)
{
  OdDbDatabase* host = block->database();
  xrefDb = host->appServices()->readFile(found, false, false, 0x40, OdString());
  if (xrefDb.isNull()) throw OdError(eFileNotFound);
  odDbFireBeginAttach(host, block->pathName(), xrefDb.get());
  OdSmartPtr<OdDbIdMappingImpl> map = newMergeMap(xrefDb.get(), host, block->objectId());
  mapOut = map;
  OdDbDeepCloneScope scope(*map);
  odDbFireBeginDeepClone(host, *map);
  const bool retain = host->getVISRETAIN();
  if (retain) forgetResolvedDependents(host, block->objectId());

  const std::vector<OdDbObjectId> standard = mergeRecords(*map, xrefDb.get(), host, true);
  odDbFireOtherAttach(host, xrefDb.get());
  scope.translateIds();
  Placeholder placeholder(host);
  resolveNestedXrefs(*map, block, xrefDb.get(), placeholder);
  for (const OdDbObjectId& key : standard) map->remove(key);
  openResolutionAs<OdDbBlockTableRecord>(xrefDb->getModelSpaceId(), OdDbObject::kForRead);
  block->setXrefDatabase(xrefDb.get());
  if (retain) sweepAfterReload(host, block->objectId());
  scope.end();
  // A bind turns what the merge made into records of the host's own.
  rememberMerge(*map, xrefDb.get(), block->objectId());
}
}  // namespace

void remergeXrefDatabase(OdDbDatabase* xrefDatabase)
{
  if (!xrefDatabase) throw OdError(eNoDatabase);
  const OdDbObjectId blockId = OdDbDatabaseImpl::getImpl(xrefDatabase)->m_xrefHostBlockId;
  OdDbDatabase* host = blockId.isNull() ? nullptr : blockId.database();
  if (!host) throw OdError(eNoDatabase);
  undoRecordXrefStart(xrefDatabase);
  host->startTransaction();
  try {
    OdSmartPtr<OdDbIdMappingImpl> map = newMergeMap(xrefDatabase, host, blockId);
    OdDbBlockTableRecordPtr block = openResolutionAs<OdDbBlockTableRecord>(blockId, OdDbObject::kForWrite);
    if (block->xrefDatabase() != xrefDatabase) throw OdError(eNotApplicable);
    OdDbDeepCloneScope scope(*map);
    odDbFireBeginDeepClone(host, *map);
    // The copies join their tables and point at the host's records only through the
    // translation, so it runs here too (without it a new record would point into the
    // external drawing); the nested references are left as they are and the standard pairs
    // kept.
    mergeRecords(*map, xrefDatabase, host, false);
    scope.translateIds();
    scope.end();
    rememberMerge(*map, xrefDatabase, blockId);
  } catch (const OdError&) {
    host->abortTransaction();
    throw;
  }
  host->endTransaction();
}

void resolveNestedPath(OdString& pathName, OdString& found, OdDbDatabase* xrefDatabase, OdDbDatabase* host)
{
  found = findXrefFile(xrefDatabase, pathName);
  if (pathName.isEmpty() || pathName.find(u':') >= 0) return;
  if (found.isEmpty()) {
    found = findXrefFile(host, pathName);
    return;
  }
  const OdString target = backslashed(found);
  OdString relative;
  if (relativeFolder(folderOf(backslashed(host->getFilename())), folderOf(target), relative))
    pathName = relative + target.mid(target.reverseFind(u'\\') + 1);
  else
    pathName = found;
}

OdResult resolveXref(OdDbBlockTableRecord* block)
{
  if (!block) return eNullObjectPointer;
  try {
    OdDbBlockTableRecordImpl* impl = implOf(block);
    if (!impl->isFromXrefAttach()) return eBlockIsNotAnExternalReferenceDefinition;
    if (!impl->blockFlag(kOdDbBlockUnloaded) && block->xrefDatabase()) return eOk;
    OdDbDatabase* host = block->database();
    if (!host || !host->appServices()) return eNoDatabase;
    undoRecordXrefLoad(block);
    makeWritable(block);
    impl->setBlockFlag(kOdDbBlockUnloaded, false);
    if (block->xrefDatabase()) return eOk;
    // The load's own record above takes it back whole: what the merge does on the way records
    // nothing of its own.
    OdDbUndoSuppressed suspended(host);
    const OdString found = findXrefFile(host, block->pathName());
    if (found.isEmpty()) {
      impl->setBlockFlag(kOdDbBlockFileNotFound, true);
      return eFileNotFound;
    }
    impl->setBlockFlag(kOdDbBlockFileNotFound, false);
    const OdString refused = refusedNesting(host, found);
    if (!refused.isEmpty()) {
      impl->setBlockFlag(kOdDbBlockLoadFailed, true);
      OdString text;
      text.format(OD_T("External reference \"%ls\"%ls"), block->getName().c_str(), refused.c_str());
      host->appServices()->warningText(text);
      return eInvalidInput;
    }
    // The drawing outlives the map, whose release clears the marks of the drawing's ids; a
    // drawing that failed to attach goes after the abort.
    OdDbDatabasePtr xrefDb;
    OdDbIdMappingPtr map;
    try {
      // One transaction holds what the merge adds to the host: a failure takes it all back.
      HostTransaction transaction(host);
      loadAndMerge(block, found, map, xrefDb);
      transaction.end();
      odDbFireEndAttach(host);
      return eOk;
    } catch (const OdError& error) {
      if (!xrefDb.isNull()) odDbFireAbortAttach(xrefDb.get());
      if (block->xrefDatabase()) block->setXrefDatabase(nullptr);
      impl->setBlockFlag(kOdDbBlockLoadFailed, true);
      if (error.code() == eFileNotFound) impl->setBlockFlag(kOdDbBlockFileNotFound, true);
      return error.code();
    }
  } catch (const OdError& error) {
    return error.code();
  }
}

void releaseXrefMapping(OdDbDatabase* xrefDatabase)
{
  if (!xrefDatabase) return;
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(xrefDatabase);
  // The pairs go into the drawing's undo record as a mapping from it to its host, so that
  // taking the release back gives them back.
  {
    OdSmartPtr<OdDbIdMappingImpl> kept = OdRxObjectImpl<OdDbIdMappingImpl>::createObject();
    kept->setSourceDatabase(xrefDatabase);
    kept->setDestinationDatabase(impl->m_xrefHostBlockId.isNull() ? nullptr : impl->m_xrefHostBlockId.database());
    kept->setDeepCloneContext(kXrefMergeContext);
    kept->setContextId(impl->m_xrefHostBlockId);
    for (const OdDbIdMapEntry& entry : impl->m_xrefIdPairs) kept->assign(entry);
    odDbRecordIdMappingUndo(*kept);
  }
  impl->m_xrefIdPairs.clear();
  markNameIndexesUnsorted(xrefDatabase);
  for (OdDbObjectId& cached : impl->m_cachedIds) cached = OdDbObjectId();
}

OdResult loadXrefForDrawing(const OdDbBlockTableRecord* block)
{
  if (!block || block->objectId().isNull()) return eOk;
  const OdDbBlockTableRecordImpl* impl = readImpl(block);
  const OdUInt8 tried = kOdDbBlockLoadFailed | kOdDbBlockUnloaded | kOdDbBlockFileNotFound;
  if (!impl->isXref() || (impl->m_blockFlags & tried) || impl->flagBit(kOdDbBlockResolved) || block->xrefDatabase())
    return eOk;
  const OdDbDatabase* host = block->database();
  if (!host || odDbIsDatabaseLoading(host) || odDbSkipsReactorUpdates(host)) return eOk;
  try {
    OdDbBlockTableRecordPtr writable = openResolutionAs<OdDbBlockTableRecord>(block->objectId(), OdDbObject::kForWrite);
    return resolveXref(writable.get());
  } catch (const OdError& error) {
    return error.code();
  }
}

OdResult resolveXrefByName(OdDbDatabase* database, const OdString& blockName)
{
  if (!database) return eNoDatabase;
  try {
    OdDbBlockTablePtr table = openResolutionAs<OdDbBlockTable>(database->getBlockTableId(), OdDbObject::kForRead);
    OdDbBlockTableRecordPtr block = openResolutionAs<OdDbBlockTableRecord>(table->getAt(blockName), OdDbObject::kForWrite);
    return resolveXref(block.get());
  } catch (const OdError& error) {
    return error.code();
  }
}

OdResult resolveXrefs(const OdArray<OdDbObjectId>& ids)
{
  OdResult last = eOk;
  for (const OdDbObjectId& id : ids) {
    OdResult result = eOk;
    try {
      OdDbBlockTableRecordPtr block = openResolutionAs<OdDbBlockTableRecord>(id, OdDbObject::kForWrite);
      result = resolveXref(block.get());
    } catch (const OdError& error) {
      result = error.code();
    }
    if (result != eOk) last = result;
  }
  return last;
}

OdResult resolveXrefTree(const OdArray<OdDbObjectId>& ids, bool onlyUnresolved)
{
  // Level by level instead of by recursion: a chain of nested references as deep as the
  // drawings make it costs no stack, and a record met again (a loop) is not walked twice.
  OdResult last = eOk;
  std::vector<OdDbObjectId> visited;
  OdArray<OdDbObjectId> level = ids;
  while (!level.isEmpty()) {
    for (const OdDbObjectId& id : level) {
      try {
        OdDbBlockTableRecordPtr block = openResolutionAs<OdDbBlockTableRecord>(id, OdDbObject::kForWrite);
        const OdDbBlockTableRecordImpl* impl = implOf(block.get());
        const bool settled = block->xrefStatus() == OdDbBlockTableRecord::kXrfResolved ||
                             impl->blockFlag(kOdDbBlockLoadFailed) || impl->blockFlag(kOdDbBlockUnloaded);
        if (onlyUnresolved && settled) continue;
        const OdResult result = resolveXref(block.get());
        if (result != eOk) last = result;
      } catch (const OdError& error) {
        last = error.code();
      }
    }
    OdArray<OdDbObjectId> next;
    for (const OdDbObjectId& id : level) {
      if (std::find(visited.begin(), visited.end(), id) != visited.end()) continue;
      visited.push_back(id);
      OdDbObjectPtr object;
      if (id.openObjectResult(object, OdDbObject::kForRead) != eOk) continue;
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(object.get());
      if (block.isNull() || !block->xrefDatabase()) continue;
      OdArray<OdDbObjectId> nested;
      block->getNestedXrefIds(nested);
      for (const OdDbObjectId& child : nested)
        if (std::find(visited.begin(), visited.end(), child) == visited.end() && !next.contains(child)) next.append(child);
    }
    level = next;
  }
  return last;
}

OdResult resolveAllXrefs(OdDbDatabase* database, bool onlyUnresolved)
{
  if (!database) return eNoDatabase;
  OdArray<OdDbObjectId> ids;
  try {
    OdDbBlockTablePtr table = openResolutionAs<OdDbBlockTable>(database->getBlockTableId(), OdDbObject::kForRead);
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true)) {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(it->getRecord(OdDbObject::kForRead).get());
      if (block.isNull() || !block->isFromXrefAttach()) continue;
      OdArray<OdDbObjectId> references;
      block->getBlockReferenceIds(references);
      if (!references.isEmpty()) ids.append(block->objectId());
    }
  } catch (const OdError& error) {
    return error.code();
  }
  return resolveXrefTree(ids, onlyUnresolved);
}
