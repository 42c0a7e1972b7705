// The id mapping as the object model asks it during deep clone and wblock, and the clone
// filers whose collected references are cloned after each object.
#include "database/core/database/OdDbDatabaseAccess.h"

#include <vector>

#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/clone/OdDbIdMappingImpl.h"
#include "database/objects/OdDbCloneIdPair.h"
#include "database/objects/OdDbDeepCloneFiler.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdRxObjectImpl.h"

bool OdDbAccess::idMapLookup(OdDbIdMapping* mapping, OdDbCloneIdPair& pair)
{
  if (!mapping) return false;
  OdDbIdMapEntry entry(pair.key, pair.value, pair.cloned, pair.ownerTranslated, pair.primary);
  if (!mapping->lookup(entry)) return false;
  pair.value = entry.value();
  pair.cloned = entry.isCloned();
  pair.ownerTranslated = entry.isOwnerXlated();
  pair.primary = entry.isPrimary();
  return true;
}

void OdDbAccess::idMapAssign(OdDbIdMapping* mapping, const OdDbCloneIdPair& pair)
{
  if (mapping) mapping->assign(OdDbIdMapEntry(pair.key, pair.value, pair.cloned, pair.ownerTranslated, pair.primary));
}

OdDbDatabase* OdDbAccess::idMapDestination(OdDbIdMapping* mapping)
{
  return mapping ? mapping->destinationDatabase() : nullptr;
}

int OdDbAccess::idMapContext(OdDbIdMapping* mapping) { return mapping ? mapping->deepCloneContext() : 8; }

int OdDbAccess::idMapDuplicateRecordCloning(OdDbIdMapping* mapping)
{
  return mapping ? mapping->duplicateRecordCloning() : 1;
}

OdDbObjectId OdDbAccess::idMapXrefBlockId(OdDbIdMapping* mapping)
{
  const OdDbIdMappingImpl* impl = dynamic_cast<const OdDbIdMappingImpl*>(mapping);
  return impl ? impl->xrefBlockId() : OdDbObjectId();
}
bool OdDbAccess::idMapFlag(OdDbIdMapping*) { return false; }

namespace {
// The ids a clone filer kept while an object wrote itself: the objects to clone after it.
struct CloneCollector
{
  std::vector<OdDbObjectId> collected;
  void keep(const OdDbObjectId& id)
  {
    if (!id.isNull()) collected.push_back(id);
  }
  virtual ~CloneCollector() = default;
};

// Ids are filed as they are; the ones that name objects to be cloned with the writer are kept:
// owned ids always, hard pointers too for a wblock clone.
template <class Base>
class CloneFiler : public Base, public CloneCollector
{
public:
  void writeSoftOwnershipId(const OdDbObjectId& id) override { keep(id), this->writeId(id); }
  void writeHardOwnershipId(const OdDbObjectId& id) override { keep(id), this->writeId(id); }
  void writeHardPointerId(const OdDbObjectId& id) override
  {
    if (this->filerKind() == OdDbFiler::kWblockCloneFiler) keep(id);
    this->writeId(id);
  }
};

template <class Base>
OdDbDwgFilerPtr makeCloneFiler(OdDbIdMapping* mapping)
{
  OdSmartPtr<CloneFiler<Base>> filer = OdRxObjectImpl<CloneFiler<Base>>::createObject();
  filer->setIdMapping(mapping);
  filer->setDatabase(OdDbAccess::idMapDestination(mapping));
  return OdDbDwgFilerPtr(filer.get());
}
}  // namespace

OdDbDwgFilerPtr OdDbAccess::newCloneFiler(OdDbIdMapping* mapping, bool wblock)
{
  return wblock ? makeCloneFiler<OdDbWblockCloneFiler>(mapping) : makeCloneFiler<OdDbDeepCloneFiler>(mapping);
}

void OdDbAccess::finishCloneFiler(OdDbIdMapping* mapping, OdDbDwgFiler* filer)
{
  CloneCollector* own = dynamic_cast<CloneCollector*>(filer);
  if (!own || !mapping) return;
  const bool wblock = filer->filerKind() == OdDbFiler::kWblockCloneFiler;
  std::vector<OdDbObjectId> ids;
  ids.swap(own->collected);
  for (const OdDbObjectId& id : ids) {
    OdDbIdMapEntry entry(id, OdDbObjectId());
    if (mapping->lookup(entry) && (entry.isCloned() || !entry.value().isNull())) continue;
    OdDbObjectPtr object = id.openObject();
    if (object.isNull()) continue;
    if (wblock) object->wblockClone(mapping);
    else object->deepClone(mapping);
  }
}
