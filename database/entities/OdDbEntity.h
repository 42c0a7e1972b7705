// OdDbEntity: the base of every graphical object of a drawing: the properties all entities
// share (layer, colour, linetype and scale, lineweight, plot style, material, visibility,
// transparency, shadows, visual styles), their filing, audit and drawing traits, and the
// overrulable entity operations with their defaults.
#pragma once
#include "database/entities/OdDbGripData.h"
#include "database/entities/OdDbSubentPath.h"
#include "database/objects/OdDbObject.h"

class OdCmColor;
class OdDbBlockTableRecord;
class OdGeExtents3d;
class OdGeMatrix3d;
class OdGePlane;
class OdGePoint3d;
class OdGeVector3d;
class OdGiDrawableTraits;
class OdGiMapperData;
class OdGiViewportDraw;
class OdGiWorldDraw;
class OdDbEntity;
typedef OdSmartPtr<OdDbEntity> OdDbEntityPtr;
typedef OdArray<OdRxObjectPtr> OdRxObjectPtrArray;
typedef OdArray<OdGePoint3d> OdGePoint3dArray;
typedef OdArray<int> OdIntArray;
typedef OdArray<OdDbObjectId> OdDbObjectIdArray;

namespace OdDb
{
// Which of the two operands an intersection may extend beyond their ends.
enum Intersect
{
  kOnBothOperands = 0,
  kExtendThis = 1,
  kExtendArg = 2,
  kExtendBoth = 3
};
}  // namespace OdDb

class OdDbEntity : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbEntity);

  // ---- properties -------------------------------------------------------------------------
  // Getters raise OdError eNotOpenedForRead unless the entity is open for read, setters eNotOpenedForWrite unless open for
  // write. With doSubents the change also goes to the entity's owned sub-entities.
  OdCmColor color() const;
  // The packed entity colour (method byte, then index or RGB).
  OdUInt32 entityColor() const;
  OdInt16 colorIndex() const;
  OdDbObjectId colorId() const;
  void setColor(const OdCmColor& color, bool doSubents = true);
  // 0 by block, 256 by layer, 257 none, 1-255; anything else raises eInvalidInput before anything changes.
  void setColorIndex(OdUInt16 index, bool doSubents = true);
  void setColorId(const OdDbObjectId& colorId, bool doSubents = true);
  OdUInt32 transparency() const;
  void setTransparency(OdUInt32 transparency, bool doSubents = true);

  // A null layer reads as layer "0" of the database.
  OdDbObjectId layerId() const;
  OdString layer() const;
  // 448 when the current or new layer is hidden and hidden layers are not allowed.
  OdResult setLayer(const OdDbObjectId& layerId, bool doSubents = true, bool allowHiddenLayer = false);
  // Raises 122 without a database and 26 for a name the layer table lacks.
  OdResult setLayer(const OdString& name, bool doSubents = true, bool allowHiddenLayer = false);
  // A null linetype reads as "ByLayer".
  OdDbObjectId linetypeId() const;
  OdString linetype() const;
  OdResult setLinetype(const OdDbObjectId& linetypeId, bool doSubents = true);
  // Raises 122 without a database and 37 for a name the linetype table lacks.
  OdResult setLinetype(const OdString& name, bool doSubents = true);
  double linetypeScale() const;
  OdResult setLinetypeScale(double scale, bool doSubents = true);
  // Hundredths of a millimetre; -1 by layer, -2 by block, -3 default.
  OdInt16 lineWeight() const;
  OdResult setLineWeight(OdInt16 lineWeight, bool doSubents = true);
  // 0 visible, 1 invisible.
  int visibility() const;
  OdResult setVisibility(int visibility, bool doSubents = true);

  // A null material reads by its kind as the database's "ByLayer", "ByBlock" or "Global".
  OdDbObjectId materialId() const;
  OdResult setMaterial(const OdDbObjectId& materialId, bool doSubents = true);
  // Raises 122 without a database and 37 for a name the material dictionary lacks.
  OdResult setMaterial(const OdString& name, bool doSubents = true);
  // The material mapping, kept in the extended data "ACAD_MATERIAL_MAPPER" (projection, u
  // tiling, auto-transform and the matrix as four points) and "ACAD_MATERIAL_MAPPER_2" (both
  // tilings, only when they differ); null when the entity has none. Read on first use after
  // each modification; malformed data raises eInvalidResBuf.
  const OdGiMapperData* materialMapper() const;
  // Null removes both entries; otherwise both are written (the applications registered).
  void setMaterialMapper(const OdGiMapperData* mapper, bool doSubents = true);
  bool castShadows() const;
  void setCastShadows(bool cast);
  bool receiveShadows() const;
  void setReceiveShadows(bool receive);
  // Index 0 full, 1 face, 2 edge; another index raises (getter) or returns (setter) 28.
  OdDbObjectId visualStyle(int index = 0) const;
  OdResult setVisualStyle(const OdDbObjectId& visualStyleId, int index = 0, bool doSubents = true);

  // Plot style: kind 0 by layer, 1 by block, 2 the dictionary default, 3 by id. Setters
  // return 286 in colour-dependent plot-style mode.
  OdString plotStyleName() const;
  int getPlotStyleNameId(OdDbObjectId& id) const;
  OdResult setPlotStyleName(int kind, const OdDbObjectId& id = OdDbObjectId(), bool doSubents = true);
  // Raises 122 without a database and 26 for an unknown name.
  OdResult setPlotStyleName(const OdString& name, bool doSubents = true);

  // The first block table record up the owner chain, or null.
  OdDbObjectId blockId() const;

  // The database's current properties (CLAYER, CELTYPE, CMATERIAL, CECOLOR, CELTSCALE,
  // CELWEIGHT, CEPSNTYPE/CEPSNID, CSHADOW), then subSetDatabaseDefaults. Raises 122 when the
  // entity has no database and none is given, 40 for a database other than its own.
  void setDatabaseDefaults(OdDbDatabase* database = nullptr, bool doSubents = true);
  virtual void subSetDatabaseDefaults(OdDbDatabase* database, bool doSubents);
  // Copies the shared properties (not the visual styles) of another entity.
  void setPropertiesFrom(const OdDbEntity* source, bool doSubents = true);

  // ---- drawing ------------------------------------------------------------------------------
  // Writes the traits (layer, colour, linetype, material, shadows, lineweight, scale,
  // thickness, transparency, plot style); answers 1, plus 16 when invisible.
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override;
  // Default drawing: nothing (true); viewport drawing: nothing.
  bool worldDraw(OdGiWorldDraw* worldDraw) const override;
  void viewportDraw(OdGiViewportDraw* viewportDraw) const override;
  virtual OdUInt32 subSetAttributes(OdGiDrawableTraits* traits) const;
  virtual bool subWorldDraw(OdGiWorldDraw* worldDraw) const;
  virtual void subViewportDraw(OdGiViewportDraw* viewportDraw) const;

  // ---- geometry and the overrulable operations ---------------------------------------------
  // Whether the entity lies in one plane; the base answers false.
  virtual bool isPlanar() const;
  // Base: 4 (not applicable).
  virtual OdResult getPlane(OdGePlane& plane, int& planarity) const;
  // Always 1.
  int classConstant() const { return 1; }
  // The first transform overrule of the class when overruling is on, else the default.
  OdResult transformBy(const OdGeMatrix3d& xform);
  OdResult getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const;
  OdResult explode(OdRxObjectPtrArray& entitySet) const;
  // The parts of explode appended to the block (their new ids to ids when given); an explode
  // error comes back unchanged and nothing is appended.
  virtual OdResult explodeToBlock(OdDbBlockTableRecord* block, OdDbObjectIdArray* ids = nullptr);
  // The entity drawn into an explode collector that keeps its curves and texts; 153 when the
  // drawing makes nothing.
  virtual OdResult explodeGeometry(OdRxObjectPtrArray& entitySet) const;
  OdResult explodeGeometryToBlock(OdDbBlockTableRecord* block, OdDbObjectIdArray* ids = nullptr);
  bool cloneMeForDragging();
  bool hideMeForDragging() const;
  OdResult getGeomExtents(OdGeExtents3d& extents) const;
  // The grips as grip data (appended), for a view of the unit size and direction; a move by
  // grip data gets back the application data of the grips being moved.
  OdResult getGripPoints(OdDbGripDataPtrArray& grips, double curViewUnitSize, int gripSize,
                         const OdGeVector3d& curViewDir, int bitFlags) const;
  OdResult getGripPoints(OdGePoint3dArray& gripPoints) const;
  OdResult moveGripPointsAt(const OdDbVoidPtrArray& grips, const OdGeVector3d& offset, int bitFlags);
  OdResult moveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset);
  // Tells the entity how a grip edit of its grip data ended.
  void gripStatus(OdDb::GripStat status);
  OdResult getStretchPoints(OdGePoint3dArray& stretchPoints) const;
  OdResult moveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset);
  OdResult getOsnapPoints(int osnapMode, OdInt32 gsSelectionMark, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform, OdGePoint3dArray& snapPoints) const;
  // The snap points with the matrix of the references the entity is inserted through.
  OdResult getOsnapPoints(int osnapMode, OdInt32 gsSelectionMark, const OdGePoint3d& pickPoint,
                          const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform, OdGePoint3dArray& snapPoints,
                          const OdGeMatrix3d& insertionMat) const;
  bool isContentSnappable() const;
  // The points where the entity meets another (projected onto the plane in the first form),
  // appended; through the class's geometry overrule when overruling is on.
  OdResult intersectWith(const OdDbEntity* entity, OdDb::Intersect intType, const OdGePlane& projPlane,
                         OdGePoint3dArray& points, OdInt32 thisGsMarker = 0, OdInt32 otherGsMarker = 0) const;
  OdResult intersectWith(const OdDbEntity* entity, OdDb::Intersect intType, OdGePoint3dArray& points,
                         OdInt32 thisGsMarker = 0, OdInt32 otherGsMarker = 0) const;
  // What the proxy-graphics recorder draws for a save of the type: the entity's own drawing
  // (solids and bodies draw otherwise).
  virtual void saveAs(OdGiWorldDraw* worldDraw, int saveType) const;
  OdResult getCompoundObjectTransform(OdGeMatrix3d& xform) const;
  void list() const;

  // Highlights (on) or unhighlights the entity, or the sub-entity of the path, in the graphics
  // cache; through the class's highlight overrule when overruling is on.
  void highlight(bool on = true, const OdDbFullSubentPath* subId = nullptr, bool highlightAll = false) const;
  // The default: the entity's cache node (asked for when it has none; nothing without one)
  // highlights each selection marker of the path's sub-entity, or the entity's own path up its
  // owners to its block.
  virtual void subHighlight(bool on, const OdDbFullSubentPath* subId, bool highlightAll) const;

  // ---- sub-entities (through the class's sub-entity overrule when overruling is on) ----------
  // The paths of the sub-entities of the type that the selection marker names; the path of the
  // containers the entity was picked through (outermost first), when given, leads each path.
  OdResult getSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                    const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths,
                                    const OdDbObjectIdArray* entAndInsertStack = nullptr) const;
  // The selection markers the path's sub-entity is drawn with (appended).
  OdResult getGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const;
  OdResult addSubentPaths(const OdDbFullSubentPathArray& subPaths);
  OdResult deleteSubentPaths(const OdDbFullSubentPathArray& subPaths);
  // A new entity standing for the sub-entity (null when there is none).
  OdDbEntityPtr subentPtr(const OdDbFullSubentPath& subPath) const;
  OdResult transformSubentPathsBy(const OdDbFullSubentPathArray& subPaths, const OdGeMatrix3d& xform);
  OdResult getSubentPathGeomExtents(const OdDbFullSubentPath& subPath, OdGeExtents3d& extents) const;
  // The class of the entity that stands for the sub-entity.
  OdResult getSubentClassId(const OdDbFullSubentPath& subPath, void* classId) const;
  // The grips of the path's sub-entity as grip data (appended), the move of the sub-entities'
  // grips by their application data, and how a grip edit of a sub-entity ended.
  OdResult getGripPointsAtSubentPath(const OdDbFullSubentPath& subPath, OdDbGripDataPtrArray& grips,
                                     double curViewUnitSize, int gripSize, const OdGeVector3d& curViewDir,
                                     OdUInt32 bitFlags) const;
  OdResult moveGripPointsAtSubentPaths(const OdDbFullSubentPathArray& subPaths, const OdDbVoidPtrArray& appData,
                                       const OdGeVector3d& offset, OdUInt32 bitFlags);
  void subentGripStatus(OdDb::GripStat status, const OdDbFullSubentPath& subentity);

  // The defaults behind the public operations: uniformly scaled orthogonal transforms answer
  // 4, others 137; a transformed clone; explode 4; extents 211 (nothing is drawn); grips,
  // stretch points and snaps through the class's grip-points extension, 3 without it (5 for
  // the two moves by index); compound transform identity and 4.
  virtual OdResult subTransformBy(const OdGeMatrix3d& xform);
  virtual OdResult subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const;
  virtual OdResult subExplode(OdRxObjectPtrArray& entitySet) const;
  virtual bool subCloneMeForDragging();
  virtual bool subHideMeForDragging() const;
  virtual OdResult subGetGeomExtents(OdGeExtents3d& extents) const;
  virtual void subGripStatus(OdDb::GripStat status);
  virtual OdResult subGetGripPoints(OdDbGripDataPtrArray& grips, double curViewUnitSize, int gripSize,
                                    const OdGeVector3d& curViewDir, int bitFlags) const;
  virtual OdResult subGetGripPoints(OdGePoint3dArray& gripPoints) const;
  virtual OdResult subMoveGripPointsAt(const OdDbVoidPtrArray& grips, const OdGeVector3d& offset, int bitFlags);
  virtual OdResult subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset);
  virtual OdResult subGetStretchPoints(OdGePoint3dArray& stretchPoints) const;
  virtual OdResult subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset);
  virtual OdResult subGetOsnapPoints(int osnapMode, OdInt32 gsSelectionMark, const OdGePoint3d& pickPoint,
                                     const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                                     OdGePoint3dArray& snapPoints) const;
  virtual OdResult subGetOsnapPoints(int osnapMode, OdInt32 gsSelectionMark, const OdGePoint3d& pickPoint,
                                     const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                                     OdGePoint3dArray& snapPoints, const OdGeMatrix3d& insertionMat) const;
  virtual bool subIsContentSnappable() const;
  // Through the class's intersection extension, 3 without it.
  virtual OdResult subIntersectWith(const OdDbEntity* entity, OdDb::Intersect intType, const OdGePlane& projPlane,
                                    OdGePoint3dArray& points, OdInt32 thisGsMarker, OdInt32 otherGsMarker) const;
  virtual OdResult subIntersectWith(const OdDbEntity* entity, OdDb::Intersect intType, OdGePoint3dArray& points,
                                    OdInt32 thisGsMarker, OdInt32 otherGsMarker) const;
  virtual OdResult subGetCompoundObjectTransform(OdGeMatrix3d& xform) const;
  virtual void subList() const;
  // Sub-entity defaults: 4 (not applicable), subentPtr null.
  virtual OdResult subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                               const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths,
                                               const OdDbObjectIdArray* entAndInsertStack) const;
  virtual OdResult subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const;
  virtual OdResult subAddSubentPaths(const OdDbFullSubentPathArray& subPaths);
  virtual OdResult subDeleteSubentPaths(const OdDbFullSubentPathArray& subPaths);
  virtual OdDbEntityPtr subSubentPtr(const OdDbFullSubentPath& subPath) const;
  virtual OdResult subTransformSubentPathsBy(const OdDbFullSubentPathArray& subPaths, const OdGeMatrix3d& xform);
  virtual OdResult subGetSubentPathGeomExtents(const OdDbFullSubentPath& subPath, OdGeExtents3d& extents) const;
  virtual OdResult subGetSubentClassId(const OdDbFullSubentPath& subPath, void* classId) const;
  // Sub-entity grips through the class's grip-points extension, 3 without it; the status does
  // nothing.
  virtual OdResult subGetGripPointsAtSubentPath(const OdDbFullSubentPath& subPath, OdDbGripDataPtrArray& grips,
                                                double curViewUnitSize, int gripSize,
                                                const OdGeVector3d& curViewDir, OdUInt32 bitFlags) const;
  virtual OdResult subMoveGripPointsAtSubentPaths(const OdDbFullSubentPathArray& subPaths,
                                                  const OdDbVoidPtrArray& appData, const OdGeVector3d& offset,
                                                  OdUInt32 bitFlags);
  virtual void subSubentGripStatus(OdDb::GripStat status, const OdDbFullSubentPath& subentity);

  // ---- object operations --------------------------------------------------------------------
  // The common entity fields after the object's (DWG: inside the object part for files).
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  OdResult readDxfFieldsR12(OdDbDxfFiler* filer) override;
  void writeDxfFieldsR12(OdDbDxfFiler* filer) const override;
  // A file filer first places the entity in the model space (group 67 may move it).
  OdResult readDxf(OdDbDxfFiler* filer) override;
  // R12 and older DXF: entity kinds R12 lacks write nothing.
  void writeDxf(OdDbDxfFiler* filer) const override;
  // An undo record of the entity class: one opcode, nothing changes.
  void replayUndoRecord(OdDbDwgFiler* filer, OdRxClass* recordClass) override;
  // The object audit, then the entity part: plot style, colour, linetype scale, linetype,
  // layer and material, reported and (when fixing) repaired.
  void audit(OdDbAuditInfo* info) override;
  // A copy whose new owner keeps a list of entities (a block, a polyline) joins that list;
  // any other owner takes it as an object does.
  void appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping) override;
  // The object clones; a clone open for write takes this entity's graphics-modified flag.
  OdDbObjectPtr cloneForDeepClone(OdDbIdMapping* mapping) const override;
  OdDbObjectPtr cloneForWblock(OdDbIdMapping* mapping) const override;
  // The new object takes the entity's stored links.
  void handOverHook(OdDbObject* newObject) override;
  // Base: 3.
  OdResult subGetClassID(void* classId) const override;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbEntity(OdDbObjectImpl* impl);
  ~OdDbEntity() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
