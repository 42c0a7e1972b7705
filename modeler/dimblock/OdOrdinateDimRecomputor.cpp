// OdOrdinateDimRecomputor: ordinate dimensions.
#include "modeler/dimblock/OdOrdinateDimRecomputor.h"
#include <cmath>
#include <initializer_list>
#include <utility>
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "modeler/dimblock/OdRecomputorEngine.h"
#include "runtime/OdError.h"

namespace {
// Measures an ordinate dimension and lays out its block: a jogged leader of three lines, the text
// and three definition points. getDimParams has to load the points first, and updateMeasurement
// has to run before the text is made if it is to show the current value. buildDimBlock works in
// the dimension's plane at height zero, and draws the leader in a further frame whose +X runs from
// the leader end towards the feature. It also changes the object: default text moves
// m_textPosition, and user-placed text can move m_leaderEndPoint, which setDimParams then writes
// back.
OdDbOrdinateDimensionPtr ordinateOf(const OdDbDimension* dim)
{
  OdDbOrdinateDimensionPtr ordinate = OdDbOrdinateDimension::castFrom(dim);
  if (ordinate.isNull()) throw OdError(eNotThatKindOfClass);
  return ordinate;
}

// Dropping the height makes the later distances and dot products purely planar.
OdGePoint3d inPlane(OdGePoint3d p, const OdGeMatrix3d& toPlane)
{
  p.transformBy(toPlane);
  p.z = 0.0;
  return p;
}

// The rotation about Z through the point that turns the direction onto +X.
OdGeMatrix3d frameOf(const OdGePoint3d& through, const OdGeVector3d& direction)
{
  return OdGeMatrix3d::rotation(-OdGeVector3d::kXAxis.angleTo(direction, OdGeVector3d::kZAxis), OdGeVector3d::kZAxis,
                                through);
}

// The crossings of the segment with the box of the half sizes about the centre, in the frame
// that turns the text direction onto +X; back in the plane.
OdArray<OdGePoint2d> boxCrossings(const OdGePoint3d& centre, const OdGeVector3d& textDirection, double halfWidth,
                                  double halfHeight, const OdGePoint3d& from, const OdGePoint3d& to)
{
  // The box test needs sides parallel to the axes, so the segment is turned instead of the box.
  // The centre is the fixed point of the rotation and needs no transform.
  const OdGeMatrix3d r = frameOf(centre, textDirection);
  OdGePoint3d a = from, b = to;
  a.transformBy(r);
  b.transformBy(r);
  const OdGeExtents3d box(OdGePoint3d(centre.x - halfWidth, centre.y - halfHeight, 0),
                          OdGePoint3d(centre.x + halfWidth, centre.y + halfHeight, 0));
  OdArray<OdGePoint2d> crossings;
  OdDimRecomputor::intersectSegmentWithBox(OdGePoint2d(a.x, a.y), OdGePoint2d(b.x, b.y), box, crossings);
  const OdGeMatrix3d back = r.inverse();
  for (OdGePoint2d& p : crossings) {
    OdGePoint3d q(p.x, p.y, 0.0);
    q.transformBy(back);
    p = OdGePoint2d(q.x, q.y);
  }
  return crossings;
}
}  // namespace

void OdOrdinateDimRecomputor::getDimParams(const OdDbDimension* dim, const OdDbObjectContextData* context)
{
  OdDimRecomputor::getDimParams(dim, context);
  OdDbOrdinateDimensionPtr ordinate = ordinateOf(dim);
  m_definingPoint = ordinate->definingPoint();
  m_leaderEndPoint = ordinate->leaderEndPoint();
  m_bUsingXAxis = ordinate->isUsingXAxis();
  // For this kind the inherited dimension-line point holds the origin that ordinates are measured
  // from.
  m_dimLinePoint = ordinate->origin();
}

void OdOrdinateDimRecomputor::setDimParams(OdDbDimension* dim, OdDbObjectContextData* context) const
{
  OdDimRecomputor::setDimParams(dim, context);
  OdDbOrdinateDimensionPtr ordinate = ordinateOf(dim);
  ordinate->setDefiningPoint(m_definingPoint);
  // With context data the leader end and origin are left alone on the dimension; the defining
  // point and the axis choice are written either way.
  if (!context) {
    ordinate->setLeaderEndPoint(m_leaderEndPoint);
    ordinate->setOrigin(m_dimLinePoint);
  }
  if (m_bUsingXAxis)
    ordinate->useXAxis();
  else
    ordinate->useYAxis();
}

void OdOrdinateDimRecomputor::updateMeasurement(OdDbDimStyleTableRecord*)
{
  // The right-hand matrix acts first: into the plane, then turned so that the horizontal axes fall
  // on X and Y. A feature at (7,3) with origin (2,1) and factor 2 measures 10 along X or 4 along
  // Y, whichever side it lies on.
  const OdGeMatrix3d toFrame = OdGeMatrix3d::rotation(m_dHorizontalRotation, OdGeVector3d::kZAxis) *
                               OdGeMatrix3d::worldToPlane(m_normal);
  OdGePoint3d f = m_definingPoint, o = m_dimLinePoint;
  f.transformBy(toFrame);
  o.transformBy(toFrame);
  m_dMeasurement = (m_bUsingXAxis ? std::fabs(f.x - o.x) : std::fabs(f.y - o.y)) * m_dDimlfac;
}

void OdOrdinateDimRecomputor::buildDimBlock(OdDbEntityPtrArray& entities, OdDbDimStyleTableRecord* record)
{
  const double gapValue = dimgap(record), gap = std::fabs(gapValue);
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  OdGePoint3d l = m_leaderEndPoint;
  l.transformBy(toPlane);
  // Kept aside so that a moved leader end can return to world coordinates at its old height.
  const double elevation = l.z;
  l.z = 0.0;
  const OdGePoint3d f = inPlane(m_definingPoint, toPlane), o = inPlane(m_dimLinePoint, toPlane);
  OdGeVector3d xAxis, yAxis;
  horizontalAxes(xAxis, yAxis);
  // An X ordinate is measured along the x axis, so its leader runs along y, and the reverse.
  OdGeVector3d d = m_bUsingXAxis ? yAxis : xAxis;
  const int tmove = dimtmove(record);
  const bool userPlaced = m_bUserTextPosition;
  const OdGePoint3d textSide =
      userPlaced && tmove != 2 ? OdGePoint3d(m_textPosition.x, m_textPosition.y, 0.0) : l;
  const double e = (textSide - f).dotProduct(d);
  // Makes d point from the text's side to the feature: with the feature at (0,0) and the leader
  // end at (5,20), d = (0,1) gives e = 20 and is reversed.
  if (e > 0 || (userPlaced && std::fabs(e) <= 1e-10)) d = -d;
  // The leader frame: d along +X, turning about the stored leader end.
  const OdGeMatrix3d s = frameOf(l, d);
  const OdGeMatrix3d sBack = s.inverse();
  OdGePoint3d fs = f;
  fs.transformBy(s);
  OdGePoint3d u = l;
  u.transformBy(s);
  const int tad = dimtad(record);
  const double a = dimasz(record);
  const bool textAbove = tad >= 1 && std::fabs(m_dTextRotation) <= 1e-10;

  OdRecomputorEngine engine;
  engine.setTextParams(dimjust(record), tad, gapValue);
  OdDbMTextPtr text, label, rate;
  createDimText(text, record);
  engine.m_textCenter = OdGePoint3d(m_textPosition.x, m_textPosition.y, 0.0);
  engine.calcTextExtents(text.get(), false);
  if (m_bInspection) {
    passInspectionFrame(engine);
    if (!text.isNull()) {
      createInspectionTexts(label, rate, record);
      engine.calcLabelExtents(label.get(), rate.get(), false);
    }
  }
  // Unrotated text of an X ordinate reads along its leader; a rotation of its own is counted from
  // the x axis instead.
  OdGeVector3d t = (m_bUsingXAxis && std::fabs(m_dTextRotation) <= 1e-10) ? yAxis : xAxis;
  t.rotateBy(m_dTextRotation, OdGeVector3d::kZAxis);
  double w = 0.0;
  if (!text.isNull()) {
    const double h = engine.textHeight(true);
    if (!userPlaced) {
      w = engine.textWidth(false);
      text->setLocation(l);
      const double halfWidth = w / 2 + gap, halfHeight = h / 2;
      const double diag = 2 * std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
      // The segment starts at the box's centre and is longer than its diagonal, so it leaves the
      // box once. Mirroring that exit point through the leader end puts the box's near edge on the
      // leader: with half width 6 and d = (-1,0), the exit is 6 to the left and the text centre
      // moves 6 to the right.
      const OdArray<OdGePoint2d> crossings = boxCrossings(l, t, halfWidth, halfHeight, l, l + d * (1.1 * diag));
      if (crossings.length() == 1) {
        const OdGePoint3d edge(crossings[0].x, crossings[0].y, 0.0);
        m_textPosition.x = l.x + (l.x - edge.x);
        m_textPosition.y = l.y + (l.y - edge.y);
      }
      // Half the height brings the text's edge onto the leader's line, with the gap added for a
      // boxed text; DIMTAD 4 puts it on the other side.
      if (textAbove) {
        OdGeVector3d up = t.perpVector();
        if (tad == 4) up = -up;
        const double lift = h / 2 + (engine.m_bBoxedText ? gap : 0.0);
        m_textPosition.x += up.x * lift;
        m_textPosition.y += up.y * lift;
      }
    }
    text->setLocation(OdGePoint3d(m_textPosition.x, m_textPosition.y, 0.0));
    text->setDirection(t);
    engine.m_textCenter = text->location();
    engine.m_textDirection = t;
  }
  if (userPlaced) {
    if (tmove != 2 && !text.isNull()) {
      const double h = engine.textHeight(true);
      const OdGePoint3d c = text->location();
      const OdGeVector3d dir = text->direction();
      // Turned to +X just while the width is read; the real direction is put back below.
      text->setDirection(OdGeVector3d::kXAxis);
      w = engine.textWidth(false);
      const double halfWidth = w / 2 + gap, halfHeight = h / 2;
      const double diag = 2 * std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
      // The line runs through the centre to both sides, so it can cross the box twice; the
      // crossing nearer the feature becomes the leader end.
      const OdArray<OdGePoint2d> crossings =
          boxCrossings(c, dir, halfWidth, halfHeight, c - d * (1.1 * diag), c + d * (1.1 * diag));
      if (crossings.isEmpty()) throw OdError(eInvalidIndex);
      OdGePoint3d best(crossings[0].x, crossings[0].y, 0.0);
      for (const OdGePoint2d& p : crossings) {
        const OdGePoint3d q(p.x, p.y, 0.0);
        if (q.distanceTo(f) <= best.distanceTo(f)) best = q;
      }
      l = best;
      if (textAbove) {
        const double lift = h / 2 + (engine.m_bBoxedText ? gap : 0.0);
        l -= t.perpVector() * lift;
      }
      text->setDirection(dir);
      engine.m_textDirection = dir;
    }
    // Without a text the stored leader end stays, as for DIMTMOVE 2.
    OdGePoint3d world(l.x, l.y, elevation);
    world.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
    m_leaderEndPoint = world;
    // The frame s still turns about the old leader end, so the feature point fs computed earlier
    // stays valid beside the new u.
    u = l;
    u.transformBy(s);
  }
  // The knee lies between two and four arrow sizes from the leader end. With size 1, the end at 0
  // and the feature at 10, its points are at 2 and 4; with the feature at 5, only 1 would remain,
  // so p2 is pulled back to 3.
  OdGePoint3d p1(u.x + 2 * a, u.y, 0.0), p2(u.x + 4 * a, fs.y, 0.0);
  if (fs.x - p2.x < 2 * a) p2.x = fs.x - 2 * a;
  // Extends the leader along the text. It comes after p1 and p2 so that the knee does not shift
  // with it.
  if (textAbove) u.x -= w + gap;
  auto leaderLine = [&](const OdGePoint3d& start, const OdGePoint3d& end) {
    OdDbLinePtr line = newLine(start, end, dimclre(record), OdInt16(dimlwe(record)), m_dimltex2);
    line->transformBy(sBack);
    entities.append(OdDbEntityPtr(line));
  };
  const double exo = dimexo(record);
  // A fixed length shortens the first line when there is room: with offset 1, length 3 and
  // distance 10, it runs 3 back from the knee and not 9.
  if (m_bDimfxlon && exo + m_dDimfxl < std::fabs(p2.x - fs.x))
    leaderLine(OdGePoint3d(p2.x + m_dDimfxl, p2.y, 0.0), p2);
  else
    leaderLine(OdGePoint3d(fs.x - exo, fs.y, 0.0), p2);
  leaderLine(p2, p1);
  leaderLine(p1, u);
  if (m_bInspection && !text.isNull()) engine.m_dTextRotation = text->rotation();
  appendDimTexts(engine, engine.m_textCenter, text.get(), label.get(), rate.get(), record, entities);
  addDefPoint(f, entities);
  // By now this is the final leader end, so the point agrees with the one stored for writing back.
  addDefPoint(l, entities);
  addDefPoint(o, entities);
}
