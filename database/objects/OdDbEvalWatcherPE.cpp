// The evaluation watcher protocol and the two calls that find an object's watcher.
#include "database/objects/OdDbEvalWatcherPE.h"
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE(OdDbEvalWatcherPE, OdRxObject);

void OdDbEvalWatcherPE::erased(OdDbObject*, bool) {}

namespace
{
OdDbEvalWatcherPEPtr watcherOf(const OdDbObject* watching)
{
  if (!watching || !OdDbEvalWatcherPE::desc()) return OdDbEvalWatcherPEPtr();
  return OdDbEvalWatcherPE::castFrom(watching);
}
}  // namespace

void OdDbEvalWatcherPE::notifyModified(OdDbObject* watching, const OdDbObject* modifiedObject)
{
  OdDbEvalWatcherPEPtr watcher = watcherOf(watching);
  if (!watcher.isNull()) watcher->modified(watching, modifiedObject);
}

void OdDbEvalWatcherPE::notifyErased(OdDbObject* watching, bool erasing)
{
  OdDbEvalWatcherPEPtr watcher = watcherOf(watching);
  if (!watcher.isNull()) watcher->erased(watching, erasing);
}

bool odDbOpenWatchingForWrite(OdDbObject* watching, OdSmartPtr<OdDbObject>& holder)
{
  if (!watching->isWriteEnabled()) holder = watching->objectId().openObject(OdDbObject::kForWrite);
  if (!watching->isWriteEnabled()) return false;
  watching->assertWriteEnabled();
  return true;
}

void odDbAttachEvalWatcher(OdRxClass* cls, OdDbEvalWatcherPE* watcher)
{
  if (cls && OdDbEvalWatcherPE::desc()) cls->attachExtension(OdDbEvalWatcherPE::desc(), watcher);
}

void odDbDetachEvalWatcher(OdRxClass* cls)
{
  if (cls && OdDbEvalWatcherPE::desc()) cls->detachExtension(OdDbEvalWatcherPE::desc());
}
