// Fitting a layout device's view to a device rectangle.
#include "export/2d/Od2dLayoutFit.h"

#include <algorithm>
#include <cmath>

#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gs/OdGsBaseVectorizeView.h"
#include "graphics/gsdb/OdGsLayoutHelper.h"
#include "runtime/OdError.h"

// The view that shows the layout as a whole: the active view of model space, the overall
// (sheet) view of a paper layout.
OdGsView* od2dLayoutView(OdGsDevice* layoutDevice)
{
  if (OdGsPaperLayoutHelper* paper = dynamic_cast<OdGsPaperLayoutHelper*>(layoutDevice)) return paper->overallView().get();
  if (OdGsLayoutHelper* model = dynamic_cast<OdGsLayoutHelper*>(layoutDevice)) return model->activeView().get();
  return layoutDevice->numViews() > 0 ? layoutDevice->viewAt(0) : nullptr;
}

// Points the view at a field of the given size (drawing units) centred on an eye-coordinate
// point, keeping its direction and up vector; the field takes the shape of the rectangle so
// that the drawing keeps its proportions on the page.
void od2dShowField(OdGsView* view, const OdGePoint3d& eyeCentre, double width, double height, const OdDbPlotRect& rect,
               bool widen)
{
  const double rw = std::fabs(double(rect.xMax - rect.xMin)), rh = std::fabs(double(rect.yMax - rect.yMin));
  if (!(rw > 0.0 && rh > 0.0)) throw OdError(eInvalidInput);
  double unitsPerPoint = std::max(width / rw, height / rh);
  if (!widen) unitsPerPoint = width / rw;
  if (!(unitsPerPoint > 0.0) || !std::isfinite(unitsPerPoint)) unitsPerPoint = 1.0;
  const OdGeMatrix3d eyeToWorld = view->viewingMatrix().inverse();
  const OdGePoint3d target = eyeToWorld * eyeCentre;
  const OdGeVector3d toEye = view->position() - view->target();
  view->setView(target + toEye, target, view->upVector(), rw * unitsPerPoint, rh * unitsPerPoint,
                view->isPerspective() ? OdGsView::kPerspective : OdGsView::kParallel);
}

// The box of what the view draws, in its eye coordinates; false when it draws nothing.
bool od2dEyeExtents(OdGsView* view, OdGeExtents3d& extents)
{
  OdGsBaseVectorizeView* vectorizeView = dynamic_cast<OdGsBaseVectorizeView*>(view);
  return vectorizeView && vectorizeView->viewExtents(extents) && extents.isValidExtents() &&
         std::isfinite(extents.minPoint().x) && std::isfinite(extents.maxPoint().x) &&
         std::isfinite(extents.minPoint().y) && std::isfinite(extents.maxPoint().y);
}

// Sizes the layout device to the rectangle and zooms its view to what it draws: exactly, or
// with a border of 2 % around it.
void od2dFitLayoutToRect(const OdDbPlotRect& rect, OdGsDevice* layoutDevice, bool exact)
{
  layoutDevice->onSize(OdGsDeviceRect(rect.xMin, rect.yMin, rect.xMax, rect.yMax));
  OdGsView* view = od2dLayoutView(layoutDevice);
  OdGeExtents3d extents;
  if (!view || !od2dEyeExtents(view, extents)) return;
  const double factor = exact ? 1.0 : 1.02;
  const OdGePoint3d low = extents.minPoint(), high = extents.maxPoint();
  const OdGePoint3d centre((low.x + high.x) / 2, (low.y + high.y) / 2, 0.0);
  const double width = std::max((high.x - low.x) * factor, 1e-9), height = std::max((high.y - low.y) * factor, 1e-9);
  od2dShowField(view, centre, width, height, rect, true);
}

