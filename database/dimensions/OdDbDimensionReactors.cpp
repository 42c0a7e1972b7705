// A dimension as a persistent reactor of its dimension style: the bookkeeping of the style's
// reactor list, the style's change notification and the close hook that acts on it.
#include <cmath>
#include "database/core/clone/OdDbIdMapping.h"
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbDimensionImpl.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/dimensions/OdDbEvalWatchers.h"
#include "database/objects/OdDbCloneIdPair.h"
#include "database/objects/OdDbEvalWatcherPE.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdStaticRxObject.h"

// Links dimensions to their dimension style as persistent reactors and turns a style change into a
// block rebuild at close. The style's notification passes through a filter to the watcher attached
// to the dimension class, which only sets m_rebuildOnClose; subClose later tests and clears that
// flag. Cloning raises the same flag when the copy cannot keep a block of its own. The watcher has
// to be attached before style changes can reach dimensions this way.
void odDimLinkToStyle(const OdDbObjectId& styleId, const OdDbObjectId& dimensionId, bool on)
{
  if (styleId.isNull() || dimensionId.isNull()) return;
  OdDbObjectPtr object = styleId.openObject(OdDbObject::kForWrite);
  if (OdDbDimStyleTableRecord::castFrom(object.get()).isNull()) return;
  if (on) object->addPersistentReactor(dimensionId);
  else object->removePersistentReactor(dimensionId);
}

void odDimNotifyStyleChange(OdDbObject* user, const OdDbObjectId& styleId, const OdDbObject* object)
{
  user->assertNotifyEnabled();
  OdDbDatabase* db = user->database();
  // The id comparison matters because a dimension can be notified by objects other than its style;
  // a style edit that leaves the dimension variables alone also stops here.
  if (!object || object->objectId() != styleId || odDbIsDatabaseLoading(db) || odDbSkipsReactorUpdates(db) ||
      object->isUndoing() || !odDbIsDimVarsChanged(object))
    return;
  OdDbEvalWatcherPE::notifyModified(user, object);
}

void OdDbDimension::modified(const OdDbObject* object) { odDimNotifyStyleChange(this, implOf(this)->m_dimStyleId, object); }

namespace
{
// The dimensions' watcher: a change of the style marks the dimension modified, so that its
// close rebuilds the block.
class DimensionWatcher : public OdDbEvalWatcherPE
{
public:
  void modified(OdDbObject* watching, const OdDbObject*) override
  {
    OdDbDimension* dimension = dynamic_cast<OdDbDimension*>(watching);
    if (!dimension) throw OdError_NotThatKindOfClass(watching ? watching->isA() : nullptr, OdDbDimension::desc());
    OdDbObjectPtr self;
    // The mark is set only if the dimension could be opened for write, since subClose looks at it
    // only on a write-enabled object.
    if (odDbOpenWatchingForWrite(dimension, self)) implOf(dimension)->m_rebuildOnClose = true;
  }
};
}  // namespace

void odDbAttachDimensionWatcher()
{
  static OdStaticRxObject<DimensionWatcher> watcher;
  odDbAttachEvalWatcher(OdDbDimension::desc(), &watcher);
}
void odDbDetachDimensionWatcher() { odDbDetachEvalWatcher(OdDbDimension::desc()); }

void OdDbDimension::appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping)
{
  OdDbEntity::appendToOwner(pair, owner, mapping);
  OdDbObjectPtr source = pair.key.openObject(OdDbObject::kForRead);
  if (source.isNull()) return;
  const OdDbDimension* from = dynamic_cast<const OdDbDimension*>(source.get());
  if (!from) throw OdError_NotThatKindOfClass(source->isA(), OdDbDimension::desc());
  if (!mapping || mapping->deepCloneContext() != 8) return;
  OdDbIdMapEntry entry(from->blockId(), OdDbObjectId());
  // The source's block id is the lookup key, so a null block id or a block that was mapped but not
  // cloned counts as not copied.
  const bool blockCopied = !entry.key().isNull() && mapping->lookup(entry) && entry.isCloned();
  OdDbDimensionImpl* impl = implOf(this);
  if (blockCopied && from->ownsBlock()) {
    impl->m_ownsBlock = true;
    return;
  }
  // Without a cloned block owned by the source, the copy gives up ownership and, if open for
  // write, asks for a rebuild.
  impl->m_ownsBlock = false;
  if (isWriteEnabled()) impl->m_rebuildOnClose = true;
}

void OdDbDimension::subClose()
{
  OdDbDimensionImpl* impl = implOf(this);
  OdDbDatabase* db = impl->database();
  if (db && !odDbIsDatabaseLoading(db) && !isUndoing() && isWriteEnabled()) {
    if (isErased()) {
      if (isEraseStatusToggled()) odDimLinkToStyle(impl->m_dimStyleId, objectId(), false);
    } else {
      // A scale of practically zero, such as 0.0 or 1e-12, becomes 1.0 before the rebuild below
      // uses it. The graphics flag is saved and put back so that this correction leaves it
      // unchanged.
      if ((isNewObject() || isModified()) && std::fabs(dimscale()) <= 1e-10) {
        const bool graphics = impl->flag(kOdDbImplGraphicsModified);
        setDimscale(1.0);
        impl->setFlag(kOdDbImplGraphicsModified, graphics);
      }
      if (impl->m_rebuildOnClose) {
        // Cleared before the recompute, and also when reactor updates are skipped, so a request is
        // consumed once and not carried to a later close.
        impl->m_rebuildOnClose = false;
        if (!odDbSkipsReactorUpdates(db)) odDimRecomputeBlock(this, true);
      }
      // In this branch a toggled erase status means the dimension was unerased, so the link
      // removed at erasure is restored.
      if (isNewObject() || isEraseStatusToggled()) odDimLinkToStyle(impl->m_dimStyleId, objectId(), true);
    }
  }
  OdDbEntity::subClose();
}
