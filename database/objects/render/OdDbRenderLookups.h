// The render objects of a drawing under their keys of the named objects dictionary:
// "ACAD_RENDER_GLOBAL", "ACAD_RENDER_ENVIRONMENT", "ACAD_RENDER_ACTIVE_SETTINGS" (mental-ray
// settings when made here) and "ACAD_RENDER_SETTINGS" (a dictionary of settings sets). With
// create, a missing entry is made and stored under its key; an existing entry is never
// replaced. The openers give null for a null id or an entry of another class.
#pragma once
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbObjectId.h"

class OdDbDatabase;
class OdDbDictionary;
class OdDbRenderEnvironment;
class OdDbRenderGlobal;
class OdDbRenderSettings;

OdDbObjectId getRenderGlobalId(OdDbDatabase* database, bool createIfNotFound = false);
OdDbObjectId getRenderEnvironmentId(OdDbDatabase* database, bool createIfNotFound = false);
OdDbObjectId getActiveRenderSettingsId(OdDbDatabase* database, bool createIfNotFound = false);
OdDbObjectId getRenderSettingsDictionaryId(OdDbDatabase* database, bool createIfNotFound = false);

OdSmartPtr<OdDbRenderGlobal> getRenderGlobal(OdDbDatabase* database, OdDbObject::OpenMode mode,
                                             bool createIfNotFound = false);
OdSmartPtr<OdDbRenderEnvironment> getRenderEnvironment(OdDbDatabase* database, OdDbObject::OpenMode mode,
                                                       bool createIfNotFound = false);
OdSmartPtr<OdDbRenderSettings> getActiveRenderSettings(OdDbDatabase* database, OdDbObject::OpenMode mode,
                                                       bool createIfNotFound = false);
OdSmartPtr<OdDbDictionary> getRenderSettingsDictionary(OdDbDatabase* database, OdDbObject::OpenMode mode,
                                                       bool createIfNotFound = false);
