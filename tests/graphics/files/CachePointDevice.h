// A device whose views draw through the graphics cache (unless told not to) and whose output
// is every point that reaches it, in order; a view that lends its terminal its draw context; the
// layer helpers of the cache's tests.
#pragma once
#include <vector>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbLayerTableRecord.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"
#include "graphics/gs/OdGsBaseModel.h"
#include "graphics/gs/OdGsBaseVectorizeDevice.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gsdb/OdGiContextForDbDatabase.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"

class CachePointTerminal : public OdGiGeometrySimplifier
{
public:
  std::vector<OdGePoint3d> points;
  void polylineOut(OdInt32 n, const OdGePoint3d* p) override { points.insert(points.end(), p, p + n); }
  void polygonOut(OdInt32 n, const OdGePoint3d* p, const OdGeVector3d*) override { polylineOut(n, p); }
};

class CachePointDevice : public OdGsBaseVectorizeDevice
{
public:
  CachePointTerminal m_terminal;
  bool m_cached = true;
  CachePointDevice()
  {
    OdGeDoubleArray deviations;
    deviations.resize(5, 0.25);
    m_terminal.setDeviation(deviations);
  }
  OdGiConveyorGeometry& destGeometry() override { return m_terminal; }
  bool usesGraphicsCache() const override { return m_cached; }
};

// The drawing's model layout set up on the device through the layout helper, 800 by 600 pixels:
// the helper, its graphics model and its one view. False when the helper has not one view.
inline bool setUpModelLayoutView(OdDbDatabase& db, OdGsBaseVectorizeDevice& device, OdGiContextForDbDatabase& context,
                                 OdGsDevicePtr& helper, OdGsBaseModel*& model, OdGsBaseVectorizeView*& view)
{
  const OdDbObjectId layout = OdDbBlockTableRecord::castFrom(db.getModelSpaceId().openObject().get())->getLayoutId();
  helper = odGsSetupLayoutViews(layout, &device, &context);
  if (helper.isNull() || helper->numViews() != 1) return false;
  model = dynamic_cast<OdGsBaseModel*>(dynamic_cast<OdGsLayoutHelper*>(helper.get())->gsModel());
  view = dynamic_cast<OdGsBaseVectorizeView*>(device.viewAt(0));
  helper->onSize(OdGsDeviceRect(0, 600, 800, 0));
  return true;
}

// A view whose terminal reads the traits of what it draws: the terminal has the view as its
// draw context while the view vectorizes.
template <class Terminal>
class TerminalContextView : public OdGsBaseVectorizeView
{
public:
  Terminal* m_terminal = nullptr;
  void beginViewVectorization() override
  {
    OdGsBaseVectorizeView::beginViewVectorization();
    m_terminal->setDrawContext(this);
  }
  void endViewVectorization() override
  {
    m_terminal->setDrawContext(nullptr);
    OdGsBaseVectorizeView::endViewVectorization();
  }
};

// A new layer of the name in the drawing's layer table.
inline OdDbObjectId addLayer(OdDbDatabase* db, const OdChar* name)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  return OdDbSymbolTable::castFrom(db->getLayerTableId().openObject(OdDbObject::kForWrite).get())->add(layer.get());
}

inline OdDbLayerTableRecordPtr openLayer(const OdDbObjectId& id)
{
  return OdDbLayerTableRecord::castFrom(id.openObject(OdDbObject::kForWrite).get());
}

// The paper layout and its two viewports onto model space that addTwoViewports made.
struct PaperViewports
{
  OdDbObjectId layout;
  std::vector<OdDbObjectId> viewports;
};

// The sheet's overall viewport and two viewports side by side onto model space, added to the
// drawing's paper space and turned on, the drawing's scale list filled first (the first draw
// fills it otherwise, which drops the whole cache): the paper layout and the ids of the two.
// With a view height each shows model space about the view centre (the overall one the sheet);
// without, they keep their defaults.
inline PaperViewports addTwoViewports(OdDbDatabase& db, const OdGePoint2d& viewCenter = OdGePoint2d(),
                                      double viewHeight = 0)
{
  db.getScaleListDictionaryId(true);
  PaperViewports made;
  OdDbBlockTableRecordPtr paper =
      OdDbBlockTableRecord::castFrom(db.getPaperSpaceId().openObject(OdDbObject::kForWrite).get());
  for (int i = 0; i < 3; ++i) {
    // The sheet's overall viewport first.
    OdDbViewportPtr vp = OdDbViewport::createObject();
    vp->setDatabaseDefaults(&db);
    vp->setCenterPoint(i == 0 ? OdGePoint3d(5, 4, 0) : OdGePoint3d(2.5 + 5.0 * (i - 1), 4, 0));
    vp->setWidth(i == 0 ? 12 : 4);
    vp->setHeight(i == 0 ? 9 : 3);
    if (viewHeight > 0) {
      vp->setViewCenter(i == 0 ? OdGePoint2d(5, 4) : viewCenter);
      vp->setViewHeight(i == 0 ? 9 : viewHeight);
    }
    const OdDbObjectId id = paper->appendOdDbEntity(vp.get());
    if (i > 0) made.viewports.push_back(id);
    vp->setOn();
  }
  made.layout = paper->getLayoutId();
  return made;
}
