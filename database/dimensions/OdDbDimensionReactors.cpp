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
#include "database/objects/OdDbCloneIdPair.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "runtime/OdError_NotThatKindOfClass.h"

void odDimLinkToStyle(const OdDbObjectId& styleId, const OdDbObjectId& dimensionId, bool on)
{
  if (styleId.isNull() || dimensionId.isNull()) return;
  OdDbObjectPtr object = styleId.openObject(OdDbObject::kForWrite);
  if (OdDbDimStyleTableRecord::castFrom(object.get()).isNull()) return;
  if (on) object->addPersistentReactor(dimensionId);
  else object->removePersistentReactor(dimensionId);
}

void OdDbDimension::modified(const OdDbObject* object)
{
  assertNotifyEnabled();
  OdDbDimensionImpl* impl = implOf(this);
  OdDbDatabase* db = database();
  if (!object || object->objectId() != impl->m_dimStyleId || odDbIsDatabaseLoading(db) || odDbSkipsReactorUpdates(db) ||
      object->isUndoing() || !odDbIsDimVarsChanged(object))
    return;
  // Opened for write here when only open for notification: its close rebuilds the block.
  OdDbObjectPtr self;
  if (!isWriteEnabled()) self = objectId().openObject(OdDbObject::kForWrite);
  if (!isWriteEnabled()) return;
  assertWriteEnabled();
  impl->m_rebuildOnClose = true;
}

void OdDbDimension::appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping)
{
  OdDbEntity::appendToOwner(pair, owner, mapping);
  OdDbObjectPtr source = pair.key.openObject(OdDbObject::kForRead);
  if (source.isNull()) return;
  const OdDbDimension* from = dynamic_cast<const OdDbDimension*>(source.get());
  if (!from) throw OdError_NotThatKindOfClass(source->isA(), OdDbDimension::desc());
  if (!mapping || mapping->deepCloneContext() != 8) return;
  OdDbIdMapEntry entry(from->blockId(), OdDbObjectId());
  const bool blockCopied = !entry.key().isNull() && mapping->lookup(entry) && entry.isCloned();
  OdDbDimensionImpl* impl = implOf(this);
  if (blockCopied && from->ownsBlock()) {
    impl->m_ownsBlock = true;
    return;
  }
  impl->m_ownsBlock = false;
  if (isWriteEnabled()) impl->m_rebuildOnClose = true;
}

void OdDbDimension::subClose()
{
  OdDbDimensionImpl* impl = implOf(this);
  OdDbDatabase* db = impl->m_pDatabase;
  if (db && !odDbIsDatabaseLoading(db) && !isUndoing() && isWriteEnabled()) {
    if (isErased()) {
      if (isEraseStatusToggled()) odDimLinkToStyle(impl->m_dimStyleId, objectId(), false);
    } else {
      if ((isNewObject() || isModified()) && std::fabs(dimscale()) <= 1e-10) {
        const bool graphics = impl->flag(kOdDbImplGraphicsModified);
        setDimscale(1.0);
        impl->setFlag(kOdDbImplGraphicsModified, graphics);
      }
      if (impl->m_rebuildOnClose) {
        impl->m_rebuildOnClose = false;
        if (!odDbSkipsReactorUpdates(db)) odDimRecomputeBlock(this, true);
      }
      if (isNewObject() || isEraseStatusToggled()) odDimLinkToStyle(impl->m_dimStyleId, objectId(), true);
    }
  }
  OdDbEntity::subClose();
}
