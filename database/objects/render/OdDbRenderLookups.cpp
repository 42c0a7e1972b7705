// The lookups of the render objects in the named objects dictionary.
#include "database/objects/render/OdDbRenderLookups.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/render/OdDbMentalRayRenderSettings.h"
#include "database/objects/render/OdDbRenderEnvironment.h"
#include "database/objects/render/OdDbRenderGlobal.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace
{
// The id under key; with create, a missing entry becomes a new object of cls.
OdDbObjectId entryId(OdDbDatabase* database, const OdChar* key, OdRxClass* cls, bool create)
{
  if (!database) return OdDbObjectId();
  OdDbObjectPtr lookupOpened = database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForRead);
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(lookupOpened.get());
  if (named.isNull()) throw OdError(eNotThatKindOfClass);
  const OdDbObjectId found = named->getAt(OdString(key));
  if (!found.isNull() || !create) return found;
  if (!cls) throw OdError(eNotInitializedYet);
  OdDbObjectPtr made = OdDbObject::castFrom(cls->createInstance().get());
  if (made.isNull()) throw OdError(eNotInitializedYet);
  named->upgradeOpen();
  return named->setAt(OdString(key), made.get());
}

template <class T>
OdSmartPtr<T> lookupOpened(const OdDbObjectId& id, OdDbObject::OpenMode mode)
{
  if (id.isNull()) return OdSmartPtr<T>();
  return T::castFrom(id.openObject(mode).get());
}

const OdChar kGlobal[] = u"ACAD_RENDER_GLOBAL";
const OdChar kEnvironment[] = u"ACAD_RENDER_ENVIRONMENT";
const OdChar kActive[] = u"ACAD_RENDER_ACTIVE_SETTINGS";
const OdChar kSettings[] = u"ACAD_RENDER_SETTINGS";
}  // namespace

OdDbObjectId getRenderGlobalId(OdDbDatabase* database, bool createIfNotFound)
{
  return entryId(database, kGlobal, OdDbRenderGlobal::desc(), createIfNotFound);
}
OdDbObjectId getRenderEnvironmentId(OdDbDatabase* database, bool createIfNotFound)
{
  return entryId(database, kEnvironment, OdDbRenderEnvironment::desc(), createIfNotFound);
}
OdDbObjectId getActiveRenderSettingsId(OdDbDatabase* database, bool createIfNotFound)
{
  return entryId(database, kActive, OdDbMentalRayRenderSettings::desc(), createIfNotFound);
}
OdDbObjectId getRenderSettingsDictionaryId(OdDbDatabase* database, bool createIfNotFound)
{
  return entryId(database, kSettings, OdDbDictionary::desc(), createIfNotFound);
}

OdDbRenderGlobalPtr getRenderGlobal(OdDbDatabase* database, OdDbObject::OpenMode mode, bool createIfNotFound)
{
  return lookupOpened<OdDbRenderGlobal>(getRenderGlobalId(database, createIfNotFound), mode);
}
OdDbRenderEnvironmentPtr getRenderEnvironment(OdDbDatabase* database, OdDbObject::OpenMode mode,
                                              bool createIfNotFound)
{
  return lookupOpened<OdDbRenderEnvironment>(getRenderEnvironmentId(database, createIfNotFound), mode);
}
OdDbRenderSettingsPtr getActiveRenderSettings(OdDbDatabase* database, OdDbObject::OpenMode mode,
                                              bool createIfNotFound)
{
  return lookupOpened<OdDbRenderSettings>(getActiveRenderSettingsId(database, createIfNotFound), mode);
}
OdDbDictionaryPtr getRenderSettingsDictionary(OdDbDatabase* database, OdDbObject::OpenMode mode,
                                              bool createIfNotFound)
{
  return lookupOpened<OdDbDictionary>(getRenderSettingsDictionaryId(database, createIfNotFound), mode);
}
