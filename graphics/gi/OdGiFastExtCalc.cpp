// OdGiFastExtCalc: the box of each primitive, per model-transform level.
#include "graphics/gi/OdGiFastExtCalc.h"
#include <cmath>
#include <initializer_list>
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/conveyor/OdGiArcExtents.h"
#include "graphics/gi/OdGiPolyline.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdString.h"
#include "runtime/gi/OdGiDrawable.h"

// Measures geometry by turning each primitive into a box and merging that box into the one for the
// current transform level. With no transform pushed, that is the world box itself; otherwise it is
// the top node of a stack, which reaches the world box only when it is popped. Pushes and pops
// must therefore balance before the extents are read. A shared flag, set once a drawable states
// its own extents, makes the primitives return early until the enclosing draw call clears it.
static const double kTwoPi = 6.283185307179586476925286766559;

// Describes the arc by two perpendicular vectors of radius length. With normal Z, reference X and
// radius 2 they are (2,0,0) and (0,2,0); the order of the cross product makes angles run
// counter-clockwise about the normal.
static void addCircArc(OdGeExtents3d& box, const OdGeCircArc3d& arc)
{
  const OdGeVector3d a = arc.refVec() * arc.radius();
  const OdGeVector3d b = arc.normal().crossProduct(arc.refVec()) * arc.radius();
  odGiAddArcExtents(box, arc.center(), a, b, arc.startAng(), arc.endAng());
}

OdGiFastExtCalc::OdGiFastExtCalc() = default;

// Frees nodes left behind by pushes that were never popped.
OdGiFastExtCalc::~OdGiFastExtCalc() { reset(); }

void OdGiFastExtCalc::reset()
{
  m_bSetExtentsCalled = false;
  m_worldExt = OdGeExtents3d();
  while (m_pExtStack) {
    ExtNode* gone = m_pExtStack;
    m_pExtStack = gone->next;
    delete gone;
  }
}

// The node stack mirrors the base class's transform stack, one node per push, and starts each
// level with an empty box in that level's own coordinates. This happens even while the done flag
// is set, so later pops still match.
void OdGiFastExtCalc::pushModelTransform(const OdGeMatrix3d& xfm)
{
  OdGiTransformed<OdGiWorldDrawImpl>::pushModelTransform(xfm);
  ExtNode* node = new ExtNode;
  node->next = m_pExtStack;
  m_pExtStack = node;
}

void OdGiFastExtCalc::pushModelTransform(const OdGeVector3d& normal)
{
  // Goes through the matrix overload, so that one push adds exactly one node.
  pushModelTransform(OdGeMatrix3d::planeToWorld(normal));
}

// The box must be transformed before the base class pops, because getModelToWorldTransform still
// has to include the level being closed. The result skips the parent's box, which would be
// transformed again at its own pop.
void OdGiFastExtCalc::popModelTransform()
{
  if (m_pExtStack) {
    // A nested box goes straight into the world extents, in world coordinates.
    OdGeExtents3d box = m_pExtStack->extents;
    // A level that drew nothing has no valid box and must not touch the world extents.
    if (box.isValidExtents()) {
      box.transformBy(getModelToWorldTransform());
      m_worldExt.addPoint(box.minPoint());
      m_worldExt.addPoint(box.maxPoint());
    }
    ExtNode* gone = m_pExtStack;
    m_pExtStack = gone->next;
    delete gone;
  }
  OdGiTransformed<OdGiWorldDrawImpl>::popModelTransform();
}

// Takes the box by value, so the caller's copy stays as it was. An empty box adds nothing.
void OdGiFastExtCalc::addThick(OdGeExtents3d box, const OdGeVector3d& normal)
{
  if (!box.isValidExtents()) return;
  const double t = thickness();
  if (std::fabs(t) > 1e-10) {
    const OdGeVector3d up = normal * t;
    const OdGePoint3d minPoint = box.minPoint(), maxPoint = box.maxPoint();
    // Moving the two corners is enough to enclose the whole shifted box. A box from (0,0,0) to
    // (1,1,0) with normal Z and thickness 5 grows to (1,1,5).
    box.addPoint(minPoint + up);
    box.addPoint(maxPoint + up);
  }
  current().addPoint(box.minPoint());
  current().addPoint(box.maxPoint());
}

void OdGiFastExtCalc::polygon(OdInt32 numVertices, const OdGePoint3d* vertexList)
{
  if (m_bSetExtentsCalled) return;
  for (OdInt32 i = 0; i < numVertices; ++i) current().addPoint(vertexList[i]);
}

void OdGiFastExtCalc::mesh(OdInt32 numRows, OdInt32 numColumns, const OdGePoint3d* vertexList, const OdGiEdgeData*,
                           const OdGiFaceData*, const OdGiVertexData*)
{
  // Both counts must be positive, since two negative ones would give a positive product. The order
  // of the grid does not matter for a box, so the vertices are handed on as a flat list.
  if (numRows > 0 && numColumns > 0) polygon(numRows * numColumns, vertexList);
}

// Walks the face list rather than the vertex list, so vertices that no face uses do not enlarge
// the box.
void OdGiFastExtCalc::shell(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                            const OdInt32* faceList, const OdGiEdgeData*, const OdGiFaceData*, const OdGiVertexData*)
{
  if (m_bSetExtentsCalled) return;
  for (OdInt32 pos = 0; pos < faceListSize;) {
    // A hole has a negative count but still occupies that many indices. In {3,0,1,2,-3,3,4,5} the
    // entries start at 0 and 4, and the walk ends at 8.
    const OdInt32 count = std::abs(faceList[pos]);
    // The second test stops a count that runs past the end of the list; indices outside the vertex
    // array are skipped below.
    for (OdInt32 k = 1; k <= count && pos + k < faceListSize; ++k) {
      const OdInt32 index = faceList[pos + k];
      if (index >= 0 && index < numVertices) current().addPoint(vertexList[index]);
    }
    pos += 1 + count;
  }
}

void OdGiFastExtCalc::polyline(OdInt32 numVertices, const OdGePoint3d* vertexList, const OdGeVector3d* normal,
                               OdGsMarker)
{
  if (m_bSetExtentsCalled) return;
  // Thickness needs a direction, so without a normal the points are added flat.
  if (normal && std::fabs(thickness()) > 1e-10) {
    OdGeExtents3d box;
    for (OdInt32 i = 0; i < numVertices; ++i) box.addPoint(vertexList[i]);
    addThick(box, *normal);
    return;
  }
  for (OdInt32 i = 0; i < numVertices; ++i) current().addPoint(vertexList[i]);
}

void OdGiFastExtCalc::circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third)
{
  addThroughPoints(first, second, third, true, kOdGiArcSimple);
}

void OdGiFastExtCalc::circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal)
{
  if (m_bSetExtentsCalled) return;
  OdGeExtents3d box;
  addCircArc(box, OdGeCircArc3d(center, normal, radius));
  addThick(box, normal);
}

void OdGiFastExtCalc::circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                  OdGiArcType arcType)
{
  addThroughPoints(start, point, end, false, arcType);
}

// Shared by the three-point circle and arc, which differ in whether the angles are widened to a
// full turn.
void OdGiFastExtCalc::addThroughPoints(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                                       bool fullCircle, OdGiArcType arcType)
{
  if (m_bSetExtentsCalled) return;
  int status = 0;
  OdGeCircArc3d arc;
  arc.set(first, second, third, status);
  if (status != 0) {   // collinear: the three points
    for (const OdGePoint3d* p : {&first, &second, &third}) current().addPoint(*p);
    return;
  }
  if (fullCircle) arc.setAngles(0.0, kTwoPi);
  OdGeExtents3d box;
  addCircArc(box, arc);
  if (arcType == kOdGiArcSector) box.addPoint(arc.center());
  addThick(box, arc.normal());
}

void OdGiFastExtCalc::circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                  const OdGeVector3d& startVector, double sweepAngle, OdGiArcType arcType)
{
  if (m_bSetExtentsCalled) return;
  OdGeExtents3d box;
  addCircArc(box, OdGeCircArc3d(center, normal, startVector, radius, 0.0, sweepAngle));
  // A sector also reaches its centre. For an arc from 45 to 135 degrees the curve alone stays
  // above the centre, so the box would miss it.
  if (arcType == kOdGiArcSector) box.addPoint(center);
  addThick(box, normal);
}

void OdGiFastExtCalc::ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d*, OdGiArcType arcType)
{
  if (m_bSetExtentsCalled) return;
  OdGeExtents3d box;
  odGiAddArcExtents(box, arc.center(), arc.majorAxis() * arc.majorRadius(), arc.minorAxis() * arc.minorRadius(),
                    arc.startAng(), arc.endAng());
  if (arcType == kOdGiArcSector) box.addPoint(arc.center());
  addThick(box, arc.normal());
}

void OdGiFastExtCalc::nurbs(const OdGeNurbCurve3d& nurbsCurve)
{
  if (m_bSetExtentsCalled || nurbsCurve.numControlPoints() == 0) return;
  OdGePoint3dArray points;
  nurbsCurve.getSamplePoints(nurbsCurve.startParam(), nurbsCurve.endParam(), 0.0, points);
  for (const OdGePoint3d& p : points) current().addPoint(p);
}

void OdGiFastExtCalc::pline(const OdGiPolyline& polylineView, OdUInt32 fromIndex, OdUInt32 numSegs)
{
  if (m_bSetExtentsCalled) return;
  const OdUInt32 numVerts = polylineView.numVerts();
  // Also keeps the unsigned numVerts - 1 below from wrapping around. Four vertices give 4 segments
  // when closed and 3 when open.
  if (numVerts == 0) return;
  // The count bounds the segment index; 0 stands for every segment.
  const OdUInt32 end = numSegs ? numSegs : (polylineView.isClosed() ? numVerts : numVerts - 1);
  const OdGeVector3d normal = polylineView.normal();
  OdGeExtents3d box;
  bool first = true;
  for (OdUInt32 i = fromIndex; i < end; ++i) {
    switch (polylineView.segType(i)) {
      case OdGiPolyline::kLine: {
        OdGeLineSeg3d seg;
        polylineView.getLineSegAt(i, seg);
        // Later segments add just their end, as their start is the end of the segment before.
        if (first) box.addPoint(seg.startPoint());
        box.addPoint(seg.endPoint());
        break;
      }
      case OdGiPolyline::kArc: {
        OdGeCircArc3d arc;
        polylineView.getArcSegAt(i, arc);
        addCircArc(box, arc);
        break;
      }
      case OdGiPolyline::kCoincident: {
        OdGePoint2d p;
        polylineView.getPointAt(i, p);
        // The point comes in 2D plane coordinates, so it is raised to the elevation and then,
        // unless the normal is Z, turned into the space of the other segments.
        OdGePoint3d lifted(p.x, p.y, polylineView.elevation());
        if (!normal.isEqualTo(OdGeVector3d::kZAxis)) lifted.transformBy(OdGeMatrix3d::planeToWorld(normal));
        box.addPoint(lifted);
        break;
      }
      default:
        break;
    }
    first = false;
  }
  if (!box.isValidExtents()) return;
  // Uses the polyline's own thickness, not the thickness trait that addThick reads.
  const double t = polylineView.thickness();
  if (std::fabs(t) > 1e-10) {
    const OdGePoint3d minPoint = box.minPoint(), maxPoint = box.maxPoint();
    box.addPoint(minPoint + normal * t);
    box.addPoint(maxPoint + normal * t);
  }
  current().addPoint(box.minPoint());
  current().addPoint(box.maxPoint());
}

void OdGiFastExtCalc::addTextBox(OdGePoint3d minPoint, OdGePoint3d maxPoint, const OdGePoint3d& position,
                                 const OdGeVector3d& normal, const OdGeVector3d& direction)
{
  if (minPoint.distanceTo(maxPoint) <= 1e-10) {
    if (!minPoint.isEqualTo(OdGePoint3d::kOrigin)) {
      current().addPoint(minPoint);
      current().addPoint(maxPoint);
    }
    return;
  }
  OdGeExtents3d box(minPoint, maxPoint);
  const double t = thickness();
  if (std::fabs(t) > 1e-10) box.expandBy(normal * t);
  OdGeMatrix3d placement;
  // Text is measured in its own frame, with x along the direction and y along normal x direction;
  // this matrix moves that box to the insertion point.
  placement.setCoordSystem(position, direction, normal.crossProduct(direction), normal);
  box.transformBy(placement);
  current().addPoint(box.minPoint());
  current().addPoint(box.maxPoint());
}

void OdGiFastExtCalc::measureText(const OdGePoint3d& position, const OdGeVector3d& normal,
                                  const OdGeVector3d& direction, const OdChar* msg, OdInt32 length, bool raw,
                                  const OdGiTextStyle& textStyle)
{
  OdGePoint3d minPoint, maxPoint, endPoint;
  context()->textExtents(textStyle, msg, length, raw ? 0x4u : 0u, minPoint, maxPoint, &endPoint);
  // Flips the box about its left edge: x from 2 to 10 becomes -6 to 2. Upside-down text does the
  // same with y about the lower edge.
  if (textStyle.isBackward()) {
    const double width = maxPoint.x - minPoint.x;
    maxPoint.x = minPoint.x;
    minPoint.x -= width;
  }
  if (textStyle.isUpsideDown()) {
    const double height = maxPoint.y - minPoint.y;
    maxPoint.y = minPoint.y;
    minPoint.y -= height;
  }
  addTextBox(minPoint, maxPoint, position, normal, direction);
}

void OdGiFastExtCalc::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                           const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyle* textStyle)
{
  if (m_bSetExtentsCalled || !textStyle) return;
  measureText(position, normal, direction, msg, length, raw, *textStyle);
}

void OdGiFastExtCalc::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                           double height, double width, double oblique, const OdString& msg)
{
  if (m_bSetExtentsCalled) return;
  OdGiTextStyle style;
  context()->defaultTextStyle(style);
  style.setTextSize(height);
  style.setXScale(width);
  style.setObliquingAngle(oblique);
  // Passes -1 because the string ends at its terminating zero.
  measureText(position, normal, direction, msg.c_str(), -1, true, style);
}

void OdGiFastExtCalc::worldLine(const OdGePoint3d points[2])
{
  if (m_bSetExtentsCalled) return;
  // The points are already in world coordinates, so they bypass the current level and its
  // transform.
  m_worldExt.addPoint(points[0]);
  m_worldExt.addPoint(points[1]);
}

void OdGiFastExtCalc::draw(const OdGiDrawable* drawable)
{
  if (m_bSetExtentsCalled || !drawable) return;
  // Attributes go first, because traits such as thickness affect how the geometry that follows is
  // measured.
  drawable->dispatchSetAttributes(this);
  drawable->dispatchWorldDraw(this);
  // The enclosing drawable goes on being measured.
  m_bSetExtentsCalled = false;
}

void OdGiFastExtCalc::setExtents(const OdGePoint3d* newExtents)
{
  if (m_bSetExtentsCalled) return;
  // Must run before the flag is set, since polyline returns at once afterwards. The null normal
  // keeps thickness out of the stated extents, and the two points land in the current level, to be
  // transformed at its pop.
  polyline(2, newExtents, nullptr, -1);
  m_bSetExtentsCalled = true;
}
