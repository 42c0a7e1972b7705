// OdGiSimplifierNode: a stage whose own geometry is a simplifier: what the stage does not handle
// itself is broken down into the simplifier's outputs. The interface must declare
// setDrawContext and both setDeviation forms. Raster images and metafiles pass on unchanged.
#pragma once
#include "graphics/conveyor/OdGiConveyorNodeImpl.h"
#include "graphics/conveyor/simplifier/OdGiGeometrySimplifier.h"

template <class Interface>
class OdGiSimplifierNode : public OdGiConveyorNodeImpl<Interface>, public OdGiGeometrySimplifier
{
public:
  void setDrawContext(OdGiConveyorContext* drawContext) override
  {
    OdGiConveyorNodeWiring::setDrawContext(drawContext);
    OdGiGeometrySimplifier::setDrawContext(drawContext);
  }
  void setDeviation(const OdGiDeviation* deviation) override { OdGiGeometrySimplifier::setDeviation(deviation); }
  void setDeviation(const OdGeDoubleArray& deviations) override { OdGiGeometrySimplifier::setDeviation(deviations); }
  OdGiConveyorContext* drawContext() const { return OdGiGeometrySimplifier::drawContext(); }

  void emitRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                       const OdGiRasterImage* image, const OdGePoint2d* boundary, OdUInt32 count, bool transparency,
                       double brightness, double contrast, double fade) override
  {
    this->destGeometry().emitRasterImage(origin, u, v, image, boundary, count, transparency, brightness, contrast,
                                         fade);
  }
  void emitMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                    const OdGiMetafile* metafile, bool dcAligned, bool allowClipping) override
  {
    this->destGeometry().emitMetafile(origin, u, v, metafile, dcAligned, allowClipping);
  }

protected:
  // The simplifier itself while the stage has work, else null (bypass).
  OdGiConveyorGeometry* ownGeometry(bool active) { return active ? static_cast<OdGiGeometrySimplifier*>(this) : nullptr; }
};
