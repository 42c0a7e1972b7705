// showPdfSnaps and showPdfGrips of the group "PdfUnderlay": the snap geometry of every PDF
// underlay of the model space turned into coloured entities there; every grip point of every
// PDF underlay of the current space marked by a small red square (a trace) in the same block,
// the underlays made monochrome first when asked. Both need the PDF underlay module
// "PdfModuleVI".
#include <algorithm>
#include <cmath>
#include "commands/excustobjs/ExCustDrawingCommand.h"
#include "commands/excustobjs/ExCustObjsCommands.h"
#include "commands/excustobjs/OdPdfModuleVI.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbSpline.h"
#include "database/entities/OdDbTrace.h"
#include "database/entities/OdDbUnderlayReference.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeKnotVector.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "graphics/gi/OdGiDummyGeometry.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdStaticRxObject.h"

namespace
{
namespace pdfUnderlays
{
const double kTwoPi = 6.28318530717958647692;

// The angle of the vector in the XY plane, from above 0 to 2 pi: along the x axis it is 2 pi.
double planeAngle(const OdGeVector3d& v)
{
  // angleTo gives an unsigned angle from 0 to pi and cannot tell the upper half plane from the
  // lower one. The sign of the cross product's z does that in the next step.
  const double angle = OdGeVector3d::kXAxis.angleTo(v);
  // The vector (0, 1, 0) has z = 1 and keeps pi/2; (0, -1, 0) has z = -1 and becomes 2 pi - pi/2 =
  // 3 pi/2. Along the positive x axis z is 0, which gives 2 pi - 0 = 2 pi.
  return OdGeVector3d::kXAxis.crossProduct(v).z > 0.0 ? angle : kTwoPi - angle;
}

// Takes the snap geometry of one underlay and appends an entity for each circle, arc, polyline
// and NURBS curve to the block, placed by the underlay's transform.
class PdfSnapGrabber : public OdGiDummyGeometry<OdGiWorldGeometry>
{
public:
  PdfSnapGrabber(const OdGeMatrix3d& transform, OdDbBlockTableRecord* block) : m_transform(transform), m_block(block) {}

  // The circle is built in underlay coordinates without its normal; add() then moves it into the
  // drawing with the underlay's transform.
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d&) override
  {
    OdDbCirclePtr made = OdDbCircle::createObject();
    made->setCenter(center);
    made->setRadius(radius);
    add(made.get(), 2, true);
  }
  // Finds the circle through the three points, then picks start and end so that the
  // counterclockwise arc passes through the second point. The angles are measured in underlay
  // coordinates, so the transform has to come afterwards, in add().
  void circularArc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third, OdGiArcType) override
  {
    const OdGeCircArc3d through(first, second, third);
    const OdGePoint3d center = through.center();
    const double a = planeAngle(first - center), b = planeAngle(second - center), c = planeAngle(third - center);
    const double low = std::min(a, c), high = std::max(a, c);
    // With the end points at 30 and 120 degrees, a middle point at 70 lies between them and the
    // arc runs from 30 to 120. A middle point at 200 lies outside, so the arc runs from 120
    // through 200 and 360 to 30.
    const bool inside = b >= low && b <= high;
    OdDbArcPtr made = OdDbArc::createObject();
    made->setCenter(center);
    made->setRadius(through.radius());
    made->setStartAngle(inside ? low : high);
    made->setEndAngle(inside ? high : low);
    add(made.get(), 3, true);
  }
  // The vertices are transformed one by one while the polyline is built, so add() is told not to
  // place it; otherwise the transform would be applied twice.
  void polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d*, OdGsMarker) override
  {
    OdDb3dPolylinePtr made = OdDb3dPolyline::createObject();
    for (OdInt32 i = 0; i < numVertices; ++i) {
      OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
      // transformBy changes the point it is called on, so it works on a copy of the const input
      // vertex.
      vertex->setPosition(OdGePoint3d(vertexList[i]).transformBy(m_transform));
      made->appendVertex(vertex.get());
    }
    add(made.get(), 1, false);
  }
  // Takes the curve apart into degree, flags, knots, control points and weights, and hands these
  // to the spline. The control points are still in underlay coordinates until add() transforms the
  // entity.
  void nurbs(const OdGeNurbCurve3d& curve) override
  {
    int degree = 0;
    bool rational = false, periodic = false;
    OdGeKnotVector knots(1e-9);
    OdGePoint3dArray points;
    OdGeDoubleArray weights;
    curve.getDefinitionData(degree, rational, periodic, knots, points, weights);
    OdDbSplinePtr made = OdDbSpline::createObject();
    made->setNurbsData(degree, rational, false, periodic, points, knots, weights, 0.001);
    add(made.get(), 1, true);
  }

private:
  // The shared last step of the four callbacks. The colour index tells the kinds apart: 2 for
  // circles, 3 for arcs, 1 for polylines and splines. The block must be open for writing, since
  // the entity is appended to it.
  void add(OdDbEntity* entity, OdInt16 colorIndex, bool place)
  {
    entity->setColorIndex(colorIndex, true);
    entity->setLineWeight(30, true);
    m_block->appendEntity(entity);
    if (place) entity->transformBy(m_transform);
  }

  // A copy, so the grabber does not depend on the matrix handed to its constructor.
  OdGeMatrix3d m_transform;
  OdDbBlockTableRecord* m_block;  // borrowed
};
}  // namespace pdfUnderlays
}  // namespace

// Walks the model space and lets the module draw the snap geometry of each PDF underlay into a
// grabber, whose callbacks append entities to that same model space.
void exCustCmdshowPdfSnaps(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  OdDbBlockTableRecordPtr model = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getModelSpaceId(), OdDbObject::kForWrite);
  for (OdDbObjectIteratorPtr it = model->createEntityIterator(); !it->done();) {
    OdDbEntityPtr entity = it->entity(OdDbObject::kForWrite);
    // Stepping right after the entity is opened means that the continue below cannot stall the
    // loop. It also moves the iterator on before new entities are appended to the block being
    // walked; if it reaches them later, the cast to a PDF reference skips them.
    it->step();
    OdDbPdfReferencePtr underlay = OdDbPdfReference::castFrom(entity.get());
    if (underlay.isNull()) continue;
    // Acquired once an underlay is found, so a drawing without PDF underlays needs no module and
    // prints no message.
    OdRxModulePtr module = odRuntimeLinker()->acquireModule(OdString(u"PdfModuleVI"), true);
    // The cast gives null both for a module that was not loaded and for one of another type, so a
    // single test covers both.
    OdPdfModuleVI* snaps = dynamic_cast<OdPdfModuleVI*>(module.get());
    if (!snaps) {
      cmd.io->putString(OdString(u"PdfUnderlay support module missed."));
      return;
    }
    // A new grabber for each underlay, because the transform belongs to the underlay. It lives on
    // the stack and must outlast the call below, which draws into it.
    OdStaticRxObject<pdfUnderlays::PdfSnapGrabber> grabber(underlay->underlayTransform(), model.get());
    snaps->getSnapGeometry(underlay.get(), &grabber);
  }
}

void exCustCmdshowPdfGrips(OdEdCommandContext* context)
{
  ExCustDrawingCommand cmd(context);
  // Here the module is checked before the question and before the space is opened, so its absence
  // ends the command with the drawing unchanged.
  OdRxModulePtr module = odRuntimeLinker()->acquireModule(OdString(u"PdfModuleVI"), true);
  if (module.isNull()) {
    cmd.io->putString(OdString(u"PdfUnderlay support module missed."));
    return;
  }
  // getKeyword returns the position of the answer in the list "Y N", so 0 means yes.
  const bool monochrome = cmd.io->getKeyword(OdString(u"Make all underlays monochrome? (Y\\N)"), OdString(u"Y N"), 0) == 0;
  OdDbBlockTableRecordPtr space = exCustOpenAs<OdDbBlockTableRecord>(cmd.database->getActiveLayoutBTRId(), OdDbObject::kForWrite);
  for (OdDbObjectIteratorPtr it = space->createEntityIterator(); !it->done();) {
    OdDbEntityPtr entity = it->entity(OdDbObject::kForWrite);
    it->step();
    OdDbPdfReferencePtr underlay = OdDbPdfReference::castFrom(entity.get());
    if (underlay.isNull()) continue;
    // These changes come before the checks below, so an underlay that is later skipped for its
    // grips or extents keeps them.
    if (monochrome) {
      underlay->setContrast(0);
      underlay->setIsMonochrome(true);
    }
    OdGePoint3dArray grips;
    // A failure here or in the extents checks skips just this underlay; the loop goes on with the
    // next entity.
    if (underlay->getGripPoints(grips) != eOk) {
      cmd.io->putString(OdString(u"pPdfRef->getGripPoints return Error."));
      continue;
    }
    // The box starts inverted, with its minimum above its maximum. If the call leaves it as it is,
    // the validity test below rejects it.
    OdGeExtents3d extents(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
    if (underlay->getGeomExtents(extents) != eOk) {
      cmd.io->putString(OdString(u"pPdfRef->getGeomExtents return Error."));
      continue;
    }
    const OdGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    // Written as a negated set of "less or equal" tests, so a coordinate that is not a number is
    // rejected as well.
    if (!(low.x <= high.x && low.y <= high.y && low.z <= high.z)) {
      cmd.io->putString(OdString(u"extents.isValidExtents return false."));
      continue;
    }
    // Half the side of a mark is one hundredth of the extents' diagonal. Extents from (0, 0, 0) to
    // (300, 400, 0) have a diagonal of 500, so s is 5 and the squares measure 10 by 10.
    const double s = high.distanceTo(low) / 100.0;
    for (const OdGePoint3d& at : grips) {
      OdDbTracePtr mark = OdDbTrace::createObject();
      // A trace takes its corners in zigzag order: upper left, upper right, lower left, lower
      // right. Going round the square instead would draw a crossed bow-tie shape.
      mark->setPointAt(0, OdGePoint3d(at.x - s, at.y + s, at.z));
      mark->setPointAt(1, OdGePoint3d(at.x + s, at.y + s, at.z));
      mark->setPointAt(2, OdGePoint3d(at.x - s, at.y - s, at.z));
      mark->setPointAt(3, OdGePoint3d(at.x + s, at.y - s, at.z));
      mark->setColorIndex(1);
      space->appendEntity(mark.get());
    }
  }
}
