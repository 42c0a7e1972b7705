// Od3PointAngularDimRecomputor: angular dimensions: their points, measurement, text and block.
#include "modeler/dimblock/OdAngularDimRecomputor.h"
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include "database/dimensions/OdDb2LineAngularDimension.h"
#include "database/dimensions/OdDb3PointAngularDimension.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbLine.h"
#include "database/filing/OdResBuf.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "geometry/OdGeMatrix3d.h"
#include "modeler/dimblock/OdAngularRecomputorEngine.h"
#include "modeler/dimblock/OdDimBlockMath.h"
#include "runtime/OdError.h"

using dimblock::angleOf;
using dimblock::flat;
using dimblock::kPi;

namespace {
// Reads the points of three-point and two-line angular dimensions, measures and formats the angle,
// and builds the block. Both kinds end in buildAngularBlock, which works in the dimension's plane
// through one engine; the three-point kind hands over raw points, the two-line kind first finds
// the vertex and the sector holding the arc point. Stored points are in world coordinates, so they
// are flattened on the way in, and the arc point is turned back to world coordinates on the way
// out. Definition points are added after the build, because the build moves the arc point.
OdGePoint3d world(OdGePoint3d p, const OdGeVector3d& normal)
{
  p.transformBy(OdGeMatrix3d::planeToWorld(normal));
  return p;
}

template <class Kind>
OdSmartPtr<Kind> angularKind(const OdDbDimension* dim)
{
  OdSmartPtr<Kind> kind = Kind::castFrom(dim);
  // A dimension of another class stops the work here with an exception, so callers can use the
  // returned pointer without a check.
  if (kind.isNull()) throw OdError(eNotThatKindOfClass);
  return kind;
}

// The arc point into the dimension (no context data is kept).
template <class Kind>
void writeArcPoint(OdDbDimension* dim, OdDbObjectContextData* context, const OdGePoint3d& point)
{
  OdSmartPtr<Kind> angular = angularKind<Kind>(dim);
  if (!context) angular->setArcPoint(point);
}

// The flag after the 387 item of the angular extension data.
bool extensionArcFlag(const OdDbDimension* dim)
{
  OdResBufPtr chain = dim->xData(OD_T("ACAD_DSTYLE_DIMANGULAR_EXTENSION"));
  OdResBufPtr value = findXDataValue(chain.get(), 387);
  // Absent extension data reads as off, just like a stored zero.
  return !value.isNull() && value->getInt16() != 0;
}

bool onSegment(const OdGePoint3d& a, const OdGePoint3d& p, const OdGePoint3d& b)
{
  // The detour through p equals the direct length only if p lies between a and b. The tolerance is
  // on the excess length: on a segment of length 10, a point 4 along and 0.01 aside has an excess
  // of about 2.1e-5 and is rejected.
  return std::fabs(a.distanceTo(p) + p.distanceTo(b) - a.distanceTo(b)) < 1e-6;
}

// The candidate nearest to the point; a tie goes to the later one.
OdGePoint3d nearestOf(const OdGePoint3d& p, std::initializer_list<OdGePoint3d> candidates)
{
  OdGePoint3d best = *candidates.begin();
  double d = 1e300;
  for (const OdGePoint3d& c : candidates)
    if (p.distanceTo(c) <= d) {
      d = p.distanceTo(c);
      best = c;
    }
  return best;
}

bool insideSector(const OdGeVector3d& a, const OdGeVector3d& v, const OdGeVector3d& b)
{
  // Holds for sectors below 180 degrees, where both turns must be counter-clockwise. A direction
  // along either side counts as inside, and so does a zero vector.
  return a.crossProduct(v).z >= 0 && v.crossProduct(b).z >= 0;
}
}  // namespace

void Od3PointAngularDimRecomputor::getDimParams(const OdDbDimension* dim, const OdDbObjectContextData* context)
{
  OdDimRecomputor::getDimParams(dim, context);
  OdDb3PointAngularDimensionPtr angular = angularKind<OdDb3PointAngularDimension>(dim);
  m_extLine1Point = angular->xLine1Point();
  m_extLine2Point = angular->xLine2Point();
  m_centerPoint = angular->centerPoint();
  m_dimLinePoint = angular->arcPoint();
  m_bExtensionArc = extensionArcFlag(dim);
}

void Od3PointAngularDimRecomputor::setDimParams(OdDbDimension* dim, OdDbObjectContextData* context) const
{
  OdDimRecomputor::setDimParams(dim, context);
  writeArcPoint<OdDb3PointAngularDimension>(dim, context, m_dimLinePoint);
}

void Od2LineAngularDimRecomputor::getDimParams(const OdDbDimension* dim, const OdDbObjectContextData* context)
{
  OdDimRecomputor::getDimParams(dim, context);
  OdDb2LineAngularDimensionPtr angular = angularKind<OdDb2LineAngularDimension>(dim);
  m_arcPoint = angular->arcPoint();
  m_extLine1Point = angular->xLine1Start();
  m_extLine2Point = angular->xLine1End();
  m_centerPoint = angular->xLine2Start();
  m_dimLinePoint = angular->xLine2End();
  m_bExtensionArc = extensionArcFlag(dim);
}

void Od2LineAngularDimRecomputor::setDimParams(OdDbDimension* dim, OdDbObjectContextData* context) const
{
  OdDimRecomputor::setDimParams(dim, context);
  writeArcPoint<OdDb2LineAngularDimension>(dim, context, m_arcPoint);
}

// The angle is the one whose sweep holds the arc point, so it can exceed 180 degrees: rays at 0
// and 90 degrees with the arc point at 200 give 270.
void Od3PointAngularDimRecomputor::updateMeasurement(OdDbDimStyleTableRecord*)
{
  OdAngularRecomputorEngine engine(false);
  engine.m_xLine1Point = m_extLine1Point;
  engine.m_xLine2Point = m_extLine2Point;
  engine.m_vertex = m_centerPoint;
  engine.m_arcPoint = m_dimLinePoint;
  // Comes after the points are set, because it transforms in place what the engine holds at that
  // moment.
  engine.transformBy(OdGeMatrix3d::worldToPlane(m_normal));
  m_dMeasurement = engine.measureAngle();
}

void Od2LineAngularDimRecomputor::computeLineGeometry(OdGePoint3d& vertex, OdGeVector3d& a, OdGeVector3d& b,
                                                      double& radius, int& exchanges) const
{
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  const OdGePoint3d l2e = flat(m_dimLinePoint, toPlane), l2s = flat(m_centerPoint, toPlane);
  const OdGePoint3d l1s = flat(m_extLine1Point, toPlane), l1e = flat(m_extLine2Point, toPlane);
  const OdGePoint3d arc = flat(m_arcPoint, toPlane);
  a = l2s - l2e;
  b = l1e - l1s;
  a.z = b.z = 0.0;
  const double den = a.x * b.y - a.y * b.x;
  // The determinant grows with both lengths, so the limit for parallel lines is scaled by them,
  // but not below 1e-10.
  if (std::fabs(den) > 1e-10 * std::max(1.0, a.length() * b.length())) {
    const double t = ((l1s.x - l2e.x) * b.y - (l1s.y - l2e.y) * b.x) / den;
    vertex = l2e + a * t;
    vertex.z = 0.0;
  } else if (l2e.isEqualTo(l1e) || l2s.isEqualTo(l1e)) {
    vertex = l1e;
  } else {
    vertex = l1s;
  }
  const OdGeVector3d f = arc - vertex;
  radius = vertex.distanceTo(arc);
  exchanges = 0;
  if (a.angleTo(b, OdGeVector3d::kZAxis) > kPi) {
    std::swap(a, b);
    ++exchanges;
  }
  if (a.angleTo(b, OdGeVector3d::kZAxis) > kPi / 2) {
    const OdGeVector3d oldA = a;
    a = b;
    b = -oldA;
    ++exchanges;
  }
  // Tries the sector, its opposite and then the two neighbours until one holds the arc point.
  // Negating both rays keeps each on its line and is not counted. With rays at 0 and 60 degrees
  // and the arc point at 100, the last try gives 60 to 180, a measurement of 120 degrees.
  if (!insideSector(a, f, b)) {
    a = -a;
    b = -b;
    if (!insideSector(a, f, b)) {
      const OdGeVector3d oldA = a;
      a = b;
      b = -oldA;
      ++exchanges;
      if (!insideSector(a, f, b)) {
        a = -a;
        b = -b;
      }
    }
  }
}

void Od2LineAngularDimRecomputor::updateMeasurement(OdDbDimStyleTableRecord*)
{
  OdGePoint3d vertex;
  OdGeVector3d a, b;
  double radius;
  int exchanges;
  computeLineGeometry(vertex, a, b, radius, exchanges);
  // The unsigned angle is enough, since the chosen sector stays below 180 degrees whichever ray
  // comes first.
  m_dMeasurement = a.angleTo(b);
}

void Od3PointAngularDimRecomputor::formatValue(OdString& result, double value, int unit, int precision, double,
                                               int zeros, OdChar separator, int, bool, bool, double) const
{
  if (unit > 4) return;
  const double d = value / kPi * 180.0;
  if (unit == 1) {
    // Each unit takes the whole part and hands the rest on: 30.5125 degrees gives 30 degrees,
    // 30.75 minutes, and so 30 minutes and 45 seconds.
    const int whole = int(std::floor(d));
    const double m = (d - whole) * 60;
    const int minutes = int(std::floor(m));
    const double s = (m - minutes) * 60;
    // Formatting halves the four percent signs, so 30 becomes 30%%d, the text code for a degree
    // sign.
    result.format(OD_T("%i%%%%d"), whole);
    if (precision > 0) {
      OdString part;
      part.format(OD_T("%i'"), minutes);
      result += part;
    }
    if (precision > 2) {
      // Precisions 3 and 4 show whole seconds, and each step from 5 to 8 adds one decimal.
      static const OdChar* const forms[] = {OD_T("%.0lf"), OD_T("%.0lf"), OD_T("%.1lf"), OD_T("%.2lf"),
                                            OD_T("%.3lf"), OD_T("%.4lf")};
      OdString part;
      if (precision <= 8) part.format(forms[precision - 3], s);
      result += part + OD_T("\"");
    }
    return;
  }
  double v = d;
  const OdChar* suffix = OD_T("%%d");
  if (unit == 2) {
    v = value * 200 / kPi;
    suffix = OD_T("g");
  } else if (unit == 3) {
    v = value;
    suffix = OD_T("r");
  }
  formatDecimal(result, (zeros & 1) != 0, (zeros & 2) != 0, precision, v, 0.0, separator);
  result += suffix;
}

void Od3PointAngularDimRecomputor::formatDimensionText(OdString& result, const OdDbDimStyleTableRecord* record) const
{
  const int zin = dimazin(record), unit = dimaunit(record);
  const int precision = dimadec(record) == -1 ? dimdec(record) : dimadec(record);
  const OdChar sep = OdChar(dimdsep(record));
  double tm = dimtm(record), tp = dimtp(record);
  // The tolerances are given in the displayed unit, but the measurement is in radians and
  // formatValue converts from radians. 0.5 degrees is passed on as about 0.00873 and prints as 0.5
  // again.
  if (unit == 0 || unit == 1) {
    tm *= kPi / 180;
    tp *= kPi / 180;
  } else if (unit == 2) {
    tm *= kPi / 200;
    tp *= kPi / 200;
  }
  // Override text without the <> mark replaces the measurement entirely, so nothing is formatted.
  if (!m_dimText.isEmpty() && m_dimText.find(OD_T("<>")) < 0) {
    result = m_dimText;
    result.replace(OD_T("\\X"), OD_T("\\P"));
    return;
  }
  bool tolerance = dimtol(record), limits = dimlim(record);
  // When both are switched on, the tolerance wins over the limits.
  if (tolerance && limits) limits = false;
  OdString value;
  formatMeasurement(value, limits, tolerance, m_dMeasurement, unit, tm, tp, zin, dimtfac(record), precision, 0.0,
                    sep, 0, dimtxt(record), zin, precision, dimpost(record));
  if (dimtolj(record) != 0) {
    OdString prefix;
    prefix.format(OD_T("\\A%i;"), int(dimtolj(record)));
    value = prefix + value;
  }
  result = value;
  // The formatted value, including its alignment prefix, goes in at each mark: with 45%%d, the
  // override "<> TYP" becomes "45%%d TYP".
  if (m_dimText.find(OD_T("<>")) >= 0) {
    result = m_dimText;
    result.replace(OD_T("<>"), value.c_str());
  }
  result.replace(OD_T("\\X"), OD_T("\\P"));
}

void Od3PointAngularDimRecomputor::buildDimBlock(OdDbEntityPtrArray& entities, OdDbDimStyleTableRecord* record)
{
  OdAngularRecomputorEngine engine(false);
  engine.m_vertex = m_centerPoint;
  engine.m_arcPoint = m_dimLinePoint;
  engine.m_xLine1Point = m_extLine1Point;
  engine.m_xLine2Point = m_extLine2Point;
  engine.transformBy(OdGeMatrix3d::worldToPlane(m_normal));
  buildAngularBlock(engine, entities, record, m_dimLinePoint);
  // These points follow the build on purpose: buildAngularBlock has rewritten m_dimLinePoint
  // through its reference argument, and the last definition point must be the new one.
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  addDefPoint(flat(m_centerPoint, toPlane), entities);
  addDefPoint(flat(m_extLine1Point, toPlane), entities);
  addDefPoint(flat(m_extLine2Point, toPlane), entities);
  addDefPoint(flat(m_dimLinePoint, toPlane), entities);
}

void Od2LineAngularDimRecomputor::buildDimBlock(OdDbEntityPtrArray& entities, OdDbDimStyleTableRecord* record)
{
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  const OdGePoint3d l2e = flat(m_dimLinePoint, toPlane), l2s = flat(m_centerPoint, toPlane);
  const OdGePoint3d l1s = flat(m_extLine1Point, toPlane), l1e = flat(m_extLine2Point, toPlane);
  OdGePoint3d vertex;
  OdGeVector3d a, b;
  double radius;
  int exchanges;
  computeLineGeometry(vertex, a, b, radius, exchanges);
  const auto defPoints = [&]() {
    addDefPoint(flat(m_arcPoint, toPlane), entities);
    addDefPoint(l2s, entities);
    addDefPoint(l1s, entities);
    addDefPoint(l1e, entities);
    addDefPoint(l2e, entities);
  };
  // A line without length gives no ray to normalize, so the block gets its definition points and
  // nothing else.
  if (a.isZeroLength() || b.isZeroLength()) {
    defPoints();
    return;
  }
  if (m_bUserTextPosition && dimtmove(record) == 0)
    radius = vertex.distanceTo(OdGePoint3d(m_textPosition.x, m_textPosition.y, 0.0));
  if (exchanges % 2 == 1) std::swap(a, b);
  OdAngularRecomputorEngine engine(true);
  engine.m_dStartAngle = angleOf(a);
  engine.m_dEndAngle = angleOf(b);
  engine.m_dimLine1Point = vertex + a.normal() * radius;
  engine.m_dimLine2Point = vertex + b.normal() * radius;
  engine.m_dRadius = radius;
  engine.m_dOriginDistance = radius;
  engine.m_vertex = vertex;
  engine.m_arcPoint = flat(m_arcPoint, toPlane);
  // The origin of each side: none needed when the arc end lies on its line.
  const auto origin = [&vertex](const OdGePoint3d& end, const OdGePoint3d& p, const OdGePoint3d& q,
                                OdGePoint3d& out) {
    if (onSegment(p, end, q)) {
      // No extension line is needed here, but an origin on the ray's own side is still returned,
      // because setupRays derives the ray's direction from it.
      out = (end - vertex).isCodirectionalTo(p - vertex) ? p : q;
      return false;
    }
    out = nearestOf(end, {p, q, vertex});
    return true;
  };
  engine.m_bExtLine1 = origin(engine.m_dimLine1Point, l2e, l2s, engine.m_xLine1Point);
  engine.m_bExtLine2 = origin(engine.m_dimLine2Point, l1s, l1e, engine.m_xLine2Point);
  buildAngularBlock(engine, entities, record, m_arcPoint);
  defPoints();
}

void Od3PointAngularDimRecomputor::buildAngularBlock(OdAngularRecomputorEngine& engine, OdDbEntityPtrArray& entities,
                                                     OdDbDimStyleTableRecord* record, OdGePoint3d& arcPoint)
{
  const bool twoLine = engine.m_bTwoLine;
  horizontalAxes(engine.m_horizontalX, engine.m_horizontalY);
  engine.setTextParams(dimjust(record), dimtad(record), dimgap(record));
  OdDbMTextPtr text, label, rate;
  createDimText(text, record);
  if (m_bInspection) {
    passInspectionFrame(engine);
    createInspectionTexts(label, rate, record);
  }
  const int tmove = dimtmove(record);
  const OdGePoint3d userText(m_textPosition.x, m_textPosition.y, 0.0);

  // Rays and arc.
  if (m_bUserTextPosition && tmove == 0) {
    // With DIMTMOVE 0 the arc follows the text, so the radius has to be settled before the arc
    // points and arrow angles are derived from it.
    engine.m_textCenter = userText;
    engine.placeArcPointAtText();
    arcPoint = world(engine.m_arcPoint, m_normal);
  }
  if (twoLine) {
    // In the other case placeArcPointAtText has already set up the rays through orderRays.
    if (!(m_bUserTextPosition && tmove == 0)) engine.setupRays();
  } else {
    engine.setupArc();
    engine.computeArcAngles();
  }

  // Placed after the rays and arc, since the arrow sizes are also turned into angles at the arc's
  // radius.
  passAngularArrowParams(engine, record);

  placeAngularText(engine, text.get(), label.get(), rate.get(), record, false);
  addEngineLeader(engine, entities, record);

  if (!text.isNull()) {
    // Measured again, because placeAngularText has since given the text its final direction and
    // place.
    engine.calcTextExtents(text.get(), true);
    engine.m_dTextRotation = text->rotation();
  } else {
    engine.m_bTextOnArc = false;
  }
  // Must precede prepareAngularArcs: it sets the gap and may still move the arrowheads outside.
  engine.computeTextCrossings(true);

  if (!twoLine) {
    makeExtensionLine1(engine.m_xLine1Point, engine.m_dimLine1Point, entities, record, 0.0);
    makeExtensionLine2(engine.m_xLine2Point, engine.m_dimLine2Point, entities, record, 0.0);
  } else {
    const bool swapped = engine.m_bSidesExchanged;
    if (engine.m_bExtLine1) {
      if (swapped)
        makeExtensionLine2(engine.m_xLine1Point, engine.m_dimLine1Point, entities, record, 0.0);
      else
        makeExtensionLine1(engine.m_xLine1Point, engine.m_dimLine1Point, entities, record, 0.0);
    }
    if (engine.m_bExtLine2) {
      if (swapped)
        makeExtensionLine1(engine.m_xLine2Point, engine.m_dimLine2Point, entities, record, 0.0);
      else
        makeExtensionLine2(engine.m_xLine2Point, engine.m_dimLine2Point, entities, record, 0.0);
    }
  }

  const bool soxd = dimsoxd(record);
  const bool skipArc = prepareAngularArcs(engine, entities, record, true, true);
  addAngularArcs(engine, entities, record, skipArc, true);

  if (engine.m_bArrowsInside || !soxd) {
    makeArrowhead1(engine.m_arrow1Tip, engine.m_arrow1Dir, entities, record);
    makeArrowhead2(engine.m_arrow2Tip, engine.m_arrow2Dir, entities, record);
  }

  appendDimTexts(engine, engine.m_textCenter, text.get(), label.get(), rate.get(), record, entities);

  if (m_bUserTextPosition && m_bExtensionArc) {
    // Placement may have shifted the text centre, so the user's own point is restored before the
    // extension arc is judged.
    engine.m_textCenter = userText;
    if (engine.computeExtensionArc(tmove)) addEngineArc(engine, engine.m_dExtStart, engine.m_dExtEnd, entities, record);
  }

  engine.placeArcPointAwayFromText();
  arcPoint = world(engine.m_arcPoint, m_normal);

  // Only 1 to 9 are valid attachment points; with another value the text keeps the one it has.
  if (!text.isNull() && m_attachmentPoint >= 1 && m_attachmentPoint <= 9)
    text->setAttachmentMovingLocation(OdDbMText::AttachmentPoint(m_attachmentPoint));
}
