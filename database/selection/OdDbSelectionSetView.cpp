// OdDbSelectionSet: selection through a graphics view. The view finds the drawables under the
// device points; the reactor keeps those drawn directly in the viewed block that the filter
// accepts, as whole entities or as the sub-entity paths at the picked markers.
#include <cmath>
#include <map>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbEntity.h"
#include "database/filing/OdResBuf.h"
#include "database/header/OdDbSysVarDictionary.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/layouts/OdDbViewport.h"
#include "database/selection/OdDbSelectionFilter.h"
#include "database/selection/OdDbSelectionSet.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/gi/OdGiDrawableDesc.h"
#include "graphics/gi/OdGiPathNode.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gi/selection/OdGiSelectProc.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gs/OdGsSelectionReactor.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
OdDbSelectionViewMaker s_viewMaker = nullptr;

// Selection flags of a reported drawable's descriptor: handled, and for a pick also the end
// of the selection (one entity per pick).
const OdUInt32 kDescHandled = OdGiSelectProc::kDescReported;
const OdUInt32 kDescHandledAndStop = OdGiSelectProc::kDescReported | OdGiSelectProc::kDescStop;

class SelectionReactor : public OdGsSelectionReactor
{
public:
  SelectionReactor(const OdDbSelectionFilter* filter, OdDbStub* block, OdDbSelectionSet* set,
                   OdDbVisualSelection::Mode mode, OdDbVisualSelection::SubentSelectionMode subentMode,
                   const OdGePoint3d& pick)
      : m_filter(filter), m_block(block), m_set(set), m_mode(mode), m_subentMode(subentMode), m_pick(pick)
  {
  }
  // A viewport's clipping entity, picked, selects the viewport too.
  void mapClip(OdDbStub* clipEntity, const OdDbObjectId& viewport)
  {
    m_clips[clipEntity] = viewport;
    m_hasClips = true;
  }

  bool selected(const OdGiDrawableDesc& desc) override
  {
    // The drawable right below the top of the drawing path is the entity of the viewed block.
    const OdGiDrawableDesc* entity = &desc;
    while (entity->pParent && entity->pParent->pParent) entity = entity->pParent;
    const OdGiDrawableDesc* root = entity->pParent;
    if (!root || !entity->persistId || root->persistId != m_block) return true;
    const OdUInt32 flags = m_mode == OdDbVisualSelection::kPoint ? kDescHandledAndStop : kDescHandled;
    // The descriptors are the view's own, lent to the reactor to mark.
    const_cast<OdGiDrawableDesc*>(entity)->nReserved |= flags;
    const_cast<OdGiDrawableDesc&>(desc).nReserved |= flags;
    const OdDbObjectId id(entity->persistId);
    if (accepts(id)) m_set->append(id);
    if (m_hasClips) {
      auto clipped = m_clips.find(entity->persistId);
      if (clipped != m_clips.end() && accepts(clipped->second)) m_set->append(clipped->second);
    }
    return true;
  }

  OdUInt32 selected(const OdGiPathNode& path, const OdGiViewport& viewport) override
  {
    if (m_subentMode == OdDbVisualSelection::kDisableSubents) return kNotSupported;
    const OdDbObjectId picked(path.persistentDrawableId());
    if (m_filter && (picked.isNull() || !m_filter->accept(picked))) return kContinue;
    // The ids from the picked drawable up to below the top, outermost first.
    OdDbObjectIdArray ids;
    const OdGiPathNode* node = &path;
    for (; node->parent(); node = node->parent())
      if (node->persistentDrawableId()) ids.insertAt(0, OdDbObjectId(node->persistentDrawableId()));
    if (node->persistentDrawableId() != m_block) return kReported;
    if (ids.isEmpty()) return kContinue;
    OdDbEntityPtr entity = OdDbEntity::castFrom(ids.last().openObject().get());
    const OdGsMarker marker = path.selectionMarker();
    bool found = false;
    if (!entity.isNull()) {
      const OdGeMatrix3d viewXform = viewport.getWorldToEyeTransform();
      for (int type = OdDb::kClassSubentType; type >= OdDb::kFaceSubentType && !found; --type) {
        OdDbFullSubentPathArray paths;
        if (entity->getSubentPathsAtGsMarker(OdDb::SubentType(type), OdInt32(marker), m_pick, viewXform, paths, &ids) != eOk)
          continue;
        for (const OdDbFullSubentPath& one : paths) m_set->append(one);
        found = !paths.isEmpty();
      }
    }
    if (!found && m_mode == OdDbVisualSelection::kPoint && marker > 0) appendPickedReference(ids, marker);
    // A window or crossing goes on with the other drawables once this one is recorded.
    return m_mode == OdDbVisualSelection::kPoint ? kContinue : kReported;
  }

private:
  bool accepts(const OdDbObjectId& id) const { return !m_filter || m_filter->accept(id); }

  // A picked attribute stands for its block reference; a picked reference of the viewed block
  // for itself. Either is recorded with the marker as a path of type 0.
  void appendPickedReference(const OdDbObjectIdArray& ids, OdGsMarker marker)
  {
    OdDbObjectPtr picked = ids.last().openObject();
    const OdDbSubentId subent(OdDb::kNullSubentType, OdInt32(marker));
    if (!OdDbAttribute::castFrom(picked.get()).isNull() && ids.size() > 1) {
      if (OdDbBlockReference::castFrom(ids[ids.size() - 2].openObject().get()).isNull()) return;
      OdDbObjectIdArray toReference(ids);
      toReference.removeLast();
      m_set->append(OdDbFullSubentPath(toReference, subent));
    } else if (!OdDbBlockReference::castFrom(picked.get()).isNull() && ids.size() == 1) {
      m_set->append(OdDbFullSubentPath(ids, subent));
    }
  }

  const OdDbSelectionFilter* m_filter;
  OdDbStub* m_block;
  OdDbSelectionSet* m_set;
  OdDbVisualSelection::Mode m_mode;
  OdDbVisualSelection::SubentSelectionMode m_subentMode;
  OdGePoint3d m_pick;   // the last point in device coordinates
  std::map<OdDbStub*, OdDbObjectId> m_clips;   // clipping entity to its viewport
  bool m_hasClips = false;
};

// The selection stage's mode of a visual selection mode; a box is a window when its second
// point lies right of the first in eye coordinates, else a crossing.
int viewCode(OdDbVisualSelection::Mode mode, int count, const OdGePoint3d* points, const OdGsView& view)
{
  switch (mode) {
    case OdDbVisualSelection::kPoint: return OdGiSelectProc::kPoint;
    case OdDbVisualSelection::kBox: {
      if (count != 2) throw OdError(eInvalidInput);
      const OdGeMatrix3d toEye = view.viewingMatrix();
      return (toEye * points[1]).x > (toEye * points[0]).x ? OdGiSelectProc::kWindow : OdGiSelectProc::kCrossing;
    }
    case OdDbVisualSelection::kWindow: return OdGiSelectProc::kWindow;
    case OdDbVisualSelection::kCrossing: return OdGiSelectProc::kCrossing;
    case OdDbVisualSelection::kWPoly: return OdGiSelectProc::kWPoly;
    case OdDbVisualSelection::kCPoly: return OdGiSelectProc::kCPoly;
    case OdDbVisualSelection::kFence: return OdGiSelectProc::kFence;
  }
  return OdGiSelectProc::kCrossing;
}

OdGePoint2d rounded(const OdGePoint3d& p) { return OdGePoint2d(std::round(p.x), std::round(p.y)); }

// Whether the points can make the mode's shape: a window polygon needs three corners to enclose
// anything, a crossing polygon and a fence three points, the rest one point.
bool enoughPoints(OdDbVisualSelection::Mode mode, int count)
{
  switch (mode) {
    case OdDbVisualSelection::kWPoly:
    case OdDbVisualSelection::kCPoly:
    case OdDbVisualSelection::kFence: return count >= 3;
    default: return count >= 1;
  }
}
}  // namespace

void odDbSetSelectionViewMaker(OdDbSelectionViewMaker maker) { s_viewMaker = maker; }
OdDbSelectionViewMaker odDbSelectionViewMaker() { return s_viewMaker; }

OdDbSelectionSetPtr OdDbSelectionSet::select(const OdDbObjectId& viewportId, int numPoints, const OdGePoint3d* points,
                                             OdDbVisualSelection::Mode mode,
                                             OdDbVisualSelection::SubentSelectionMode subentMode, const OdRxObject* filter)
{
  if (numPoints < 0 || (numPoints > 0 && !points)) throw OdError(eInvalidInput);
  OdDbObjectPtr viewport = viewportId.openObjectOrThrow();
  OdDbAbstractViewportDataPtr data = OdDbAbstractViewportData::castFrom(viewport.get());
  if (data.isNull()) throw OdError_NotThatKindOfClass(viewport->isA(), OdDbAbstractViewportData::desc());
  OdDbDatabase* database = viewport->database();
  OdGsView* view = data->gsView(viewport.get());
  OdDbSelectionViewPtr madeView;
  if (!view) {
    if (!s_viewMaker) throw OdError(eNotInitializedYet);
    madeView = s_viewMaker(database, viewport.get());
    view = madeView.isNull() ? nullptr : madeView->view();
    if (!view) throw OdError(eNotInitializedYet);
  }
  OdGsBaseVectorizeView* selecting = dynamic_cast<OdGsBaseVectorizeView*>(view);
  if (!selecting) throw OdError_NotThatKindOfClass(view->isA(), OdGsViewImpl::desc());

  const OdGeMatrix3d toDevice = view->worldToDeviceMatrix();
  const int code = viewCode(mode, numPoints, points, *view);
  OdGePoint2dArray devicePoints;
  OdGePoint3d pick;
  if (numPoints > 2 || mode >= OdDbVisualSelection::kWPoly) {
    for (int i = 0; i < numPoints; ++i) devicePoints.append(rounded(toDevice * points[i]));
  } else if (numPoints == 1) {
    OdResBufPtr box = odDbGetSysVarByName(database, OD_T("PICKBOX"));
    const double p = box.isNull() ? 0.0 : double(box->getInt16());
    const OdGePoint3d at = toDevice * points[0];
    devicePoints.append(rounded(OdGePoint3d(at.x - p, at.y - p, 0.0)));
    devicePoints.append(rounded(OdGePoint3d(at.x + p, at.y + p, 0.0)));
  } else if (numPoints == 2) {
    devicePoints.append(rounded(toDevice * points[0]));
    devicePoints.append(rounded(toDevice * points[1]));
  }
  if (numPoints > 0) pick = toDevice * points[numPoints - 1];

  OdDbSelectionSetPtr set = createObject(database);
  if (!enoughPoints(mode, numPoints)) return set;
  OdDbSelectionFilterPtr test = odDbToSelectionFilter(database, filter, nullptr);
  OdDbViewportPtr entity = OdDbViewport::castFrom(viewport.get());
  const OdDbObjectId block =
      !entity.isNull() && entity->number() == 1 ? odDbViewedPaperSpaceId(viewport.get(), database) : database->getModelSpaceId();
  SelectionReactor reactor(test.get(), block.stub(), set.get(), mode, subentMode, pick);
  if (subentMode == OdDbVisualSelection::kDisableSubents && block == database->getPaperSpaceId()) {
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::castFrom(block.openObject().get());
    for (OdDbObjectIteratorPtr it = space.isNull() ? OdDbObjectIteratorPtr() : space->newIterator(); !it.isNull() && !it->done();
         it->step()) {
      OdDbViewportPtr other = OdDbViewport::castFrom(it->objectId().openObject().get());
      if (other.isNull() || !other->isNonRectClipOn()) continue;
      const OdDbObjectId clip = other->nonRectClipEntityId();
      if (!clip.isNull() && clip.isValid()) reactor.mapClip(clip.stub(), other->objectId());
    }
  }
  selecting->select(devicePoints.getPtr(), int(devicePoints.size()), &reactor, code);
  return set;
}
