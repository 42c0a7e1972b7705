// OdDbEntityImpl, OdDb2dEntityImpl and OdDbCurveImpl: the implementation bases of the
// entities (the properties every entity shares, its stored graphics and links) and their
// planar part. Internal to database/.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "database/objects/OdDbObjectImpl.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdLinkedArray.h"

class DwgWriter;
class OdDbContextDataManager;
class OdDbEntity;
class OdEntityContainer;
class OdGeMatrix3d;
class OdGiMapperData;

// The object implementation with a plot-style name reference.
template <class TBase>
class PlotStyleRef : public TBase
{
public:
  OdUInt8 m_plotStyleNameType = 0; // 0 by layer, 1 by block, 2 default, 3 by id (first: it fills the base's padding)
  OdDbObjectId m_plotStyleNameId;  // null until set or resolved
};

// Bits of the entity flags byte.
enum OdDbEntityFlags : OdUInt8
{
  kOdDbEntityNoReceiveShadows = 0x01,
  kOdDbEntityNoCastShadows = 0x02,
  kOdDbEntityShadowBits = 0x03,
  kOdDbEntityInvisible = 0x04,
  kOdDbEntityMaterialKindBits = 0x18,  // 0 by layer, 1 by block, 2 global, 3 by id
  kOdDbEntityMapperCached = 0x20,
};

// The previous and next entity of the owning block's chain, as an R13 to 2000 file gives them.
struct OdDbEntityLinks
{
  OdDbObjectId m_previous;
  OdDbObjectId m_next;
};

class OdDbEntityImpl : public OdDbObjectImpl
{
public:
  // Marks the graphics modified.
  OdDbEntityImpl();
  ~OdDbEntityImpl() override;

  // implOf(entity) under its older name, for the callers not yet moved to it.
  static OdDbEntityImpl* getImpl(const OdDbEntity* entity);

  // The base keeps no thickness: 0, and a new value is ignored.
  virtual double thickness() const;
  virtual void setThickness(double thickness);
  // The owned-entity container part, or null (only polylines and meshes have one).
  OdEntityContainer* entityContainer() override;

  // The held linetype id; without one, the database's "ByLayer" linetype of the same
  // database (then held); null without a database.
  OdDbObjectId linetypeId();
  // Stores the id; an implementation without a database takes the id's database.
  void setLinetypeId(const OdDbObjectId& id);
  // The held plot-style-name id; without one, the database's plot style of the name type
  // (none for type 3), held when it belongs to the same database; null without a database.
  OdDbObjectId plotStyleNameId();
  // The held layer; without one, the database's layer "0" (held when of the same database).
  OdDbObjectId layerId();
  void setLayerId(const OdDbObjectId& id);
  // The held material; without one, the database's material of the material kind (by layer,
  // by block, global), held when of the same database.
  virtual OdDbObjectId materialId();
  // Stores the id and sets the material kind (3 for an id, else 0).
  virtual void setMaterialId(const OdDbObjectId& id);
  OdUInt8 materialKind() const { return OdUInt8((m_entityFlags & kOdDbEntityMaterialKindBits) >> 3); }
  void setMaterialKind(OdUInt8 kind);

  // The invisible bit.
  bool isInvisible() const { return (m_entityFlags & kOdDbEntityInvisible) != 0; }
  void setInvisible(bool invisible);
  OdUInt8 shadowFlags() const { return OdUInt8(m_entityFlags & kOdDbEntityShadowBits); }
  void setShadowFlags(OdUInt8 flags);

  // The colour index of the packed colour (by layer 256, by block 0, true colours their nearest).
  OdInt16 colorIndex() const;
  void setColorIndex(OdInt16 index);

  // The annotation context-data map, or null (the base builds none). An entity whose map is
  // made on demand gets an empty one at the first call.
  OdDbContextDataManager* contextDataManager() const override;
  OdDbContextDataManager* contextDataManagerIfMade() const override
  {
    return m_pExtras ? m_pExtras->m_pContextDataManager : nullptr;
  }
  // Destroys the map the implementation holds, if any, and gives it a new, empty one. Some
  // annotation-capable entities end their construction with it.
  void createContextDataMap();
  // The entity has an empty map until one is asked for (most annotation-capable entities never
  // need one: their construction marks them so, and no map is made for every text and
  // reference of a drawing). Without one made, the map is the empty one.
  void makeContextDataMapOnDemand() { m_contextDataOnDemand = true; }
  bool makesContextDataMapOnDemand() const { return m_contextDataOnDemand; }
  // Drops a map made on demand (an empty one again); nothing for another entity.
  void dropContextDataMapMadeOnDemand();
  // Destroys the map held, if any (it lives in the extras).
  void destroyContextDataMap();

  // Properties of another entity (layer, colour, linetype and scale, lineweight, plot style,
  // shadow and visibility flags, material, transparency and thickness).
  void copyPropertiesFrom(const OdDbEntityImpl& source);

  // The entity part of an audit (plot style, colour, linetype scale, linetype, layer, material).
  void auditEntity(OdDbEntity* entity, OdDbAuditInfo* info);

  // Marking the entity modified drops the cached material mapper (it is read again).
  void setModified(bool modified) override;

  // Older releases: properties a release lacks kept as round-trip extended data "ACAD", and
  // taken back after a load.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int loadType, int version) override;
  // Entities give their identity away after their own steps.
  bool replacesAfterOwnSteps() const override { return true; }
  // The entity's own steps of the save's preparation.
  void prepareEntityPart(OdDbObject* object, int saveType, int version);
  // The true-colour block that a whole-file load left for after the load: restores the colour
  // and binds the colour object it names (the entity open for write).
  void bindRoundTripColorAfterLoad(OdDbObject* object);

  // The small members first, then the 8-byte ones: no padding between them (an entity is made
  // for every record of a drawing). The plot-style name type first: it fills the base's padding.
  OdUInt8 m_plotStyleNameType = 0; // 0 by layer, 1 by block, 2 default, 3 by id
  OdUInt32 m_color = 0xC0000000u;  // packed: method byte, then index or RGB (by layer)
  OdInt16 m_lineWeight = -1;       // by layer
  OdUInt8 m_entityFlags = 0;       // OdDbEntityFlags
  bool m_contextDataOnDemand = false;  // the context-data map is made at its first use
  bool m_linked = false;           // a link pair is kept beside the entity (see links)
  OdDbObjectId m_linetypeId;       // null until set or resolved
  OdDbObjectId m_layerId;          // null: layer "0"

  // The held plot-style-name id (null until set or resolved; few entities hold one).
  OdDbObjectId heldPlotStyleNameId() const { return m_pExtras ? m_pExtras->m_plotStyleNameId : OdDbObjectId(); }
  void setHeldPlotStyleNameId(const OdDbObjectId& id)
  {
    if (!id.isNull() || m_pExtras) extras().m_plotStyleNameId = id;
  }
  // The transparency (0: none given) and the linetype scale (1.0) are seldom anything else, so
  // another value lives in the extras.
  OdUInt32 transparencyValue() const { return m_pExtras ? m_pExtras->m_transparency : 0u; }
  void setTransparencyValue(OdUInt32 transparency)
  {
    if (transparency != 0 || m_pExtras) extras().m_transparency = transparency;
  }
  double linetypeScaleValue() const { return m_pExtras ? m_pExtras->m_linetypeScale : 1.0; }
  void setLinetypeScaleValue(double scale)
  {
    if (scale != 1.0 || m_pExtras) extras().m_linetypeScale = scale;
  }

  // The visual styles (0 full, 1 face, 2 edge; null when none) and the cached material mapper
  // (owned; read from the extended data while cached) live in the extras.
  OdDbObjectId visualStyleId(int index) const
  {
    return m_pExtras ? m_pExtras->m_visualStyleIds[index] : OdDbObjectId();
  }
  void setVisualStyleId(int index, const OdDbObjectId& id)
  {
    if (!id.isNull() || m_pExtras) extras().m_visualStyleIds[index] = id;
  }
  OdGiMapperData* materialMapper() const { return m_pExtras ? m_pExtras->m_pMaterialMapper : nullptr; }
  // The held material id (null: by the material kind), the named colour object (null when
  // none) and the stored proxy graphics (empty when none) live there too.
  OdDbObjectId heldMaterialId() const { return m_pExtras ? m_pExtras->m_materialId : OdDbObjectId(); }
  void setHeldMaterialId(const OdDbObjectId& id)
  {
    if (!id.isNull() || m_pExtras) extras().m_materialId = id;
  }
  OdDbObjectId colorId() const { return m_pExtras ? m_pExtras->m_colorId : OdDbObjectId(); }
  void setColorId(const OdDbObjectId& id)
  {
    if (!id.isNull() || m_pExtras) extras().m_colorId = id;
  }
  const OdBinaryData& graphicsData() const;
  // Whether a DWG save writes the stored graphics as read: an entity that draws itself makes
  // them again, unless its class knows them current (a table as read).
  virtual bool keepsStoredGraphics() const { return false; }
  OdBinaryData& graphicsDataForWrite() { return extras().m_graphicsData; }
  void setGraphicsData(const OdBinaryData& data)
  {
    if (!data.isEmpty() || m_pExtras) extras().m_graphicsData = data;
  }
  // Takes the mapper (null for none) and deletes the one held.
  void setMaterialMapper(OdGiMapperData* mapper);

  // The link pair of the file's chain lives only between reading and adoption (or from a
  // write's chain to the record that files it), so it is kept beside the entity while it
  // does. The pair held (null links when none); takes it (clearing it); stores it (a pair of
  // null links is none); whether there is one.
  OdDbEntityLinks links() const;
  OdDbEntityLinks takeLinks();
  void setLinks(const OdDbObjectId& previous, const OdDbObjectId& next);
  bool hasLinks() const { return m_linked; }
  // The link pairs of two entities change places (an identity handed over).
  static void swapLinks(OdDbEntityImpl& a, OdDbEntityImpl& b);
};
ODDB_IMPL_OF(OdDbEntity, OdDbEntityImpl);

// The planar part of flat entities: normal and thickness along it. It has no virtual members,
// so that the entities joining it carry no second table pointer.
class OdDb2dEntityImpl
{
public:
  // Transforms the normal as a vector and scales the thickness by its new length; a normal
  // that collapses (length within 1e-10 of zero) keeps its previous direction. Returns 0.
  OdResult transformBy(const OdGeMatrix3d& m);

  OdGeVector3d m_normal = OdGeVector3d::kZAxis;  // unit length
  double m_thickness = 0.0;
};

// The implementation base of curves: the entity implementation under a table of its own.
class OdDbCurveImpl : public OdDbEntityImpl
{
public:
  OdDbCurveImpl();
  ~OdDbCurveImpl() override;
};

class OdDbDxfFiler;
// The common entity group handler of DXF and R12 DXF readers that read their own groups: reads
// the group of the code (its value still unread, as after nextCode) when it is one of the
// entity's common groups (6, 8, 39, 48, 60, 62, 67, 92, 160, 284, 310, 347, 348, 370, 380,
// 390, 420, 440, 480, 481) and answers true; false, and nothing read, for any other code.
bool odDbReadEntityDxfGroup(OdDbDxfFiler* filer, OdDbObject* entity, int code);

// The normal to use for a normal read or set: a unit normal as it is; one of length (near)
// zero reported and replaced by (0, 0, 1); any other reported and normalised. Reports go to
// the audit information when given, else to the host as a warning naming the object.
// An entity list in the chain form of R13 to 2000 files: the first and the last live entity as
// soft pointers; each live entity is registered with the filer as hard owned and linked to its
// live neighbours, which its own record (written later) files and consumes: the writer keeps
// the chain for that where it can, else each entity holds its pair. Erased entities are left
// out of the chain.
void odDbWriteEntityChain(DwgWriter& io, const OdLinkedArray<OdDbObjectId>& ids);

OdGeVector3d odDbCheckNormal(const OdGeVector3d& normal, OdDbAuditInfo* info, const OdDbObjectId& objectId);
