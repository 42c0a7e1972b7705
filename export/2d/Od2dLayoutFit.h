// Placing a layout on an export device: the view that shows a layout whole, pointing it at a
// field, the box of what it draws, and fitting that box into a device rectangle.
#pragma once
#include "database/core/pe/OdDbLayoutPE.h"

class OdGeExtents3d;
class OdGePoint3d;
class OdGsDevice;
class OdGsView;

// The active view of model space, the overall (sheet) view of a paper layout; else view 0.
OdGsView* od2dLayoutView(OdGsDevice* layoutDevice);
// Points the view at a field of the given size (drawing units) centred on an eye-coordinate
// point, keeping its direction and up vector; with `widen` the field takes the rectangle's shape.
void od2dShowField(OdGsView* view, const OdGePoint3d& eyeCentre, double width, double height, const OdDbPlotRect& rect,
                   bool widen);
// The box of what the view draws, in its eye coordinates; false when it draws nothing.
bool od2dEyeExtents(OdGsView* view, OdGeExtents3d& extents);
// Sizes the layout device to the rectangle and zooms its view to what it draws: exactly, or
// with a border of 2 % around it.
void od2dFitLayoutToRect(const OdDbPlotRect& rect, OdGsDevice* layoutDevice, bool exact);
