// OdGiSpatialFilter: the conveyor stage that sorts whole primitives by their extents against a
// rectangle in XY and optional Z limits: wholly inside to the first output, crossing the border
// to the second, wholly outside to the third (which also gets everything while no region is set).
#pragma once
#include "geometry/OdGeArrays.h"
#include "graphics/conveyor/OdGiConveyorNode.h"

class OdGeExtents2d;
class OdGiTextPieces;

class OdGiSpatialFilter : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiSpatialFilter);
  // output() is the inside output.
  virtual OdGiConveyorOutput& insideOutput() = 0;
  virtual OdGiConveyorOutput& intersectsOutput() = 0;
  virtual OdGiConveyorOutput& outsideOutput() = 0;
  virtual void set(const OdGeExtents2d& rect, bool clipLower, double lowerZ, bool clipUpper, double upperZ) = 0;
  virtual void get(OdGeExtents2d& rect, bool& clipLower, double& lowerZ, bool& clipUpper, double& upperZ) const = 0;
  // True when a context is bound and its draw-context flags share a bit with flags (1: break
  // lightweight polylines first, 2: NURBS by their bounding blocks, 4: texts, 8: shapes).
  virtual bool hasDrawContextFlags(OdUInt32 flags) const = 0;
  virtual void setDrawContext(OdGiConveyorContext* drawContext) = 0;
  virtual void setDeviation(const OdGiDeviation* deviation) = 0;
  virtual void setDeviation(const OdGeDoubleArray& deviations) = 0;
  // While on, what the filter measures to sort it (curves, meshes, shells, images, texts by
  // their boxes) passes unmeasured to the inside output: the caller plays again what it saw
  // sorted inside. Points, hull-sorted NURBS and the pieces of broken texts are still sorted.
  virtual void setMeasuredInside(bool on) = 0;
  // The number of measured primitives sorted crossing or outside since the last call.
  virtual OdUInt32 takeMeasuredApart() = 0;
  // The pieces the characters of the texts it breaks down are kept in (keep) or played again
  // from where the call is equal (null: none; characters are drawn).
  virtual void setTextPieces(OdGiTextPieces* pieces, bool keep) = 0;
};
typedef OdSmartPtr<OdGiSpatialFilter> OdGiSpatialFilterPtr;
