// OdDbEntity: run-time class, construction and the shared properties with their checks.
#include "database/entities/OdDbEntity.h"
#include "database/objects/OdDbCloneIdPair.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbPolylineBaseImpl.h"
#include "database/entities/OdDbEntityResolvers.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/proxy/OdDbProxyEditGuard.h"
#include "database/proxy/OdDbProxyEntity.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbLayerTableRecordImpl.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"
#include "database/filing/OdResBuf.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiMapperData.h"
#include <initializer_list>
#include "runtime/OdError.h"

// Gives drawing entities their shared properties: colour, layer, linetype, material, plot style,
// shadows and visibility, kept in the implementation object. Most setters follow one path: ask
// whether a proxy allows the change, take write access, store the value, then hand it to owned
// sub-entities when asked. Refusals come before write access, so they leave the entity unmodified.
// Setters by name look up an id and continue in the setter by id. The material mapping lives in
// extended data and is cached beside it, and cloning, joining an owner and replacing an object are
// adapted here for entities.
ODDB_DEFINE_ABSTRACT_CLASS(OdDbEntity)

OdDbEntity::OdDbEntity(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbEntity::~OdDbEntity() = default;

namespace
{
// Takes a const entity and gives a writable implementation, which lets const getters such as
// materialMapper() and getPlotStyleNameId() fill in what they looked up.
OdDbEntityImpl* entityImplOf(const OdDbEntity* entity) { return OdDbEntityImpl::getImpl(entity); }

// The list of owned sub-entities a property change is handed on to; null when the change is
// not handed on or the entity owns none.
OdEntityContainer* subEntityList(OdDbEntity* entity, bool doSubents)
{
  return doSubents ? entityImplOf(entity)->entityContainer() : nullptr;
}

OdDbObjectId tableRecord(OdDbDatabase* db, const OdDbObjectId& tableId, const OdString& name)
{
  // A table that cannot be opened gives a null id, as a name without a record is expected to, so
  // callers need only one test.
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(tableId.openObject(OdDbObject::kForRead).get());
  return table.isNull() ? OdDbObjectId() : table->getAt(name);
}

// The entry of a named-objects dictionary entry (a dictionary) under the key, or null.
OdDbObjectId namedEntry(OdDbDatabase* db, const OdString& dictionary, const OdString& key)
{
  // Both levels may be absent in a drawing, and each absence ends in a null id instead of an
  // error.
  OdDbDictionaryPtr root = OdDbDictionary::castFrom(db->getNamedObjectsDictionaryId().openObject().get());
  if (root.isNull()) return OdDbObjectId();
  OdDbDictionaryPtr inner = OdDbDictionary::castFrom(root->getAt(dictionary).openObject().get());
  return inner.isNull() ? OdDbObjectId() : inner->getAt(key);
}

bool isHiddenLayer(const OdDbObjectId& id)
{
  // A null id, as on an entity without a layer yet, counts as not hidden.
  return !id.isNull() && OdDbLayerTableRecord::isHidden(id);
}
}  // namespace

// ---- colour and transparency ---------------------------------------------------------------

namespace
{
// The colour object the entity shows, or null.
OdDbColorPtr colorObjectOf(const OdDbObjectId& id)
{
  // Null also comes back when the id leads to something other than a colour object. The getters
  // then fall back on the colour value stored in the entity.
  if (id.isNull()) return OdDbColorPtr();
  return OdDbColor::castFrom(id.openObject(OdDbObject::kForRead).get());
}
}  // namespace

OdCmColor OdDbEntity::color() const
{
  assertReadEnabled();
  const OdDbEntityImpl* impl = entityImplOf(this);
  // A colour object takes precedence over the stored value, so the names it carries are kept.
  // entityColor() follows the same order, and a change to one belongs in both.
  if (OdDbColorPtr named = colorObjectOf(impl->colorId())) return named->cmColor();
  OdCmColor result;
  result.setColor(impl->m_color);
  return result;
}

OdUInt32 OdDbEntity::entityColor() const
{
  assertReadEnabled();
  const OdDbEntityImpl* impl = entityImplOf(this);
  if (OdDbColorPtr named = colorObjectOf(impl->colorId())) return named->entityColor();
  return impl->m_color;
}

OdInt16 OdDbEntity::colorIndex() const
{
  assertReadEnabled();
  return entityImplOf(this)->colorIndex();
}

OdDbObjectId OdDbEntity::colorId() const
{
  assertReadEnabled();
  return entityImplOf(this)->colorId();
}

// Returns nothing, so a proxy that refuses the change is passed over silently, unlike the setters
// that return eNotAllowedForThisProxy.
void OdDbEntity::setColor(const OdCmColor& color, bool doSubents)
{
  if (odDbProxyRefusesEdit(this, OdDbProxyEntity::kColorChangeAllowed)) return;
  assertWriteEnabled();
  OdDbEntityImpl* impl = entityImplOf(this);
  impl->m_color = color.color();
  // The old colour object has to be let go, as the getters would prefer it to the value just
  // stored.
  impl->setColorId(OdDbObjectId());
  // A colour with a colour or book name is bound through the database. An entity without one keeps
  // only the plain colour value.
  if ((!color.colorName().isEmpty() || !color.bookName().isEmpty()) && impl->database())
    odDbBindEntityColorName(this, color.bookAndColorName());
  if (OdEntityContainer* list = subEntityList(this, doSubents)) list->setSubentsColor(color);
}

void OdDbEntity::setColorIndex(OdUInt16 index, bool doSubents)
{
  // Tested before the proxy question, so a bad index raises an error even on a proxy that would
  // refuse the change. The limit also makes the conversion to a signed 16-bit number lossless.
  if (index > 257) throw OdError(eInvalidInput);
  if (odDbProxyRefusesEdit(this, OdDbProxyEntity::kColorChangeAllowed)) return;
  assertWriteEnabled();
  OdDbEntityImpl* impl = entityImplOf(this);
  impl->setColorIndex(OdInt16(index));
  impl->setColorId(OdDbObjectId());
  if (OdEntityContainer* list = subEntityList(this, doSubents)) list->setSubentsColorIndex(index);
}

void OdDbEntity::setColorId(const OdDbObjectId& colorId, bool doSubents)
{
  if (odDbProxyRefusesEdit(this, OdDbProxyEntity::kColorChangeAllowed)) return;
  assertWriteEnabled();
  OdDbEntityImpl* impl = entityImplOf(this);
  impl->setColorId(colorId);
  // The colour object's value is copied into the entity, so it still shows this colour when the
  // object can no longer be opened. With a null id, or one that is no colour, the stored value
  // stays as it was.
  if (OdDbColorPtr named = colorObjectOf(colorId)) impl->m_color = named->entityColor();
  if (OdEntityContainer* list = subEntityList(this, doSubents)) list->setSubentsColorId(colorId);
}

OdUInt32 OdDbEntity::transparency() const
{
  assertReadEnabled();
  return entityImplOf(this)->transparencyValue();
}

void OdDbEntity::setTransparency(OdUInt32 transparency, bool doSubents)
{
  assertWriteEnabled();
  entityImplOf(this)->setTransparencyValue(transparency);
  if (OdEntityContainer* list = subEntityList(this, doSubents)) list->setSubentsTransparency(transparency);
}

// ---- layer and linetype ----------------------------------------------------------------------

OdDbObjectId OdDbEntity::layerId() const
{
  assertReadEnabled();
  return entityImplOf(this)->layerId();
}

OdString OdDbEntity::layer() const { return odDbSymbolTableRecordName(layerId()); }

OdResult OdDbEntity::setLayer(const OdDbObjectId& layerId, bool doSubents, bool allowHiddenLayer)
{
  if (odDbProxyRefusesEdit(this, OdDbProxyEntity::kLayerChangeAllowed)) return eNotAllowedForThisProxy;
  OdDbEntityImpl* impl = entityImplOf(this);
  // Both the layer being left and the one being entered are tested, so an entity cannot be taken
  // off a hidden layer unnoticed either. This comes before write access.
  if (!allowHiddenLayer && (isHiddenLayer(impl->m_layerId) || isHiddenLayer(layerId))) return eHiddenLayerNotAllowed;
  assertWriteEnabled();
  impl->setLayerId(layerId);
  // Sub-entities receive the id that was just accepted, so the name is not looked up again for
  // each of them.
  if (OdEntityContainer* list = subEntityList(this, doSubents)) list->setSubentsLayer(layerId);
  return eOk;
}

OdResult OdDbEntity::setLayer(const OdString& name, bool doSubents, bool allowHiddenLayer)
{
  OdDbDatabase* db = entityImplOf(this)->database();
  // Names can be resolved only in a database. A missing database or name raises an error, while a
  // proxy or a hidden layer gives a result code from the overload called at the end.
  if (!db) throw OdError(eNoDatabase);
  const OdDbObjectId id = tableRecord(db, db->getLayerTableId(), name);
  if (id.isNull()) throw OdError(eKeyNotFound);
  return setLayer(id, doSubents, allowHiddenLayer);
}

OdDbObjectId OdDbEntity::linetypeId() const
{
  assertReadEnabled();
  return entityImplOf(this)->linetypeId();
}

OdString OdDbEntity::linetype() const { return odDbSymbolTableRecordName(linetypeId()); }

OdResult OdDbEntity::setLinetype(const OdDbObjectId& linetypeId, bool doSubents)
{
  if (odDbProxyRefusesEdit(this, OdDbProxyEntity::kLinetypeChangeAllowed)) return eNotAllowedForThisProxy;
  assertWriteEnabled();
  entityImplOf(this)->setLinetypeId(linetypeId);
  if (OdEntityContainer* list = subEntityList(this, doSubents)) list->setSubentsLinetype(linetypeId);
  return eOk;
}

OdResult OdDbEntity::setLinetype(const OdString& name, bool doSubents)
{
  OdDbDatabase* db = entityImplOf(this)->database();
  if (!db) throw OdError(eNoDatabase);
  const OdDbObjectId id = tableRecord(db, db->getLinetypeTableId(), name);
  // An unknown linetype name raises eInvalidSymbolTableName, where an unknown layer name raises
  // eKeyNotFound. Callers that tell the errors apart depend on it.
  if (id.isNull()) throw OdError(eInvalidSymbolTableName);
  return setLinetype(id, doSubents);
}

double OdDbEntity::linetypeScale() const
{
  assertReadEnabled();
  return entityImplOf(this)->linetypeScaleValue();
}

OdResult OdDbEntity::setLinetypeScale(double scale, bool doSubents)
{
  if (odDbProxyRefusesEdit(this, OdDbProxyEntity::kLinetypeScaleChangeAllowed)) return eNotAllowedForThisProxy;
  assertWriteEnabled();
  entityImplOf(this)->setLinetypeScaleValue(scale);
  if (OdEntityContainer* list = subEntityList(this, doSubents)) list->setSubentsLinetypeScale(scale);
  return eOk;
}

OdInt16 OdDbEntity::lineWeight() const
{
  assertReadEnabled();
  return entityImplOf(this)->m_lineWeight;
}

OdResult OdDbEntity::setLineWeight(OdInt16 lineWeight, bool doSubents)
{
  if (odDbProxyRefusesEdit(this, OdDbProxyEntity::kLineWeightChangeAllowed)) return eNotAllowedForThisProxy;
  assertWriteEnabled();
  entityImplOf(this)->m_lineWeight = lineWeight;
  if (OdEntityContainer* list = subEntityList(this, doSubents)) list->setSubentsLineWeight(lineWeight);
  return eOk;
}

int OdDbEntity::visibility() const
{
  assertReadEnabled();
  // The numbers run against intuition: 1 means invisible and 0 visible.
  return entityImplOf(this)->isInvisible() ? 1 : 0;
}

OdResult OdDbEntity::setVisibility(int visibility, bool doSubents)
{
  if (odDbProxyRefusesEdit(this, OdDbProxyEntity::kVisibilityChangeAllowed)) return eNotAllowedForThisProxy;
  assertWriteEnabled();
  // Only the value 1 hides the entity, any other number shows it. The number itself, not the
  // outcome, is passed on to the sub-entities.
  entityImplOf(this)->setInvisible(visibility == 1);
  if (OdEntityContainer* list = subEntityList(this, doSubents)) list->setSubentsVisibility(visibility);
  return eOk;
}

// ---- material, shadows, visual styles ---------------------------------------------------------

OdDbObjectId OdDbEntity::materialId() const
{
  assertReadEnabled();
  return entityImplOf(this)->materialId();
}

OdResult OdDbEntity::setMaterial(const OdDbObjectId& materialId, bool doSubents)
{
  if (odDbProxyRefusesEdit(this, OdDbProxyEntity::kMaterialChangeAllowed)) return eNotAllowedForThisProxy;
  assertWriteEnabled();
  OdDbEntityImpl* impl = entityImplOf(this);
  impl->setMaterialId(materialId);
  // An entity that belongs to no database takes the material's, so that later calls by name have a
  // place to look. One that has a database keeps it.
  if (!impl->database()) impl->setDatabase(materialId.database());
  if (OdEntityContainer* list = subEntityList(this, doSubents)) list->setSubentsMaterial(materialId);
  return eOk;
}

OdResult OdDbEntity::setMaterial(const OdString& name, bool doSubents)
{
  OdDbDatabase* db = entityImplOf(this)->database();
  if (!db) throw OdError(eNoDatabase);
  // Materials are not in a symbol table but in a dictionary under the named objects, hence the
  // two-step lookup.
  const OdDbObjectId id = namedEntry(db, OD_T("ACAD_MATERIAL"), name);
  if (id.isNull()) throw OdError(eInvalidSymbolTableName);
  return setMaterial(id, doSubents);
}

// ---- material mapper --------------------------------------------------------------------------

namespace
{
// The first application's data holds the whole mapping with one tiling value. The second is
// present only when the tilings in u and v differ. readMapper and setMaterialMapper have to agree
// on this.
const OdChar* const kMapperApp = OD_T("ACAD_MATERIAL_MAPPER");
const OdChar* const kMapperApp2 = OD_T("ACAD_MATERIAL_MAPPER_2");
// The first name as the extended data lookup takes it: made once, not once an entity (every
// entity drawn is asked for its mapper).
const OdString& mapperAppName()
{
  static const OdString name(kMapperApp);
  return name;
}

OdResBufPtr mapperItem(int code) { return OdResBuf::newRb(code); }
OdResBufPtr mapperInt(OdInt32 value)
{
  OdResBufPtr rb = mapperItem(1070);
  // The value is cut to 16 bits, the size of this group.
  rb->setInt16(OdInt16(value));
  return rb;
}
OdResBufPtr mapperPoint(const OdGePoint3d& point)
{
  // Group 1011 is a position in world space, which follows the entity when it is moved, rotated or
  // scaled. The mapping is stored as points for that reason and turned back into axes when read.
  OdResBufPtr rb = mapperItem(1011);
  rb->setPoint3d(point);
  return rb;
}
OdResBufPtr mapperChain(const OdChar* application, std::initializer_list<OdResBufPtr> items)
{
  // The chain starts with the application's name in group 1001. With no items the name stands
  // alone, which removes that application's data when the chain is set.
  OdResBufPtr head = mapperItem(1001);
  head->setString(application);
  OdResBufPtr last = head;
  for (const OdResBufPtr& rb : items) {
    // Each item is linked behind the last one. The head is what the caller holds, and the rest
    // hangs from it.
    last->setNext(rb.get());
    last = rb;
  }
  return head;
}

// The next item, which must be of the group; 68 when it is missing or of another group.
OdResBufPtr expect(const OdResBufPtr& before, int code)
{
  // A null item before counts as a missing next one, so a chain that ends early raises the same
  // error as one with a wrong group.
  OdResBufPtr next = before.isNull() ? OdResBufPtr() : before->next();
  if (next.isNull() || next->restype() != code) throw OdError(eInvalidResBuf);
  return next;
}

// The mapping the extended data holds, or null when there is none.
OdGiMapperData* readMapper(const OdDbEntity* entity)
{
  OdResBufPtr data = entity->xData(mapperAppName());
  if (data.isNull()) return nullptr;
  // Filled as a local value and copied to the heap only at the end, so an error raised by expect()
  // on malformed data leaves nothing allocated.
  OdGiMapperData mapper;
  OdResBufPtr at = expect(data, 1070);
  mapper.projection = at->getInt16();
  at = expect(at, 1070);
  // One number serves both directions here. The second application's data, read below, replaces it
  // when present.
  mapper.uTiling = mapper.vTiling = at->getInt16();
  at = expect(at, 1070);
  mapper.autoTransform = at->getInt16();
  // Further integers before the points are passed over.
  while (!at->next().isNull() && at->next()->restype() == 1070) at = at->next();
  OdGePoint3d points[4];
  for (OdGePoint3d& point : points) {
    at = expect(at, 1011);
    point = at->getPoint3d();
  }
  // The points are the origin and the tips of the three axes. With origin (1, 1, 0) and first tip
  // (3, 1, 0) the x axis becomes (2, 0, 0).
  mapper.transform.setCoordSystem(points[0], points[1] - points[0], points[2] - points[0], points[3] - points[0]);
  OdResBufPtr second = entity->xData(kMapperApp2);
  if (!second.isNull()) {
    mapper.uTiling = expect(second, 1070)->getInt16();
    // The chain begins with the name, so the item after it is the u tiling and the one after that
    // the v tiling.
    mapper.vTiling = expect(second->next(), 1070)->getInt16();
  }
  return new OdGiMapperData(mapper);
}
}  // namespace

const OdGiMapperData* OdDbEntity::materialMapper() const
{
  assertReadEnabled();
  OdDbEntityImpl* impl = entityImplOf(this);
  // The flag records that the extended data was looked at, not that a mapping was found, so an
  // entity without one is not searched again. It is set after reading: malformed data raises an
  // error each time instead of being remembered as no mapping.
  if (!(impl->m_entityFlags & kOdDbEntityMapperCached)) {
    impl->setMaterialMapper(readMapper(this));
    impl->m_entityFlags = OdUInt8(impl->m_entityFlags | kOdDbEntityMapperCached);
  }
  return impl->materialMapper();
}

void OdDbEntity::setMaterialMapper(const OdGiMapperData* mapper, bool doSubents)
{
  assertWriteEnabled();
  OdDbEntityImpl* impl = entityImplOf(this);
  // An application's data goes by a chain of its name alone.
  auto remove = [this](const OdChar* application) {
    // Nothing is written when the application has no data, which spares a needless change.
    if (!xData(application).isNull()) setXData(mapperChain(application, {}).get());
  };
  if (!mapper) {
    remove(kMapperApp);
    remove(kMapperApp2);
  } else {
    OdDbDatabase* db = impl->database();
    // The application's name is registered in the database before data is stored under it. An
    // entity outside a database skips this step.
    if (db && OdDbAccess::regAppId(db, kMapperApp).isNull()) OdDbAccess::newRegApp(db, kMapperApp);
    OdGePoint3d origin;
    OdGeVector3d x, y, z;
    mapper->transform.getCoordSystem(origin, x, y, z);
    // The axes are written as origin plus axis, the form readMapper subtracts again. Only the u
    // tiling goes in here.
    setXData(mapperChain(kMapperApp, {mapperInt(mapper->projection), mapperInt(mapper->uTiling),
                                      mapperInt(mapper->autoTransform), mapperPoint(origin), mapperPoint(origin + x),
                                      mapperPoint(origin + y), mapperPoint(origin + z)})
                 .get());
    if (mapper->uTiling != mapper->vTiling) {
      if (db && OdDbAccess::regAppId(db, kMapperApp2).isNull()) OdDbAccess::newRegApp(db, kMapperApp2);
      setXData(mapperChain(kMapperApp2, {mapperInt(mapper->uTiling), mapperInt(mapper->vTiling)}).get());
    } else {
      // Data left from an earlier mapping with two tilings would override the single value when
      // read back.
      remove(kMapperApp2);
    }
  }
  // Writing the extended data marked the entity modified: the copy is cached after it.
  impl->setMaterialMapper(mapper ? new OdGiMapperData(*mapper) : nullptr);
  // Set for a null mapper too, so the next query returns null without searching the extended data.
  impl->m_entityFlags = OdUInt8(impl->m_entityFlags | kOdDbEntityMapperCached);
  if (OdEntityContainer* list = subEntityList(this, doSubents)) list->setSubentsMaterialMapper(mapper);
}

bool OdDbEntity::castShadows() const
{
  assertReadEnabled();
  // The stored bit says the entity does not cast shadows, so with no bits set it both casts and
  // receives them.
  return (entityImplOf(this)->m_entityFlags & kOdDbEntityNoCastShadows) == 0;
}

void OdDbEntity::setCastShadows(bool cast)
{
  assertWriteEnabled();
  OdDbEntityImpl* impl = entityImplOf(this);
  // Casting and receiving share one flag value, so only the one bit changes and the other is
  // carried over.
  impl->setShadowFlags(OdUInt8(cast ? impl->shadowFlags() & ~kOdDbEntityNoCastShadows
                                    : impl->shadowFlags() | kOdDbEntityNoCastShadows));
}

bool OdDbEntity::receiveShadows() const
{
  assertReadEnabled();
  return (entityImplOf(this)->m_entityFlags & kOdDbEntityNoReceiveShadows) == 0;
}

void OdDbEntity::setReceiveShadows(bool receive)
{
  assertWriteEnabled();
  OdDbEntityImpl* impl = entityImplOf(this);
  // As with casting: a set bit means no shadows are received, so allowing them clears it.
  impl->setShadowFlags(OdUInt8(receive ? impl->shadowFlags() & ~kOdDbEntityNoReceiveShadows
                                       : impl->shadowFlags() | kOdDbEntityNoReceiveShadows));
}

OdDbObjectId OdDbEntity::visualStyle(int index) const
{
  assertReadEnabled();
  // There are three slots, 0 to 2. The getter raises an error for any other index, while
  // setVisualStyle returns eInvalidIndex for it.
  if (index < 0 || index > 2) throw OdError(eInvalidIndex);
  return entityImplOf(this)->visualStyleId(index);
}

OdResult OdDbEntity::setVisualStyle(const OdDbObjectId& visualStyleId, int index, bool doSubents)
{
  if (index < 0 || index > 2) return eInvalidIndex;
  assertWriteEnabled();
  entityImplOf(this)->setVisualStyleId(index, visualStyleId);
  if (OdEntityContainer* list = subEntityList(this, doSubents)) list->setSubentsVisualStyle(visualStyleId, index);
  return eOk;
}

// ---- plot style ----------------------------------------------------------------------------

OdString OdDbEntity::plotStyleName() const
{
  assertReadEnabled();
  OdDbEntityImpl* impl = entityImplOf(this);
  OdDbDatabase* db = impl->database();
  if (!db) return OdString();
  // In colour-dependent mode the name follows from the colour index and the stored type is
  // ignored. In the other mode types 0 and 1 have fixed names and the remaining ones are looked up
  // by id.
  const bool colorDependent = OdDbAccess::isPlotStyleColorDependent(db);
  if (!colorDependent && impl->m_plotStyleNameType == 0) return OdString(OD_T("ByLayer"));
  if (!colorDependent && impl->m_plotStyleNameType == 1) return OdString(OD_T("ByBlock"));
  if (colorDependent) return odDbPlotStyleNameOf(db, OdDbObjectId(), impl->colorIndex());
  // Without a dictionary there is nothing to look the id up in, and the name is Normal.
  if (OdDbAccess::plotStyleNameDictionaryId(db).isNull()) return OdString(OD_T("Normal"));
  return odDbPlotStyleNameOf(db, impl->plotStyleNameId(), impl->colorIndex());
}

int OdDbEntity::getPlotStyleNameId(OdDbObjectId& id) const
{
  assertReadEnabled();
  OdDbEntityImpl* impl = entityImplOf(this);
  // Only type 3 refers to a style by id. For the others the id handed out is null, and the
  // returned type says what applies.
  id = impl->m_plotStyleNameType == 3 ? impl->heldPlotStyleNameId() : OdDbObjectId();
  if (impl->m_plotStyleNameType == 3 && id.isNull() && impl->database()) {
    OdDbDictionaryWithDefaultPtr dictionary = OdDbDictionaryWithDefault::castFrom(
        OdDbAccess::plotStyleNameDictionaryId(impl->database()).openObject().get());
    if (!dictionary.isNull()) {
      // A type 3 without an id takes the dictionary's default and stores it, so later calls give
      // the same answer without opening the dictionary. The entity is not marked as modified by
      // this.
      id = dictionary->defaultId();
      impl->setHeldPlotStyleNameId(id);
    }
  }
  return impl->m_plotStyleNameType;
}

OdResult OdDbEntity::setPlotStyleName(int kind, const OdDbObjectId& id, bool doSubents)
{
  if (odDbProxyRefusesEdit(this, OdDbProxyEntity::kPlotStyleNameChangeAllowed)) return eNotAllowedForThisProxy;
  OdDbEntityImpl* impl = entityImplOf(this);
  // Named styles cannot be assigned while the database works with colour-dependent ones. The kind
  // is tested after this, so in that mode a bad kind gives the mode's error.
  if (OdDbAccess::isPlotStyleColorDependent(impl->database())) return ePlotStyleIsInColorDependentMode;
  if (kind < 0 || kind > 3) return eInvalidInput;
  assertWriteEnabled();
  impl->m_plotStyleNameType = OdUInt8(kind);
  // An id given with another kind is dropped, so an id is held only together with type 3.
  impl->setHeldPlotStyleNameId(kind == 3 ? id : OdDbObjectId());
  if (OdEntityContainer* list = subEntityList(this, doSubents)) list->setSubentsPlotStyleName(kind, id);
  return eOk;
}

OdResult OdDbEntity::setPlotStyleName(const OdString& name, bool doSubents)
{
  OdDbDatabase* db = entityImplOf(this)->database();
  if (!db) throw OdError(eNoDatabase);
  if (OdDbAccess::isPlotStyleColorDependent(db)) return ePlotStyleIsInColorDependentMode;
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(db->getPlotStyleNameDictionaryId(true).openObject().get());
  const OdDbObjectId id = dictionary.isNull() ? OdDbObjectId() : dictionary->getAt(name);
  // The dictionary is asked first, so an entry of the name wins over the two built-in names, which
  // are compared without regard to case.
  if (!id.isNull()) return setPlotStyleName(3, id, doSubents);
  if (name.compareNoCase(OD_T("ByLayer")) == 0) return setPlotStyleName(0, OdDbObjectId(), doSubents);
  if (name.compareNoCase(OD_T("ByBlock")) == 0) return setPlotStyleName(1, OdDbObjectId(), doSubents);
  throw OdError(eKeyNotFound);
}

// ---- ownership and defaults --------------------------------------------------------------------

OdDbObjectId OdDbEntity::blockId() const
{
  assertReadEnabled();
  OdDbObjectId owner = ownerId();
  // Climbs from owner to owner until a block record is found: a vertex reaches it through its
  // polyline in two steps. The limit of 64 ends the climb when damaged ownership runs in a circle,
  // and the result is then null.
  for (int depth = 0; !owner.isNull() && depth < 64; ++depth) {
    // The second argument also opens an erased owner, so the climb does not stop at one.
    OdDbObjectPtr object = owner.openObject(kForRead, true);
    if (object.isNull()) return OdDbObjectId();
    if (object->isA()->isDerivedFrom(OdDbBlockTableRecord::desc())) return owner;
    owner = object->ownerId();
  }
  return OdDbObjectId();
}

void OdDbEntity::setDatabaseDefaults(OdDbDatabase* database, bool doSubents)
{
  OdDbEntityImpl* impl = entityImplOf(this);
  // At least one database must be known, and when both are given they must be the same. These
  // tests come before any change.
  if (!database && !impl->database()) throw OdError(eNoDatabase);
  if (database && impl->database() && database != impl->database()) throw OdError(eWrongDatabase);
  OdDbDatabase* db = database ? database : impl->database();
  assertWriteEnabled();
  // The database is set first because later steps rely on it: setColor binds a named colour only
  // when the entity has one.
  impl->setDatabase(db);
  impl->setLayerId(db->getCLAYER());
  impl->setLinetypeId(db->getCELTYPE());
  const OdDbObjectId material = db->getCMATERIAL();
  impl->setMaterialId(material);
  setColor(db->getCECOLOR(), true);
  impl->setLinetypeScaleValue(db->getCELTSCALE());
  impl->m_lineWeight = OdInt16(db->getCELWEIGHT());
  // The mask keeps the type between 0 and 3, the range setPlotStyleName accepts. As there, the id
  // is kept only for type 3.
  impl->m_plotStyleNameType = OdUInt8(db->getCEPSNTYPE() & 3);
  impl->setHeldPlotStyleNameId(impl->m_plotStyleNameType == 3 ? db->getCEPSNID() : OdDbObjectId());
  impl->setInvisible(false);
  impl->setShadowFlags(OdUInt8(db->getCSHADOW() & 3));
  if (OdEntityContainer* list = subEntityList(this, doSubents)) list->setSubentsDatabaseDefaults(db);
  // The hook for derived classes runs last, so what it sets is not overwritten by the shared
  // defaults.
  subSetDatabaseDefaults(db, doSubents);
}

// Does nothing here, so a class without defaults of its own need not override it.
void OdDbEntity::subSetDatabaseDefaults(OdDbDatabase*, bool) {}

void OdDbEntity::setPropertiesFrom(const OdDbEntity* source, bool doSubents)
{
  if (!source) throw OdError(eNullObjectPointer);
  source->assertReadEnabled();
  assertWriteEnabled();
  // The properties are copied between the implementations at once and without the proxy questions
  // of the single setters.
  entityImplOf(this)->copyPropertiesFrom(*entityImplOf(source));
  if (OdEntityContainer* list = subEntityList(this, doSubents)) list->copySubentsPropertiesFrom(source);
}

void OdDbEntity::appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping)
{
  // Only an owner that keeps a list of sub-entities is handled here. Without an owner, or with one
  // that has no such list, the general way of joining applies.
  OdEntityContainer* list = owner ? OdDbObjectImpl::getImpl(owner)->entityContainer() : nullptr;
  if (!list) {
    OdDbObject::appendToOwner(pair, owner, mapping);
    return;
  }
  // Appending changes the owner as well, so it has to be open for writing too.
  owner->assertWriteEnabled();
  // The copy still names its source's owner until it joins the new one.
  setOwnerId(owner->objectId());
  // An owner copied along (a polyline's copy) lists its source's sub-entity already, which the
  // reference pass turns into this copy: appended too, the copy would be listed twice. Its end
  // marker is held by its own reference, not in the list.
  if (owner->isFilledByCopy() && (list->contains(pair.key) || !OdDbSequenceEnd::castFrom(this).isNull())) return;
  list->appendEntity(owner, this);
}

void OdDbEntity::handOverHook(OdDbObject* newObject)
{
  OdDbObject::handOverHook(newObject);
  OdDbEntity* entity = OdDbEntity::castFrom(newObject).get();
  if (!entity) return;
  // The links are exchanged and not copied, so each of the two objects ends up with those of the
  // other. An object that is no entity has none to exchange and was left above.
  OdDbEntityImpl::swapLinks(*entityImplOf(this), *entityImplOf(entity));
}

OdResult OdDbEntity::subGetClassID(void*) const { return eNotImplementedYet; }

namespace
{
OdDbObjectPtr withGraphicsFlagOf(const OdDbEntity* source, OdDbObjectPtr clone)
{
  // The clone's flag is set to the source's state in both directions, so cloning by itself does
  // not decide whether the graphics count as modified. A clone that is null or not open for
  // writing is returned untouched.
  if (!clone.isNull() && clone->isWriteEnabled())
    OdDbObjectImpl::getImpl(clone.get())->setFlag(kOdDbImplGraphicsModified, source->isModifiedGraphics());
  return clone;
}
}  // namespace

OdDbObjectPtr OdDbEntity::cloneForDeepClone(OdDbIdMapping* mapping) const
{
  // Cloning within a database and cloning into another share the flag step and differ only in the
  // base call.
  return withGraphicsFlagOf(this, OdDbObject::cloneForDeepClone(mapping));
}

OdDbObjectPtr OdDbEntity::cloneForWblock(OdDbIdMapping* mapping) const
{
  return withGraphicsFlagOf(this, OdDbObject::cloneForWblock(mapping));
}

// ---- the implementation ---------------------------------------------------------------------

OdDbEntityImpl* OdDbEntityImpl::getImpl(const OdDbEntity* entity)
{
  return implOf<OdDbEntity>(entity);
}
