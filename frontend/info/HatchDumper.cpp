// The hatch dump: pattern or gradient, associativity, seed points and every boundary loop.
#include <cmath>

#include "database/hatches/OdDbHatch.h"
#include "database/objects/OdCmColor.h"
#include "frontend/info/EntityDumpers.h"
#include "frontend/info/InfoCast.h"
#include "frontend/info/InfoText.h"
#include "frontend/info/NurbsLines.h"
#include "frontend/info/ReportWriter.h"
#include "geometry/OdGeCircArc2d.h"
#include "geometry/OdGeEllipArc2d.h"
#include "geometry/OdGeEntityKind.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeLine2d.h"
#include "geometry/OdGeNurbCurve2d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGeVector3d.h"

namespace
{
// The header line of each associated entity that opens; an object of another class raises.
void dumpAssociatedObjects(const OdArray<OdDbObjectId>& ids, FILE* report)
{
  for (const OdDbObjectId& id : ids) {
    OdDbObjectPtr object = id.openObject(OdDbObject::kForRead);
    if (object.isNull()) continue;
    // The smart pointer made by infoCast is a temporary that lives until the end of the whole
    // statement, so the raw pointer taken from it stays valid during the call.
    dumpEntityHeader(infoCast<OdDbEntity>(object.get()).get(), report);
  }
}

// Writes a loop stored as vertices with optional bulges. Bulge j belongs to the segment that
// starts at vertex j; an empty bulge array means straight segments, and then only the vertices are
// written.
void dumpHatchPolylineLoop(int loop, const OdDbHatch* hatch, FILE* report)
{
  OdArray<OdGePoint2d> vertices;
  OdArray<double> bulges;
  hatch->getLoopAt(loop, vertices, bulges);
  const bool hasBulges = !bulges.isEmpty();
  for (unsigned j = 0; j < vertices.length(); ++j) {
    writeReportKey(infoFormat("Vertex %d", int(j)), infoPoint2d(vertices[j]), report);
    if (!hasBulges) continue;
    const double bulge = bulges.at(j);
    writeReportKey(infoFormat("Bulge %d", int(j)), infoReal(bulge), report);
    // A bulge is the tangent of a quarter of the arc's included angle, hence four times the
    // arctangent. A bulge of 1 gives pi, a half circle, written as 180.0d; a negative bulge gives
    // a negative angle.
    writeReportKey(infoFormat("Bulge angle %d", int(j)), infoAngle(4.0 * std::atan(bulge)), report);
  }
}

void dumpCircularArcEdge(const OdGeCircArc2d& arc, FILE* report)
{
  writeReportKey(u"Center", infoPoint2d(arc.center()), report);
  writeReportKey(u"Radius", infoReal(arc.radius()), report);
  writeReportKey(u"Start Angle", infoAngle(arc.startAng()), report);
  writeReportKey(u"End Angle", infoAngle(arc.endAng()), report);
  writeReportKey(u"Clockwise", infoBool(arc.isClockWise()), report);
}

void dumpEllipticalArcEdge(const OdGeEllipArc2d& arc, FILE* report)
{
  writeReportKey(u"Center", infoPoint2d(arc.center()), report);
  writeReportKey(u"Major Radius", infoReal(arc.majorRadius()), report);
  writeReportKey(u"Minor Radius", infoReal(arc.minorRadius()), report);
  writeReportKey(u"Major Axis", infoVector2d(arc.majorAxis()), report);
  writeReportKey(u"Minor Axis", infoVector2d(arc.minorAxis()), report);
  writeReportKey(u"Start Angle", infoAngle(arc.startAng()), report);
  writeReportKey(u"End Angle", infoAngle(arc.endAng()), report);
  writeReportKey(u"Clockwise", infoBool(arc.isClockWise()), report);
}

// Fetches the whole definition in one call, then leaves the control points, knots and weights to
// writeNurbsLines. The lambda tells that shared writer how to print a 2D point.
void dumpNurbsEdge(const OdGeNurbCurve2d& curve, FILE* report)
{
  int degree = 0;
  bool rational = false, periodic = false;
  OdGeKnotVector knots;
  OdGePoint2dArray controlPoints;
  OdGeDoubleArray weights;
  curve.getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
  writeReportKey(u"Degree", infoInt(degree), report);
  writeReportKey(u"Rational", infoBool(rational), report);
  writeReportKey(u"Periodic", infoBool(periodic), report);
  writeNurbsLines(u"Number of Control Points", controlPoints, knots, rational, weights,
                  [](const OdGePoint2d& p) { return infoPoint2d(p); }, report);
}

// Writes a loop stored as separate curves. An edge gets its kind, then the lines special to that
// kind, then the end points and closed flag that apply to every kind.
void dumpHatchEdgeLoop(int loop, const OdDbHatch* hatch, FILE* report)
{
  OdArray<OdGeCurve2d*> edges;
  hatch->getLoopAt(loop, edges);
  for (unsigned j = 0; j < edges.length(); ++j) {
    const OdGeCurve2d* edge = edges[j];
    // A null edge is left out but still uses up its index, so the numbers in the report remain
    // positions in the loop's array.
    if (!edge) continue;
    const int kind = int(edge->type());
    writeReportKey(infoFormat("Edge %d", int(j)), odGeEntityKindName(kind), report);
    // The static casts rest entirely on the kind compared just before them. A kind outside these
    // three tests, such as a line segment, gets no special lines and goes straight to its end
    // points.
    if (kind == int(OdGe::kCircArc2d)) dumpCircularArcEdge(*static_cast<const OdGeCircArc2d*>(edge), report);
    if (kind == int(OdGe::kEllipArc2d)) dumpEllipticalArcEdge(*static_cast<const OdGeEllipArc2d*>(edge), report);
    if (kind == int(OdGe::kNurbCurve2d)) dumpNurbsEdge(*static_cast<const OdGeNurbCurve2d*>(edge), report);
    OdGeInterval interval;
    edge->getInterval(interval);
    // The end points are evaluated at the bounds of the curve's parameter interval, which works
    // without knowing the curve's class. On a full circle both lines show the same point.
    writeReportKey(u"Start Point", infoPoint2d(edge->evalPoint(interval.lowerBound())), report);
    writeReportKey(u"End Point", infoPoint2d(edge->evalPoint(interval.upperBound())), report);
    writeReportKey(u"Closed", infoBool(edge->isClosed()), report);
  }
}
}  // namespace

// Writes the hatch from the general to the particular: style and kind, pattern or gradient,
// associated objects, seed points, loops, plane and the common entity data. The line order is the
// layout of the report, so moving a call moves its lines.
void OdDbHatch_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  // Done before the header is written, so an entity of another class raises without leaving a
  // partial dump behind.
  OdDbHatchPtr hatch = infoCast<OdDbHatch>(entity);
  dumpEntityHeader(entity, report);
  writeReportKey(u"Hatch Style", infoEnum(kInfoHatchStyle, int(hatch->hatchStyle())), report);
  writeReportKey(u"Hatch Object Type", infoEnum(kInfoHatchObjectType, int(hatch->hatchObjectType())), report);
  writeReportKey(u"Is Hatch", infoBool(hatch->isHatch()), report);
  writeReportKey(u"Is Gradient", infoBool(hatch->isGradient()), report);
  if (hatch->isHatch()) {
    const int type = int(hatch->patternType());
    writeReportKey(u"Pattern Type", infoEnum(kInfoHatchPatternType, type), report);
    // Type 0 is the user-defined pattern of kHatchPatternType, described by angle, spacing and
    // doubling. Types 1 and 2, predefined and custom, go by name instead.
    if (type == 0) {
      writeReportKey(u"Pattern Angle", infoAngle(hatch->patternAngle()), report);
      writeReportKey(u"Pattern Double", infoBool(hatch->patternDouble()), report);
      writeReportKey(u"Pattern Space", infoReal(hatch->patternSpace()), report);
    } else if (type == 1 || type == 2) {
      writeReportKey(u"Pattern Name", infoString(hatch->patternName()), report);
      writeReportKey(u"Solid Fill", infoBool(hatch->isSolidFill()), report);
      // Angle and scale are written only for a line pattern; a solid fill has no lines they could
      // act on.
      if (!hatch->isSolidFill()) {
        writeReportKey(u"Pattern Angle", infoAngle(hatch->patternAngle()), report);
        writeReportKey(u"Pattern Scale", infoReal(hatch->patternScale()), report);
      }
    }
  }
  if (hatch->isGradient()) {
    writeReportKey(u"Gradient Type", infoInt(int(hatch->gradientType())), report);
    writeReportKey(u"Gradient Name", infoString(hatch->gradientName()), report);
    writeReportKey(u"Gradient Angle", infoAngle(hatch->gradientAngle()), report);
    writeReportKey(u"Gradient Shift", infoReal(hatch->gradientShift()), report);
    writeReportKey(u"Gradient One-Color Mode", infoBool(hatch->getGradientOneColorMode()), report);
    // The shade or tint value is written only in one-color mode, where the second color is derived
    // from the first.
    if (hatch->getGradientOneColorMode())
      writeReportKey(u"ShadeTintValue", infoReal(hatch->getShadeTintValue()), report);
    OdArray<OdCmColor> colors;
    OdArray<double> values;
    hatch->getGradientColors(colors, values);
    // Colors and values are parallel arrays: value i is the position of color i in the gradient.
    // The count is taken from the colors.
    for (unsigned i = 0; i < colors.length(); ++i) {
      writeReportKey(infoFormat("Color         %d", int(i)), infoColor(colors[i]), report);
      writeReportKey(infoFormat("Interpolation %d", int(i)), infoReal(values.at(i)), report);
    }
  }
  writeReportKey(u"Associated objects", infoBool(hatch->associative()), report);
  OdArray<OdDbObjectId> ids;
  hatch->getAssocObjIds(ids);
  // Called whether or not the hatch is associative; an empty id array simply writes nothing. The
  // loops below differ, since they ask for their ids only on an associative hatch.
  dumpAssociatedObjects(ids, report);
  writeReportKey(u"Seed points", infoInt(hatch->numSeedPoints()), report);
  for (int i = 0; i < hatch->numSeedPoints(); ++i) {
    OdGePoint2d seed;
    hatch->getSeedPointAt(i, seed);
    writeReportKey(infoFormat("Seed point %d", i), infoPoint2d(seed), report);
  }
  writeReportKey(u"Loops", infoInt(hatch->numLoops()), report);
  for (int i = 0; i < hatch->numLoops(); ++i) {
    const int type = int(hatch->loopTypeAt(i));
    writeReportKey(infoFormat("Loop %d", i), infoHatchLoopType(type), report);
    // Bit 2 marks a polyline loop and decides which getLoopAt overload fits its data. Type 3,
    // external and polyline, takes the vertex form; type 1, external alone, takes the edge form.
    if (type & 2)
      dumpHatchPolylineLoop(i, hatch.get(), report);
    else
      dumpHatchEdgeLoop(i, hatch.get(), report);
    if (!hatch->associative()) continue;
    writeReportLine(OdString(u"Associated objects"), OdString(), 1, report);
    OdArray<OdDbObjectId> loopIds;
    hatch->getAssocObjIdsAt(i, loopIds);
    dumpAssociatedObjects(loopIds, report);
  }
  writeReportKey(u"Elevation", infoReal(hatch->elevation()), report);
  writeReportKey(u"Normal", infoVector(hatch->normal()), report);
  dumpEntityData(entity, report);
}
