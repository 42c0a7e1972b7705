// OdDbMaterial: run-time class, fields and accessors, renaming and erase protection.
#include "database/objects/OdDbMaterial.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/objects/OdDbDictionary.h"
#include "runtime/OdError.h"
#include "database/objects/OdDbMaterialImpl.h"
#include "graphics/gi/OdGiMaterialTraits.h"

namespace
{
// The position in this table is the channel number, the same number that indexes m_working and
// m_stored, so a channel that is added or moved has to change here, in kChannelSourceCodes and in
// the kMaterial constants together.
const OdChar* const kChannelNames[kMaterialChannels] = {u"DIFFUSE", u"SPECULAR", u"REFLECTION",
                                                        u"OPACITY", u"BUMP",     u"REFRACTION"};
// Runs parallel to kChannelNames: channel 3, OPACITY, has 175 here.
const int kChannelSourceCodes[kMaterialChannels] = {72, 77, 171, 175, 179, 273};
}  // namespace

// Gives a pointer into the static table, which the caller must not free. A channel below 0 or from
// kMaterialChannels on gives nullptr, so the result needs a test before it is used as a string.
const OdChar* materialChannelName(int channel)
{
  return channel >= 0 && channel < kMaterialChannels ? kChannelNames[channel] : nullptr;
}

// An out-of-range channel gives 0, which no table entry uses, so 0 can be told apart from a real
// code.
int materialChannelSourceCode(int channel)
{
  return channel >= 0 && channel < kMaterialChannels ? kChannelSourceCodes[channel] : 0;
}

OdDbMaterialImpl::OdDbMaterialImpl()
{
  // The scene supplies the refraction map of a new material.
  m_stored[kMaterialRefraction].setSource(OdGiMaterialMap::kScene);
  // Both copies get the same source, so the working and the stored maps agree from construction
  // on, before any setter has run.
  m_working[kMaterialRefraction].setSource(OdGiMaterialMap::kScene);
}

// Overwrites the stored map of every channel with the working one; whatever differed in m_stored
// is lost. The channel setters do the same for their single channel through setMap.
void OdDbMaterialImpl::syncStoredMaps()
{
  for (int i = 0; i < kMaterialChannels; ++i) m_stored[i] = m_working[i];
}

// The opposite direction of syncStoredMaps: the getters and setAttributes read m_working only, so
// a change made to m_stored alone shows up there only after this call.
void OdDbMaterialImpl::syncWorkingMaps()
{
  for (int i = 0; i < kMaterialChannels; ++i) m_working[i] = m_stored[i];
}

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbMaterial, OdDbMaterialImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbMaterial, OdDbMaterial_pseudoConstructor)

OdDbMaterial::OdDbMaterial(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbMaterial::~OdDbMaterial() = default;

// Keeps the material's own name and its key in the owning dictionary in step. Without a dictionary
// as owner only the field changes, which is how odDbEnsureDefaultMaterials names a material before
// storing it.
OdResult OdDbMaterial::setName(const OdString& name)
{
  OdDbMaterialImpl* impl = writeImpl(this);
  // An unchanged name has to leave here: the dictionary already has it as this material's own key,
  // and the has() test below would refuse it as a duplicate.
  if (name == impl->m_name) return eOk;
  OdDbObjectPtr owner = ownerId().openObject(kForWrite);
  if (OdDbDictionary* dictionary = dynamic_cast<OdDbDictionary*>(owner.get())) {
    // The entry is looked up by the old name, so m_name may be replaced only after this step. On
    // failure the method returns with the field untouched.
    if (dictionary->has(name) || !dictionary->setName(impl->m_name, name)) return eInvalidKey;
  }
  impl->m_name = name;
  return eOk;
}

// Refuses to erase the drawing's current material, so that CMATERIAL does not end up naming an
// erased object. Taking an erasure back (erasing false) skips the test and goes straight to the
// base class.
OdResult OdDbMaterial::subErase(bool erasing)
{
  if (erasing) {
    OdDbDatabase* db = database();
    // The null test keeps a material without an id from matching a CMATERIAL that is null as well.
    if (db && !objectId().isNull() && db->getCMATERIAL() == objectId()) return eObjectCantBeErased;
  }
  return OdDbObject::subErase(erasing);
}

OdString OdDbMaterial::name() const { return readImpl(this)->m_name; }
void OdDbMaterial::setDescription(const OdString& description) { writeImpl(this)->m_description = description; }
OdString OdDbMaterial::description() const { return readImpl(this)->m_description; }
void OdDbMaterial::setAmbient(const OdGiMaterialColor& color) { writeImpl(this)->m_ambient = color; }
OdGiMaterialColor OdDbMaterial::ambient() const { return readImpl(this)->m_ambient; }

namespace
{
// A channel setter's map: the working map, and the same map as files keep it.
void setMap(OdDbMaterialImpl* impl, int channel, const OdGiMaterialMap& map)
{
  // The getters read the working map and m_stored holds the same map for filing, so both are
  // written in one step and neither can go stale after a setter.
  impl->m_working[channel] = map;
  impl->m_stored[channel] = impl->m_working[channel];
}
}  // namespace

void OdDbMaterial::setDiffuse(const OdGiMaterialColor& color, const OdGiMaterialMap& map)
{
  OdDbMaterialImpl* impl = writeImpl(this);
  impl->m_diffuse = color;
  setMap(impl, kMaterialDiffuse, map);
}

void OdDbMaterial::diffuse(OdGiMaterialColor& color, OdGiMaterialMap& map) const
{
  const OdDbMaterialImpl* impl = readImpl(this);
  color = impl->m_diffuse;
  map = impl->m_working[kMaterialDiffuse];
}

// The gloss factor is the same field that setGlossFactor writes, so whichever of the two is called
// last decides it.
void OdDbMaterial::setSpecular(const OdGiMaterialColor& color, const OdGiMaterialMap& map, double glossFactor)
{
  OdDbMaterialImpl* impl = writeImpl(this);
  impl->m_specular = color;
  setMap(impl, kMaterialSpecular, map);
  impl->m_glossFactor = glossFactor;
}

void OdDbMaterial::specular(OdGiMaterialColor& color, OdGiMaterialMap& map, double& glossFactor) const
{
  const OdDbMaterialImpl* impl = readImpl(this);
  color = impl->m_specular;
  map = impl->m_working[kMaterialSpecular];
  glossFactor = impl->m_glossFactor;
}

void OdDbMaterial::setReflection(const OdGiMaterialMap& map) { setMap(writeImpl(this), kMaterialReflection, map); }
void OdDbMaterial::reflection(OdGiMaterialMap& map) const { map = readImpl(this)->m_working[kMaterialReflection]; }

void OdDbMaterial::setOpacity(double percentage, const OdGiMaterialMap& map)
{
  OdDbMaterialImpl* impl = writeImpl(this);
  impl->m_opacityPercentage = percentage;
  setMap(impl, kMaterialOpacity, map);
}

void OdDbMaterial::opacity(double& percentage, OdGiMaterialMap& map) const
{
  const OdDbMaterialImpl* impl = readImpl(this);
  percentage = impl->m_opacityPercentage;
  map = impl->m_working[kMaterialOpacity];
}

void OdDbMaterial::setBump(const OdGiMaterialMap& map) { setMap(writeImpl(this), kMaterialBump, map); }
void OdDbMaterial::bump(OdGiMaterialMap& map) const { map = readImpl(this)->m_working[kMaterialBump]; }

void OdDbMaterial::setRefraction(double index, const OdGiMaterialMap& map)
{
  OdDbMaterialImpl* impl = writeImpl(this);
  impl->m_refractionIndex = index;
  setMap(impl, kMaterialRefraction, map);
}

void OdDbMaterial::refraction(double& index, OdGiMaterialMap& map) const
{
  const OdDbMaterialImpl* impl = readImpl(this);
  index = impl->m_refractionIndex;
  map = impl->m_working[kMaterialRefraction];
}

double OdDbMaterial::translucence() const { return readImpl(this)->m_translucence; }
void OdDbMaterial::setTranslucence(double value) { writeImpl(this)->m_translucence = value; }
double OdDbMaterial::selfIllumination() const { return readImpl(this)->m_selfIllumination; }
void OdDbMaterial::setSelfIllumination(double value) { writeImpl(this)->m_selfIllumination = value; }
double OdDbMaterial::reflectivity() const { return readImpl(this)->m_reflectivity; }
void OdDbMaterial::setReflectivity(double value) { writeImpl(this)->m_reflectivity = value; }
OdInt32 OdDbMaterial::illuminationModel() const { return readImpl(this)->m_illuminationModel; }
void OdDbMaterial::setIlluminationModel(OdInt32 model) { writeImpl(this)->m_illuminationModel = model; }
OdInt32 OdDbMaterial::channelFlags() const { return readImpl(this)->m_channelFlags; }
void OdDbMaterial::setChannelFlags(OdInt32 flags) { writeImpl(this)->m_channelFlags = flags; }
OdInt32 OdDbMaterial::mode() const { return readImpl(this)->m_mode; }
void OdDbMaterial::setMode(OdInt32 mode) { writeImpl(this)->m_mode = mode; }
double OdDbMaterial::glossFactor() const { return readImpl(this)->m_glossFactor; }
void OdDbMaterial::setGlossFactor(double factor) { writeImpl(this)->m_glossFactor = factor; }

// Every advanced setter marks the material as having advanced properties.
#define KIT_MATERIAL_ADVANCED(Type, getter, setter, field)                   \
  Type OdDbMaterial::getter() const { return readImpl(this)->field; }       \
  void OdDbMaterial::setter(Type value)                                      \
  {                                                                          \
    OdDbMaterialImpl* impl = writeImpl(this);                                \
    impl->field = value;                                                     \
    impl->m_advanced = true;                                                 \
  }
// The mark is set by the call, not by the value: setting a property to the value it already has
// marks the material too, and setting it back does not clear m_advanced.
KIT_MATERIAL_ADVANCED(double, colorBleedScale, setColorBleedScale, m_colorBleedScale)
KIT_MATERIAL_ADVANCED(double, indirectBumpScale, setIndirectBumpScale, m_indirectBumpScale)
KIT_MATERIAL_ADVANCED(double, reflectanceScale, setReflectanceScale, m_reflectanceScale)
KIT_MATERIAL_ADVANCED(double, transmittanceScale, setTransmittanceScale, m_transmittanceScale)
KIT_MATERIAL_ADVANCED(bool, twoSided, setTwoSided, m_twoSided)
KIT_MATERIAL_ADVANCED(OdInt32, luminanceMode, setLuminanceMode, m_luminanceMode)
KIT_MATERIAL_ADVANCED(double, luminance, setLuminance, m_luminance)
KIT_MATERIAL_ADVANCED(bool, isAnonymous, setAnonymous, m_anonymous)
KIT_MATERIAL_ADVANCED(OdInt32, globalIllumination, setGlobalIllumination, m_globalIllumination)
KIT_MATERIAL_ADVANCED(OdInt32, finalGather, setFinalGather, m_finalGather)
#undef KIT_MATERIAL_ADVANCED

void odDbEnsureDefaultMaterials(OdDbDatabase* database, bool setCurrent)
{
  if (!database) throw OdError(eNoDatabase);
  // Opened for read first: a drawing that holds the three is left unmodified.
  OdDbDictionaryPtr named = database->getNamedObjectsDictionaryId().openObject(OdDbObject::kForRead);
  // Without a named-objects dictionary nothing is created and the recorded ids stay as they were.
  if (named.isNull()) return;
  OdDbDictionaryPtr materials = named->getAt(OdString(u"ACAD_MATERIAL")).openObject(OdDbObject::kForRead);
  if (materials.isNull()) {
    named->upgradeOpen();
    materials = OdDbDictionary::createObject();
    named->setAt(OdString(u"ACAD_MATERIAL"), materials.get());
  }
  OdDbObjectId ids[3];
  // The order is fixed: defaultMaterial asks for 0, 1 and 2 as ByLayer, ByBlock and Global, and
  // ids[0] is the one made current below.
  const char16_t* const names[3] = {u"ByLayer", u"ByBlock", u"Global"};
  for (int i = 0; i < 3; ++i) {
    const OdString name(names[i]);
    ids[i] = materials->getAt(name);
    if (!ids[i].isErased()) continue;
    // Write access is taken only once an entry is really missing, and at most once, since later
    // rounds find the dictionary already writable.
    if (!materials->isWriteEnabled()) materials->upgradeOpen();
    OdDbMaterialPtr material = OdDbMaterial::createObject();
    material->setName(name);  // before it is stored: the key is taken then
    ids[i] = materials->setAt(name, material.get());
  }
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  impl->m_dictionaryIds[kMaterialDict] = materials->objectId();
  // Recorded also for entries that were found rather than made, so the cached ids follow what the
  // dictionary holds now.
  for (int i = 0; i < 3; ++i) impl->m_materialIds[i] = ids[i];
  if (setCurrent) impl->setCMATERIAL(ids[0]);
}

// True when a read drawing's material dictionary was added after its file was loaded and holds
// nothing but the default materials added likewise. With m_loadNextHandle at 0x200, a dictionary
// 0x210 with defaults 0x211 to 0x213 gives true; a dictionary 0x1F0 came from the file and gives
// false. A dictionary with no unerased entries gives true.
bool odDbOnlyReadMadeDefaultMaterials(OdDbDatabase* database)
{
  if (!database) return false;
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  // Only a read drawing: what its file held has handles below the one the load ended with.
  const OdUInt64 firstMade = impl->m_loadNextHandle;
  const OdDbObjectId dictionaryId = impl->m_dictionaryIds[kMaterialDict];
  if (firstMade == 0 || dictionaryId.isNull() || dictionaryId.isErased() || OdUInt64(dictionaryId.getHandle()) < firstMade)
    return false;
  OdDbDictionaryPtr materials = OdDbDictionary::castFrom(dictionaryId.openObject().get());
  if (materials.isNull()) return false;
  for (OdDbDictionaryIteratorPtr it = materials->newIterator(); !it->done(); it->next()) {
    const OdDbObjectId id = it->objectId();
    if (id.isErased()) continue;
    bool made = OdUInt64(id.getHandle()) >= firstMade;
    // A high handle alone is not enough, because a material added by a user after loading has one
    // too; only the three recorded ids count as defaults.
    if (made) made = id == impl->m_materialIds[0] || id == impl->m_materialIds[1] || id == impl->m_materialIds[2];
    if (!made) return false;
  }
  return true;
}

// ---- the default materials on demand ---------------------------------------------------------

namespace
{
// Creates the defaults on first demand, and again when the recorded one has been erased, so a mere
// query can modify the drawing.
OdDbObjectId defaultMaterial(OdDbDatabase* database, int which)
{
  OdDbDatabaseImpl* impl = OdDbDatabaseImpl::getImpl(database);
  if (impl->m_materialIds[which].isNull() || impl->m_materialIds[which].isErased()) odDbEnsureDefaultMaterials(database);
  // Read again from the array, because the call above may have just replaced the ids. Where that
  // call could create nothing, the old null or erased id is returned.
  return impl->m_materialIds[which];
}
}  // namespace

OdDbObjectId OdDbDatabase::byLayerMaterial() { return defaultMaterial(this, 0); }
OdDbObjectId OdDbDatabase::byBlockMaterial() { return defaultMaterial(this, 1); }
OdDbObjectId OdDbDatabase::globalMaterial() { return defaultMaterial(this, 2); }
// Unlike the three above, this only reports the setting and creates nothing.
OdDbObjectId OdDbDatabase::currentMaterial() const { return getCMATERIAL(); }

// ---- drawing -----------------------------------------------------------------------------------

OdUInt32 OdDbMaterial::setAttributes(OdGiDrawableTraits* traits) const
{
  const OdDbMaterialImpl* d = readImpl(this);
  OdUInt32 flags = 0;
  if (OdDbDatabase* database = d->database()) {
    const OdDbObjectId id = objectId();
    // These two queries go through defaultMaterial, so drawing a material can add missing defaults
    // to its database.
    if (id == database->byBlockMaterial()) flags |= OdGiMaterialTraits::kByBlock;
    if (id == database->byLayerMaterial()) flags |= OdGiMaterialTraits::kByLayer;
  }
  // Traits that are not material traits themselves may answer them (the graphics model's probe).
  OdGiMaterialTraitsPtr asked;
  OdGiMaterialTraits* material = dynamic_cast<OdGiMaterialTraits*>(traits);
  // The smart pointer asked holds the reference for the rest of the method, while material is only
  // a raw pointer to the same object; a temporary in its place would be released at the end of
  // this statement.
  if (!material && traits) material = (asked = OdGiMaterialTraits::castFrom(traits)).get();
  if (!material) return flags;
  const OdGiMaterialMap* maps = d->m_working;
  material->setAmbient(d->m_ambient);
  material->setDiffuse(d->m_diffuse, maps[kMaterialDiffuse]);
  material->setSpecular(d->m_specular, maps[kMaterialSpecular], d->m_glossFactor);
  material->setReflection(maps[kMaterialReflection]);
  material->setOpacity(d->m_opacityPercentage, maps[kMaterialOpacity]);
  material->setBump(maps[kMaterialBump]);
  material->setRefraction(d->m_refractionIndex, maps[kMaterialRefraction]);
  material->setTranslucence(d->m_translucence);
  material->setSelfIllumination(d->m_selfIllumination);
  material->setReflectivity(d->m_reflectivity);
  material->setMode(d->m_mode);
  material->setChannelFlags(d->m_channelFlags);
  material->setIlluminationModel(d->m_illuminationModel);
  // The advanced values go out whether or not m_advanced is set.
  material->setColorBleedScale(d->m_colorBleedScale);
  material->setIndirectBumpScale(d->m_indirectBumpScale);
  material->setReflectanceScale(d->m_reflectanceScale);
  material->setTransmittanceScale(d->m_transmittanceScale);
  material->setTwoSided(d->m_twoSided);
  material->setLuminanceMode(d->m_luminanceMode);
  material->setLuminance(d->m_luminance);
  // The material keeps no normal map: an empty one, the first method, full strength.
  material->setNormalMap(OdGiMaterialMap(), 0, 1.0);
  material->setGlobalIllumination(d->m_globalIllumination);
  material->setFinalGather(d->m_finalGather);
  return flags;
}
