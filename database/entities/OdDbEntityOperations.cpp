// The entity's drawing traits and the overrulable entity operations with their defaults.
#include "database/entities/OdDbEntity.h"
#include <cstddef>
#include <typeinfo>
#include <vector>
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbEntityOverrule.h"
#include "database/filing/OdDbDwgFiler.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/objects/OdDbGsNodeLink.h"
#include "database/proxy/OdDbEntityWithGrDataPE.h"
#include "database/text/OdDbText.h"
#include "graphics/gi/OdGiFastExtCalc.h"
#include "graphics/gi/OdGiPathNode.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiTypes.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace
{
OdDbEntityImpl* operationsImplOf(const OdDbEntity* entity) { return OdDbEntityImpl::getImpl(entity); }

OdDbStub* stubOf(const OdDbObjectId& id) { return id.isNull() ? nullptr : id.stub(); }

// The first overrule of the kind for the entity's class (its next link set), or null.
template <class Overrule>
Overrule* firstOverrule(const OdDbEntity* entity, int kind)
{
  return static_cast<Overrule*>(odFirstOverrule(entity, kind));
}

// The class's grip-points extension, or null.
OdDbGripPointsPEPtr gripPointsPE(const OdDbEntity* entity)
{
  return OdDbGripPointsPE::castFrom(entity);
}

// The box of a single-line text's glyphs (an attribute or its definition too), which its own
// drawing's fonts give; none for an empty string.
OdResult glyphExtents(const OdDbText* text, OdGeExtents3d& extents)
{
  if (text->textString().isEmpty()) return eNullExtents;
  OdGePoint3dArray corners;
  text->getBoundingPoints(corners);
  if (corners.isEmpty()) return eNullExtents;
  extents = OdGeExtents3d();
  for (const OdGePoint3d& corner : corners) extents.addPoint(corner);
  return eOk;
}
}  // namespace

// ---- drawing --------------------------------------------------------------------------------------

OdUInt32 OdDbEntity::setAttributes(OdGiDrawableTraits* traits) const { return subSetAttributes(traits); }
bool OdDbEntity::worldDraw(OdGiWorldDraw* worldDraw) const { return subWorldDraw(worldDraw); }
void OdDbEntity::viewportDraw(OdGiViewportDraw* viewportDraw) const { subViewportDraw(viewportDraw); }

namespace
{
// The traits an entity is handed are of one or two classes a drawing pass, and the cast to the
// sub-entity traits walks a deep class tree. Its result is an offset within the object, the same
// for every object of one class seen through the same base: kept for the last one.
OdGiSubEntityTraits* subEntityTraitsOf(OdGiDrawableTraits* traits)
{
  struct Last
  {
    const std::type_info* type = nullptr;
    std::ptrdiff_t place = 0, offset = 0;
    bool casts = false;
  };
  thread_local Last last;
  if (!traits) return nullptr;
  char* self = reinterpret_cast<char*>(traits);
  const std::type_info* type = &typeid(*traits);
  const std::ptrdiff_t place = self - static_cast<char*>(dynamic_cast<void*>(traits));
  if (type == last.type && place == last.place)
    return last.casts ? reinterpret_cast<OdGiSubEntityTraits*>(self + last.offset) : nullptr;
  OdGiSubEntityTraits* cast = dynamic_cast<OdGiSubEntityTraits*>(traits);
  last.type = type;
  last.place = place;
  last.casts = cast != nullptr;
  last.offset = cast ? reinterpret_cast<char*>(cast) - self : 0;
  return cast;
}
}  // namespace

OdUInt32 OdDbEntity::subSetAttributes(OdGiDrawableTraits* drawableTraits) const
{
  assertReadEnabled();
  OdDbEntityImpl* impl = operationsImplOf(this);
  const OdUInt32 flags = kDrawableIsAnEntity | (impl->isInvisible() ? kDrawableIsInvisible : 0u);
  OdGiSubEntityTraits* traits = subEntityTraitsOf(drawableTraits);
  if (!traits) return flags;
  traits->setLayer(stubOf(impl->layerId()));
  traits->setTrueColor(OdCmEntityColor(impl->m_color));
  traits->setLineType(stubOf(impl->linetypeId()));
  traits->setMaterial(stubOf(impl->materialId()));
  // Malformed mapper data draws without a mapper.
  const OdGiMapperData* mapper = nullptr;
  try {
    mapper = materialMapper();
  } catch (const OdError&) {
  }
  traits->setMapper(mapper);
  // The traits' shadow bits run the other way round from the stored ones.
  const OdUInt8 stored = impl->shadowFlags();
  traits->setShadowFlags(OdGiSubEntityTraits::ShadowFlags(((stored & 1) << 1) | ((stored & 2) >> 1)));
  traits->setLineWeight(OdDb::LineWeight(impl->m_lineWeight));
  traits->setLineTypeScale(impl->linetypeScaleValue());
  traits->setThickness(impl->thickness());
  traits->setTransparency(impl->transparencyValue());
  const OdUInt8 kind = impl->m_plotStyleNameType;
  traits->setPlotStyleName(OdDb::PlotStyleNameType(kind), kind == 3 ? stubOf(impl->plotStyleNameId()) : nullptr);
  return flags;
}

// A class whose own drawing is its stored graphics carries the extension that plays them.
bool OdDbEntity::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  OdDbEntityWithGrDataPEPtr graphics = OdDbEntityWithGrDataPE::castFrom(this);
  return graphics.isNull() ? true : graphics->draw(this, worldDraw);
}

void OdDbEntity::subViewportDraw(OdGiViewportDraw*) const { assertReadEnabled(); }

// ---- geometry ------------------------------------------------------------------------------------

bool OdDbEntity::isPlanar() const { return false; }
OdResult OdDbEntity::getPlane(OdGePlane&, int&) const { return eNotApplicable; }

OdResult OdDbEntity::transformBy(const OdGeMatrix3d& xform)
{
  if (OdDbTransformOverrule* overrule = firstOverrule<OdDbTransformOverrule>(this, OdRxOverrule::kTransform))
    return overrule->transformBy(this, xform);
  return subTransformBy(xform);
}

OdResult OdDbEntity::getTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  if (OdDbTransformOverrule* overrule = firstOverrule<OdDbTransformOverrule>(this, OdRxOverrule::kTransform))
    return overrule->getTransformedCopy(this, xform, copy);
  return subGetTransformedCopy(xform, copy);
}

OdResult OdDbEntity::explode(OdRxObjectPtrArray& entitySet) const
{
  if (OdDbTransformOverrule* overrule = firstOverrule<OdDbTransformOverrule>(this, OdRxOverrule::kTransform))
    return overrule->explode(this, entitySet);
  return subExplode(entitySet);
}

bool OdDbEntity::cloneMeForDragging()
{
  if (OdDbTransformOverrule* overrule = firstOverrule<OdDbTransformOverrule>(this, OdRxOverrule::kTransform))
    return overrule->cloneMeForDragging(this);
  return subCloneMeForDragging();
}

bool OdDbEntity::hideMeForDragging() const
{
  if (OdDbTransformOverrule* overrule = firstOverrule<OdDbTransformOverrule>(this, OdRxOverrule::kTransform))
    return overrule->hideMeForDragging(this);
  return subHideMeForDragging();
}

OdResult OdDbEntity::getGeomExtents(OdGeExtents3d& extents) const
{
  if (OdDbGeometryOverrule* overrule = firstOverrule<OdDbGeometryOverrule>(this, OdRxOverrule::kGeometry))
    return overrule->getGeomExtents(this, extents);
  return subGetGeomExtents(extents);
}

OdResult OdDbEntity::getGripPoints(OdDbGripDataPtrArray& grips, double curViewUnitSize, int gripSize,
                                   const OdGeVector3d& curViewDir, int bitFlags) const
{
  if (OdDbGripOverrule* overrule = firstOverrule<OdDbGripOverrule>(this, OdRxOverrule::kGrip))
    return overrule->getGripPoints(this, grips, curViewUnitSize, gripSize, curViewDir, bitFlags);
  return subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitFlags);
}

OdResult OdDbEntity::moveGripPointsAt(const OdDbVoidPtrArray& grips, const OdGeVector3d& offset, int bitFlags)
{
  if (OdDbGripOverrule* overrule = firstOverrule<OdDbGripOverrule>(this, OdRxOverrule::kGrip))
    return overrule->moveGripPointsAt(this, grips, offset, bitFlags);
  return subMoveGripPointsAt(grips, offset, bitFlags);
}

void OdDbEntity::gripStatus(OdDb::GripStat status)
{
  if (OdDbGripOverrule* overrule = firstOverrule<OdDbGripOverrule>(this, OdRxOverrule::kGrip))
    return overrule->gripStatus(this, status);
  subGripStatus(status);
}

OdResult OdDbEntity::getGripPoints(OdGePoint3dArray& gripPoints) const
{
  if (OdDbGripOverrule* overrule = firstOverrule<OdDbGripOverrule>(this, OdRxOverrule::kGrip))
    return overrule->getGripPoints(this, gripPoints);
  return subGetGripPoints(gripPoints);
}

OdResult OdDbEntity::moveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  if (OdDbGripOverrule* overrule = firstOverrule<OdDbGripOverrule>(this, OdRxOverrule::kGrip))
    return overrule->moveGripPointsAt(this, indices, offset);
  return subMoveGripPointsAt(indices, offset);
}

OdResult OdDbEntity::getStretchPoints(OdGePoint3dArray& stretchPoints) const
{
  if (OdDbGripOverrule* overrule = firstOverrule<OdDbGripOverrule>(this, OdRxOverrule::kGrip))
    return overrule->getStretchPoints(this, stretchPoints);
  return subGetStretchPoints(stretchPoints);
}

OdResult OdDbEntity::moveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  if (OdDbGripOverrule* overrule = firstOverrule<OdDbGripOverrule>(this, OdRxOverrule::kGrip))
    return overrule->moveStretchPointsAt(this, indices, offset);
  return subMoveStretchPointsAt(indices, offset);
}

OdResult OdDbEntity::getOsnapPoints(int osnapMode, OdInt32 gsSelectionMark, const OdGePoint3d& pickPoint,
                                    const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                                    OdGePoint3dArray& snapPoints) const
{
  if (OdDbOsnapOverrule* overrule = firstOverrule<OdDbOsnapOverrule>(this, OdRxOverrule::kOsnap))
    return overrule->getOsnapPoints(this, osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints);
  return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints);
}

OdResult OdDbEntity::getOsnapPoints(int osnapMode, OdInt32 gsSelectionMark, const OdGePoint3d& pickPoint,
                                    const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                                    OdGePoint3dArray& snapPoints, const OdGeMatrix3d& insertionMat) const
{
  if (OdDbOsnapOverrule* overrule = firstOverrule<OdDbOsnapOverrule>(this, OdRxOverrule::kOsnap))
    return overrule->getOsnapPoints(this, osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                    insertionMat);
  return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, insertionMat);
}

OdResult OdDbEntity::intersectWith(const OdDbEntity* entity, OdDb::Intersect intType, const OdGePlane& projPlane,
                                   OdGePoint3dArray& points, OdInt32 thisGsMarker, OdInt32 otherGsMarker) const
{
  if (OdDbGeometryOverrule* overrule = firstOverrule<OdDbGeometryOverrule>(this, OdRxOverrule::kGeometry))
    return overrule->intersectWith(this, entity, intType, projPlane, points, thisGsMarker, otherGsMarker);
  return subIntersectWith(entity, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

OdResult OdDbEntity::intersectWith(const OdDbEntity* entity, OdDb::Intersect intType, OdGePoint3dArray& points,
                                   OdInt32 thisGsMarker, OdInt32 otherGsMarker) const
{
  if (OdDbGeometryOverrule* overrule = firstOverrule<OdDbGeometryOverrule>(this, OdRxOverrule::kGeometry))
    return overrule->intersectWith(this, entity, intType, points, thisGsMarker, otherGsMarker);
  return subIntersectWith(entity, intType, points, thisGsMarker, otherGsMarker);
}

void OdDbEntity::saveAs(OdGiWorldDraw* worldDraw, int) const { this->worldDraw(worldDraw); }

void OdDbEntity::highlight(bool on, const OdDbFullSubentPath* subId, bool highlightAll) const
{
  if (OdDbHighlightOverrule* overrule = firstOverrule<OdDbHighlightOverrule>(this, OdRxOverrule::kHighlight)) {
    overrule->highlight(this, on, subId, highlightAll);
    return;
  }
  subHighlight(on, subId, highlightAll);
}

namespace
{
// One level of a highlighted path: an object id, the level above and the marker of the leaf.
class HighlightPathNode : public OdGiPathNode
{
public:
  HighlightPathNode(const OdDbObjectId& id, const OdGiPathNode* parent, OdGsMarker marker)
      : m_id(id), m_parent(parent), m_marker(marker)
  {
  }
  const OdGiPathNode* parent() const override { return m_parent; }
  OdDbStub* persistentDrawableId() const override { return stubOf(m_id); }
  const OdGiDrawable* transientDrawable() const override { return nullptr; }
  OdGsMarker selectionMarker() const override { return m_marker; }

private:
  OdDbObjectId m_id;
  const OdGiPathNode* m_parent;
  OdGsMarker m_marker;
};

// The ids from the outermost down to the last, as nodes; the marker goes with the last one.
void highlightPath(void* node, const OdArray<OdDbObjectId>& ids, OdGsMarker marker, bool on)
{
  std::vector<HighlightPathNode> nodes;
  nodes.reserve(ids.size());
  for (unsigned int i = 0; i < ids.size(); ++i)
    nodes.emplace_back(ids[i], i == 0 ? nullptr : &nodes[i - 1], i + 1 == ids.size() ? marker : kNullSubentIndex);
  if (!nodes.empty()) odDbGsNodeLink().highlight(node, nodes.back(), on);
}
}  // namespace

void OdDbEntity::subHighlight(bool on, const OdDbFullSubentPath* subId, bool) const
{
  void* node = gsNode();
  if (!node) node = odDbGsNodeLink().addToCache(this);
  if (!node) return;
  if (subId) {
    OdArray<OdInt32> markers;
    if (getGsMarkersAtSubentPath(*subId, markers) != eOk) return;
    for (OdInt32 marker : markers) highlightPath(node, subId->objectIds(), marker, on);
    return;
  }
  // The entity and its owners up to the first block (the entity alone when not resident).
  OdArray<OdDbObjectId> ids;
  OdDbObjectId at = objectId();
  for (int depth = 0; !at.isNull() && depth < 64; ++depth) {
    ids.insertAt(0, at);
    OdDbObjectPtr object = at.openObject(OdDbObject::kForRead);
    if (object.isNull() || !OdDbBlockTableRecord::castFrom(object.get()).isNull()) break;
    at = object->ownerId();
  }
  highlightPath(node, ids, kNullSubentIndex, on);
}

bool OdDbEntity::isContentSnappable() const
{
  if (OdDbOsnapOverrule* overrule = firstOverrule<OdDbOsnapOverrule>(this, OdRxOverrule::kOsnap))
    return overrule->isContentSnappable(this);
  return subIsContentSnappable();
}

OdResult OdDbEntity::getCompoundObjectTransform(OdGeMatrix3d& xform) const
{
  if (OdDbSubentityOverrule* overrule = firstOverrule<OdDbSubentityOverrule>(this, OdRxOverrule::kSubentity))
    return overrule->getCompoundObjectTransform(this, xform);
  return subGetCompoundObjectTransform(xform);
}

// The public sub-entity operations: the class's first sub-entity overrule, else the default.
#define KIT_SUBENT_CALL(call, fallback)                                                                    \
  if (OdDbSubentityOverrule* overrule = firstOverrule<OdDbSubentityOverrule>(this, OdRxOverrule::kSubentity)) \
    return overrule->call;                                                                                 \
  return fallback

OdResult OdDbEntity::getSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d& pickPoint,
                                              const OdGeMatrix3d& viewXform, OdDbFullSubentPathArray& subentPaths,
                                              const OdDbObjectIdArray* entAndInsertStack) const
{
  KIT_SUBENT_CALL(getSubentPathsAtGsMarker(this, type, gsMark, pickPoint, viewXform, subentPaths, entAndInsertStack),
                  subGetSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, subentPaths, entAndInsertStack));
}
OdResult OdDbEntity::getGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const
{
  KIT_SUBENT_CALL(getGsMarkersAtSubentPath(this, subPath, gsMarkers), subGetGsMarkersAtSubentPath(subPath, gsMarkers));
}
OdResult OdDbEntity::addSubentPaths(const OdDbFullSubentPathArray& subPaths)
{
  KIT_SUBENT_CALL(addSubentPaths(this, subPaths), subAddSubentPaths(subPaths));
}
OdResult OdDbEntity::deleteSubentPaths(const OdDbFullSubentPathArray& subPaths)
{
  KIT_SUBENT_CALL(deleteSubentPaths(this, subPaths), subDeleteSubentPaths(subPaths));
}
OdDbEntityPtr OdDbEntity::subentPtr(const OdDbFullSubentPath& subPath) const
{
  KIT_SUBENT_CALL(subentPtr(this, subPath), subSubentPtr(subPath));
}
OdResult OdDbEntity::transformSubentPathsBy(const OdDbFullSubentPathArray& subPaths, const OdGeMatrix3d& xform)
{
  KIT_SUBENT_CALL(transformSubentPathsBy(this, subPaths, xform), subTransformSubentPathsBy(subPaths, xform));
}
OdResult OdDbEntity::getSubentPathGeomExtents(const OdDbFullSubentPath& subPath, OdGeExtents3d& extents) const
{
  KIT_SUBENT_CALL(getSubentPathGeomExtents(this, subPath, extents), subGetSubentPathGeomExtents(subPath, extents));
}
OdResult OdDbEntity::getSubentClassId(const OdDbFullSubentPath& subPath, void* classId) const
{
  KIT_SUBENT_CALL(getSubentClassId(this, subPath, classId), subGetSubentClassId(subPath, classId));
}
OdResult OdDbEntity::getGripPointsAtSubentPath(const OdDbFullSubentPath& subPath, OdDbGripDataPtrArray& grips,
                                               double curViewUnitSize, int gripSize, const OdGeVector3d& curViewDir,
                                               OdUInt32 bitFlags) const
{
  KIT_SUBENT_CALL(getGripPointsAtSubentPath(this, subPath, grips, curViewUnitSize, gripSize, curViewDir, bitFlags),
                  subGetGripPointsAtSubentPath(subPath, grips, curViewUnitSize, gripSize, curViewDir, bitFlags));
}
OdResult OdDbEntity::moveGripPointsAtSubentPaths(const OdDbFullSubentPathArray& subPaths,
                                                 const OdDbVoidPtrArray& appData, const OdGeVector3d& offset,
                                                 OdUInt32 bitFlags)
{
  KIT_SUBENT_CALL(moveGripPointsAtSubentPaths(this, subPaths, appData, offset, bitFlags),
                  subMoveGripPointsAtSubentPaths(subPaths, appData, offset, bitFlags));
}
void OdDbEntity::subentGripStatus(OdDb::GripStat status, const OdDbFullSubentPath& subentity)
{
  KIT_SUBENT_CALL(subentGripStatus(this, status, subentity), subSubentGripStatus(status, subentity));
}
#undef KIT_SUBENT_CALL

void OdDbEntity::list() const
{
  if (OdDbPropertiesOverrule* overrule = firstOverrule<OdDbPropertiesOverrule>(this, OdRxOverrule::kProperties)) {
    overrule->list(this);
    return;
  }
  subList();
}

// ---- defaults -------------------------------------------------------------------------------------

OdResult OdDbEntity::subTransformBy(const OdGeMatrix3d& xform)
{
  return xform.isUniformlyScaledOrthogonal() ? eNotApplicable : eCannotTransformByNonUniformScalingMatrix;
}

OdResult OdDbEntity::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  OdRxObjectPtr clone = this->clone();
  OdDbEntityPtr entity = OdDbEntity::castFrom(clone.get());
  if (entity.isNull()) throw OdError(eNotThatKindOfClass);
  const OdResult result = entity->transformBy(xform);
  if (result != eOk) return result;
  copy = entity;
  return eOk;
}

OdResult OdDbEntity::subExplode(OdRxObjectPtrArray&) const { return eNotApplicable; }

OdResult OdDbEntity::subGetSubentPathsAtGsMarker(OdDb::SubentType, OdInt32, const OdGePoint3d&, const OdGeMatrix3d&,
                                                 OdDbFullSubentPathArray&, const OdDbObjectIdArray*) const
{
  return eNotApplicable;
}
OdResult OdDbEntity::subGetGsMarkersAtSubentPath(const OdDbFullSubentPath&, OdArray<OdInt32>&) const
{
  return eNotApplicable;
}
OdResult OdDbEntity::subAddSubentPaths(const OdDbFullSubentPathArray&) { return eNotApplicable; }
OdResult OdDbEntity::subDeleteSubentPaths(const OdDbFullSubentPathArray&) { return eNotApplicable; }
OdDbEntityPtr OdDbEntity::subSubentPtr(const OdDbFullSubentPath&) const { return OdDbEntityPtr(); }
OdResult OdDbEntity::subTransformSubentPathsBy(const OdDbFullSubentPathArray&, const OdGeMatrix3d&)
{
  return eNotApplicable;
}
OdResult OdDbEntity::subGetSubentPathGeomExtents(const OdDbFullSubentPath&, OdGeExtents3d&) const
{
  return eNotApplicable;
}
OdResult OdDbEntity::subGetSubentClassId(const OdDbFullSubentPath&, void*) const { return eNotApplicable; }
bool OdDbEntity::subCloneMeForDragging() { return true; }
bool OdDbEntity::subHideMeForDragging() const { return false; }

OdResult OdDbEntity::subGetGeomExtents(OdGeExtents3d& extents) const
{
  // A plain single-line text draws only its text primitive, which the calculator, without a
  // drawing, measures as nothing: its box is that of its glyphs straight away.
  if (isA() == OdDbText::desc()) return glyphExtents(static_cast<const OdDbText*>(this), extents);
  static OdGiFastExtCalc calculator;
  calculator.reset();
  calculator.setContext(nullptr);
  subWorldDraw(&calculator);
  OdGeExtents3d box;
  calculator.getExtents(box);
  const OdGePoint3d& low = box.minPoint();
  const OdGePoint3d& high = box.maxPoint();
  if (low.x > high.x || low.y > high.y || low.z > high.z) {
    // The calculator has no drawing to load a text's fonts from and draws no glyph of it.
    const OdDbText* text = dynamic_cast<const OdDbText*>(this);
    return text ? glyphExtents(text, extents) : eNullExtents;
  }
  extents = box;
  return eOk;
}

void OdDbEntity::subGripStatus(OdDb::GripStat) {}

OdResult OdDbEntity::subGetGripPoints(OdDbGripDataPtrArray& grips, double curViewUnitSize, int gripSize,
                                      const OdGeVector3d& curViewDir, int bitFlags) const
{
  OdDbGripPointsPEPtr pe = gripPointsPE(this);
  return pe.isNull() ? eNotImplementedYet
                     : pe->getGripPoints(this, grips, curViewUnitSize, gripSize, curViewDir, bitFlags);
}

OdResult OdDbEntity::subMoveGripPointsAt(const OdDbVoidPtrArray& grips, const OdGeVector3d& offset, int bitFlags)
{
  OdDbGripPointsPEPtr pe = gripPointsPE(this);
  return pe.isNull() ? eNotImplementedYet : pe->moveGripPointsAt(this, grips, offset, bitFlags);
}

OdResult OdDbEntity::subGetGripPointsAtSubentPath(const OdDbFullSubentPath& subPath, OdDbGripDataPtrArray& grips,
                                                  double curViewUnitSize, int gripSize,
                                                  const OdGeVector3d& curViewDir, OdUInt32 bitFlags) const
{
  OdDbGripPointsPEPtr pe = gripPointsPE(this);
  return pe.isNull() ? eNotImplementedYet
                     : pe->getGripPointsAtSubentPath(this, subPath, grips, curViewUnitSize, gripSize, curViewDir,
                                                     bitFlags);
}

OdResult OdDbEntity::subMoveGripPointsAtSubentPaths(const OdDbFullSubentPathArray& subPaths,
                                                    const OdDbVoidPtrArray& appData, const OdGeVector3d& offset,
                                                    OdUInt32 bitFlags)
{
  OdDbGripPointsPEPtr pe = gripPointsPE(this);
  return pe.isNull() ? eNotImplementedYet : pe->moveGripPointsAtSubentPaths(this, subPaths, appData, offset, bitFlags);
}

void OdDbEntity::subSubentGripStatus(OdDb::GripStat, const OdDbFullSubentPath&) {}

OdResult OdDbEntity::subGetGripPoints(OdGePoint3dArray& gripPoints) const
{
  OdDbGripPointsPEPtr pe = gripPointsPE(this);
  return pe.isNull() ? eNotImplementedYet : pe->getGripPoints(this, gripPoints);
}

OdResult OdDbEntity::subMoveGripPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  OdDbGripPointsPEPtr pe = gripPointsPE(this);
  return pe.isNull() ? eInvalidInput : pe->moveGripPointsAt(this, indices, offset);
}

OdResult OdDbEntity::subGetStretchPoints(OdGePoint3dArray& stretchPoints) const
{
  OdDbGripPointsPEPtr pe = gripPointsPE(this);
  return pe.isNull() ? eNotImplementedYet : pe->getStretchPoints(this, stretchPoints);
}

OdResult OdDbEntity::subMoveStretchPointsAt(const OdIntArray& indices, const OdGeVector3d& offset)
{
  OdDbGripPointsPEPtr pe = gripPointsPE(this);
  return pe.isNull() ? eInvalidInput : pe->moveStretchPointsAt(this, indices, offset);
}

OdResult OdDbEntity::subGetOsnapPoints(int osnapMode, OdInt32 gsSelectionMark, const OdGePoint3d& pickPoint,
                                       const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                                       OdGePoint3dArray& snapPoints) const
{
  OdDbGripPointsPEPtr pe = gripPointsPE(this);
  return pe.isNull() ? eNotImplementedYet
                     : pe->getOsnapPoints(this, osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints);
}

OdResult OdDbEntity::subGetOsnapPoints(int osnapMode, OdInt32 gsSelectionMark, const OdGePoint3d& pickPoint,
                                       const OdGePoint3d& lastPoint, const OdGeMatrix3d& viewXform,
                                       OdGePoint3dArray& snapPoints, const OdGeMatrix3d& insertionMat) const
{
  OdDbGripPointsPEPtr pe = gripPointsPE(this);
  return pe.isNull() ? eNotImplementedYet
                     : pe->getOsnapPoints(this, osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform,
                                          snapPoints, insertionMat);
}

bool OdDbEntity::subIsContentSnappable() const { return true; }

OdResult OdDbEntity::subIntersectWith(const OdDbEntity* entity, OdDb::Intersect intType, const OdGePlane& projPlane,
                                      OdGePoint3dArray& points, OdInt32 thisGsMarker, OdInt32 otherGsMarker) const
{
  OdDbEntityIntersectionPEPtr pe = OdDbEntityIntersectionPE::castFrom(this);
  return pe.isNull() ? eNotImplementedYet
                     : pe->intersectWith(this, entity, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

OdResult OdDbEntity::subIntersectWith(const OdDbEntity* entity, OdDb::Intersect intType, OdGePoint3dArray& points,
                                      OdInt32 thisGsMarker, OdInt32 otherGsMarker) const
{
  OdDbEntityIntersectionPEPtr pe = OdDbEntityIntersectionPE::castFrom(this);
  return pe.isNull() ? eNotImplementedYet : pe->intersectWith(this, entity, intType, points, thisGsMarker, otherGsMarker);
}

OdResult OdDbEntity::subGetCompoundObjectTransform(OdGeMatrix3d& xform) const
{
  xform.setToIdentity();
  return eNotApplicable;
}

void OdDbEntity::subList() const {}

void OdDbEntity::replayUndoRecord(OdDbDwgFiler* filer, OdRxClass* recordClass)
{
  if (recordClass != OdDbEntity::desc()) {
    OdDbObject::replayUndoRecord(filer, recordClass);
    return;
  }
  filer->readInt16();
}
