// OdGsPropertiesDirectRenderOutput: a direct way for viewport properties (backgrounds) to draw
// points, lines, triangles, polygons and images in device coordinates. Colours are three bytes
// that become a pixel's bytes in the same order. A device answers in supportedOutputs which of
// the operations it carries out (bit i for the i-th operation below).
#pragma once
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "platform/PlatformTypes.h"

class OdGiRasterImage;

class OdGsPropertiesDirectRenderOutput
{
public:
  enum {
    kPoint = 0x1,
    kLine = 0x2,
    kShadedLine = 0x4,
    kTriangle = 0x8,
    kShadedTriangle = 0x10,
    kPolygon = 0x20,
    kShadedPolygon = 0x40,
    kImage = 0x80
  };
  virtual ~OdGsPropertiesDirectRenderOutput() = default;
  virtual void outputPoint(const OdGePoint3d&, const OdUInt8*) {}
  virtual void outputLine(const OdGePoint3d&, const OdGePoint3d&, const OdUInt8*) {}
  virtual void outputShadedLine(const OdGePoint3d&, const OdGePoint3d&, const OdUInt8*, const OdUInt8*) {}
  virtual void outputTriangle(const OdGePoint3d*, const OdUInt8*) {}
  virtual void outputShadedTriangle(const OdGePoint3d*, const OdUInt8* const*) {}
  virtual void outputPolygon(OdUInt32, const OdGePoint3d*, const OdUInt8*) {}
  virtual void outputShadedPolygon(OdUInt32, const OdGePoint3d*, const OdUInt8* const*) {}
  // Corners in order; texture coordinates of the four corners, or null for the whole image.
  virtual void outputImage(const OdGePoint3d*, const OdGiRasterImage*, const OdGePoint2d*) {}
  virtual OdUInt32 supportedOutputs() const = 0;
};
