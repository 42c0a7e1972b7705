// OdDbCamera's drawing: its traits, the extents point and the camera symbol of constant
// screen size, with the view frustum when the camera is highlighted or outside a drawing.
#include <cmath>
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbCameraImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/color/OdCmEntityColor.h"

namespace
{

// The segments of the symbol, each end as (a, s, u): along the view, to the side, up.
struct SymbolSegment
{
  // Both ends are in multiples of the glyph unit, which drawGlyph works out for each viewport, so
  // the table holds proportions and no lengths of the drawing.
  double from[3];
  double to[3];
};
// The origin of (a, s, u) is the eye. The barrel runs from a = 0 to a = 1 and its four lines touch
// the two circles of radius 1 that drawGlyph draws at those stations. The body lies behind the
// eye, from a = -1.4 to 0, and is off centre to the side, from -1.5 to 2.7.
const SymbolSegment kSymbol[] = {
    // barrel
    {{0, 0, 1}, {1, 0, 1}}, {{0, -1, 0}, {1, -1, 0}}, {{0, 0, -1}, {1, 0, -1}}, {{0, 1, 0}, {1, 1, 0}},
    // body, front
    {{0, -1.5, 1.3}, {0, 2.7, 1.3}}, {{0, 2.7, 1.3}, {0, 2.7, -1.3}}, {{0, 2.7, -1.3}, {0, -1.5, -1.3}},
    {{0, -1.5, -1.3}, {0, -1.5, 1.3}},
    // body, back
    {{-1.4, -1.5, 1.3}, {-1.4, 2.7, 1.3}}, {{-1.4, 2.7, 1.3}, {-1.4, 2.7, -1.3}},
    {{-1.4, 2.7, -1.3}, {-1.4, -1.5, -1.3}}, {{-1.4, -1.5, -1.3}, {-1.4, -1.5, 1.3}},
    // body edges
    {{-1.4, -1.5, 1.3}, {0, -1.5, 1.3}}, {{-1.4, 2.7, 1.3}, {0, 2.7, 1.3}}, {{-1.4, 2.7, -1.3}, {0, 2.7, -1.3}},
    {{-1.4, -1.5, -1.3}, {0, -1.5, -1.3}},
    // top box: lid, uprights, foot
    {{0, -0.7, 1.8}, {0, 0.7, 1.8}}, {{0, 0.7, 1.8}, {-1.4, 0.7, 1.8}}, {{-1.4, 0.7, 1.8}, {-1.4, -0.7, 1.8}},
    {{-1.4, -0.7, 1.8}, {0, -0.7, 1.8}}, {{0, -0.7, 1.8}, {0, -0.7, 1.3}}, {{0, 0.7, 1.8}, {0, 0.7, 1.3}},
    {{-1.4, 0.7, 1.8}, {-1.4, 0.7, 1.3}}, {{-1.4, -0.7, 1.8}, {-1.4, -0.7, 1.3}},
    {{-1.4, -0.7, 1.3}, {0, -0.7, 1.3}}, {{-1.4, 0.7, 1.3}, {0, 0.7, 1.3}},
    // small box: front, back, edges
    {{-0.4, 1.7, 1.4}, {-0.4, 2.2, 1.4}}, {{-0.4, 2.2, 1.4}, {-0.4, 2.2, 1.3}}, {{-0.4, 2.2, 1.3}, {-0.4, 1.7, 1.3}},
    {{-0.4, 1.7, 1.3}, {-0.4, 1.7, 1.4}}, {{-1, 1.7, 1.4}, {-1, 2.2, 1.4}}, {{-1, 2.2, 1.4}, {-1, 2.2, 1.3}},
    {{-1, 2.2, 1.3}, {-1, 1.7, 1.3}}, {{-1, 1.7, 1.3}, {-1, 1.7, 1.4}}, {{-1, 1.7, 1.4}, {-0.4, 1.7, 1.4}},
    {{-1, 2.2, 1.4}, {-0.4, 2.2, 1.4}}, {{-1, 2.2, 1.3}, {-0.4, 2.2, 1.3}}, {{-1, 1.7, 1.3}, {-0.4, 1.7, 1.3}},
};
// 4 barrel, 12 body, 10 top box and 12 small box segments. A row added or dropped stops the build
// until the count is changed with it.
static_assert(sizeof(kSymbol) / sizeof(kSymbol[0]) == 38, "the symbol has 38 segments");

const double kNoDensity = 1e-10;
}  // namespace

OdUInt32 OdDbCamera::subSetAttributes(OdGiDrawableTraits* traits) const
{
  assertReadEnabled();
  const OdUInt32 flags = OdDbEntity::subSetAttributes(traits);
  // Traits that are not sub-entity traits fail the cast and keep just what the entity set. The
  // flags returned are the entity's own in both cases.
  if (OdGiSubEntityTraits* sub = dynamic_cast<OdGiSubEntityTraits*>(traits)) {
    sub->setThickness(0.0);
    sub->setShadowFlags(OdGiSubEntityTraits::kShadowsIgnore);
  }
  return flags;
}

// False asks for subViewportDraw. The display modes need it because the symbol's size depends on
// the pixel density of each viewport, which is not known here.
bool OdDbCamera::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbCameraImpl* d = readImpl(this);
  switch (worldDraw->regenType()) {
    case kOdGiStandardDisplay:
    case kOdGiHideOrShadeCommand:
    case kOdGiRenderCommand: return false;
    case kOdGiForExtents: {
      // The eye stands twice, so the polyline has no length and the extents grow by one point. The
      // symbol is left out because its size in drawing units differs from view to view.
      const OdGePoint3d points[2] = {d->m_eye, d->m_eye};
      worldDraw->subEntityTraits().setLineWeight(OdDb::kLnWt000);
      worldDraw->geometry().polyline(2, points);
      return true;
    }
    default: return true;
  }
}

void OdDbCamera::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  const OdDbCameraImpl* d = readImpl(this);
  // A context without a database is allowed: db stays null and CAMERADISPLAY is not asked. An
  // object of another class is an error and throws.
  OdRxObject* object = viewportDraw->context()->database();
  OdDbDatabase* db = nullptr;
  if (object) {
    OdDbDatabasePtr cast = OdDbDatabase::castFrom(object);
    if (cast.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbDatabase::desc());
    db = cast.get();
  }
  // The plottable flag counts during plotting alone; on screen such a camera is still drawn.
  if (!d->m_plottable && viewportDraw->context()->plotGeneration()) return;
  if (db && !db->getCAMERADISPLAY()) return;
  // The viewport that looks through the camera does not show it.
  if (d->m_eye.isEqualTo(viewportDraw->viewport().getCameraLocation())) return;
  OdDbCameraImpl::drawGlyph(this, viewportDraw);
}

void OdDbCameraImpl::drawSegment(OdGiViewportDraw* draw, const OdGeMatrix3d& xform, const OdGePoint3d& a,
                                 const OdGePoint3d& b)
{
  // transformBy changes a point in place, so the ends are copied first and the caller's points
  // stay in world coordinates. drawGlyph relies on this when it uses a corner for more than one
  // line.
  OdGePoint3d points[2] = {a, b};
  points[0].transformBy(xform);
  points[1].transformBy(xform);
  draw->geometry().polyline(2, points, nullptr, -1);
}

void OdDbCameraImpl::drawGlyph(const OdDbCamera* camera, OdGiViewportDraw* draw)
{
  const OdDbCameraImpl* d = readImpl(camera);
  OdGePoint2d density;
  draw->viewport().getNumPixelsInUnitSquare(d->m_eye, density);
  // The density is divided by below. A value near zero on either axis would give a huge or
  // infinite symbol, so nothing is drawn, the frustum included.
  if (std::fabs(density.x) <= kNoDensity || std::fabs(density.y) <= kNoDensity) return;
  const OdGeVector3d toTarget = d->m_target - d->m_eye;
  // A camera that looks nowhere has no frame to draw in.
  if (toTarget.isZeroLength()) return;

  // The unit shrinks as the density grows, which keeps the symbol the same size on screen. With 10
  // pixels per unit on both axes it is 7 * hypot(0.1, 0.1), about 0.99 units or 9.9 pixels; with
  // 20 it is about 0.495 units, again 9.9 pixels.
  const double unit = 0.7 * 10.0 * std::hypot(1.0 / density.x, 1.0 / density.y);
  const OdGeVector3d along = toTarget.normal();
  // The frame starts from the y axis of the plane whose normal is the view direction, and the
  // twist then turns it about the reversed direction. The side vector is taken after the turn, so
  // that it follows the twist too.
  OdGeVector3d up = OdGeMatrix3d::planeToWorld(along) * OdGeVector3d::kYAxis;
  up.rotateBy(d->m_twist, -along);
  const OdGeVector3d side = along.crossProduct(up);
  // Maps a table entry to the world: {0, 2.7, 1.3} lies 2.7 units to the side of the eye and 1.3
  // units up.
  const auto point = [&](const double (&p)[3]) { return d->m_eye + (along * p[0] + side * p[1] + up * p[2]) * unit; };

  OdGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setTrueColor(OdCmEntityColor(51, 102, 255));
  traits.setFillType(kOdGiFillNever);
  OdGiViewportGeometry& geometry = draw->geometry();
  geometry.circle(d->m_eye, unit, along);
  geometry.circle(d->m_eye + along * unit, unit, along);
  const OdGeMatrix3d toModel = geometry.getWorldToModelTransform();
  for (const SymbolSegment& segment : kSymbol) drawSegment(draw, toModel, point(segment.from), point(segment.to));

  // From here on sizes are true lengths of the drawing and no longer follow the pixel density.
  if (!(d->m_cameraFlags & kHighlighted) && camera->isPersistent()) return;
  const double distance = toTarget.length();
  // h and v are half the width and half the height of the view at the target, so t - h and t + h
  // lie on its opposite edges.
  const OdGeVector3d h = side * (OdDbCamera::extentAtDistance(d->m_horizontalFov, distance) / 2.0);
  const OdGeVector3d v = up * (OdDbCamera::extentAtDistance(d->m_verticalFov, distance) / 2.0);
  const OdGePoint3d& t = d->m_target;
  traits.setTrueColor(OdCmEntityColor(255, 102, 102));
  // The corners go round the rectangle in order. The loop over neighbours below depends on that;
  // another order would draw diagonals in place of edges.
  const OdGePoint3d corners[4] = {t - h - v, t + h - v, t + h + v, t - h + v};
  for (const OdGePoint3d& corner : corners) drawSegment(draw, toModel, d->m_eye, corner);
  // The remainder closes the rectangle: for i = 3 the end is corner 0.
  for (int i = 0; i < 4; ++i) drawSegment(draw, toModel, corners[i], corners[(i + 1) % 4]);
  // The line of sight, from the eye to the middle of the rectangle.
  drawSegment(draw, toModel, d->m_eye, t);
}
