// The database extension's device set-up: the layout helper of the active layout, a plot of
// the current layout onto a layout helper, and the fitting of a helper's view to a device.
#include "database/core/pe/OdDbDatabasePE.h"

#include <cmath>

#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/pe/OdDbLayoutPE.h"
#include "database/layouts/OdAbstractViewPE.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "database/symtab/OdDbAbstractViewTableRecord.h"
#include "database/symtab/OdDbViewTable.h"
#include "geometry/OdGeBoundBlock3d.h"
#include "graphics/gs/OdGsDevice.h"
#include "graphics/gs/OdGsView.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace {
// The field side given to a view whose contents have no size across it.
constexpr double kSmallestField = 1e-9;
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

OdDbLayoutHelperFactory s_helperFactory = nullptr;
OdDbLayoutHelperView s_helperView = nullptr;

OdDbDatabasePtr plotSetupDatabase(const OdRxObject* object)
{
  if (!object) throw OdError(eNoDatabase);
  OdDbDatabasePtr database = OdDbDatabase::castFrom(object);
  if (database.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbDatabase::desc());
  return database;
}

// The helper's view of its layout as a whole, held, and whether the helper is model space's.
struct HelperView
{
  OdGsViewPtr view;
  bool modelSpace = false;
};

HelperView helperViewOf(OdGsDevice* device)
{
  if (!device) throw OdError(eNullObjectPointer);
  OdGsView* view = nullptr;
  HelperView found;
  if (!s_helperView || !s_helperView(device, view, found.modelSpace)) throw OdError(eNotThatKindOfClass);
  if (!view) throw OdError(eInvalidInput);
  found.view = view;
  return found;
}

// The object whose view the helper's view shows: the "*Active" record of model space, the
// overall viewport (the first of the current layout's list) of paper space. Either opens
// with the raising open: eNullObjectId when there is none.
OdDbObjectPtr activeViewObject(OdDbDatabase* database, const OdDbLayout* layout, bool modelSpace)
{
  if (modelSpace) return database->activeViewportId().openObjectOrThrow(OdDbObject::kForRead);
  OdArray<OdDbObjectId> viewports;
  layout->getViewportArray(viewports);
  return (viewports.isEmpty() ? OdDbObjectId() : viewports[0]).openObjectOrThrow(OdDbObject::kForRead);
}

OdAbstractViewPEPtr viewExtensionOf(const OdRxObject* object)
{
  OdAbstractViewPEPtr extension = OdAbstractViewPE::castFrom(object);
  if (extension.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdAbstractViewPE::desc());
  return extension;
}

// The view target as the object stores it, before the view centre moves it.
OdGePoint3d storedTarget(const OdDbObject* source)
{
  if (const OdDbViewport* viewport = dynamic_cast<const OdDbViewport*>(source)) return viewport->viewTarget();
  if (const OdDbAbstractViewTableRecord* record = dynamic_cast<const OdDbAbstractViewTableRecord*>(source))
    return record->target();
  throw OdError_NotThatKindOfClass(source->isA(), OdDbAbstractViewTableRecord::desc());
}
}  // namespace

void odDbSetLayoutHelpers(OdDbLayoutHelperFactory factory, OdDbLayoutHelperView view)
{
  s_helperFactory = factory;
  s_helperView = view;
}

OdGsDevicePtr OdDbDatabasePE::makeLayoutViewHelper(OdGsDevice* device, OdGiContext* context) const
{
  if (!s_helperFactory) throw OdError(eNotInitializedYet);
  return s_helperFactory(device, context);
}

void OdDbDatabasePE::applyPlotSetup(OdGsDeviceRect& clipRect, OdGsDevice* device, OdRxObject* database) const
{
  OdDbDatabasePtr db = plotSetupDatabase(database);
  OdDbLayoutPtr layout = odDbOpenAs<OdDbLayout>(odDbCurrentLayoutId(db.get()), OdDbObject::kForRead);
  const HelperView helper = helperViewOf(device);
  OdDbPlotPaper paper = odDbPlotPaper(layout.get());

  // The source of the view parameters: the named view of a view plot, else the active one.
  OdDbObjectPtr source;
  if (paper.plotType == OdDbPlotSettings::kView) {
    OdSmartPtr<OdDbViewTable> views = odDbOpenAs<OdDbViewTable>(db->getViewTableId(), OdDbObject::kForRead);
    source = views->getAt(layout->getPlotViewName()).openObjectOrThrow(OdDbObject::kForRead);
  } else {
    source = activeViewObject(db.get(), layout.get(), helper.modelSpace);
  }
  const OdAbstractViewPEPtr pe = viewExtensionOf(source.get());
  const OdGePoint3d reference = storedTarget(source.get());
  const OdGePoint3d reported = pe->target(source.get());
  OdGePoint3d target = reported;
  const bool perspective = pe->isPerspective(source.get());
  double fieldWidth = pe->fieldWidth(source.get()), fieldHeight = pe->fieldHeight(source.get());
  const OdGeVector3d direction = pe->direction(source.get()), up = pe->upVector(source.get());
  const OdGeMatrix3d eyeToWorld = pe->eyeToWorld(source.get());
  const bool plan = direction.normal().isEqualTo(OdGeVector3d::kZAxis);

  // A box of the drawing in plan: its size is the field, its centre (seen from the source)
  // the target.
  auto planBox = [&](double x0, double y0, double x1, double y1) {
    fieldWidth = std::fabs(x1 - x0);
    fieldHeight = std::fabs(y1 - y0);
    target = eyeToWorld * OdGePoint3d((x0 + x1) / 2, (y0 + y1) / 2, 0.0) - (reported - reference);
  };
  const int type = paper.plotType;
  if (type == OdDbPlotSettings::kExtents || (type == OdDbPlotSettings::kLimits && !plan)) {
    OdGeBoundBlock3d box;
    if (pe->viewExtents(source.get(), box)) {
      OdGePoint3d low, high;
      box.getMinMaxPoints(low, high);
      low = eyeToWorld * low;
      high = eyeToWorld * high;
      fieldWidth = std::fabs(high.x - low.x);
      fieldHeight = std::fabs(high.y - low.y);
      target = OdGePoint3d((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
    }
  } else if (type == OdDbPlotSettings::kLimits) {
    const OdGePoint2d low = db->getLIMMIN(), high = db->getLIMMAX();
    planBox(low.x, low.y, high.x, high.y);
  } else if (type == OdDbPlotSettings::kWindow) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    layout->getPlotWindowArea(x0, y0, x1, y1);
    planBox(x0, y0, x1, y1);
  } else if (type == OdDbPlotSettings::kLayout) {
    odDbPlotLayoutField(paper, fieldWidth, fieldHeight, target);
  }
  if (type != OdDbPlotSettings::kView) {
    // Onto the plane through the source's target across the view direction.
    const OdGeVector3d normal = direction.normal();
    target -= normal * (target - reference).dotProduct(normal);
  }

  OdDbPlotRect clip, sized;
  odDbPlotRectangles(paper, fieldWidth, fieldHeight, clip, sized);
  // The device covers the printable paper, the field only its anchoring corner (the clip):
  // the camera shows the whole device at the plot scale, with the field's corner at the
  // device's corner. A field shown as it is would be centred on the device and cut by the clip.
  // Measured on the device's whole points, so that the plot scale holds exactly on the page.
  const double pointsPerUnit = paper.scale * (paper.metric ? 1.0 : 25.4) * kPointsPerMillimetre;
  const double shownWidth = std::fabs(double(sized.xMax - sized.xMin)) / pointsPerUnit;
  const double shownHeight = std::fabs(double(sized.yMax - sized.yMin)) / pointsPerUnit;
  if (std::isfinite(shownWidth) && std::isfinite(shownHeight) && shownWidth > 0.0 && shownHeight > 0.0) {
    const OdGeVector3d yAxis = up.normal(), xAxis = yAxis.crossProduct(direction.normal());
    target += xAxis * ((shownWidth - fieldWidth) / 2) + yAxis * ((shownHeight - fieldHeight) / 2);
    fieldWidth = shownWidth;
    fieldHeight = shownHeight;
  }
  helper.view->setView(target + direction, target, up, fieldWidth, fieldHeight,
                       perspective ? OdGsView::kPerspective : OdGsView::kParallel);
  helper.view->setViewport(OdGePoint2d(0.0, 0.0), OdGePoint2d(1.0, 1.0));
  device->onSize(OdGsDeviceRect(sized.xMin, sized.yMin, sized.xMax, sized.yMax));
  clipRect = OdGsDeviceRect(clip.xMin, clip.yMin, clip.xMax, clip.yMax);
}

void OdDbDatabasePE::fitViewToDevice(const OdGsDeviceRect& rect, OdGsDevice* device, OdRxObject* database,
                                     bool exact) const
{
  OdDbDatabasePtr db = plotSetupDatabase(database);
  if (!device) throw OdError(eNullObjectPointer);
  device->onSize(rect);
  const HelperView helper = helperViewOf(device);
  OdDbLayoutPtr layout;
  if (!helper.modelSpace) layout = odDbOpenAs<OdDbLayout>(odDbCurrentLayoutId(db.get()), OdDbObject::kForRead);
  const OdDbObjectPtr source = activeViewObject(db.get(), layout.get(), helper.modelSpace);
  const OdAbstractViewPEPtr pe = viewExtensionOf(helper.view.get());
  pe->setView(helper.view.get(), source.get());
  const double factor = exact ? 1.0 : 1.02;
  OdGeBoundBlock3d box;
  if (pe->isPerspective(helper.view.get()) || !pe->viewExtents(helper.view.get(), box)) {
    pe->zoomExtents(helper.view.get(), nullptr, factor);
    return;
  }
  // A drawing of one point or of one straight line across the view has no size in a
  // direction: that side of the field takes the smallest size instead of no field at all.
  box.setToBox(true);
  OdGePoint3d low, high;
  box.getMinMaxPoints(low, high);
  const double least = kSmallestField / factor;
  for (unsigned i = 0; i < 2; ++i) {
    if (high[i] - low[i] >= least) continue;
    const double middle = (low[i] + high[i]) / 2;
    low[i] = middle - least / 2;
    high[i] = middle + least / 2;
  }
  box.set(low, high);
  pe->zoomExtents(helper.view.get(), &box, factor);
}
