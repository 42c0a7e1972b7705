// The object's own steps before a save and after a load: once per save, the object gives its
// identity to what stands for it in the release, its extension dictionary loses the fields
// that the release cannot keep and prepares itself, and the conversion's meter moves on;
// after a load from R13 or later the extension dictionary completes itself, and an id that
// names no dictionary goes.
#include "database/core/convert/OdDbConversionMeter.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/OdDbStub.h"

void OdDbObjectImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  // Once per save.
  if (m_id.isNull()) return;
  OdDbStub* stub = m_id.stub();
  if (stub->flagsSet(kOdDbStubPreparedForSave)) return;
  stub->setFlags(kOdDbStubPreparedForSave, true);
  // A replacement takes the database along with the identity.
  OdDbDatabase* database = this->database();
  if (object && !replacesAfterOwnSteps()) replaceForSave(object, version);
  if (!m_extensionDictionary.isNull()) {
    OdDbObjectPtr found = m_extensionDictionary.openObject(OdDbObject::kForWrite);
    if (OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(found.get())) {
      // Fields of R2000 and older go unless the save keeps round-trip data.
      if (version <= kDbRelease2000 && database && !OdDbAccess::saveRoundTrip(database) && dictionary->has(u"ACAD_FIELD"))
        dictionary->remove(u"ACAD_FIELD");
      getImpl(dictionary)->prepareForSave(dictionary, saveType, version);
    }
  }
  odDbAdvanceConversionMeter(database);
}

bool OdDbObjectImpl::isPreparedForSave(const OdDbObject* object)
{
  const OdDbObjectId id = object ? getImpl(object)->m_id : OdDbObjectId();
  return !id.isNull() && id.stub()->flagsSet(kOdDbStubPreparedForSave);
}

void OdDbObjectImpl::prepareOnceForSave(OdDbObject* object, int saveType, int version)
{
  if (object && !isPreparedForSave(object)) getImpl(object)->prepareForSave(object, saveType, version);
}

void OdDbObjectImpl::completeLoad(OdDbObject*, int loadType, int version)
{
  // R12 files hold no extension dictionaries; while a loader is attached it completes each
  // object it reads itself.
  if (version <= kDbRelease12 || m_extensionDictionary.isNull() || OdDbAccess::hasFileLoader(database())) return;
  OdDbObjectPtr object = m_extensionDictionary.openObject(OdDbObject::kForWrite);
  if (OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(object.get()))
    getImpl(dictionary)->completeLoad(static_cast<OdDbObject*>(dictionary), loadType, version);
  else
    m_extensionDictionary.setNull();
}

OdDbObjectPtr OdDbObject::decomposeForSave(int, OdDbObjectId& replaceId, bool& exchangeXData)
{
  replaceId = OdDbObjectId();
  exchangeXData = false;
  return OdDbObjectPtr();
}

bool OdDbObjectImpl::replaceForSave(OdDbObject* object, int version)
{
  if (m_id.isNull()) return false;
  OdDbObjectId replaceId;
  bool exchangeXData = false;
  OdDbObjectPtr replacement = object->decomposeForSave(version, replaceId, exchangeXData);
  if (replacement.isNull() && !replaceId.isNull()) replacement = replaceId.openObject(OdDbObject::kForWrite);
  if (replacement.isNull()) return false;
  if (!object->isWriteEnabled()) object->upgradeOpen();
  // The extension dictionary goes along: the round-trip records of the replaced object (a
  // gradient's, for one) sit there.
  object->handOverTo(replacement.get(), exchangeXData, true);
  // A polyline or mesh that stands in joins the database with its vertices, which are written
  // with it.
  odDbMakeHeldSubEntitiesResident(replacement.get());
  return true;
}
