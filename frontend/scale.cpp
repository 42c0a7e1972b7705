// The drawing scale after the pre-save pass.
#include "frontend/scale.h"

#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDb2dPolyline.h"
#include "database/entities/OdDb2dVertex.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbPoint.h"
#include "database/entities/OdDbPolyFaceMeshVertex.h"
#include "database/entities/OdDbPolygonMeshVertex.h"
#include "database/entities/OdDbPolyline.h"
#include "database/entities/OdDbSpline.h"
#include "database/blocks/OdDbSequenceEnd.h"
#include "database/tables/OdDbTable.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

namespace
{
// An arc or a circle: centre, radius and thickness.
template <class Round>
void scaleRound(Round* round, double f)
{
  // Multiplying the coordinates scales about the origin, so the centre moves as well as the radius
  // growing: centre (10, 0), radius 2 and factor 3 give (30, 0) and 6.
  round->setCenter(round->center() * f);
  round->setRadius(round->radius() * f);
  round->setThickness(round->thickness() * f);
}

// A text keeps one elevation for both of its points: each setter writes it, so both points are
// read before either is set (else the second reads the scaled elevation and scales it again).
template <class Text>
void scaleTextPoints(Text* text, double f)
{
  const OdGePoint3d position = text->position() * f;
  const OdGePoint3d alignment = text->alignmentPoint() * f;
  text->setPosition(position);
  text->setAlignmentPoint(alignment);
  text->setHeight(text->height() * f);
}

void scaleText(OdDbText* text, double f)
{
  scaleTextPoints(text, f);
  text->setThickness(text->thickness() * f);
}

void scale2dVertex(OdDb2dVertex* vertex, double f)
{
  // The bulge needs no change: it is a ratio, so the arc grows with the distance between its
  // vertices.
  vertex->setPosition(vertex->position() * f);
  vertex->setStartWidth(vertex->startWidth() * f);
  vertex->setEndWidth(vertex->endWidth() * f);
}

// Each sub-entity of the walk, opened for write, through the rule.
template <class Sub, class Rule>
void eachSub(OdDbObjectIteratorPtr it, double f, Rule rule)
{
  // The cast gives null for a sub-entity of another class, which is stepped over without stopping
  // the walk.
  for (; !it->done(); it->step()) {
    OdSmartPtr<Sub> sub = Sub::castFrom(it->objectId().openObject(OdDbObject::kForWrite).get());
    if (!sub.isNull()) rule(sub.get(), f);
  }
}

// The definition stays as it is, so the contents grow through the factors alone; scaling the
// definition as well would apply the factor twice.
void scaleReference(OdDbBlockReference* reference, double f)
{
  reference->setPosition(reference->position() * f);
  const OdGeScale3d s = reference->scaleFactors();
  // Each axis keeps its sign and its proportion to the others: (-1, 1, 2) by 10 becomes (-10, 10,
  // 20), still mirrored in x.
  reference->setScaleFactors(OdGeScale3d(s.sx * f, s.sy * f, s.sz * f));
  // Attributes hold positions and heights of their own in the drawing's coordinates, which the
  // reference's factors do not reach.
  eachSub<OdDbAttribute>(reference->attributeIterator(), f,
                         [](OdDbAttribute* a, double k) { scaleTextPoints(a, k); });
}

void scalePolyline(OdDbPolyline* polyline, double f)
{
  // Asked once before the loop, so the widths written inside it can't change the answer between
  // vertices.
  const bool widths = polyline->hasWidth();
  for (unsigned i = 0; i < polyline->numVerts(); ++i) {
    OdGePoint2d p;
    polyline->getPointAt(i, p);
    // Vertices are 2D points; their common height is the elevation, scaled once after the loop.
    polyline->setPointAt(i, OdGePoint2d(p.x * f, p.y * f));
    if (widths) {
      double start = 0, end = 0;
      polyline->getWidthsAt(i, start, end);
      polyline->setWidthsAt(i, start * f, end * f);
    }
  }
  polyline->setElevation(polyline->elevation() * f);
  polyline->setConstantWidth(polyline->getConstantWidth() * f);
}

void scaleSpline(OdDbSpline* spline, double f)
{
  // Moving the control points scales the curve. Knots and weights stay, as they hold no lengths in
  // the drawing's space. A point that can't be read is left alone.
  for (int i = 0; i < spline->numControlPoints(); ++i) {
    OdGePoint3d p;
    if (spline->getControlPointAt(i, p) == eOk) spline->setControlPointAt(i, p * f);
  }
  // Runs no turn for a spline without fit points.
  for (int i = 0; i < spline->numFitPoints(); ++i) {
    OdGePoint3d p;
    if (spline->getFitPointAt(i, p) == eOk) spline->setFitPointAt(i, p * f);
  }
}

void scaleEllipse(OdDbEllipse* ellipse, double f)
{
  OdGePoint3d centre;
  OdGeVector3d normal, major;
  double ratio = 1, start = 0, end = 0;
  ellipse->get(centre, normal, major, ratio, start, end);
  // The size lies in the major axis vector alone, and the minor axis follows through the ratio: a
  // major axis of 10 with ratio 0.5 and factor 2 gives 20 and 10. Scaling the ratio too would
  // distort the shape.
  ellipse->set(centre * f, normal, major * f, ratio, start, end);
}

// The default widths belong to the polyline and the others to its vertices, so both are scaled.
// The elevation is scaled here for the polyline as a whole.
void scale2dPolyline(OdDb2dPolyline* polyline, double f)
{
  polyline->setElevation(polyline->elevation() * f);
  polyline->setDefaultStartWidth(polyline->defaultStartWidth() * f);
  polyline->setDefaultEndWidth(polyline->defaultEndWidth() * f);
  polyline->setThickness(polyline->thickness() * f);
  eachSub<OdDb2dVertex>(polyline->vertexIterator(), f, scale2dVertex);
}
}  // namespace

// Acts on one entity, and through it on its vertices or attributes. An id that does not open is
// ignored, and a class without a row is left unchanged without any report.
void scale_entity(const OdDbObjectId& id, double f)
{
  OdDbObjectPtr object = id.openObject(OdDbObject::kForWrite);
  if (object.isNull()) return;
  OdDbObject* o = object.get();
  // The first row whose class the entity is of; a subclass takes its base's rule.
  auto is = [o](OdRxClass* cls) { return o->isA()->isDerivedFrom(cls); };
  if (is(OdDbPoint::desc())) {
    OdDbPoint* p = static_cast<OdDbPoint*>(o);
    p->setPosition(p->position() * f);
  } else if (is(OdDb2dVertex::desc())) {
    scale2dVertex(static_cast<OdDb2dVertex*>(o), f);
  } else if (is(OdDb3dPolylineVertex::desc())) {
    OdDb3dPolylineVertex* v = static_cast<OdDb3dPolylineVertex*>(o);
    v->setPosition(v->position() * f);
  } else if (is(OdDbPolygonMeshVertex::desc()) || is(OdDbPolyFaceMeshVertex::desc()) ||
             is(OdDbSequenceEnd::desc())) {
  } else if (is(OdDbTable::desc())) {
    // A table draws its cells at their own sizes whatever its reference scale: its cells scale.
    static_cast<OdDbTable*>(o)->transformBy(OdGeMatrix3d::scaling(f));
  } else if (is(OdDbBlockReference::desc())) {
    // Must stay below the table's row: a table is derived from a block reference and would be
    // taken here first.
    scaleReference(static_cast<OdDbBlockReference*>(o), f);
  } else if (is(OdDbLine::desc())) {
    OdDbLine* line = static_cast<OdDbLine*>(o);
    line->setStartPoint(line->startPoint() * f);
    line->setEndPoint(line->endPoint() * f);
    line->setThickness(line->thickness() * f);
  } else if (is(OdDbArc::desc())) {
    scaleRound(static_cast<OdDbArc*>(o), f);
  } else if (is(OdDbPolyline::desc())) {
    scalePolyline(static_cast<OdDbPolyline*>(o), f);
  } else if (is(OdDbSpline::desc())) {
    scaleSpline(static_cast<OdDbSpline*>(o), f);
  } else if (is(OdDbCircle::desc())) {
    scaleRound(static_cast<OdDbCircle*>(o), f);
  } else if (is(OdDb3dPolyline::desc())) {
    // A 3D polyline has no elevation or widths to scale; its geometry is in its vertices.
    eachSub<OdDb3dPolylineVertex>(static_cast<OdDb3dPolyline*>(o)->vertexIterator(), f,
                                  [](OdDb3dPolylineVertex* v, double k) { v->setPosition(v->position() * k); });
  } else if (is(OdDb2dPolyline::desc())) {
    scale2dPolyline(static_cast<OdDb2dPolyline*>(o), f);
  } else if (is(OdDbEllipse::desc())) {
    scaleEllipse(static_cast<OdDbEllipse*>(o), f);
  } else if (is(OdDbText::desc())) {
    // Attribute definitions derive from text and come here as well.
    scaleText(static_cast<OdDbText*>(o), f);
  }
}

// LTSCALE is set to the factor, not multiplied by it: a drawing with LTSCALE 2 and a factor of
// 25.4 ends with 25.4.
void scale_drawing(OdDbDatabase* database, double factor, int units)
{
  if (!database) throw OdError(eNoDatabase);
  // LTSCALE's setter refuses a factor not above 0 before any entity changes.
  database->setLTSCALE(factor);
  // A value outside 1 to 5 is no error; the drawing keeps its units.
  if (units >= 1 && units <= 5) database->setLUNITS(OdInt16(units));
  OdDbObjectPtr record = database->getModelSpaceId().openObject(OdDbObject::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(record.get());
  if (block.isNull()) return;
  // The ids are gathered first, so the walk over the block has ended before an entity is opened
  // for write and changed.
  OdDbObjectIdArray ids;
  // The first flag starts at the end and steps backwards, the second passes over erased entities;
  // newIterator and step must be given the same pair.
  for (OdDbObjectIteratorPtr e = block->newIterator(false, true); !e->done(); e->step(false, true))
    ids.append(e->objectId());
  for (const OdDbObjectId& id : ids) scale_entity(id, factor);
}
