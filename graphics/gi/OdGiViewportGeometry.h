// OdGiViewportGeometry: the geometry interface of viewport drawing: world geometry plus polylines
// and polygons in eye and device coordinates, and raster images and metafiles in device space.
#pragma once
#include "graphics/gi/OdGiGeometry.h"

class OdGePoint2d;
class OdGiMetafile;
class OdGiRasterImage;

// The eye and device primitives are pure, so a concrete viewport geometry has to supply them;
// ownerDrawDc is not and may be left alone.
class OdGiViewportGeometry : public OdGiGeometry
{
public:
  KIT_RX_DECLARE(OdGiViewportGeometry);
  // The pointer carries no length, so numVertices must not exceed the points it leads to. The same
  // holds for the next three calls.
  virtual void polylineEye(OdUInt32 numVertices, const OdGePoint3d* vertexList) = 0;
  virtual void polygonEye(OdUInt32 numVertices, const OdGePoint3d* vertexList) = 0;
  virtual void polylineDc(OdUInt32 numVertices, const OdGePoint3d* vertexList) = 0;
  virtual void polygonDc(OdUInt32 numVertices, const OdGePoint3d* vertexList) = 0;
  // Default arguments come from the static type of the call, so an override that declares other
  // defaults would give different results depending on the type it is called through.
  virtual void rasterImageDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                             const OdGiRasterImage* image, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPts,
                             bool transparency = false, double brightness = 50.0, double contrast = 50.0,
                             double fade = 0.0) = 0;
  virtual void metafileDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                          const OdGiMetafile* metafile, bool dcAligned = true, bool allowClipping = false) = 0;
  // Does nothing.
  virtual void ownerDrawDc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                           const OdRxObject* drawable, bool dcAligned = true, bool allowClipping = false);
};
typedef OdSmartPtr<OdGiViewportGeometry> OdGiViewportGeometryPtr;
