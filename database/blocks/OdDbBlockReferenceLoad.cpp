// OdDbBlockReference before a save and after a load: the attributes and their sequence end
// take the same steps as the reference, its clip is prepared for the save, and a loaded
// reference enters its block's list of references.
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbAnnoScaleInfo.h"
#include "database/blocks/OdDbBlockReferenceImpl.h"
#include "database/blocks/OdDbSequenceEndContainer.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabaseHelpers.h"

void OdDbBlockReferenceImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbEntityImpl::prepareForSave(object, saveType, version);
  if (m_id.isNull()) return;
  if (m_pAttributes) m_pAttributes->prepareSubentsForSave(saveType, version);
  // The clip's own step (an inverted clip's round-trip record), unless the extension
  // dictionary's preparation has run it already.
  if (OdDbObjectPtr clip = openClipEntry(OdDbObject::kForWrite))
    OdDbObjectImpl::prepareOnceForSave(clip.get(), saveType, version);
}

void OdDbBlockReferenceImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbEntityImpl::completeLoad(object, loadType, version);
  // A reference that stands for a decomposed object gives way to it; while a file is read the
  // copies' scale information may not be there yet, and the pass after the read restores it.
  OdDbBlockReference* reference = dynamic_cast<OdDbBlockReference*>(object);
  if (reference && !m_id.isNull() && !odDbIsDatabaseLoading(database()) && odDbRestoreDecomposition(reference))
    return;
  // The DWG loaders complete each object as they read it, the attributes too.
  if (m_pAttributes && !(loadType == 0 && odDbIsDatabaseLoading(database())))
    m_pAttributes->restoreSubentsAfterLoad(loadType, version);
  // Attributes read without their sequence end get one.
  if (hasLiveAttribute()) m_pAttributes->createSeqEnd();
  if (m_id.isNull() || m_registered || m_blockId.isNull()) return;
  OdDbBlockTableRecordPtr block = openBlock(OdDbObject::kForWrite);
  if (!block.isNull()) m_registered = block->addBlockReferenceId(m_id);
}
