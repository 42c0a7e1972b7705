// OdDbProxyEntity: an entity standing for an entity of a class this system does not know. It
// keeps that class's data and references for writing back unchanged, shows and explodes the
// graphics stored with it, and refuses the edits its class's proxy flags forbid.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdProxyStuff;

class OdDbProxyEntity : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbProxyEntity);

  // Edit permissions of the proxy flags.
  enum AllowedOperations
  {
    kNoOperation = 0,
    kEraseAllowed = 0x1,
    kTransformAllowed = 0x2,
    kColorChangeAllowed = 0x4,
    kLayerChangeAllowed = 0x8,
    kLinetypeChangeAllowed = 0x10,
    kLinetypeScaleChangeAllowed = 0x20,
    kVisibilityChangeAllowed = 0x40,
    kCloningAllowed = 0x80,
    kLineWeightChangeAllowed = 0x100,
    kPlotStyleNameChangeAllowed = 0x200,
    kMaterialChangeAllowed = 0x800,
  };
  // 0 no graphics, 1 bounding box, 2 full graphics.
  enum GraphicsMetafileType { kNoMetafile = 0, kBoundingBox = 1, kFullGraphics = 2 };

  // Set when the proxy is read from a DWG file.
  int graphicsMetafileType() const;
  // The represented class's flags and names (0 and empty without one).
  int proxyFlags() const;
  OdString originalClassName() const;
  OdString originalDxfName() const;
  OdString applicationDescription() const;
  // The ids the stored data refers to.
  void getReferences(OdArray<OdDbObjectId>& ids) const;

  // The guarded edits: 208 (not allowed for this proxy) and nothing changed when the flag of
  // the edit is clear, else the entity's edit (whose result they return; 0 for the colours).
  OdResult setColor(const OdCmColor& color, bool doSubents = true);
  OdResult setColorIndex(OdUInt16 index, bool doSubents = true);
  OdResult setColorId(const OdDbObjectId& colorId, bool doSubents = true);
  OdResult setLayer(const OdDbObjectId& layerId, bool doSubents = true, bool allowHiddenLayer = false);
  OdResult setLayer(const OdString& name, bool doSubents = true, bool allowHiddenLayer = false);
  OdResult setLinetype(const OdDbObjectId& linetypeId, bool doSubents = true);
  OdResult setLinetype(const OdString& name, bool doSubents = true);
  OdResult setLinetypeScale(double scale, bool doSubents = true);
  OdResult setVisibility(int visibility, bool doSubents = true);
  OdResult setLineWeight(OdInt16 lineWeight, bool doSubents = true);
  OdResult setPlotStyleName(int kind, const OdDbObjectId& id = OdDbObjectId(), bool doSubents = true);
  OdResult setPlotStyleName(const OdString& name, bool doSubents = true);
  OdResult setMaterial(const OdDbObjectId& materialId, bool doSubents = true);
  OdResult setMaterial(const OdString& name, bool doSubents = true);

  // 208 unless erasing is allowed.
  OdResult subErase(bool erasing) override;
  // Without the transform flag 208; a matrix that is not uniformly scaled and orthogonal 137;
  // without a database 138. Otherwise the stored graphics are recorded again moved by the
  // matrix, the matrix is kept (multiplied onto what was kept) in the extension dictionary
  // under "ACAD_PROXY_DATA" for the class when it comes back, and the extended data moves.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  // The stored graphics' primitives as entities; 153 when they make none.
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;

  OdResult readDxf(OdDbDxfFiler* filer) override;
  // The record goes out under the original class's name when its data does.
  void writeDxf(OdDbDxfFiler* filer) const override;
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // After the entity groups: the proxy groups after "AcDbProxyEntity" or "AcDbZombieEntity",
  // else every group of the unknown class; 288 (no class id) without a class.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  // Nothing for R12 and older.
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  OdRxClass* saveAsClass(OdRxClass* given) const override;
  // Without the cloning flag a deep clone makes nothing; a wblock clone raises eNotAllowedForThisProxy unless the
  // flag is set or the mapping copies a whole drawing.
  OdSmartPtr<OdDbObject> cloneForDeepClone(OdDbIdMapping* mapping) const override;
  OdSmartPtr<OdDbObject> cloneForWblock(OdDbIdMapping* mapping) const override;

  OdProxyStuff* proxyStuff() const;

protected:
  explicit OdDbProxyEntity(OdDbObjectImpl* impl);
  ~OdDbProxyEntity() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbProxyEntity> OdDbProxyEntityPtr;

// A new proxy entity holding the entity as a file of the version writes it: its class, its
// own DWG fields with their references (and, from the 2007 layout on, their texts apart), its
// properties and extended data, and its graphics (those it holds, else recorded for the
// version). It is not resident. Null when the DWG streams are not installed.
OdDbProxyEntityPtr odDbCreateProxyEntityForVersion(const OdDbEntity* entity, OdInt32 version,
                                                   OdInt32 maintenance = 0);
