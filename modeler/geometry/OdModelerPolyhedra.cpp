// Booleans of solids bounded by planes through binary space partitions of their boundary
// polygons: each operand's polygons are clipped by the other's tree and the pieces kept are
// those on the side the operation asks for. The pieces are then joined plane by plane into the
// faces of one solid body.
#include "modeler/geometry/OdModelerPolyhedra.h"
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include "modeler/geometry/OdAcisBodyTransform.h"
#include "modeler/geometry/OdModelerPlanarBoolean.h"

namespace
{
// The partition's bounds: nodes deep, and polygons made in all.
const int kMaxDepth = 1000;
const size_t kMaxPolygons = 200000;
// Edge and corner pairs met while splitting edges at corners that lie on them.
const double kMaxCornerChecks = 4e7;

struct Work
{
  double tolerance;
  size_t made = 0;
  bool failed = false;
};

enum Side
{
  kOn = 0,
  kFront = 1,
  kBack = 2,
  kSpanning = 3
};

OdPolyPlane flipped(const OdPolyPlane& plane) { return OdPolyPlane{-plane.normal, -plane.offset}; }

void flip(OdPolyPolygon& polygon)
{
  std::reverse(polygon.points.begin(), polygon.points.end());
  polygon.plane = flipped(polygon.plane);
}

double along(const OdPolyPlane& plane, const OdGePoint3d& p)
{
  return plane.normal.x * p.x + plane.normal.y * p.y + plane.normal.z * p.z - plane.offset;
}

// The polygon sorted to the plane's sides: whole when it lies on one side (or in the plane,
// by which way it faces), cut in two when it spans it.
void split(const OdPolyPlane& plane, const OdPolyPolygon& polygon, std::vector<OdPolyPolygon>& onFront,
           std::vector<OdPolyPolygon>& onBack, std::vector<OdPolyPolygon>& front, std::vector<OdPolyPolygon>& back,
           Work& work)
{
  const size_t n = polygon.points.size();
  std::vector<int> sides(n);
  std::vector<double> distances(n);
  int all = kOn;
  for (size_t i = 0; i < n; ++i) {
    distances[i] = along(plane, polygon.points[i]);
    sides[i] = distances[i] < -work.tolerance ? kBack : distances[i] > work.tolerance ? kFront : kOn;
    all |= sides[i];
  }
  switch (all) {
  case kOn:
    (plane.normal.dotProduct(polygon.plane.normal) > 0.0 ? onFront : onBack).push_back(polygon);
    return;
  case kFront:
    front.push_back(polygon);
    return;
  case kBack:
    back.push_back(polygon);
    return;
  default:
    break;
  }
  OdPolyPolygon f, b;
  f.plane = b.plane = polygon.plane;
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const OdGePoint3d& p = polygon.points[i];
    if (sides[i] != kBack) f.points.push_back(p);
    if (sides[i] != kFront) b.points.push_back(p);
    if ((sides[i] | sides[j]) == kSpanning) {
      const double t = distances[i] / (distances[i] - distances[j]);
      const OdGePoint3d cut = p + (polygon.points[j] - p) * t;
      f.points.push_back(cut);
      b.points.push_back(cut);
    }
  }
  work.made += 2;
  if (work.made > kMaxPolygons) work.failed = true;
  if (f.points.size() >= 3) front.push_back(f);
  if (b.points.size() >= 3) back.push_back(b);
}

// A node of the partition: its plane, the polygons that lie in it and the subtrees of the
// space in front of it and behind it.
struct Node
{
  bool hasPlane = false;
  OdPolyPlane plane;
  std::vector<OdPolyPolygon> polygons;
  std::unique_ptr<Node> front, back;

  // The solid and its outside exchanged.
  void invert()
  {
    for (OdPolyPolygon& polygon : polygons) flip(polygon);
    plane = flipped(plane);
    std::swap(front, back);
    if (front) front->invert();
    if (back) back->invert();
  }

  // The parts of the polygons that lie outside this tree's solid.
  std::vector<OdPolyPolygon> clip(const std::vector<OdPolyPolygon>& given, Work& work, int depth) const
  {
    if (!hasPlane || work.failed) return given;
    if (depth > kMaxDepth) {
      work.failed = true;
      return given;
    }
    std::vector<OdPolyPolygon> f, b;
    for (const OdPolyPolygon& polygon : given) split(plane, polygon, f, b, f, b, work);
    if (front) f = front->clip(f, work, depth + 1);
    if (back)
      b = back->clip(b, work, depth + 1);
    else
      b.clear();
    f.insert(f.end(), b.begin(), b.end());
    return f;
  }

  // This tree's polygons less the parts inside the other tree's solid.
  void clipTo(const Node& other, Work& work)
  {
    polygons = other.clip(polygons, work, 0);
    if (front) front->clipTo(other, work);
    if (back) back->clipTo(other, work);
  }

  void collect(std::vector<OdPolyPolygon>& out) const
  {
    out.insert(out.end(), polygons.begin(), polygons.end());
    if (front) front->collect(out);
    if (back) back->collect(out);
  }

  void build(const std::vector<OdPolyPolygon>& given, Work& work, int depth)
  {
    if (given.empty() || work.failed) return;
    if (depth > kMaxDepth) {
      work.failed = true;
      return;
    }
    if (!hasPlane) {
      hasPlane = true;
      plane = given[0].plane;
    }
    std::vector<OdPolyPolygon> f, b;
    for (const OdPolyPolygon& polygon : given) split(plane, polygon, polygons, polygons, f, b, work);
    if (!f.empty()) {
      if (!front) front.reset(new Node);
      front->build(f, work, depth + 1);
    }
    if (!b.empty()) {
      if (!back) back.reset(new Node);
      back->build(b, work, depth + 1);
    }
  }
};
}  // namespace

bool odPolyhedralBoolean(int operation, const std::vector<OdPolyPolygon>& a, const std::vector<OdPolyPolygon>& b,
                         double tolerance, std::vector<OdPolyPolygon>& out, std::string& reason)
{
  out.clear();
  if (operation < 0 || operation > 2) {
    reason = "no such boolean operation";
    return false;
  }
  if (a.size() + b.size() > kMaxPolygons) {
    reason = "the solids have too many faces";
    return false;
  }
  Work work{tolerance};
  Node x, y;
  x.build(a, work, 0);
  y.build(b, work, 0);
  // Union: each less what lies inside the other (faces they share kept once). Intersection
  // and subtraction: the same on the inverted solids, since a and b = not (not a or not b)
  // and a less b = not (not a or b).
  if (operation != 0) x.invert();
  if (operation == 1) y.invert();
  x.clipTo(y, work);
  y.clipTo(x, work);
  y.invert();
  y.clipTo(x, work);
  y.invert();
  std::vector<OdPolyPolygon> kept;
  y.collect(kept);
  x.build(kept, work, 0);
  if (operation != 0) x.invert();
  if (work.failed) {
    reason = "the solids cut each other into too many pieces";
    return false;
  }
  x.collect(out);
  return true;
}

double odPolyhedralVolume(const std::vector<OdPolyPolygon>& polygons)
{
  double six = 0.0;
  for (const OdPolyPolygon& polygon : polygons) {
    const std::vector<OdGePoint3d>& p = polygon.points;
    for (size_t i = 1; i + 1 < p.size(); ++i) {
      const OdGeVector3d u = p[i] - p[0], v = p[i + 1] - p[0];
      six += OdGeVector3d(p[0].x, p[0].y, p[0].z).dotProduct(u.crossProduct(v));
    }
  }
  return six / 6.0;
}

namespace
{

// The polygons grouped by plane (planes within the tolerance are one).
std::vector<std::vector<const OdPolyPolygon*>> byPlane(const std::vector<OdPolyPolygon>& polygons, double tolerance)
{
  std::vector<OdPolyPlane> planes;
  std::vector<std::vector<const OdPolyPolygon*>> groups;
  for (const OdPolyPolygon& polygon : polygons) {
    size_t at = 0;
    for (; at < planes.size(); ++at)
      if (planes[at].normal.dotProduct(polygon.plane.normal) > 1.0 - 1e-9 &&
          std::fabs(planes[at].offset - polygon.plane.offset) <= tolerance)
        break;
    if (at == planes.size()) {
      planes.push_back(polygon.plane);
      groups.emplace_back();
    }
    groups[at].push_back(&polygon);
  }
  return groups;
}

// Points nearer than the tolerance made one, each with a number.
class CornerPool
{
public:
  explicit CornerPool(double tolerance) : m_tolerance(tolerance) {}
  size_t idOf(const OdGePoint3d& p)
  {
    const Cell c = cellOf(p);
    for (long dx = -1; dx <= 1; ++dx)
      for (long dy = -1; dy <= 1; ++dy)
        for (long dz = -1; dz <= 1; ++dz) {
          const auto found = m_cells.find(Cell{c.x + dx, c.y + dy, c.z + dz});
          if (found == m_cells.end()) continue;
          for (size_t id : found->second)
            if (m_points[id].distanceTo(p) <= m_tolerance) return id;
        }
    m_points.push_back(p);
    m_cells[c].push_back(m_points.size() - 1);
    return m_points.size() - 1;
  }
  const std::vector<OdGePoint3d>& points() const { return m_points; }

private:
  struct Cell
  {
    long long x, y, z;
    bool operator<(const Cell& o) const { return x != o.x ? x < o.x : y != o.y ? y < o.y : z < o.z; }
  };
  Cell cellOf(const OdGePoint3d& p) const
  {
    auto at = [&](double v) { return (long long)(std::max(-1e15, std::min(1e15, std::floor(v / (2.0 * m_tolerance))))); };
    return Cell{at(p.x), at(p.y), at(p.z)};
  }
  double m_tolerance;
  std::vector<OdGePoint3d> m_points;
  std::map<Cell, std::vector<size_t>> m_cells;
};

// A face of the solid: its outward plane and its loops of corner numbers (the outer loop
// first).
struct SolidFace
{
  OdPolyPlane plane;
  std::vector<std::vector<size_t>> loops;
};
}  // namespace

bool odPolyhedralSolidSat(const std::vector<OdPolyPolygon>& polygons, double tolerance, std::string& sat,
                          std::string& reason)
{
  // Each plane's polygons joined into faces in the plane's coordinates.
  CornerPool corners(tolerance);
  std::vector<SolidFace> faces;
  for (const std::vector<const OdPolyPolygon*>& group : byPlane(polygons, tolerance)) {
    const OdPolyPlane& plane = group[0]->plane;
    const OdGeVector3d u = plane.normal.perpVector().normal(), v = plane.normal.crossProduct(u);
    const OdGePoint3d origin = OdGePoint3d::kOrigin + plane.normal * plane.offset;
    std::vector<OdPlanarFace> flat;
    for (const OdPolyPolygon* polygon : group) {
      OdPlanarLoop loop;
      for (const OdGePoint3d& p : polygon->points) {
        OdPlanarEdge edge;
        edge.start = OdGePoint2d((p - origin).dotProduct(u), (p - origin).dotProduct(v));
        loop.push_back(edge);
      }
      if (std::fabs(odPlanarLoopArea2(loop)) > tolerance * tolerance) flat.push_back(OdPlanarFace(1, loop));
    }
    std::vector<OdPlanarFace> joined;
    if (!odPlanarMerge(flat, tolerance, joined, reason)) return false;
    for (const OdPlanarFace& face : joined) {
      SolidFace solidFace;
      solidFace.plane = plane;
      for (const OdPlanarLoop& loop : face) {
        solidFace.loops.emplace_back();
        for (const OdPlanarEdge& edge : loop)
          solidFace.loops.back().push_back(corners.idOf(origin + u * edge.start.x + v * edge.start.y));
      }
      faces.push_back(solidFace);
    }
  }
  if (faces.empty()) {
    reason = "the solid has no face";
    return false;
  }
  // Each side cut at the corners of other faces that lie on it, so that the two faces of an
  // edge run through the same corners.
  const std::vector<OdGePoint3d>& points = corners.points();
  size_t sides = 0;
  for (const SolidFace& face : faces)
    for (const std::vector<size_t>& loop : face.loops) sides += loop.size();
  if (double(sides) * double(points.size()) > kMaxCornerChecks) {
    reason = "the solid has too many edges";
    return false;
  }
  for (SolidFace& face : faces)
    for (std::vector<size_t>& loop : face.loops) {
      std::vector<size_t> cut;
      for (size_t i = 0; i < loop.size(); ++i) {
        const OdGePoint3d& p = points[loop[i]];
        const OdGePoint3d& q = points[loop[(i + 1) % loop.size()]];
        const OdGeVector3d d = q - p;
        const double length2 = d.lengthSqrd();
        std::vector<std::pair<double, size_t>> on;
        for (size_t k = 0; k < points.size(); ++k) {
          if (k == loop[i] || k == loop[(i + 1) % loop.size()]) continue;
          const double t = (points[k] - p).dotProduct(d) / length2;
          if (t <= 0.0 || t >= 1.0) continue;
          if ((p + d * t).distanceTo(points[k]) <= tolerance) on.emplace_back(t, k);
        }
        std::sort(on.begin(), on.end());
        cut.push_back(loop[i]);
        for (const auto& each : on) cut.push_back(each.second);
      }
      loop.swap(cut);
    }
  // The edges: each side of a loop and the side that runs back along it in another face.
  struct Coedge
  {
    size_t face, loop, index;
  };
  std::map<std::pair<size_t, size_t>, size_t> sideAt;  // (from, to) -> coedge number
  std::vector<Coedge> coedges;
  std::vector<std::vector<std::vector<size_t>>> coedgeOf(faces.size());
  for (size_t f = 0; f < faces.size(); ++f)
    for (size_t l = 0; l < faces[f].loops.size(); ++l) {
      coedgeOf[f].emplace_back();
      const std::vector<size_t>& loop = faces[f].loops[l];
      for (size_t i = 0; i < loop.size(); ++i) {
        const auto key = std::make_pair(loop[i], loop[(i + 1) % loop.size()]);
        if (key.first == key.second || !sideAt.emplace(key, coedges.size()).second) {
          reason = "two faces run along one edge the same way";
          return false;
        }
        coedgeOf[f].back().push_back(coedges.size());
        coedges.push_back(Coedge{f, l, i});
      }
    }
  std::vector<size_t> partner(coedges.size());
  std::vector<size_t> edgeOf(coedges.size());
  size_t edges = 0;
  for (const auto& side : sideAt) {
    const auto back = sideAt.find(std::make_pair(side.first.second, side.first.first));
    if (back == sideAt.end()) {
      reason = "an edge bounds one face only";
      return false;
    }
    partner[side.second] = back->second;
    if (side.first.first < side.first.second) edgeOf[side.second] = edgeOf[back->second] = edges++;
  }
  // The faces' connected pieces: each a shell; those that enclose a volume are lumps, the others
  // cavities of the lump whose box holds theirs.
  std::vector<size_t> pieceOf(faces.size(), faces.size());
  size_t pieces = 0;
  for (size_t first = 0; first < faces.size(); ++first) {
    if (pieceOf[first] != faces.size()) continue;
    std::vector<size_t> stack(1, first);
    pieceOf[first] = pieces;
    while (!stack.empty()) {
      const size_t f = stack.back();
      stack.pop_back();
      for (const std::vector<size_t>& loop : coedgeOf[f])
        for (size_t c : loop) {
          const size_t other = coedges[partner[c]].face;
          if (pieceOf[other] == faces.size()) {
            pieceOf[other] = pieces;
            stack.push_back(other);
          }
        }
    }
    ++pieces;
  }
  std::vector<double> volume(pieces, 0.0);
  std::vector<OdGePoint3d> low(pieces, OdGePoint3d(1e300, 1e300, 1e300)), high(pieces, OdGePoint3d(-1e300, -1e300, -1e300));
  for (size_t f = 0; f < faces.size(); ++f) {
    const std::vector<size_t>& outer = faces[f].loops[0];
    for (size_t i = 0; i < outer.size(); ++i) {
      const OdGePoint3d& p = points[outer[i]];
      for (unsigned k = 0; k < 3; ++k) {
        low[pieceOf[f]][k] = std::min(low[pieceOf[f]][k], p[k]);
        high[pieceOf[f]][k] = std::max(high[pieceOf[f]][k], p[k]);
      }
    }
    for (const std::vector<size_t>& loop : faces[f].loops)
      for (size_t i = 1; i + 1 < loop.size(); ++i) {
        const OdGePoint3d& p = points[loop[0]];
        volume[pieceOf[f]] += OdGeVector3d(p.x, p.y, p.z).dotProduct((points[loop[i]] - p).crossProduct(points[loop[i + 1]] - p));
      }
  }
  std::vector<size_t> lumpOf(pieces, pieces);
  std::vector<size_t> lumps;
  for (size_t s = 0; s < pieces; ++s)
    if (volume[s] > 0.0) {
      lumpOf[s] = lumps.size();
      lumps.push_back(s);
    }
  if (lumps.empty()) {
    reason = "the faces enclose no volume";
    return false;
  }
  for (size_t s = 0; s < pieces; ++s) {
    if (lumpOf[s] != pieces) continue;
    for (size_t l = 0; l < lumps.size(); ++l) {
      const size_t around = lumps[l];
      bool inside = true;
      for (unsigned k = 0; k < 3; ++k) inside = inside && low[around][k] <= low[s][k] && high[s][k] <= high[around][k];
      if (inside) {
        lumpOf[s] = l;
        break;
      }
    }
    if (lumpOf[s] == pieces) {
      reason = "a cavity lies in no lump";
      return false;
    }
  }
  // Records: body 0; per lump its record; per shell its record; per face its face, plane and
  // loops; per coedge its record; per edge its edge and curve; per corner its vertex and point.
  std::vector<std::vector<size_t>> shellsOf(lumps.size()), facesOf(pieces);
  for (size_t s = 0; s < pieces; ++s) shellsOf[lumpOf[s]].push_back(s);
  for (size_t f = 0; f < faces.size(); ++f) facesOf[pieceOf[f]].push_back(f);
  const size_t lumpBase = 1, shellBase = lumpBase + lumps.size();
  std::vector<size_t> faceAt(faces.size());
  size_t next = shellBase + pieces;
  for (size_t s = 0; s < pieces; ++s)
    for (size_t f : facesOf[s]) {
      faceAt[f] = next;
      next += 2 + faces[f].loops.size();
    }
  const size_t coedgeBase = next, edgeBase = coedgeBase + coedges.size(), vertexBase = edgeBase + 2 * edges;
  std::vector<size_t> firstCoedgeOfEdge(edges, coedges.size()), startOfEdge(edges), endOfEdge(edges);
  std::vector<size_t> edgeOfVertex(points.size(), edges);
  for (const auto& side : sideAt) {
    if (side.first.first > side.first.second) continue;
    const size_t e = edgeOf[side.second];
    firstCoedgeOfEdge[e] = side.second;
    startOfEdge[e] = side.first.first;
    endOfEdge[e] = side.first.second;
    edgeOfVertex[side.first.first] = edgeOfVertex[side.first.second] = e;
  }
  std::string out = "700 0 1 0 \n@8 Millcore @12 ACIS 7.00 NT @24 Thu Jan 01 00:00:00 1970 \n"
                    "1 9.9999999999999995e-007 1e-010 \n";
  out += "body $-1 -1 $-1 " + odSatRef(lumpBase) + " $-1 $-1 #\n";
  for (size_t l = 0; l < lumps.size(); ++l)
    out += "lump $-1 -1 $-1 " + (l + 1 < lumps.size() ? odSatRef(lumpBase + l + 1) : std::string("$-1")) + " " +
           odSatRef(shellBase + shellsOf[l][0]) + " $0 #\n";
  // Shells in piece order; each lump's shells chained in turn.
  std::vector<size_t> nextShell(pieces, pieces);
  for (const std::vector<size_t>& shells : shellsOf)
    for (size_t i = 0; i + 1 < shells.size(); ++i) nextShell[shells[i]] = shells[i + 1];
  for (size_t s = 0; s < pieces; ++s)
    out += "shell $-1 -1 $-1 " + (nextShell[s] < pieces ? odSatRef(shellBase + nextShell[s]) : std::string("$-1")) + " $-1 " +
           odSatRef(faceAt[facesOf[s][0]]) + " $-1 " + odSatRef(lumpBase + lumpOf[s]) + " #\n";
  for (size_t s = 0; s < pieces; ++s)
    for (size_t i = 0; i < facesOf[s].size(); ++i) {
      const size_t f = facesOf[s][i], at = faceAt[f];
      const SolidFace& face = faces[f];
      const std::string nextFace = i + 1 < facesOf[s].size() ? odSatRef(faceAt[facesOf[s][i + 1]]) : std::string("$-1");
      out += "face $-1 -1 $-1 " + nextFace + " " + odSatRef(at + 2) + " " + odSatRef(shellBase + s) + " $-1 " + odSatRef(at + 1) +
             " forward single #\n";
      const OdGePoint3d root = points[face.loops[0][0]];
      out += "plane-surface $-1 -1 $-1 " + odSatTriple(root) + " " + odSatTriple(face.plane.normal) + " " +
             odSatTriple(face.plane.normal.perpVector().normal()) + " forward_v I I I I #\n";
      for (size_t l = 0; l < face.loops.size(); ++l)
        out += "loop $-1 -1 $-1 " + (l + 1 < face.loops.size() ? odSatRef(at + 3 + l) : std::string("$-1")) + " " +
               odSatRef(coedgeBase + coedgeOf[f][l][0]) + " " + odSatRef(at) + " #\n";
    }
  for (size_t c = 0; c < coedges.size(); ++c) {
    const Coedge& co = coedges[c];
    const std::vector<size_t>& ring = coedgeOf[co.face][co.loop];
    const size_t n = ring.size();
    const size_t e = edgeOf[c];
    const bool reversed = firstCoedgeOfEdge[e] != c;
    out += "coedge $-1 -1 $-1 " + odSatRef(coedgeBase + ring[(co.index + 1) % n]) + " " + odSatRef(coedgeBase + ring[(co.index + n - 1) % n]) +
           " " + odSatRef(coedgeBase + partner[c]) + " " + odSatRef(edgeBase + 2 * e) + (reversed ? " reversed " : " forward ") +
           odSatRef(faceAt[co.face] + 2 + co.loop) + " $-1 #\n";
  }
  for (size_t e = 0; e < edges; ++e) {
    const OdGePoint3d& p = points[startOfEdge[e]];
    const OdGePoint3d& q = points[endOfEdge[e]];
    out += "edge $-1 -1 $-1 " + odSatRef(vertexBase + 2 * startOfEdge[e]) + " 0 " + odSatRef(vertexBase + 2 * endOfEdge[e]) + " " +
           odSatNumber(p.distanceTo(q)) + " " + odSatRef(coedgeBase + firstCoedgeOfEdge[e]) + " " + odSatRef(edgeBase + 2 * e + 1) +
           " forward @7 unknown #\n";
    out += "straight-curve $-1 -1 $-1 " + odSatTriple(p) + " " + odSatTriple((q - p).normal()) + " I I #\n";
  }
  for (size_t v = 0; v < points.size(); ++v) {
    if (edgeOfVertex[v] == edges) {
      reason = "a corner lies on no edge";
      return false;
    }
    out += "vertex $-1 -1 $-1 " + odSatRef(edgeBase + 2 * edgeOfVertex[v]) + " " + odSatRef(vertexBase + 2 * v + 1) + " #\n";
    out += "point $-1 -1 $-1 " + odSatTriple(points[v]) + " #\n";
  }
  out += "End-of-ACIS-data\n";
  sat.swap(out);
  return true;
}
