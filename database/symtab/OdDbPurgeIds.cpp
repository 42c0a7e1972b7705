// Purging through the hard references that the drawing's objects and header file.
#include "database/symtab/OdDbPurgeIds.h"
#include <set>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/core/io/OdDbDwgHeaderFiling.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbStub.h"
#include "filers/dwg/OdIdFiler.h"
#include "runtime/OdRxObjectImpl.h"

namespace
{
// Collects the ids an object files as hard references, other than its own.
class PurgeReferenceFiler : public OdIdFiler
{
public:
  FilerType filerKind() const override { return kPurgeFiler; }
  void writeSoftOwnershipId(const OdDbObjectId&) override {}
  void writeSoftPointerId(const OdDbObjectId&) override {}
  void writeHardOwnershipId(const OdDbObjectId& id) override { note(id); }
  void writeHardPointerId(const OdDbObjectId& id) override { note(id); }

  OdDbStub* self = nullptr;
  std::set<OdDbStub*> referenced;

private:
  void note(const OdDbObjectId& id)
  {
    if (!id.isNull() && id.stub() != self) referenced.insert(id.stub());
  }
};
}  // namespace

void odDbPurge(OdDbDatabase* database, OdArray<OdDbObjectId>& ids)
{
  if (!database || ids.isEmpty()) return;
  OdRxObjectImpl<PurgeReferenceFiler> filer;
  odDbWriteDwgFields(database, &filer);
  OdDbHandleMap* map = OdDbDatabaseImpl::getImpl(database)->handleMap();
  if (map) {
    map->forEach([&](OdDbStub* stub) {
      if (!stub || stub->isErased() || !stub->object()) return;
      OdDbObjectPtr object = OdDbObjectId(stub).openObject(OdDbObject::kForRead);
      if (object.isNull()) return;
      filer.self = stub;
      object->writeDwgFields(&filer);
    });
  }
  OdArray<OdDbObjectId> unreferenced;
  for (unsigned i = 0; i < ids.size(); ++i)
    if (!ids[i].isNull() && filer.referenced.count(ids[i].stub()) == 0) unreferenced.append(ids[i]);
  ids = unreferenced;
}
