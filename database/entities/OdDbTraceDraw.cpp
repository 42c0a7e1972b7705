// The drawing and the transform the trace and the solid share: the outline as one filled shell
// with edge markers (a bow tie split at its crossing into two faces), with thickness a closed
// shell of the outline and its copy moved along the normal.
#include <cmath>
#include <vector>
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbSolid.h"
#include "database/entities/OdDbSolidImpl.h"
#include "database/entities/OdDbTrace.h"
#include "database/entities/OdDbSubentMarkers.h"
#include "database/entities/OdDbTraceImpl.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"

namespace
{
// Draws four-cornered filled shapes and carries them through a transform. odDbDrawTrace takes the
// corners from plane to world coordinates, answers an extents request with a box, and otherwise
// puts them in ring order, sets the traits and hands over to drawThick or drawFlat. Both may ask
// splitOf whether two opposite sides cross, and build the face, marker and visibility lists that
// shell passes on. Markers and visibilities hold one entry per face edge in face order, so a
// changed face list means changing them too.
const double kThin = 1e-10;

// Whether the segments a-b and c-d (plane coordinates) cross; t is the crossing's parameter
// on a-b.
bool cross(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, const OdGePoint3d& d, double& t)
{
  // Solves a + t * r = c + u * s with plane cross products; z plays no part. For a (0,0), b (2,2),
  // c (0,2), d (2,0) the denominator is -8 and t and u are both -4 / -8 = 0.5, so they cross at
  // (1,1).
  const double rx = b.x - a.x, ry = b.y - a.y, sx = d.x - c.x, sy = d.y - c.y;
  const double denominator = rx * sy - ry * sx;
  // Parallel segments, also ones that overlap or have no length, count as not crossing and leave t
  // untouched.
  if (std::fabs(denominator) <= 1e-12) return false;
  const double qx = c.x - a.x, qy = c.y - a.y;
  t = (qx * sy - qy * sx) / denominator;
  const double u = (qx * ry - qy * rx) / denominator;
  return t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0;
}

enum Split { kWhole, kBowTieA, kBowTieB };

// The crossing tests over the four outline points: diagonals, then 1-4 with 2-3, then 1-2
// with 4-3. The fifth vertex receives the crossing of a bow tie.
Split splitOf(const OdGePoint3d* outline, const OdGeVector3d& normal, OdGePoint3d& x)
{
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
  OdGePoint3d p[4];
  for (int i = 0; i < 4; ++i) p[i] = toPlane * outline[i];
  double t = 0.0;
  // Crossing diagonals mean a convex outline, whose sides cannot cross, so the common case ends
  // here.
  if (cross(p[0], p[2], p[1], p[3], t)) return kWhole;
  if (cross(p[0], p[3], p[1], p[2], t)) {
    // t is a fraction of the side and survives the change of coordinates, so it is applied to the
    // world points directly.
    x = outline[0] + (outline[3] - outline[0]) * t;
    return kBowTieA;
  }
  if (cross(p[0], p[1], p[3], p[2], t)) {
    x = outline[0] + (outline[1] - outline[0]) * t;
    return kBowTieB;
  }
  return kWhole;
}

void shell(OdGiWorldDraw* draw, const std::vector<OdGePoint3d>& vertices, const std::vector<OdInt32>& faces,
           const std::vector<OdGsMarker>& markers, const std::vector<OdUInt8>& visibility)
{
  // In faces a count precedes each face's indices, and its size is the length of that list, not
  // the number of faces. The edge data points into the caller's vectors, which live until this
  // call returns.
  OdGiEdgeData edges;
  edges.setSelectionMarkers(markers.data());
  if (!visibility.empty()) edges.setVisibility(visibility.data());
  draw->geometry().shell(OdInt32(vertices.size()), vertices.data(), OdInt32(faces.size()), faces.data(), &edges,
                         nullptr, nullptr);
}

void drawFlat(OdGiWorldDraw* draw, const OdGePoint3d* outline, int n, const OdGeVector3d& normal)
{
  std::vector<OdGePoint3d> vertices(outline, outline + n);
  if (n == 3) {
    // The triangle stands for the outline 1, 2, 1, 3, which has the sides 1-2 and 1-3 but none
    // from 2 to 3. Starting at vertex 1 makes the edges run 1-0, 0-2, 2-1, and the last, hidden
    // one is that absent side.
    shell(draw, vertices, {3, 1, 0, 2}, {1, 2, 3}, {kOdGiVisible, kOdGiVisible, kOdGiInvisible});
    return;
  }
  // Equal neighbours leave at most a triangle, so the crossing tests are skipped.
  const bool coincident = outline[0].isEqualTo(outline[3]) || outline[1].isEqualTo(outline[2]) ||
                          outline[0].isEqualTo(outline[1]) || outline[3].isEqualTo(outline[2]);
  OdGePoint3d x;
  const Split split = coincident ? kWhole : splitOf(outline, normal, x);
  if (split == kBowTieA) {
    vertices.push_back(x);
    // The two halves of a crossed side carry the same marker, so either stands for the whole side:
    // 1-4 and 4-2 have 2, 4-0 and 3-4 have 3.
    shell(draw, vertices, {3, 0, 1, 4, 3, 4, 2, 3}, {1, 2, 3, 2, 4, 3}, {});
  } else if (split == kBowTieB) {
    vertices.push_back(x);
    shell(draw, vertices, {3, 0, 4, 3, 3, 4, 1, 2}, {1, 2, 3, 1, 4, 2}, {});
  } else {
    shell(draw, vertices, {4, 0, 1, 2, 3}, {1, 2, 3, 4}, {});
  }
}

// Face lists, visibilities and markers of the thick forms (marker -1 where none is given).
void drawThick(OdGiWorldDraw* draw, const OdGePoint3d* outline, int n, const OdGeVector3d& normal, double thickness)
{
  const OdGeVector3d up = normal * thickness;
  std::vector<OdGePoint3d> vertices(8);
  for (int i = 0; i < 4; ++i) {
    // Vertex i + 4 is the copy of vertex i, which the face lists below rely on. A triangle repeats
    // its last point in slot 3, which its faces do not use.
    vertices[i] = outline[i < n ? i : n - 1];
    vertices[i + 4] = vertices[i] + up;
  }
  std::vector<OdInt32> faces;
  std::vector<OdUInt8> visibility;
  std::vector<OdGsMarker> markers;
  // Needs one visibility for each index: entry k belongs to the edge from index k to the next, and
  // the last one closes the face.
  auto face = [&](std::initializer_list<OdInt32> indices, std::initializer_list<int> visible) {
    faces.push_back(OdInt32(indices.size()));
    faces.insert(faces.end(), indices);
    for (int v : visible) visibility.push_back(OdUInt8(v));
  };
  if (n == 3) {
    // An edge is visible in one face and hidden where a neighbour repeats it: 0-1 and 2-0 here,
    // then 1-5, 5-4 and 4-0, then 2-6 and 6-4. The side 1-2 and its copy 5-6 stay hidden, as in
    // the flat triangle.
    face({0, 1, 2}, {1, 0, 1});
    face({0, 1, 5, 4}, {0, 1, 1, 1});
    face({0, 2, 6, 4}, {0, 1, 1, 0});
    face({4, 5, 6}, {0, 0, 0});
    markers.assign(visibility.size(), -1);
    for (int i = 0; i < 4; ++i) markers[i] = i + 1;
    shell(draw, vertices, faces, markers, visibility);
    return;
  }
  OdGePoint3d x;
  const Split split = splitOf(outline, normal, x);
  if (split == kWhole) {
    // The twelve edges of the box are visible once each: four here, three in each of the next two
    // faces and two in the fourth.
    face({0, 1, 2, 3}, {1, 1, 1, 1});
    face({0, 1, 5, 4}, {0, 1, 1, 1});
    face({4, 5, 6, 7}, {0, 1, 1, 1});
    face({2, 3, 7, 6}, {0, 1, 0, 1});
    face({0, 3, 7, 4}, {0, 0, 0, 0});
    face({1, 2, 6, 5}, {0, 0, 0, 0});
    markers.assign(visibility.size(), -1);
    for (int i = 0; i < 4; ++i) markers[i] = i + 1;
    shell(draw, vertices, faces, markers, visibility);
    return;
  }
  // The crossing becomes vertex 8 and its copy vertex 9. The edge between them is hidden in each
  // face that has it, since the shape has no corner there.
  vertices.push_back(x);
  vertices.push_back(x + up);
  if (split == kBowTieA) {
    face({0, 1, 8}, {1, 1, 1});
    face({4, 5, 9}, {1, 1, 1});
    face({0, 8, 9, 4}, {0, 0, 0, 1});
    face({0, 1, 5, 4}, {0, 1, 0, 0});
    face({1, 8, 9, 5}, {0, 0, 0, 0});
    face({8, 2, 6, 9}, {1, 1, 1, 0});
    face({2, 3, 7, 6}, {1, 1, 1, 0});
    face({3, 8, 9, 7}, {1, 0, 1, 0});
    face({8, 2, 3}, {0, 0, 0});
    face({6, 7, 9}, {0, 0, 0});
    markers.assign(visibility.size(), -1);
    markers[0] = 1, markers[1] = 2, markers[2] = 3;
    // Entries are found by counting edges: the five faces before 8-2 have 3 + 3 + 4 + 4 + 4 = 18,
    // so 8-2 is entry 18 and repeats the 2 of 1-8. In the same way 3-8 is entry 26 and repeats the
    // 3 of 8-0.
    markers[18] = 2, markers[22] = 4, markers[26] = 3;
  } else {
    face({0, 8, 3}, {1, 1, 1});
    face({4, 9, 7}, {1, 1, 1});
    face({0, 8, 9, 4}, {0, 0, 0, 1});
    face({8, 3, 7, 9}, {0, 1, 0, 0});
    face({3, 0, 4, 7}, {0, 0, 0, 0});
    face({8, 1, 2}, {1, 1, 1});
    face({9, 5, 6}, {1, 1, 1});
    face({8, 1, 5, 9}, {0, 1, 0, 0});
    face({1, 2, 6, 5}, {0, 0, 0, 0});
    face({2, 8, 9, 6}, {0, 0, 0, 1});
    markers.assign(visibility.size(), -1);
    markers[0] = 2, markers[1] = 3, markers[2] = 1;
    markers[18] = 2, markers[19] = 4, markers[20] = 3;
    markers[26] = 3;
  }
  shell(draw, vertices, faces, markers, visibility);
}
}  // namespace

bool odDbDrawTrace(const OdDbTraceImpl& d, const OdDbEntity* entity, OdGiWorldDraw* draw)
{
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(d.m_normal);
  OdGePoint3d corners[4];
  for (int i = 0; i < 4; ++i) corners[i] = toWorld * d.m_corners[i];
  // At or below kThin the shape counts as flat, for the extents box as well as for the drawing.
  const bool thick = std::fabs(d.m_thickness) > kThin;
  if (draw->regenType() == kOdGiForExtents) {
    OdGeExtents3d box;
    for (const OdGePoint3d& corner : corners) {
      box.addPoint(corner);
      if (thick) box.addPoint(corner + d.m_normal * d.m_thickness);
    }
    const OdGePoint3d extents[2] = {box.minPoint(), box.maxPoint()};
    draw->geometry().setExtents(extents);
    return true;
  }
  // Outline: 1, 2, then 3 alone when 4 is 1, else 4 and 3.
  OdGePoint3d outline[4] = {corners[0], corners[1], corners[3], corners[2]};
  int n = 4;
  // Stored corners run zigzag, as in (0,0), (1,0), (0,1), (1,1); exchanging the last two gives the
  // ring (0,0), (1,0), (1,1), (0,1). For a triangle the third corner moves up and n keeps
  // outline[3] out of use.
  if (corners[3].isEqualTo(corners[0])) {
    outline[2] = corners[2];
    n = 3;
  }
  OdDbDatabase* db = entity->database();
  // An entity outside a database takes the linetype and fill mode of the one being drawn. With
  // neither, the linetype stays as it is and the shape is filled.
  if (!db && draw->context()) db = OdDbDatabase::castFrom(draw->context()->database()).get();
  OdGiSubEntityTraits& traits = draw->subEntityTraits();
  if (db) {
    const OdDbObjectId continuous = db->getLinetypeContinuousId();
    traits.setLineType(continuous.isNull() ? nullptr : continuous.stub());
  }
  if (db && !db->getFILLMODE()) {
    traits.setFillType(kOdGiFillNever);
  } else {
    traits.setFillPlane(&d.m_normal);
    traits.setFillType(kOdGiFillAlways);
  }
  if (thick) drawThick(draw, outline, n, d.m_normal, d.m_thickness);
  else drawFlat(draw, outline, n, d.m_normal);
  traits.setFillPlane(nullptr);
  return true;
}

OdResult odDbTransformTrace(OdDbTraceImpl& d, const OdGeMatrix3d& xform)
{
  OdGePoint3d world[4];
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(d.m_normal);
  // The world positions must be taken before the base transform, which may change m_normal;
  // afterwards they go back into the plane of the normal it leaves. If it fails, the corners are
  // not written.
  for (int i = 0; i < 4; ++i) world[i] = xform * (toWorld * d.m_corners[i]);
  const OdResult result = d.OdDb2dEntityImpl::transformBy(xform);
  if (result != eOk) return result;
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(d.m_normal);
  for (int i = 0; i < 4; ++i) d.m_corners[i] = toPlane * world[i];
  return result;
}

namespace
{
OdResult planeOf(const OdDbTraceImpl& d, OdGePlane& plane, int& planarity)
{
  plane.set(OdGeMatrix3d::planeToWorld(d.m_normal) * d.m_corners[0], d.m_normal);
  planarity = 1;
  return eOk;
}

OdResult edgePaths(const OdDbEntity* entity, OdDb::SubentType type, OdInt32 marker,
                   const OdDbObjectIdArray* containers, OdDbFullSubentPathArray& paths)
{
  if (type != OdDb::kEdgeSubentType) return eInvalidInput;
  // 4 is the highest marker the drawing gives an edge; edgeMarkers translates the other way with
  // the same limit.
  return odDbIndexMarkerToPath(entity, type, marker, 4, containers, paths);
}

OdResult edgeMarkers(const OdDbFullSubentPath& path, OdArray<OdInt32>& markers)
{
  if (path.subentId().type() != OdDb::kEdgeSubentType) return eInvalidInput;
  return odDbIndexPathToMarker(path, 4, markers);
}
}  // namespace

// The members of each of the two classes.
#define ODDB_DEFINE_TRACE_SHAPE_MEMBERS(Class)                                                              \
  bool Class::isPlanar() const { return true; }                                                            \
  OdResult Class::getPlane(OdGePlane& plane, int& planarity) const                                         \
  {                                                                                                        \
    return planeOf(*readImpl(this), plane, planarity);                                                     \
  }                                                                                                        \
  OdResult Class::subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d&,   \
                                              const OdGeMatrix3d&, OdDbFullSubentPathArray& subentPaths,   \
                                              const OdDbObjectIdArray* entAndInsertStack) const            \
  {                                                                                                        \
    return edgePaths(this, type, gsMark, entAndInsertStack, subentPaths);                                  \
  }                                                                                                        \
  OdResult Class::subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const \
  {                                                                                                        \
    return edgeMarkers(subPath, gsMarkers);                                                                \
  }                                                                                                        \
  bool Class::subWorldDraw(OdGiWorldDraw* worldDraw) const { return odDbDrawTrace(*readImpl(this), this, worldDraw); } \
  OdResult Class::subTransformBy(const OdGeMatrix3d& xform)                                                \
  {                                                                                                        \
    assertWriteEnabled();                                                                                  \
    const OdResult result = odDbTransformTrace(*implOf(this), xform);                                      \
    if (result == eOk) xDataTransformBy(xform);                                                            \
    return result;                                                                                         \
  }

// Both classes hand their implementation to functions that take an OdDbTraceImpl, so the solid's
// must convert to it. Extended data is transformed after the corners succeed, so a refused
// transform leaves it alone.
ODDB_DEFINE_TRACE_SHAPE_MEMBERS(OdDbSolid)
ODDB_DEFINE_TRACE_SHAPE_MEMBERS(OdDbTrace)

#undef ODDB_DEFINE_TRACE_SHAPE_MEMBERS
