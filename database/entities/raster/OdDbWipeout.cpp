// OdDbWipeout: run-time class, the filled outline it draws, and its filing under its own
// subclass marker.
#include "database/entities/raster/OdDbWipeout.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/raster/OdDbRasterImageImpl.h"
#include "database/entities/raster/OdDbWipeoutVariables.h"
#include "geometry/OdGeGlobals.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGePlaneOfPoints.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"
#include "runtime/color/OdCmColorValue.h"
#include <algorithm>

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbWipeout, OdDbWipeoutImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbWipeout, OdDbWipeout_pseudoConstructor)

OdDbWipeout::OdDbWipeout(OdDbObjectImpl* impl) : OdDbRasterImage(impl) {}
OdDbWipeout::~OdDbWipeout() = default;

namespace
{
// A wipeout's pixel space is at least half a pixel across and up.
void fixSize(OdDbRasterImageImpl* impl)
{
  if (impl->m_size.x < 0.5) impl->m_size.x = 1.0;
  if (impl->m_size.y < 0.5) impl->m_size.y = 1.0;
}
}  // namespace

bool OdDbWipeout::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbRasterImageImpl* impl = readImpl(this);
  const OdArray<OdGePoint3d> outline = impl->frameVertices();
  bool frame = true;
  if (worldDraw->regenType() != kOdGiForExtents) {
    if (impl->database()) {
      // A damaged entry (of another class) leaves the frame drawn, as a missing one does.
      try {
        OdDbWipeoutVariablesPtr variables = OdDbWipeoutVariables::openWipeoutVariables(impl->database(), OdDbObject::kForRead);
        if (!variables.isNull()) frame = variables->showFrame();
      } catch (const OdError&) {
      }
    }
    // The area takes the background colour; the drawing context names none, so the paper's
    // white stands for it.
    OdGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    const OdCmEntityColor kept = traits.trueColor();
    OdCmEntityColor background;
    background.setColor(OdCmColorValue::rgbValue(255, 255, 255));
    traits.setTrueColor(background);
    traits.setFillType(kOdGiFillAlways);
    if (outline.size() > 1) worldDraw->geometry().polygon(OdInt32(outline.size() - 1), outline.getPtr());
    traits.setTrueColor(kept);
  }
  if (frame) worldDraw->geometry().polyline(OdInt32(outline.size()), outline.getPtr(), nullptr, -1);
  return true;
}

void OdDbWipeout::setBoundaryFromPoints(const OdGePoint3dArray& points)
{
  if (points.isEmpty()) throw OdError(eInvalidIndex);
  OdGePlane plane;
  const int fit = odGeCalculatePlane(points, plane);
  if (fit == kOdGeNonCoplanar) throw OdError(eNonCoplanarGeometry);
  if (fit != kOdGePlaneOk) throw OdError(eDegenerateGeometry);
  OdGeVector3d normal = plane.normal();
  if (normal.isParallelTo(OdGeVector3d::kZAxis)) normal = OdGeVector3d::kZAxis;
  OdGeVector3d xAxis;
  odGeArbitraryAxisOrtho(normal, xAxis);
  const OdGeVector3d yAxis = normal.crossProduct(xAxis);
  // The points' box in the plane, measured from the first point.
  const OdGePoint3d& base = points.first();
  double xMin = 0.0, yMin = 0.0, xMax = 0.0, yMax = 0.0;
  for (const OdGePoint3d& p : points) {
    const OdGeVector3d d = p - base;
    const double x = d.dotProduct(xAxis), y = d.dotProduct(yAxis);
    xMin = std::min(xMin, x);
    xMax = std::max(xMax, x);
    yMin = std::min(yMin, y);
    yMax = std::max(yMax, y);
  }
  const double side = std::max(xMax - xMin, yMax - yMin);
  setPlacement(base + xAxis * xMin + yAxis * yMin, xAxis * side, yAxis * side);
  const OdGeMatrix3d toPixels = pixelToModelTransform().inverse();
  OdArray<OdGePoint2d> boundary;
  boundary.reserve(points.size());
  for (const OdGePoint3d& p : points) {
    const OdGePoint3d pixel = toPixels * p;
    boundary.append(OdGePoint2d(pixel.x, pixel.y));
  }
  setClipBoundary(boundary);
}

OdResult OdDbWipeout::subGetTransformedCopy(const OdGeMatrix3d& xform, OdDbEntityPtr& copy) const
{
  if (!xform.isUniformlyScaledOrthogonal()) return eCannotTransformByNonUniformScalingMatrix;
  return OdDbRasterImage::subGetTransformedCopy(xform, copy);
}

// Reading fixes the size; the writing entry points stand beside the image's (OdDbRasterImage.cpp).
OdResult OdDbWipeout::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult result = OdDbImage::readDwgFields(filer);
  if (result != eOk) return result;
  OdDbRasterImageImpl* impl = implOf(this);
  const OdResult fields = impl->readDwg(filer, this);
  fixSize(impl);
  return fields;
}

OdResult OdDbWipeout::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbImage::readDxfFields(filer);
  if (result != eOk) return result;
  OdDbRasterImageImpl* impl = implOf(this);
  const OdResult fields = impl->readDxf(filer, this, OD_T("AcDbWipeout"));
  fixSize(impl);
  return fields;
}
