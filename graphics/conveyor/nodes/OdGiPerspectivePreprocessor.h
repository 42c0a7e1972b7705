// OdGiPerspectivePreprocessor: the stage before a perspective projection. It lets through what a
// projective mapping keeps describable (lines, rays, polylines and polygons without extrusion,
// meshes, shells, NURBS curves, outlines) and breaks everything else (circles, arcs, ellipses,
// texts, images, lightweight polylines) down into polylines and polygons. Switched off, it is
// taken out of the chain.
#pragma once
#include "geometry/OdGeArrays.h"
#include "graphics/conveyor/OdGiConveyorNode.h"

class OdGiPerspectivePreprocessor : public OdGiConveyorNode
{
public:
  KIT_RX_DECLARE(OdGiPerspectivePreprocessor);
  virtual void setDeviation(const OdGiDeviation* deviation) = 0;
  virtual void setDeviation(const OdGeDoubleArray& deviations) = 0;
  virtual void setDrawContext(OdGiConveyorContext* drawContext) = 0;
  // Rewires the sources at once.
  virtual void enable(bool enabled) = 0;
  virtual bool enabled() const = 0;
  // Stores the destination without rewiring the sources.
  virtual void setDestinationGeometry(OdGiConveyorGeometry& destGeometry) = 0;
};
typedef OdSmartPtr<OdGiPerspectivePreprocessor> OdGiPerspectivePreprocessorPtr;
