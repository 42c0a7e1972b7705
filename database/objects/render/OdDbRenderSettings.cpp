// OdDbRenderSettings: run-time class, accessors, comparison, filing and the save step.
#include "database/objects/render/OdDbRenderSettings.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/objects/OdDbProxyObject.h"
#include "database/objects/render/OdDbRenderSequenceIo.h"
#include "database/objects/render/OdDbRenderSettingsImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseHelpers.h"
#include "graphics/gi/OdGiRenderSettingsTraits.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbRenderSettings, OdDbRenderSettingsImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbRenderSettings, OdDbRenderSettings_pseudoConstructor)

OdDbRenderSettings::OdDbRenderSettings(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbRenderSettings::~OdDbRenderSettings() = default;

namespace
{
const OdChar kRenderSettingsSubclass[] = u"AcDbRenderSettings";
}

void OdDbRenderSettingsImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  odDbProxyOrEraseForOldRelease(object, saveType, version);
}

OdString OdDbRenderSettings::name() const { return readImpl(this)->m_name; }
OdResult OdDbRenderSettings::setName(const OdString& name)
{
  writeImpl(this)->m_name = name;
  return eOk;
}
OdString OdDbRenderSettings::description() const { return readImpl(this)->m_description; }
void OdDbRenderSettings::setDescription(const OdString& description) { writeImpl(this)->m_description = description; }
OdInt32 OdDbRenderSettings::displayIndex() const { return readImpl(this)->m_displayIndex; }
void OdDbRenderSettings::setDisplayIndex(OdInt32 index) { writeImpl(this)->m_displayIndex = index; }
bool OdDbRenderSettings::materialsEnabled() const { return readImpl(this)->m_materialsEnabled; }
void OdDbRenderSettings::setMaterialsEnabled(bool enabled) { writeImpl(this)->m_materialsEnabled = enabled; }
bool OdDbRenderSettings::textureSampling() const { return readImpl(this)->m_textureSampling; }
void OdDbRenderSettings::setTextureSampling(bool enabled) { writeImpl(this)->m_textureSampling = enabled; }
bool OdDbRenderSettings::backFacesEnabled() const { return readImpl(this)->m_backFacesEnabled; }
void OdDbRenderSettings::setBackFacesEnabled(bool enabled) { writeImpl(this)->m_backFacesEnabled = enabled; }
bool OdDbRenderSettings::shadowsEnabled() const { return readImpl(this)->m_shadowsEnabled; }
void OdDbRenderSettings::setShadowsEnabled(bool enabled) { writeImpl(this)->m_shadowsEnabled = enabled; }
OdString OdDbRenderSettings::previewImageFileName() const { return readImpl(this)->m_previewImageFileName; }
OdResult OdDbRenderSettings::setPreviewImageFileName(const OdString& fileName)
{
  writeImpl(this)->m_previewImageFileName = fileName;
  return eOk;
}
bool OdDbRenderSettings::transientFlag() const { return readImpl(this)->m_transientFlag; }
void OdDbRenderSettings::setTransientFlag(bool on) { writeImpl(this)->m_transientFlag = on; }

bool OdDbRenderSettings::operator==(const OdDbRenderSettings& other) const
{
  const OdDbRenderSettingsImpl* a = readImpl(this);
  const OdDbRenderSettingsImpl* b = implOf(&other);
  return a->m_name == b->m_name && a->m_description == b->m_description && a->m_displayIndex == b->m_displayIndex &&
         a->m_materialsEnabled == b->m_materialsEnabled && a->m_textureSampling == b->m_textureSampling &&
         a->m_backFacesEnabled == b->m_backFacesEnabled && a->m_shadowsEnabled == b->m_shadowsEnabled &&
         a->m_previewImageFileName == b->m_previewImageFileName && a->m_transientFlag == b->m_transientFlag;
}

ODDB_DEFINE_SEQUENCE_FILING(OdDbRenderSettings, OdDbObject, kRenderSettingsSubclass)

// ---- drawing -----------------------------------------------------------------------------------

OdUInt32 OdDbRenderSettings::setAttributes(OdGiDrawableTraits* traits) const
{
  const OdDbRenderSettingsImpl* d = readImpl(this);
  OdGiRenderSettingsTraits* settings = dynamic_cast<OdGiRenderSettingsTraits*>(traits);
  if (!settings) return 0;
  settings->setMaterialEnabled(d->m_materialsEnabled);
  settings->setTextureSampling(d->m_textureSampling);
  settings->setBackFacesEnabled(d->m_backFacesEnabled);
  settings->setShadowsEnabled(d->m_shadowsEnabled);
  settings->setExtraFlag(d->m_transientFlag);
  // Metres are insertion unit 6; a drawing without units (or none at all) keeps 1.0.
  const OdDbDatabase* db = database();
  settings->setModelScaleFactor(db ? odDbUnitsConversionFactor(int(db->getINSUNITS()), 6) : 1.0);
  return 0;
}
