// The id map behind the object model's clone seams, and the clone filers.
#include "database/core/clone/OdDbCloneLink.h"

#include <vector>

#include "database/core/clone/OdDbIdMapping.h"
#include "database/objects/OdDbDeepCloneFiler.h"
#include "database/objects/OdDbObject.h"
#include "runtime/OdRxObjectImpl.h"

bool odDbCloneLinkLookup(OdDbIdMapping* mapping, OdDbCloneIdPair& pair)
{
  if (!mapping) return false;
  OdDbIdMapEntry entry(pair.key, pair.value, pair.cloned, pair.ownerTranslated);
  if (!mapping->lookup(entry)) return false;
  pair.value = entry.value();
  pair.cloned = entry.isCloned();
  pair.ownerTranslated = entry.isOwnerXlated();
  return true;
}

void odDbCloneLinkAssign(OdDbIdMapping* mapping, const OdDbCloneIdPair& pair)
{
  if (mapping) mapping->assign(OdDbIdMapEntry(pair.key, pair.value, pair.cloned, pair.ownerTranslated));
}

OdDbDatabase* odDbCloneLinkDestination(OdDbIdMapping* mapping)
{
  return mapping ? mapping->destinationDatabase() : nullptr;
}

int odDbCloneLinkContext(OdDbIdMapping* mapping) { return mapping ? mapping->deepCloneContext() : 8; }

int odDbCloneLinkDuplicateRecordCloning(OdDbIdMapping* mapping)
{
  return mapping ? mapping->duplicateRecordCloning() : 1;
}

namespace {
// Ids are filed as they are; the ones that name objects to be cloned with the writer are kept.
class CloneFiler : public OdDbDeepCloneFiler
{
public:
  void writeSoftOwnershipId(const OdDbObjectId& id) override { keep(id), writeId(id); }
  void writeHardOwnershipId(const OdDbObjectId& id) override { keep(id), writeId(id); }
  void writeHardPointerId(const OdDbObjectId& id) override
  {
    if (filerKind() == kWblockCloneFiler) keep(id);
    writeId(id);
  }
  std::vector<OdDbObjectId> collected;

private:
  void keep(const OdDbObjectId& id)
  {
    if (!id.isNull()) collected.push_back(id);
  }
};
}  // namespace

OdDbDwgFilerPtr odDbCloneLinkNewFiler(OdDbIdMapping* mapping, bool wblock)
{
  OdSmartPtr<CloneFiler> filer = OdRxObjectImpl<CloneFiler>::createObject();
  filer->setFilerKind(wblock ? OdDbFiler::kWblockCloneFiler : OdDbFiler::kDeepCloneFiler);
  filer->setIdMapping(mapping);
  filer->setDatabase(odDbCloneLinkDestination(mapping));
  return OdDbDwgFilerPtr(filer.get());
}

void odDbCloneLinkFinishFiler(OdDbIdMapping* mapping, OdDbDwgFiler* filer)
{
  CloneFiler* own = dynamic_cast<CloneFiler*>(filer);
  if (!own || !mapping) return;
  const bool wblock = own->filerKind() == OdDbFiler::kWblockCloneFiler;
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
