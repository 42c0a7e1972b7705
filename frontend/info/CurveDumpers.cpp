// The dumps of lines, circles, arcs, ellipses, rays, construction lines, polylines and splines.
#include <cmath>

#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbRay.h"
#include "database/entities/OdDbSpline.h"
#include "database/entities/OdDbXline.h"
#include "frontend/info/EntityDumpers.h"
#include "frontend/info/InfoCast.h"
#include "frontend/info/InfoText.h"
#include "frontend/info/NurbsLines.h"
#include "frontend/info/ReportWriter.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

namespace
{
// The first two lines of a vertex block: "<class>" = index, then its handle.
void dumpVertexStart(const OdDbEntity* vertex, int index, FILE* report)
{
  writeReportKey(infoClass(vertex->isA()), infoInt(index), report);
  writeReportKey(u"Handle", infoHandle(vertex->objectId().getHandle()), report);
}

void dump2dVertex(const OdDb2dVertex* vertex, int index, FILE* report)
{
  dumpVertexStart(vertex, index, report);
  writeReportKey(u"Vertex Type", infoEnum(kInfo2dVertexType, int(vertex->vertexType())), report);
  writeReportKey(u"Position", infoPoint(vertex->position()), report);
  writeReportKey(u"Start Width", infoReal(vertex->startWidth()), report);
  writeReportKey(u"End Width", infoReal(vertex->endWidth()), report);
  writeReportKey(u"Bulge", infoReal(vertex->bulge()), report);
  if (vertex->bulge() != 0.0) writeReportKey(u"Bulge Angle", infoAngle(4.0 * std::atan(vertex->bulge())), report);
  writeReportKey(u"Tangent Used", infoBool(vertex->isTangentUsed()), report);
  if (vertex->isTangentUsed()) writeReportKey(u"Tangent", infoReal(vertex->tangent()), report);
}

void dump3dPolylineVertex(const OdDb3dPolylineVertex* vertex, int index, FILE* report)
{
  dumpVertexStart(vertex, index, report);
  writeReportKey(u"Type", infoEnum(kInfo3dVertexType, int(vertex->vertexType())), report);
  writeReportKey(u"Position", infoPoint(vertex->position()), report);
}

// Every vertex of the iterator that opens, numbered by its place in the walk.
template <class Vertex, class Write>
void walkVertices(OdDbObjectIterator* it, Write write)
{
  int index = 0;
  for (; !it->done(); it->step(), ++index) {
    OdDbEntityPtr entity = it->entity();
    if (entity.isNull()) continue;
    write(infoCast<Vertex>(entity.get()).get(), index);
  }
}

void dumpRayData(const OdGePoint3d& base, const OdGeVector3d& direction, OdDbEntity* entity, FILE* report)
{
  dumpEntityHeader(entity, report);
  writeReportKey(u"Base Point", infoPoint(base), report);
  writeReportKey(u"Unit Direction", infoVector(direction), report);
  dumpCurveData(entity, report);
}
}  // namespace

void OdDbLine_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbLinePtr line = infoCast<OdDbLine>(entity);
  dumpEntityHeader(entity, report);
  writeReportKey(u"Normal", infoVector(line->normal()), report);
  writeReportKey(u"Thickness", infoReal(line->thickness()), report);
  dumpEntityData(entity, report);
}

void OdDbCircle_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbCirclePtr circle = infoCast<OdDbCircle>(entity);
  dumpEntityHeader(entity, report);
  writeReportKey(u"Center", infoPoint(circle->center()), report);
  writeReportKey(u"Radius", infoReal(circle->radius()), report);
  writeReportKey(u"Diameter", infoReal(2.0 * circle->radius()), report);
  writeReportKey(u"Normal", infoVector(circle->normal()), report);
  writeReportKey(u"Thickness", infoReal(circle->thickness()), report);
  dumpCurveData(entity, report);
}

void OdDbArc_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbArcPtr arc = infoCast<OdDbArc>(entity);
  dumpEntityHeader(entity, report);
  writeReportKey(u"Center", infoPoint(arc->center()), report);
  writeReportKey(u"Radius", infoReal(arc->radius()), report);
  writeReportKey(u"Start Angle", infoAngle(arc->startAngle()), report);
  writeReportKey(u"End Angle", infoAngle(arc->endAngle()), report);
  writeReportKey(u"Normal", infoVector(arc->normal()), report);
  writeReportKey(u"Thickness", infoReal(arc->thickness()), report);
  dumpCurveData(entity, report);
}

void OdDbEllipse_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbEllipsePtr ellipse = infoCast<OdDbEllipse>(entity);
  dumpEntityHeader(entity, report);
  writeReportKey(u"Center", infoPoint(ellipse->center()), report);
  writeReportKey(u"Major Axis", infoVector(ellipse->majorAxis()), report);
  writeReportKey(u"Minor Axis", infoVector(ellipse->minorAxis()), report);
  writeReportKey(u"Major Radius", infoReal(ellipse->majorAxis().length()), report);
  writeReportKey(u"Minor Radius", infoReal(ellipse->minorAxis().length()), report);
  writeReportKey(u"Radius Ratio", infoReal(ellipse->radiusRatio()), report);
  writeReportKey(u"Start Angle", infoAngle(ellipse->startAngle()), report);
  writeReportKey(u"End Angle", infoAngle(ellipse->endAngle()), report);
  writeReportKey(u"Normal", infoVector(ellipse->normal()), report);
  dumpCurveData(entity, report);
}

void OdDbRay_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbRayPtr ray = infoCast<OdDbRay>(entity);
  dumpRayData(ray->originPoint(), ray->direction(), entity, report);
}

void OdDbXline_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbXlinePtr xline = infoCast<OdDbXline>(entity);
  dumpRayData(xline->originPoint(), xline->direction(), entity, report);
}

void OdDb2dPolyline_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDb2dPolylinePtr polyline = infoCast<OdDb2dPolyline>(entity);
  dumpEntityHeader(entity, report);
  writeReportKey(u"Elevation", infoReal(polyline->elevation()), report);
  writeReportKey(u"Normal", infoVector(polyline->normal()), report);
  writeReportKey(u"Thickness", infoReal(polyline->thickness()), report);
  OdDbObjectIteratorPtr it = polyline->vertexIterator();
  walkVertices<OdDb2dVertex>(it.get(), [report](const OdDb2dVertex* v, int i) { dump2dVertex(v, i, report); });
  dumpCurveData(entity, report);
}

void OdDb3dPolyline_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDb3dPolylinePtr polyline = infoCast<OdDb3dPolyline>(entity);
  dumpEntityHeader(entity, report);
  OdDbObjectIteratorPtr it = polyline->vertexIterator();
  walkVertices<OdDb3dPolylineVertex>(it.get(), [report](const OdDb3dPolylineVertex* v, int i) {
    dump3dPolylineVertex(v, i, report);
  });
  dumpCurveData(entity, report);
}

void OdDbPolyline_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbPolylinePtr polyline = infoCast<OdDbPolyline>(entity);
  dumpEntityHeader(entity, report);
  const bool hasWidth = polyline->hasWidth();
  const bool hasBulges = polyline->hasBulges();
  writeReportKey(u"Has Width", infoBool(hasWidth), report);
  if (!hasWidth) writeReportKey(u"Constant Width", infoReal(polyline->getConstantWidth()), report);
  writeReportKey(u"Has Bulges", infoBool(hasBulges), report);
  writeReportKey(u"Elevation", infoReal(polyline->elevation()), report);
  writeReportKey(u"Normal", infoVector(polyline->normal()), report);
  writeReportKey(u"Thickness", infoReal(polyline->thickness()), report);
  for (unsigned i = 0; i < polyline->numVerts(); ++i) {
    const int type = int(polyline->segType(i));
    writeReportKey(u"Segment Type", infoEnum(kInfoSegmentType, type), report);
    OdGePoint3d point;
    polyline->getPointAt(i, point);
    writeReportKey(u"Point", infoPoint(point), report);
    if (hasWidth) {
      double startWidth = 0.0, endWidth = 0.0;
      polyline->getWidthsAt(i, startWidth, endWidth);
      writeReportKey(u"Start Width", infoReal(startWidth), report);
      writeReportKey(u"End Width", infoReal(endWidth), report);
    }
    if (hasBulges) {
      const double bulge = polyline->getBulgeAt(i);
      writeReportKey(u"Bulge", infoReal(bulge), report);
      if (type == 1) writeReportKey(u"Bulge Angle", infoAngle(4.0 * std::atan(bulge)), report);
    }
  }
  dumpEntityData(entity, report);
}

void OdDbSpline_Dumper::dump(OdDbEntity* entity, FILE* report) const
{
  OdDbSplinePtr spline = infoCast<OdDbSpline>(entity);
  dumpEntityHeader(entity, report);
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray controlPoints;
  OdGeDoubleArray knots, weights;
  double controlTolerance = 0.0, knotTolerance = 0.0;
  spline->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlTolerance,
                       knotTolerance);
  writeReportKey(u"Degree", infoInt(degree), report);
  writeReportKey(u"Rational", infoBool(rational), report);
  writeReportKey(u"Periodic", infoBool(periodic), report);
  writeReportKey(u"Control Point Tolerance", infoExponent(controlTolerance), report);
  writeReportKey(u"Knot Tolerance", infoExponent(knotTolerance), report);
  writeNurbsLines(u"Number of control points", controlPoints, knots, rational, weights,
                  [](const OdGePoint3d& p) { return infoPoint(p); }, report);
  dumpCurveData(entity, report);
}
