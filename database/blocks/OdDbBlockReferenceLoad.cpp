// OdDbBlockReference before a save and after a load: the attributes and their sequence end
// take the same steps as the reference, its clip is prepared for the save, and a loaded
// reference enters its block's list of references.
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbAnnoScaleInfo.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabaseHelpers.h"

namespace
{
// The attributes and the sequence end, each opened for write, handed to the step; ids that
// do not open are passed over. The list is copied first: a step may append to it.
template <class Step>
void forOwned(const OdDbBlockReferenceImpl& impl, Step step)
{
  std::vector<OdDbObjectId> ids(impl.m_entityIds.begin(), impl.m_entityIds.end());
  if (!impl.m_sequenceEndId.isNull()) ids.push_back(impl.m_sequenceEndId);
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr owned = id.openObject(OdDbObject::kForWrite);
    if (!owned.isNull()) step(OdDbObjectImpl::getImpl(owned.get()), owned.get());
  }
}

}  // namespace

void OdDbBlockReferenceImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbEntityImpl::prepareForSave(object, saveType, version);
  if (m_id.isNull()) return;
  forOwned(*this, [&](OdDbObjectImpl* impl, OdDbObject* owned) { impl->prepareForSave(owned, saveType, version); });
  // The save passes over objects of extension dictionaries: the clip's own step (an inverted
  // clip's round-trip record) runs from here.
  if (OdDbObjectPtr clip = openClipEntry(OdDbObject::kForWrite))
    OdDbObjectImpl::getImpl(clip.get())->prepareForSave(clip.get(), saveType, version);
}

void OdDbBlockReferenceImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbEntityImpl::completeLoad(object, loadType, version);
  // A reference that stands for a decomposed object gives way to it; while a file is read the
  // copies' scale information may not be there yet, and the pass after the read restores it.
  OdDbBlockReference* reference = dynamic_cast<OdDbBlockReference*>(object);
  if (reference && !m_id.isNull() && !odDbIsDatabaseLoading(m_pDatabase) && odDbRestoreDecomposition(reference))
    return;
  // The DWG loaders complete each object as they read it, the attributes too.
  if (!(loadType == 0 && odDbIsDatabaseLoading(m_pDatabase)))
    forOwned(*this, [&](OdDbObjectImpl* impl, OdDbObject* owned) { impl->completeLoad(owned, loadType, version); });
  // Attributes read without their sequence end get one.
  if (hasLiveAttribute()) odDbCloseSubEntities(*this, object);
  if (m_id.isNull() || m_registered || m_blockId.isNull()) return;
  OdDbBlockTableRecordPtr block = openBlock(OdDbObject::kForWrite);
  if (!block.isNull()) m_registered = block->addBlockReferenceId(m_id);
}
