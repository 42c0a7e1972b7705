// Solids of planar faces: their shape read from the modeler body, and convex solids built from
// planes as a cube cut by one half space after another (each half space a large box).
#include "database/modeler/OdDbPlanarSolid.h"
#include <algorithm>
#include <cmath>
#include "database/modeler/OdDbModelerGeometryImpl.h"
#include "geometry/OdGeMatrix3d.h"

namespace
{
// Faces, edges and corner-plane tests a solid may take before the work is refused.
const int kMaxFaces = 1024;
// Exactly 4096 edges still pass. The limit matters because faceLoops searches the whole edge list
// for each corner it adds, so its work grows with the square of the count.
const size_t kMaxEdges = 4096;

// The face's edges chained into loops by their ends; false when they do not close.
bool faceLoops(const OdArray<OdModelerEdge>& edges, double tolerance, std::vector<std::vector<OdGePoint3d>>& loops)
{
  std::vector<bool> used(edges.size(), false);
  for (size_t first = 0; first < edges.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    std::vector<OdGePoint3d> loop{edges[unsigned(first)].start};
    OdGePoint3d at = edges[unsigned(first)].end;
    while (!at.isEqualTo(loop.front(), OdGeTolerance{tolerance, tolerance})) {
      bool found = false;
      for (size_t i = 0; i < edges.size() && !found; ++i) {
        if (used[i]) continue;
        const OdModelerEdge& edge = edges[unsigned(i)];
        const OdGeTolerance within{tolerance, tolerance};
        if (edge.start.isEqualTo(at, within) || edge.end.isEqualTo(at, within)) {
          used[i] = found = true;
          loop.push_back(at);
          at = edge.start.isEqualTo(at, within) ? edge.end : edge.start;
        }
      }
      if (!found) return false;
    }
    loops.push_back(loop);
  }
  return true;
}

// The box about the point, its edge the length, turned so that its z axis is the direction.
OdResult placedCube(const OdGePoint3d& centre, const OdGeVector3d& zAxis, double edge, OdModelerGeometryPtr& cube)
{
  cube = odDbNewModelerBody();
  if (cube.isNull()) return eGeneralModelingFailure;
  OdResult result = cube->createBox(edge, edge, edge);
  if (result != eOk) return result;
  const OdGeVector3d z = zAxis.normal();
  const OdGeVector3d x = z.perpVector().normal();
  OdGeMatrix3d place;
  // The axes x, z cross x and z form a right-handed frame, so the box is turned and moved but not
  // mirrored. The direction must not have zero length, which odDbCutBehindPlane checks before it
  // calls.
  place.setCoordSystem(centre, x, z.crossProduct(x), z);
  std::string reason;
  return cube->transformBy(place, reason) == eOk ? eOk : eGeneralModelingFailure;
}

// The edge of the cube the convex solids are cut from, for the box.
double cubeEdge(const OdGeExtents3d& box)
{
  // A unit box has a diagonal of about 1.732, giving an edge of about 10.93. The added 1.0 keeps
  // the edge positive when the box shrinks to a point.
  return 4.0 * (box.maxPoint().distanceTo(box.minPoint()) + 1.0);
}
}  // namespace

OdModelerGeometryPtr odDbNewModelerBody()
{
  std::string reason;
  return odDbModelerFromAcis(std::string(), reason);
}

OdModelerGeometryPtr odDbCopyModelerBody(const OdModelerGeometry& body)
{
  std::string data, reason;
  // The copy is made by writing the body as SAT text and reading that back; a null result means
  // that either step failed.
  if (!body.writeAcis(OdUInt32(body.acisVersion()) | OdModelerGeometry::kSat, data, reason)) return OdModelerGeometryPtr();
  return odDbModelerFromAcis(data, reason);
}

OdResult odDbReadPlanarSolid(const OdModelerGeometry& body, OdDbPlanarSolidShape& shape)
{
  shape = OdDbPlanarSolidShape();
  if (body.bodyKind() != 2) return eNotImplementedYet;
  OdArray<OdModelerEdge> edges;
  if (body.edges(edges) != 0 || edges.size() > kMaxEdges) return eNotImplementedYet;
  for (const OdModelerEdge& edge : edges) {
    if (edge.elliptical || edge.spline) return eNotImplementedYet;
    shape.box.addPoint(edge.start);
    shape.box.addPoint(edge.end);
  }
  if (!shape.box.isValidExtents()) return eNotImplementedYet;
  const double size = shape.box.maxPoint().distanceTo(shape.box.minPoint());
  // The tolerance grows with the size of the solid and its distance from the origin, as rounding
  // in the coordinates does. For a unit cube with one corner at the origin it is about 4.5e-9, and
  // near, used to merge corners and test planes, about 4.5e-6.
  shape.tolerance = 1e-9 * (1.0 + size + shape.box.maxPoint().asVector().length() + shape.box.minPoint().asVector().length());
  const double near = 1e3 * shape.tolerance;
  for (const OdModelerEdge& edge : edges)
    for (const OdGePoint3d& p : {edge.start, edge.end}) {
      bool known = false;
      for (const OdGePoint3d& q : shape.corners) known = known || q.distanceTo(p) <= near;
      if (!known) shape.corners.push_back(p);
    }
  for (int number = 1;; ++number) {
    if (number > kMaxFaces) return eNotImplementedYet;
    OdModelerFacePart part;
    OdModelerEdge unusedEdge;
    OdGePoint3d unusedPoint;
    const OdResult copied = body.subentity(1, number, part, unusedEdge, unusedPoint);
    // Faces are numbered from 1 and their count is not asked for: the first invalid index marks
    // the end.
    if (copied == eInvalidIndex) break;
    if (copied != eOk) return eGeneralModelingFailure;
    std::string reason;
    OdModelerGeometryPtr faceBody = odDbModelerFromAcis(part.data, reason);
    if (faceBody.isNull()) return eGeneralModelingFailure;
    OdDbSolidFace face;
    if (faceBody->getPlane(face.plane.point, face.plane.normal) != eOk) return eNotImplementedYet;
    double within = near;
    const OdResult looped = odDbFaceLoops(*faceBody, within, face.loops);
    if (looped != eOk) return looped;
    // A face with holes has several loops and leaves corners empty, so users of such a face must
    // go by its loops.
    if (face.loops.size() == 1) face.corners = face.loops[0];
    shape.faces.push_back(face);
  }
  // Four planes are the least that can enclose a volume, as in a tetrahedron.
  if (shape.faces.size() < 4) return eNotImplementedYet;
  // Convex when every corner lies on the inner side of every face, the normals then turned
  // outwards by the corners' mean (inside a convex solid).
  OdGeVector3d sum;
  for (const OdGePoint3d& p : shape.corners) sum += p.asVector();
  const OdGePoint3d inside = OdGePoint3d::kOrigin + sum / double(shape.corners.size());
  // Above four million corner and face pairs the flag starts as false and the tests are skipped,
  // so false can also mean that convexity was not examined.
  shape.convex = shape.corners.size() * shape.faces.size() <= 4000000;
  for (OdDbSolidFace& face : shape.faces) {
    // For a unit cube the mean is at 0.5, so a normal of +z on the face z = 0 gives -0.5 and is
    // turned to -z. In a solid that is not convex the mean may lie on the wrong side of a face, so
    // the normals are sure to point outwards just when convex stays true.
    if (face.plane.normal.dotProduct(face.plane.point - inside) < 0.0) face.plane.normal = -face.plane.normal;
    for (const OdGePoint3d& p : shape.corners)
      if (shape.convex && face.plane.normal.dotProduct(p - face.plane.point) > near) shape.convex = false;
  }
  return eOk;
}

OdResult odDbCutBehindPlane(OdModelerGeometry& body, const OdDbSolidPlane& plane, const OdGeExtents3d& box)
{
  if (plane.normal.isZeroLength()) return eInvalidInput;
  const OdGeVector3d n = plane.normal.normal();
  const double edge = 4.0 * cubeEdge(box);
  // The cube's top face on the plane, above the middle of the box.
  const OdGePoint3d middle = box.center();
  // The middle of the box is dropped onto the plane, and the half space is centred half an edge
  // behind that point. With normal +z, a plane at z = 2 and an edge of 40, the centre is at z =
  // -18 and the box spans -38 to 2, so the intersection keeps what lies behind the plane.
  const OdGePoint3d onPlane = middle - n * n.dotProduct(middle - plane.point);
  OdModelerGeometryPtr halfSpace;
  const OdResult made = placedCube(onPlane - n * (0.5 * edge), n, edge, halfSpace);
  if (made != eOk) return made;
  std::string reason;
  return body.booleanOperation(1, halfSpace.get(), reason) == eOk ? eOk : eGeneralModelingFailure;
}

OdResult odDbConvexSolid(const std::vector<OdDbSolidPlane>& planes, const OdGeExtents3d& box, bool bounded,
                         OdModelerGeometryPtr& solid)
{
  const double edge = cubeEdge(box);
  OdModelerGeometryPtr made;
  OdResult result = placedCube(box.center(), OdGeVector3d::kZAxis, edge, made);
  if (result != eOk) return result;
  // The cube's half spaces are larger still, so each cut passes through it.
  OdGeExtents3d cube(box.center() - OdGeVector3d(1, 1, 1) * (0.5 * edge), box.center() + OdGeVector3d(1, 1, 1) * (0.5 * edge));
  for (const OdDbSolidPlane& plane : planes) {
    result = odDbCutBehindPlane(*made, plane, cube);
    if (result != eOk) return result;
    if (made->isEmpty()) return eGeneralModelingFailure;
  }
  if (bounded) {
    OdModelerGeometry::MassProperties properties;
    if (made->getMassProp(properties) != eOk) return eGeneralModelingFailure;
    const double near = 1e-6 * edge;
    // A result that reaches a wall of the starting cube was not closed off by the planes
    // themselves. For a unit box the cube is about 10.93 wide, so without a top plane the solid
    // would run about 5 units past the box to the cube's wall and be refused.
    for (int axis = 0; axis < 3; ++axis)
      if (properties.minPoint[axis] <= cube.minPoint()[axis] + near || properties.maxPoint[axis] >= cube.maxPoint()[axis] - near)
        return eGeneralModelingFailure;
    if (properties.volume <= 1e-12 * edge * edge * edge) return eGeneralModelingFailure;
  }
  solid = made;
  return eOk;
}

// The corners must go round a convex outline in order. Planes are appended with normals pointing
// out of the prism, and some may already have been added when the answer is false, so the list is
// usable only after true.
bool odDbPrismPlanes(const std::vector<OdGePoint3d>& corners, const OdGeVector3d& direction,
                     std::vector<OdDbSolidPlane>& planes, double taper)
{
  if (corners.size() < 3) return false;
  OdGeVector3d normal;
  OdGeVector3d sum;
  for (size_t i = 0; i < corners.size(); ++i) {
    // Summing the cross products over the whole outline gives a normal even when the first three
    // corners lie on one line. For a unit square the terms are 0, 1, 1 and 0, so the length is
    // twice the area.
    normal += (corners[i] - corners[0]).crossProduct(corners[(i + 1) % corners.size()] - corners[0]);
    sum += corners[i].asVector();
  }
  if (normal.isZeroLength()) return false;
  normal.normalize();
  const double along = normal.dotProduct(direction);
  if (std::fabs(along) <= 1e-9 * direction.length() || direction.isZeroLength()) return false;
  // The base plane faces away from the direction, the far plane towards it.
  const OdGeVector3d out = along > 0.0 ? normal : -normal;
  planes.push_back(OdDbSolidPlane{corners[0], -out});
  planes.push_back(OdDbSolidPlane{corners[0] + direction, out});
  const OdGePoint3d middle = OdGePoint3d::kOrigin + sum / double(corners.size());
  for (size_t i = 0; i < corners.size(); ++i) {
    const OdGeVector3d side = corners[(i + 1) % corners.size()] - corners[i];
    if (side.isZeroLength()) continue;
    OdGeVector3d sideNormal = side.crossProduct(direction);
    if (sideNormal.isZeroLength()) return false;
    sideNormal.normalize();
    if (sideNormal.dotProduct(middle - corners[i]) > 0.0) sideNormal = -sideNormal;
    // A positive taper tilts the side normals towards the far end, so the prism narrows that way.
    // Both parts of the sum are perpendicular to the base edge, so the plane still passes through
    // that edge.
    planes.push_back(OdDbSolidPlane{corners[i], sideNormal * std::cos(taper) + out * std::sin(taper)});
  }
  if (taper <= 0.0) return true;
  // The far end: the face clipped by each side moved in by the height times the taper's
  // tangent must keep an area.
  const double inset = direction.length() * std::tan(taper);
  std::vector<OdGePoint3d> top(corners);
  for (size_t i = 0; i < corners.size() && top.size() >= 3; ++i) {
    const OdGeVector3d side = corners[(i + 1) % corners.size()] - corners[i];
    if (side.isZeroLength()) continue;
    OdGeVector3d inward = out.crossProduct(side).normal();
    if (inward.dotProduct(middle - corners[i]) < 0.0) inward = -inward;
    std::vector<OdGePoint3d> kept;
    for (size_t k = 0; k < top.size(); ++k) {
      const OdGePoint3d &a = top[k], &b = top[(k + 1) % top.size()];
      const double da = inward.dotProduct(a - corners[i]) - inset, db = inward.dotProduct(b - corners[i]) - inset;
      if (da >= 0.0) kept.push_back(a);
      // The edge crosses the clipping line, so the crossing point is kept. Distances of 1 and -3
      // put it a quarter of the way from a to b; as one is negative and the other is not, the
      // divisor cannot be zero.
      if ((da >= 0.0) != (db >= 0.0)) kept.push_back(a + (b - a) * (da / (da - db)));
    }
    top.swap(kept);
  }
  double area2 = 0.0;
  for (size_t k = 0; k + 2 < top.size(); ++k) area2 += (top[k + 1] - top[0]).crossProduct(top[k + 2] - top[0]).length();
  double scale = 0.0;
  for (const OdGePoint3d& p : corners) scale = std::max(scale, p.distanceTo(middle));
  return top.size() >= 3 && area2 > 1e-9 * scale * scale;
}

OdResult odDbFaceLoops(const OdModelerGeometry& face, double& tolerance, std::vector<std::vector<OdGePoint3d>>& loops)
{
  OdArray<OdModelerEdge> edges;
  if (face.edges(edges) != 0 || edges.size() > kMaxEdges) return eNotImplementedYet;
  OdGeExtents3d box;
  for (const OdModelerEdge& edge : edges) {
    if (edge.elliptical || edge.spline) return eNotImplementedYet;
    box.addPoint(edge.start);
    box.addPoint(edge.end);
  }
  // A positive tolerance is kept, while zero or less asks for one to be derived and handed back,
  // so the caller can use the same value in later steps.
  if (tolerance <= 0.0 && box.isValidExtents())
    tolerance = 1e-6 * (1.0 + box.maxPoint().distanceTo(box.minPoint()) + box.maxPoint().asVector().length());
  return faceLoops(edges, tolerance, loops) && !loops.empty() ? eOk : eGeneralModelingFailure;
}

// Cuts the face into strips at the u coordinates of its corners, builds a convex prism on each
// piece and unites them, which allows holes and inward corners. If the sides line up with u, a
// square from 0 to 3 with a hole from 1 to 2 gives three strips; the middle one has four crossings
// and so two pieces, making four prisms.
OdResult odDbPrismOfFace(const std::vector<std::vector<OdGePoint3d>>& loops, const OdGeVector3d& normal,
                         const OdGeVector3d& direction, double tolerance, OdModelerGeometryPtr& solid)
{
  if (loops.empty() || loops[0].empty() || normal.isZeroLength()) return eInvalidInput;
  const OdGeVector3d n = normal.normal(), u = n.perpVector().normal(), v = n.crossProduct(u);
  const OdGePoint3d origin = loops[0][0];
  // The edges in the plane's coordinates.
  struct Edge
  {
    double x0, y0, x1, y1;
  };
  std::vector<Edge> edges;
  std::vector<double> xs;
  for (const std::vector<OdGePoint3d>& loop : loops)
    for (size_t i = 0; i < loop.size(); ++i) {
      const OdGeVector3d a = loop[i] - origin, b = loop[(i + 1) % loop.size()] - origin;
      edges.push_back(Edge{a.dotProduct(u), a.dotProduct(v), b.dotProduct(u), b.dotProduct(v)});
      xs.push_back(a.dotProduct(u));
    }
  if (edges.size() < 3 || edges.size() > 2000) return eNotImplementedYet;
  std::sort(xs.begin(), xs.end());
  OdModelerGeometryPtr made;
  std::string reason;
  for (size_t k = 0; k + 1 < xs.size(); ++k) {
    const double x0 = xs[k], x1 = xs[k + 1];
    if (x1 - x0 <= tolerance) continue;
    const double middle = 0.5 * (x0 + x1);
    // The edges across the strip, by their height in its middle: no corner lies inside it, so
    // they do not cross there and bound the face's pieces in pairs.
    struct Crossing
    {
      double atMiddle, at0, at1;
    };
    std::vector<Crossing> crossings;
    for (const Edge& e : edges) {
      // Edges that do not span the middle are skipped. An edge with equal x0 and x1 is among them,
      // so the division in the lambda below is never by zero.
      if (std::min(e.x0, e.x1) >= middle || std::max(e.x0, e.x1) <= middle) continue;
      auto at = [&](double x) { return e.y0 + (e.y1 - e.y0) * (x - e.x0) / (e.x1 - e.x0); };
      crossings.push_back(Crossing{at(middle), at(x0), at(x1)});
    }
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.atMiddle < b.atMiddle; });
    // A closed outline crosses the strip an even number of times; an odd count leaves a piece
    // without its upper edge.
    if (crossings.size() % 2 != 0) return eGeneralModelingFailure;
    for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const Crossing &low = crossings[i], &high = crossings[i + 1];
      std::vector<OdGePoint3d> corners;
      auto add = [&](double x, double y) {
        const OdGePoint3d p = origin + u * x + v * y;
        // Corners that coincide are added once, so a strip starting at a tip of the face gives a
        // triangle rather than a four-sided piece with a zero-length side.
        if (corners.empty() || corners.back().distanceTo(p) > tolerance) corners.push_back(p);
      };
      add(x0, low.at0);
      add(x1, low.at1);
      add(x1, high.at1);
      add(x0, high.at0);
      if (corners.size() > 2 && corners.back().distanceTo(corners.front()) <= tolerance) corners.pop_back();
      if (corners.size() < 3) continue;
      OdModelerGeometryPtr prism;
      const OdResult result = odDbConvexPrism(corners, direction, prism);
      if (result != eOk) return result;
      if (made.isNull()) made = prism;
      else if (made->booleanOperation(0, prism.get(), reason) != eOk) return eGeneralModelingFailure;
    }
  }
  if (made.isNull() || made->isEmpty()) return eGeneralModelingFailure;
  solid = made;
  return eOk;
}

OdResult odDbConvexPrism(const std::vector<OdGePoint3d>& corners, const OdGeVector3d& direction,
                         OdModelerGeometryPtr& prism, double taper)
{
  std::vector<OdDbSolidPlane> planes;
  if (!odDbPrismPlanes(corners, direction, planes, taper)) return eGeneralModelingFailure;
  OdGeExtents3d box;
  for (const OdGePoint3d& p : corners) {
    box.addPoint(p);
    // The box takes in the moved corners too, so that the starting cube, sized from this box,
    // reaches well beyond both ends of an untapered prism and passes the bounded check.
    box.addPoint(p + direction);
  }
  return odDbConvexSolid(planes, box, true, prism);
}
