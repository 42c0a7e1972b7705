// OdDbEntityImpl, OdDb2dEntityImpl and OdDbCurveImpl: the shared entity state, its database
// fallbacks, and the round-trip data that keeps what an older release cannot hold.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbEntityImpl.h"
#include "graphics/gi/OdGiMapperData.h"
#include "database/filing/OdResBufChain.h"
#include <initializer_list>
#include <vector>
#include "database/annotation/OdDbContextDataManager.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/database/OdDbHandleMap.h"
#include "database/core/database/OdDbResidentObject.h"
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/entities/OdDbEntity.h"
#include "database/services/OdDbSharedFunctions.h"
#include "database/entities/OdDbEntityResolvers.h"
#include "database/objects/OdDbColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/objects/OdDbSideTable.h"
#include "database/objects/OdDbStub.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/color/OdCmColorValue.h"

namespace
{
// The link pairs of the entities that hold one now.
OdDbSideTable<OdDbEntityImpl, OdDbEntityLinks>& linkPairs()
{
  static OdDbSideTable<OdDbEntityImpl, OdDbEntityLinks>* const pairs = new OdDbSideTable<OdDbEntityImpl, OdDbEntityLinks>();
  return *pairs;
}
}  // namespace

OdDbEntityImpl::OdDbEntityImpl() { setFlag(kOdDbImplGraphicsModified, true); }

OdDbEntityImpl::~OdDbEntityImpl()
{
  if (m_linked) linkPairs().erase(this);
  if (m_pExtras) {
    delete m_pExtras->m_pMaterialMapper;
    delete m_pExtras->m_pContextDataManager;
  }
}

void OdDbEntityImpl::setMaterialMapper(OdGiMapperData* mapper)
{
  if (!mapper && !m_pExtras) return;
  OdDbObjectExtras& extra = extras();
  delete extra.m_pMaterialMapper;
  extra.m_pMaterialMapper = mapper;
}

void OdDbEntityImpl::setModified(bool modified)
{
  if (modified) m_entityFlags = OdUInt8(m_entityFlags & ~kOdDbEntityMapperCached);
  OdDbObjectImpl::setModified(modified);
}

OdDbContextDataManager* OdDbEntityImpl::contextDataManager() const
{
  OdDbContextDataManager* made = contextDataManagerIfMade();
  if (made || !m_contextDataOnDemand) return made;
  OdDbObjectExtras& extra = const_cast<OdDbEntityImpl*>(this)->extras();
  extra.m_pContextDataManager = new OdDbContextDataManager();
  return extra.m_pContextDataManager;
}

void OdDbEntityImpl::destroyContextDataMap()
{
  if (!m_pExtras) return;
  delete m_pExtras->m_pContextDataManager;
  m_pExtras->m_pContextDataManager = nullptr;
}

void OdDbEntityImpl::dropContextDataMapMadeOnDemand()
{
  if (m_contextDataOnDemand) destroyContextDataMap();
}

void OdDbEntityImpl::createContextDataMap()
{
  destroyContextDataMap();
  extras().m_pContextDataManager = new OdDbContextDataManager();
}

double OdDbEntityImpl::thickness() const { return 0.0; }
void OdDbEntityImpl::setThickness(double) {}
OdEntityContainer* OdDbEntityImpl::entityContainer() { return nullptr; }

OdDbObjectId OdDbEntityImpl::linetypeId()
{
  if (!m_linetypeId.isNull() || !database()) return m_linetypeId;
  OdDbObjectId byLayer = OdDbAccess::linetypeByLayerId(database());
  if (byLayer.database() == database()) m_linetypeId = byLayer;
  return byLayer;
}

void OdDbEntityImpl::setLinetypeId(const OdDbObjectId& id)
{
  m_linetypeId = id;
  if (!database()) setDatabase(id.database());
}

OdDbObjectId OdDbEntityImpl::plotStyleNameId()
{
  const OdDbObjectId held = heldPlotStyleNameId();
  if (!held.isNull() || !database()) return held;
  if (m_plotStyleNameType > 2) return OdDbObjectId();
  OdDbObjectId chosen = OdDbAccess::plotStyleIdOfType(database(), m_plotStyleNameType);
  if (chosen.database() == database()) setHeldPlotStyleNameId(chosen);
  return chosen;
}

OdDbObjectId OdDbEntityImpl::layerId()
{
  if (!m_layerId.isNull() || !database()) return m_layerId;
  OdDbObjectId zero = OdDbAccess::layerZeroId(database());
  if (zero.database() == database()) m_layerId = zero;
  return zero;
}

void OdDbEntityImpl::setLayerId(const OdDbObjectId& id)
{
  m_layerId = id;
  if (!database()) setDatabase(id.database());
}

OdDbObjectId OdDbEntityImpl::materialId()
{
  const OdDbObjectId held = heldMaterialId();
  OdDbDatabase* db = database();
  if (!held.isNull() || !db) return held;
  // The drawing's material of the kind, looked up and not held: the record that holds a
  // material by id is made only for one set (every entity drawn asks for its material).
  switch (materialKind()) {
  case 0: return db->getMaterialByLayerId();
  case 1: return db->getMaterialByBlockId();
  case 2: return db->getMaterialGlobalId();
  default: return OdDbObjectId();
  }
}

void OdDbEntityImpl::setMaterialId(const OdDbObjectId& id)
{
  setHeldMaterialId(id);
  // The drawing's "ByLayer", "ByBlock" and "Global" materials are kinds of their own: files
  // hold them by their kind, not by reference.
  OdUInt8 kind = id.isNull() ? 0 : 3;
  if (!id.isNull() && database() && id.database() == database()) {
    if (id == database()->getMaterialByLayerId()) kind = 0;
    else if (id == database()->getMaterialByBlockId()) kind = 1;
    else if (id == database()->getMaterialGlobalId()) kind = 2;
  }
  setMaterialKind(kind);
}

void OdDbEntityImpl::setMaterialKind(OdUInt8 kind)
{
  m_entityFlags = OdUInt8((m_entityFlags & ~kOdDbEntityMaterialKindBits) | ((kind & 3) << 3));
}

void OdDbEntityImpl::setInvisible(bool invisible)
{
  m_entityFlags = OdUInt8(invisible ? (m_entityFlags | kOdDbEntityInvisible) : (m_entityFlags & ~kOdDbEntityInvisible));
}

void OdDbEntityImpl::setShadowFlags(OdUInt8 flags)
{
  m_entityFlags = OdUInt8((m_entityFlags & ~kOdDbEntityShadowBits) | (flags & kOdDbEntityShadowBits));
}

OdInt16 OdDbEntityImpl::colorIndex() const { return OdInt16(OdCmColorValue::colorIndex(m_color)); }

void OdDbEntityImpl::setColorIndex(OdInt16 index) { OdCmColorValue::setColorIndex(m_color, index); }

void OdDbEntityImpl::copyPropertiesFrom(const OdDbEntityImpl& source)
{
  if (source.database()) setDatabase(source.database());
  m_layerId = source.m_layerId;
  m_color = source.m_color;
  setColorId(source.colorId());
  setTransparencyValue(source.transparencyValue());
  setLinetypeScaleValue(source.linetypeScaleValue());
  m_lineWeight = source.m_lineWeight;
  m_linetypeId = source.m_linetypeId;
  setHeldPlotStyleNameId(source.heldPlotStyleNameId());
  m_plotStyleNameType = source.m_plotStyleNameType;
  m_entityFlags = OdUInt8((source.m_entityFlags & ~kOdDbEntityMapperCached) | (m_entityFlags & kOdDbEntityMapperCached));
  setHeldMaterialId(source.heldMaterialId());
  setThickness(source.thickness());
}

const OdBinaryData& OdDbEntityImpl::graphicsData() const
{
  static const OdBinaryData kNone;
  return m_pExtras ? m_pExtras->m_graphicsData : kNone;
}

OdDbEntityLinks OdDbEntityImpl::links() const
{
  return m_linked ? linkPairs().find(this, OdDbEntityLinks()) : OdDbEntityLinks();
}

OdDbEntityLinks OdDbEntityImpl::takeLinks()
{
  if (!m_linked) return OdDbEntityLinks();
  m_linked = false;
  return linkPairs().take(this, OdDbEntityLinks());
}

void OdDbEntityImpl::setLinks(const OdDbObjectId& previous, const OdDbObjectId& next)
{
  if (previous.isNull() && next.isNull()) return;
  linkPairs().set(this, OdDbEntityLinks{previous, next});
  m_linked = true;
}

void OdDbEntityImpl::swapLinks(OdDbEntityImpl& a, OdDbEntityImpl& b)
{
  if (!a.m_linked && !b.m_linked) return;
  const OdDbEntityLinks fromA = a.takeLinks(), fromB = b.takeLinks();
  b.setLinks(fromA.m_previous, fromA.m_next);
  a.setLinks(fromB.m_previous, fromB.m_next);
}

// ---- round-trip data ----------------------------------------------------------------------------

namespace
{
const OdChar* const kAcad = OD_T("ACAD");

OdResBufPtr item(int code)
{
  return OdResBuf::newRb(code);
}
OdResBufPtr handleItem(const OdDbObjectId& id)
{
  OdResBufPtr rb = item(1005);
  rb->setHandle(OdUInt64(id.getHandle()));
  return rb;
}

bool isMarker(const OdResBuf* rb, const OdChar* name)
{
  return rb->restype() == 1000 && rb->getString() == OdString(name);
}

// Whether a "HATCH" or "R14_HATCH_DATA" marker comes later in the chain: the bounds then
// belong to the record of a hatch kept as a reference, not to a boundary's back-link.
bool hatchFollows(const OdResBuf* rb)
{
  for (OdResBufPtr each = rb->next(); !each.isNull(); each = each->next())
    if (isMarker(each.get(), OD_T("HATCH")) || isMarker(each.get(), OD_T("R14_HATCH_DATA"))) return true;
  return false;
}

const OdChar* const kTrueColorMarker = OD_T("RTTcAl");
const OdChar* const kNoColorName = OD_T("$$NoName$$");
const OdInt16 kColorObjectFlag = 0x4000;

// The key of the entity's colour object: its name in the dictionary that holds it, else the
// key its colour makes. False when the id names no colour object.
bool colorObjectKey(const OdDbObjectId& colorId, OdString& key)
{
  OdDbObjectPtr object = colorId.isNull() ? OdDbObjectPtr() : colorId.openObject(OdDbObject::kForRead);
  const OdDbColor* color = dynamic_cast<const OdDbColor*>(object.get());
  if (!color) return false;
  OdDbObjectPtr owner = color->ownerId().openObject(OdDbObject::kForRead);
  if (const OdDbDictionary* dictionary = dynamic_cast<const OdDbDictionary*>(owner.get())) key = dictionary->nameAt(colorId);
  if (key.isEmpty()) key = color->cmColor().bookAndColorName();
  return true;
}

// The true-colour block whose marker is given: what it restores, read without changing it.
// The flags and the packed colour must follow the marker (68 "Invalid ResBuf" otherwise).
struct RoundTripColor
{
  int items = 3;        // marker, flags, colour and the optional name
  OdInt16 index = 0;    // the colour index the block was written for
  bool object = false;  // written for a colour object
  OdUInt32 color = 0;   // packed
  OdString key;         // the colour object's key; empty when none was written
};
RoundTripColor readRoundTripColor(const OdResBuf* marker)
{
  OdResBufPtr flags = marker->next();
  OdResBufPtr packed = flags.isNull() ? OdResBufPtr() : flags->next();
  if (flags.isNull() || flags->restype() != 1070 || packed.isNull() || packed->restype() != 1071)
    throw OdError(eInvalidResBuf);
  RoundTripColor block;
  block.index = OdInt16(flags->getInt16() & 0xFF);
  block.object = (flags->getInt16() & kColorObjectFlag) != 0;
  block.color = OdUInt32(packed->getInt32());
  OdResBufPtr name = packed->next();
  if (!name.isNull() && name->restype() == 1000) {
    block.items = 4;
    if (name->getString() != OdString(kNoColorName)) block.key = name->getString();
  }
  return block;
}

// Whether a file loader is still reading the whole drawing: a colour object is then bound
// only after the load, once every object is read. A partial load reads on demand, and binds
// as an entity comes in.
bool loadingWholeFile(OdDbDatabase* database)
{
  OdDbDatabaseImpl* impl = database ? OdDbDatabaseImpl::getImpl(database) : nullptr;
  if (!impl || impl->m_pFileController.isNull()) return false;
  const auto* loader = dynamic_cast<const OdDbDatabaseFilerController*>(impl->m_pFileController.get());
  return !loader || !loader->isPartialLoad();
}
}  // namespace

void OdDbEntityImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  // The whole state is recorded before anything changes, so that taking the save's conversion
  // back restores the entity as it was (round-trip data included).
  if (object && object->isWriteEnabled() && !m_id.isNull()) object->assertWriteEnabled();
  OdDbObjectImpl::prepareForSave(object, saveType, version);
  prepareEntityPart(object, saveType, version);
  // What stands for the entity in the release takes its round-trip items along.
  if (object) replaceForSave(object, version);
}

void OdDbEntityImpl::prepareEntityPart(OdDbObject* object, int saveType, int version)
{
  // An entity that a block reference replaced for the older release has nothing more to save.
  if (odDbPrepareAnnotativeForSave(*this, object, saveType, version)) return;
  if (version <= kDbRelease12 || !OdDbAccess::saveRoundTrip(database())) return;
  // Each block goes right behind the application name, so the one made last comes first.
  OdArray<OdResBufPtr> blocks;
  if (version <= kDbRelease14 && m_lineWeight != -1)
    blocks.append(odResBufChain({odResBufText(1000, OD_T("RTLwPs")),
                                 odResBufInt16(1070, OdInt16(lineweightToIndex(m_lineWeight) + 128))}));
  if (version <= kDbRelease2000 && OdCmColorValue::colorMethod(m_color) == 0xC2) {
    OdInt16 flags = OdInt16(OdCmColorValue::lookUpACI(OdCmColorValue::red(m_color), OdCmColorValue::green(m_color),
                                                      OdCmColorValue::blue(m_color)) | 0x9200);
    // With a colour object its key goes along, so that the load binds the entity to it again.
    OdString key;
    if (colorObjectKey(colorId(), key)) flags = OdInt16(flags | kColorObjectFlag);
    else key = kNoColorName;
    OdResBufPtr packed = item(1071);
    packed->setInt32(OdInt32(m_color));
    blocks.append(odResBufChain({odResBufText(1000, kTrueColorMarker), odResBufInt16(1070, flags), packed,
                                 odResBufText(1000, key)}));
  }
  if (version <= kDbRelease2004 && materialKind() != 0)
    blocks.append(odResBufChain({odResBufText(1000, OD_T("RTMaterial")), handleItem(heldMaterialId())}));
  if (version <= kDbRelease2004 && shadowFlags() != 0)
    blocks.append(odResBufChain({odResBufText(1000, OD_T("RTShadowFlags")), odResBufInt16(1070, shadowFlags())}));
  if (version <= kDbRelease2007) {
    const OdChar* const kStyles[3] = {OD_T("RTVisualStyle"), OD_T("RTFaceStyle"), OD_T("RTEdgeStyle")};
    for (int i = 0; i < 3; ++i)
      if (!visualStyleId(i).isNull())
        blocks.append(odResBufChain({odResBufText(1000, kStyles[i]), handleItem(visualStyleId(i))}));
  }
  if (!blocks.isEmpty()) {
    OdResBufPtr data = xData(kAcad, false);
    if (data.isNull()) data = odResBufText(1001, kAcad);
    for (const OdResBufPtr& block : blocks) data->insertChain(block.get());
    setXData(data.get(), false, 16384);
  }
  setFlag(kOdDbImplGraphicsModified, false);
}

void OdDbEntityImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbObjectImpl::completeLoad(object, loadType, version);
  if (!m_pXData) return;  // most entities have no extended data: no name is built for them
  OdResBufPtr data = xData(kAcad, false);
  if (data.isNull()) return;
  bool taken = false;
  OdString bindKey;  // the colour object to bind once the extended data is written back
  // prev is the item before the marker; the marker and its groups are unlinked behind it.
  OdResBufPtr prev = data;
  auto drop = [&](int count) {
    OdResBufPtr after = prev->next();
    for (int i = 0; i < count && !after.isNull(); ++i) after = after->next();
    prev->setNext(after.get());
    taken = true;
  };
  auto warnBad = [&]() {
    OdDbAccess::warningForObject(database(), eInvalidResBuf, m_id);
  };
  while (!prev->next().isNull()) {
    OdResBuf* rb = prev->next().get();
    OdResBufPtr value = rb->next();
    if (isMarker(rb, OD_T("RTLwPs"))) {
      if (value.isNull() || value->restype() != 1070) { warnBad(); prev = rb; continue; }
      m_lineWeight = OdInt16(indexToLineweight(OdUInt32(value->getInt16() - 128)));
      drop(2);
    } else if (isMarker(rb, kTrueColorMarker)) {
      const RoundTripColor block = readRoundTripColor(rb);
      // A colour index changed since the save keeps the changed colour.
      const bool restore = colorIndex() == block.index;
      const bool bind = restore && block.object && !block.key.isEmpty();
      // The colour object is bound once the whole file is read: the block waits for that.
      if (bind && loadingWholeFile(database())) {
        prev = rb;
        continue;
      }
      if (restore) m_color = block.color;
      if (bind) bindKey = block.key;
      drop(block.items);
    } else if (isMarker(rb, OD_T("RTMaterial")) || isMarker(rb, OD_T("RTVisualStyle")) ||
               isMarker(rb, OD_T("RTFaceStyle")) || isMarker(rb, OD_T("RTEdgeStyle"))) {
      if (value.isNull() || value->restype() != 1005) { warnBad(); prev = rb; continue; }
      const OdDbObjectId id = OdDbAccess::idFromHandle(database(), value->getHandle(), false);
      if (isMarker(rb, OD_T("RTMaterial"))) setMaterialId(id);
      else if (isMarker(rb, OD_T("RTVisualStyle"))) setVisualStyleId(0, id);
      else if (isMarker(rb, OD_T("RTFaceStyle"))) setVisualStyleId(1, id);
      else setVisualStyleId(2, id);
      drop(2);
    } else if (isMarker(rb, OD_T("ASC_BOUNDS")) && !hatchFollows(rb)) {
      // An associative boundary: each handle up to the closing brace becomes a reactor.
      int count = 1;
      OdResBufPtr each = value;
      for (; !each.isNull(); each = each->next(), ++count) {
        if (each->restype() == 1002 && each->getString() == OdString(OD_T("}"))) {
          ++count;
          break;
        }
        if (each->restype() == 1005) {
          const OdDbObjectId reactor = OdDbAccess::idFromHandle(database(), each->getHandle(), false);
          if (!reactor.isNull() && !persistentReactors().contains(reactor)) persistentReactorsForWrite().append(reactor);
        }
      }
      drop(count);
    } else if (isMarker(rb, OD_T("RTShadowFlags"))) {
      if (value.isNull() || value->restype() != 1070) { warnBad(); prev = rb; continue; }
      setShadowFlags(OdUInt8(value->getInt16()));
      drop(2);
    } else {
      prev = rb;
    }
  }
  if (taken) setXData(data.get(), false, 16384);
  if (!bindKey.isEmpty()) odDbBindEntityColorName(dynamic_cast<OdDbEntity*>(object), bindKey);
}

void OdDbEntityImpl::bindRoundTripColorAfterLoad(OdDbObject* object)
{
  OdResBufPtr data = xData(kAcad, false);
  if (data.isNull()) return;
  for (OdResBufPtr prev = data; !prev->next().isNull(); prev = prev->next()) {
    OdResBuf* rb = prev->next().get();
    if (!isMarker(rb, kTrueColorMarker)) continue;
    const RoundTripColor block = readRoundTripColor(rb);
    OdResBufPtr after = rb;
    for (int i = 0; i < block.items && !after.isNull(); ++i) after = after->next();
    prev->setNext(after.get());
    setXData(data.get(), false, 16384);
    if (colorIndex() != block.index || !block.object || block.key.isEmpty()) return;
    m_color = block.color;
    odDbBindEntityColorName(dynamic_cast<OdDbEntity*>(object), block.key);
    return;
  }
}

bool odDbKeepsRoundTripColorBlock(OdDbStub* stub)
{
  if (stub->isErased() || stub->flagsSet(kOdDbStubNotLoaded1 | kOdDbStubNotLoaded2)) return false;
  const OdDbEntity* entity = odDbResidentObjectAs<const OdDbEntity>(stub);
  if (!entity) return false;
  static const OdString acad(kAcad);  // made once, not once an entity
  OdResBufPtr data = OdDbObjectImpl::getImpl(entity)->xData(acad, false);
  for (OdResBufPtr rb = data; !rb.isNull(); rb = rb->next())
    if (isMarker(rb.get(), kTrueColorMarker)) return true;
  return false;
}

void odDbBindRoundTripColorsAfterLoad(const std::vector<OdDbObjectId>& entities)
{
  for (const OdDbObjectId& id : entities) {
    OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
    if (OdDbEntity* entity = dynamic_cast<OdDbEntity*>(object.get()))
      OdDbEntityImpl::getImpl(entity)->bindRoundTripColorAfterLoad(entity);
  }
}

// ---- planar part and curves -------------------------------------------------------------------


OdResult OdDb2dEntityImpl::transformBy(const OdGeMatrix3d& m)
{
  OdGeVector3d normal = m_normal;
  normal.transformBy(m);
  const double length = normal.length();
  m_thickness *= length;
  if (length > 1e-10 || length < -1e-10) m_normal = normal / length;
  return eOk;
}

OdDbCurveImpl::OdDbCurveImpl() = default;
OdDbCurveImpl::~OdDbCurveImpl() = default;
