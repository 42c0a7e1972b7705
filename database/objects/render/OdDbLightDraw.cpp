// OdDbLight: the glyph that marks a light in a viewport: crossed segments and a ring for a
// point light, a lamp shade facing the viewer for a spot light, a cage of rings for a web
// light; a distant light has none. Sizes follow the viewport's pixels at the light.
#include <cmath>
#include "database/core/database/OdDbDatabase.h"
#include "database/objects/render/OdDbLight.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"
#include "runtime/color/OdCmEntityColor.h"

namespace
{
const double kNoDensity = 1e-10;

void segment(OdGiGeometry& geometry, const OdGePoint3d& a, const OdGePoint3d& b)
{
  const OdGePoint3d points[2] = {a, b};
  geometry.polyline(2, points);
}

// In the direction's arbitrary-axis frame at the origin, g = 30 units: four rings up the
// shade's stem, a wider one at its top, and its four sides turned to face the viewer.
void spotGlyph(OdGiGeometry& geometry, double unit, const OdGeVector3d& view)
{
  const double g = 30.0 * unit;
  for (double height : {0.0, 0.1, 0.2, 0.75}) geometry.circle(OdGePoint3d(0, 0, height * g), 0.15 * g, OdGeVector3d::kZAxis);
  geometry.circle(OdGePoint3d(0, 0, 0.95 * g), 0.25 * g, OdGeVector3d::kZAxis);
  const double angle = (view.x == 0.0 && view.y == 0.0) ? 0.0 : std::atan2(-view.x, view.y);
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(angle, OdGeVector3d::kZAxis);
  for (double side : {-1.0, 1.0}) {
    const OdGePoint3d foot = turn * OdGePoint3d(side * 0.15 * g, 0, 0);
    const OdGePoint3d knee = turn * OdGePoint3d(side * 0.15 * g, 0, 0.75 * g);
    const OdGePoint3d rim = turn * OdGePoint3d(side * 0.25 * g, 0, 0.95 * g);
    segment(geometry, foot, knee);
    segment(geometry, knee, rim);
  }
}

// Around the origin, w = 20 units: the three axes and a ring facing the viewer.
void pointGlyph(OdGiGeometry& geometry, double unit, const OdGeVector3d& view)
{
  const double w = 20.0 * unit;
  for (const OdGeVector3d& axis : {OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis})
    segment(geometry, OdGePoint3d::kOrigin - axis * w, OdGePoint3d::kOrigin + axis * w);
  geometry.circle(OdGePoint3d::kOrigin, 0.6 * w, view);
}

// Around the origin, B = 16 units: rings normal to X, Y, Z and the two diagonals, and two
// smaller rings above and below.
void webGlyph(OdGiGeometry& geometry, double unit)
{
  const double b = 0.8 * 20.0 * unit;
  const OdGeVector3d normals[] = {OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis,
                                  (OdGeVector3d::kXAxis + OdGeVector3d::kYAxis).normal(),
                                  (OdGeVector3d::kXAxis - OdGeVector3d::kYAxis).normal()};
  for (const OdGeVector3d& normal : normals) geometry.circle(OdGePoint3d::kOrigin, b, normal);
  const double small = b * std::sin(M_PI / 3.0);
  for (double height : {b / 2.0, -b / 2.0}) geometry.circle(OdGePoint3d(0, 0, height), small, OdGeVector3d::kZAxis);
}
}  // namespace

void OdDbLight::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  assertReadEnabled();
  const bool plotting = viewportDraw->context()->plotGeneration();
  const OdInt32 display = glyphDisplay();
  if (display == 2 && !plotting) return;
  const OdDbDatabase* db = database();
  if (display == 0 && db && !db->getLIGHTGLYPHDISPLAY()) return;
  if (plotting && !isPlottable()) return;

  const OdGePoint3d at = position();
  OdGePoint2d density;
  viewportDraw->viewport().getNumPixelsInUnitSquare(at, density);
  if (std::fabs(density.x) <= kNoDensity || std::fabs(density.y) <= kNoDensity) return;
  const double unit = std::hypot(1.0 / density.x, 1.0 / density.y);

  OdGiSubEntityTraits& traits = viewportDraw->subEntityTraits();
  traits.setLineType(nullptr);
  traits.setFillType(kOdGiFillNever);
  const OdInt32 type = lightType();
  if (!isOn()) traits.setTrueColor(OdCmEntityColor(190, 255, 127));
  if (type == kWebLight) traits.setTrueColor(OdCmEntityColor(255, 52, 0));
  if (type != kSpotLight && type != kPointLight && type != kWebLight) return;

  // The glyph is drawn about the origin of its own frame: the spot's in the arbitrary-axis
  // frame of its direction, the others only moved to the position.
  const OdGeVector3d direction = lightDirection();
  if (type == kSpotLight && direction.isZeroLength()) return;
  const OdGeMatrix3d frame = OdGeMatrix3d::translation(at.asVector()) *
                             (type == kSpotLight ? OdGeMatrix3d::planeToWorld(direction) : OdGeMatrix3d());
  // The viewing direction (towards the viewer) in the glyph's frame.
  OdGeVector3d view = viewportDraw->viewport().getEyeToWorldTransform() * OdGeVector3d::kZAxis;
  view.transformBy(frame.inverse());
  if (view.isZeroLength()) view = OdGeVector3d::kZAxis;
  OdGiViewportGeometry& geometry = viewportDraw->geometry();
  const bool pushed = !frame.isEqualTo(OdGeMatrix3d());
  if (pushed) geometry.pushModelTransform(frame);
  if (type == kSpotLight)
    spotGlyph(geometry, unit, view);
  else if (type == kPointLight)
    pointGlyph(geometry, unit, view);
  else
    webGlyph(geometry, unit);
  if (pushed) geometry.popModelTransform();
}
