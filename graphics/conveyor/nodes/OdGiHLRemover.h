// OdGiHLRemover: the conveyor stage that removes hidden lines in software. While enabled it
// swallows every primitive, keeps its lines and the triangles of its faces, and on process()
// sends on only the parts of the lines that no triangle covers, seen along the z axis of its
// input (eye or device coordinates), as two-point polylines in their line's colour and
// lineweight. With no destination the visible and hidden parts are read through results().
#pragma once
#include "geometry/OdGeArrays.h"
#include "graphics/conveyor/OdGiConveyorNode.h"

// The traits a line is output with; shared by every line with the same three values.
struct OdGiHlrTraits
{
  OdInt32 marker = -1;
  OdUInt32 color = 0;        // the colour word (method in the top byte)
  OdInt32 lineweight = 0;
};

// One collected polyline: its visible parts as point pairs and, until process(), its points;
// after process() the hidden parts as pairs when they are collected, else nothing.
struct OdGiHlrLine
{
  const OdGiHlrTraits* traits = nullptr;
  OdGePoint3dArray visible;
  OdGePoint3dArray points;
};

// Reads the lines of a remover in the order they were collected.
class OdGiHlrResults : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdGiHlrResults);
  // Null at the end.
  virtual OdGiHlrLine* next() = 0;
  virtual void start() = 0;
};
typedef OdSmartPtr<OdGiHlrResults> OdGiHlrResultsPtr;

class OdGiHLRemover : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiHLRemover);
  virtual void setDeviation(const OdGiDeviation* deviation) = 0;
  virtual void setDeviation(const OdGeDoubleArray& deviations) = 0;
  virtual void setDrawContext(OdGiConveyorContext* drawContext) = 0;
  // Computes what is visible; with a destination, draws it and clears the stores. The triangles
  // are dropped in any case.
  virtual void process() = 0;
  // Disabled, the sources feed the destination directly.
  virtual void enable(bool enabled) = 0;
  virtual bool enabled() const = 0;
  // Off: larger z is nearer to the viewer; on: smaller z is.
  virtual void setZInverted(bool inverted) = 0;
  virtual bool zInverted() const = 0;
  // An iterator over the collected lines; the line count through count when given.
  virtual OdGiHlrResultsPtr results(OdUInt32* count = nullptr) = 0;
  virtual void clear() = 0;
  virtual void setCollectHidden(bool collect) = 0;
  virtual bool collectsHidden() const = 0;
};
typedef OdSmartPtr<OdGiHLRemover> OdGiHLRemoverPtr;

// The start of a view's pass: the remover draws in the view's context, holds nothing, and is
// enabled when the view removes hidden lines (which rewires the device transform's output).
void odGiHLRemoverStart(OdGiHLRemover& remover, OdGiConveyorContext* drawContext, bool enable);
// A view's remover taken off its device transform's output, its own output to nowhere.
void odGiHLRemoverDetach(OdGiHLRemover& remover, OdGiConveyorOutput& source);
// The end of a view's pass through an enabled remover: what was collected is drawn (visible
// parts only) and the remover is disabled and left without a draw context. An exception while
// drawing clears it first and passes on.
void odGiHLRemoverFinish(OdGiHLRemover& remover);
