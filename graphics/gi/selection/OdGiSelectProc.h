// OdGiSelectProc: the last stage of a selecting view's conveyor. Given a selection shape in
// device coordinates (a window, a crossing window, a fence, a window or crossing polygon, or a
// point), it decides for each drawable whether it is selected and tells the selection reactor:
// in crossing, fence and point modes at the first primitive that touches the shape, in window
// modes when the drawable ends with all of its geometry inside. Curves, texts and shells arrive
// broken down into polylines and polygons by the stage's simplifier.
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeExtents2d.h"
#include "graphics/conveyor/OdGiConveyorNode.h"

class OdGsSelectionReactor;

class OdGiSelectProc : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiSelectProc);
  enum Mode { kWindow = 0, kCrossing = 1, kFence = 2, kWPoly = 3, kCPoly = 4, kPoint = 16 };
  // Selection flags kept in the descriptor's reserved word while a drawable is tested.
  enum DescFlags { kDescReported = 1, kDescOutside = 2, kDescSeen = 8, kDescStop = 0x20 };

  // Two points in window or crossing mode are the corners of a rectangle, one point the corner
  // of a one-pixel rectangle; point mode is a crossing. A reactor that does not answer the path report is told through the plain report.
  // OdError eInvalidInput for an unknown mode, a count below 0, a fence of fewer than 2 points
  // or a polygon of fewer than 3, a window of none.
  virtual bool setSelection(const OdGePoint2d* points, OdInt32 count, OdInt32 mode, OdGsSelectionReactor* reactor) = 0;
  // The drawable of the current descriptor ended (0): in window modes it is reported when all
  // of it was inside; what was outside is passed to its parents.
  virtual void drawableEnded(OdUInt32 flags) = 0;
  virtual void setDeviation(const OdGiDeviation* deviation) = 0;
  virtual void setDeviation(const OdGeDoubleArray& deviations) = 0;
  virtual void setDrawContext(OdGiConveyorContext* drawContext) = 0;
  virtual OdGiConveyorGeometry& geometry() = 0;
  // The box of the selection points; false before a selection is set.
  virtual bool selectionBox(OdGeExtents2d& box) const = 0;
  // The reactor asked to stop.
  virtual bool stopRequested() const = 0;
  // The drawables reported since the selection was set.
  virtual OdUInt32 reportCount() const = 0;
};
typedef OdSmartPtr<OdGiSelectProc> OdGiSelectProcPtr;
