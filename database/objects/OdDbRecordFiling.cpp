// The object steps of the DWG file loaders and writers: each goes straight to the
// implementation.
#include "database/filing/OdDbRecordFiling.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/objects/OdDbObjectImpl.h"

namespace OdDbRecordFiling
{
void readXData(OdDbObject* object, OdDbDwgFiler* filer) { OdDbObjectImpl::getImpl(object)->readDwgXData(filer, object); }
void writeXData(const OdDbObject* object, OdDbDwgFiler* filer) { OdDbObjectImpl::getImpl(object)->writeDwgXData(filer); }
OdProxyStuff* proxyData(const OdDbObject* object) { return OdDbObjectImpl::getImpl(object)->proxyStuff(); }
// The entity is const, yet the reference returned can be written through. Code that only looks at
// the stored graphics goes through keptEntityGraphics.
OdBinaryData& entityGraphics(const OdDbEntity* entity) { return OdDbEntityImpl::getImpl(entity)->graphicsDataForWrite(); }
const OdBinaryData& keptEntityGraphics(const OdDbEntity* entity) { return OdDbEntityImpl::getImpl(entity)->graphicsData(); }
bool keepsEntityGraphics(const OdDbEntity* entity) { return OdDbEntityImpl::getImpl(entity)->keepsStoredGraphics(); }
void completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbObjectImpl::getImpl(object)->completeLoad(object, loadType, version);
}
// Filling an object sets it up like one just made and changed. With both flags cleared it counts
// as standing unchanged in its file.
void markRead(OdDbObject* object)
{
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
  impl->setFlag(kOdDbImplModified, false);
  impl->setFlag(kOdDbImplNew, false);
}
// Ends the open state by clearing the flags directly, so no close step such as subClose runs on
// the object. The identity is taken away only while the object still names this stub; under
// another id it keeps id, extension dictionary and database.
void detachPartial(OdDbObject* object, OdDbStub* stub)
{
  OdDbObjectImpl* impl = OdDbObjectImpl::getImpl(object);
  impl->setFlag(kOdDbImplReadEnabled, false);
  impl->setFlag(kOdDbImplWriteEnabled, false);
  impl->setFlag(kOdDbImplNotifyEnabled, false);
  if (impl->m_id.stub() == stub) {
    impl->m_id.setNull();
    impl->m_extensionDictionary.setNull();
    impl->setDatabase(nullptr);
  }
}
// A counter and not a flag, so suspensions can nest: two calls need two of resumeUndo.
void suspendUndo(OdDbDatabase* database) { ++OdDbDatabaseImpl::getImpl(database)->m_undoSuppression; }
void resumeUndo(OdDbDatabase* database) { --OdDbDatabaseImpl::getImpl(database)->m_undoSuppression; }
void recordFilePosition(OdDbDatabase* database, OdDbStub* stub, OdUInt32 position)
{
  OdDbDatabaseImpl::getImpl(database)->recordFilePosition(stub, position);
}
}  // namespace OdDbRecordFiling
