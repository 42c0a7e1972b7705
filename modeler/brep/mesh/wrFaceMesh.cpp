// wrFaceMesh: a face's triangles as its mesh: vertices, normals, the kind of each side and the
// triangle across it.
#include "modeler/brep/mesh/wrFaceMesh.h"
#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include "geometry/OdGePlane.h"
#include "geometry/OdGeSurface.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/mesh/stEdge.h"
#include "modeler/brep/mesh/wrAnalyticSurfaces.h"
#include "modeler/brep/mesh/wrCellTriangulation.h"
#include "modeler/brep/mesh/wrSurface.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"
#include "runtime/OdError_InvalidIndex.h"

void wrCompactIndexArray::setSizeForMax(std::size_t count, OdUInt32 maxValue)
{
  // Kind 3 stores one byte per value, kind 2 two and kind 1 four: a maximum of 254 fits kind 3,
  // 255 already takes kind 2. Bytes already present are not converted to a new width, so the
  // values have to be set again afterwards.
  m_kind = maxValue <= 254 ? 3 : maxValue <= 65534 ? 2 : 1;
  m_bytes.resize(count * width(), 0);
}

void wrCompactIndexArray::assignFrom(const std::vector<OdUInt32>& values)
{
  // A list of another length is ignored without an error, so setSizeForMax must have been called
  // with the same count.
  if (values.size() != count()) return;
  for (std::size_t i = 0; i < values.size(); ++i) setAt(i, values[i]);
}

OdUInt32 wrCompactIndexArray::at(std::size_t i) const
{
  if (i >= count()) throw OdError_InvalidIndex();
  // The bytes are put together lowest first, whatever the byte order of the platform: 300 is
  // stored as 44, 1 and read as 44 + 256.
  const OdUInt8* p = &m_bytes[i * width()];
  if (m_kind == 3) return p[0];
  if (m_kind == 2) return OdUInt32(p[0] | (p[1] << 8));
  return OdUInt32(p[0]) | (OdUInt32(p[1]) << 8) | (OdUInt32(p[2]) << 16) | (OdUInt32(p[3]) << 24);
}

void wrCompactIndexArray::setAt(std::size_t i, OdUInt32 value)
{
  if (i >= count()) throw OdError_InvalidIndex();
  OdUInt8* p = &m_bytes[i * width()];
  // Only width() bytes are written, so a value above the maximum given to setSizeForMax loses its
  // high part: 300 in a one-byte array reads back as 44.
  for (std::size_t b = 0; b < width(); ++b) p[b] = OdUInt8(value >> (8 * b));
}

void wrCompactIndexArray::removeTriple(std::size_t first)
{
  // The argument is the position of an entry, not a triangle number; callers pass three times the
  // triangle.
  if (first + 2 >= count()) throw OdError_InvalidIndex();
  const auto from = m_bytes.begin() + std::ptrdiff_t(first * width());
  m_bytes.erase(from, from + std::ptrdiff_t(3 * width()));
}

void wrPackedVisibility::pack(const std::vector<OdUInt8>& values)
{
  // One silhouette side makes the whole array use two bits per value; without any, one bit is
  // enough.
  const bool twoBits = std::find(values.begin(), values.end(), kEdgeSilhouette) != values.end();
  m_kind = twoBits ? 1 : 2;
  const std::size_t perByte = twoBits ? 4 : 8, bits = twoBits ? 2 : 1;
  // The byte count is rounded up: 9 values take 2 bytes at one bit and 3 bytes at two bits. The
  // buffer must start at zero because the values are ORed in, lowest bits first; at two bits,
  // value 5 goes to byte 1, shifted by 2.
  m_bytes.assign((values.size() + perByte - 1) / perByte, 0);
  for (std::size_t i = 0; i < values.size(); ++i)
    m_bytes[i / perByte] = OdUInt8(m_bytes[i / perByte] | ((values[i] & ((1u << bits) - 1)) << (bits * (i % perByte))));
}

void wrPackedVisibility::unpack(std::vector<OdUInt8>& out) const
{
  out.resize(size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = at(i);
}

OdUInt8 wrPackedVisibility::at(std::size_t i) const
{
  // Kind 0 is neither of the two kinds that pack sets; every index then reads as 0.
  if (m_kind == 0) return 0;
  const std::size_t perByte = m_kind == 1 ? 4 : 8, bits = m_kind == 1 ? 2 : 1;
  // The check is by whole bytes: after packing 9 values at one bit, indices 9 to 15 read the zero
  // padding and 16 raises the error.
  if (i / perByte >= m_bytes.size()) throw OdError_InvalidIndex();
  return OdUInt8((m_bytes[i / perByte] >> (bits * (i % perByte))) & ((1u << bits) - 1));
}

void wrFaceMesh::computeFaceNormals()
{
  faceNormals.clear();
  faceNormals.reserve(triangles.count() / 3);
  auto vertex = [&](std::size_t i) -> const OdGePoint3d& {
    const OdUInt32 v = triangles.at(i);
    if (v >= vertices.size()) throw OdError_InvalidIndex();
    return vertices[v];
  };
  const OdGeTolerance tolerance{1e-10, 1e-10};
  for (std::size_t i = 0; i + 2 < triangles.count(); i += 3) {
    const OdGePoint3d &p0 = vertex(i), &p1 = vertex(i + 1), &p2 = vertex(i + 2);
    // A triangle with coinciding corners gets a zero normal instead of none, so that the normal's
    // index stays the triangle's number.
    if (p0.isEqualTo(p1, tolerance) || p1.isEqualTo(p2, tolerance) || p0.isEqualTo(p2, tolerance))
      faceNormals.emplace_back(0, 0, 0);
    else
      faceNormals.push_back((p0 - p1).normal().crossProduct((p2 - p1).normal()));
  }
}

void wrFaceMesh::removeTriangles(const std::vector<std::size_t>& sorted, std::vector<OdUInt8>& visibility,
                                           bool updateNeighbours)
{
  // A list of exactly one normal is taken as the plane's, shared by all triangles, and is left
  // alone. The size is read before the loop, since removals could bring a longer list down to one.
  const std::size_t normalsAtStart = faceNormals.size();
  const bool perTriangle = normalsAtStart != 1;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (sorted[i] < i) throw OdError_InvalidIndex();
    // The numbers are those from before the call, ascending and without repeats; i triangles have
    // already gone. For {1, 4} the second removal is at 4 - 1 = 3.
    const std::size_t d = sorted[i] - i;
    triangles.removeTriple(3 * d);
    if (perTriangle && d < normalsAtStart && d < faceNormals.size()) faceNormals.erase(faceNormals.begin() + std::ptrdiff_t(d));
    if (3 * d + 3 > visibility.size()) throw OdError_InvalidIndex();
    // The caller's unpacked list is cut, not edgeVisibility, which has to be packed again from it.
    visibility.erase(visibility.begin() + std::ptrdiff_t(3 * d), visibility.begin() + std::ptrdiff_t(3 * d + 3));
    if (!updateNeighbours) continue;
    neighbours.removeTriple(3 * d);
    for (std::size_t e = 0; e < neighbours.count(); ++e) {
      const OdUInt32 m = neighbours.at(e);
      // Entries hold a triangle number plus one, 0 for none. When triangle 3 goes, entry 4 becomes
      // 0 and entry 6 becomes 5, because triangle 5 is now number 4.
      if (m == d + 1) neighbours.setAt(e, 0);
      else if (m > d + 1) neighbours.setAt(e, m - 1);
    }
  }
}

void wrFaceMesh::compactAll()
{
  // Building reserves three vertices per triangle, far more than a mesh with shared corners fills.
  faceNormals.shrink_to_fit();
  vertices.shrink_to_fit();
  vertexNormals.shrink_to_fit();
  triangles.compact();
  neighbours.compact();
  edgeVisibility.compact();
}

void wrFaceMesh::toShellFaceList(std::vector<OdInt32>& out) const
{
  const std::size_t n = triangles.count();
  out.clear();
  // Each triangle takes four numbers, its corner count and three indices, so two triangles (n = 6)
  // need 6 + 2 = 8.
  out.reserve(n + n / 3);
  for (std::size_t i = 0; i + 2 < n; i += 3)
    out.insert(out.end(), {3, OdInt32(triangles.at(i)), OdInt32(triangles.at(i + 1)), OdInt32(triangles.at(i + 2))});
}

// ---- building

bool buildFaceMesh(stLoopArray& triangles, const OdBrFace& face, wrSurface& surface,
                   const OdGePoint3dArray& sharedVertices, double tolerance, wrMeshedFace& out)
{
  const OdGeSurface* geSurface = surface.geSurface();
  if (!geSurface) return false;
  const bool planar = surface.kind() == OdGe::kPlane;
  const wrPlane* plane = planar ? dynamic_cast<const wrPlane*>(&surface) : nullptr;
  const bool flipped = plane && plane->loopsFlipped;
  out.planar = planar;
  wrFaceMesh& element = out.mesh;
  // The caller's object may hold an earlier face, so the mesh starts from an empty one.
  element = wrFaceMesh();

  // One way round for every triangle; those of no area are listed.
  const bool reverse = planar ? flipped : mustReverseTriangles(surface);
  std::vector<std::size_t>& degenerate = out.noArea;
  degenerate.clear();
  const OdUInt32 count = triangles.length();
  for (OdUInt32 t = 0; t < count; ++t) {
    stLoop& triangle = triangles[t];
    const OdInt32 kind = classifyLoop(triangle, tolerance);
    // Triangles are visited in order, which leaves the list ascending, as the binary search
    // further down requires.
    if (kind & kLoopDegenerate) degenerate.push_back(t);
    const bool clockwise = (kind & kLoopClockwise) != 0;
    // With reverse false the triangles that are not clockwise are swapped and all end up
    // clockwise; with reverse true it is the other way round. This comes before the corners and
    // sides are read, since exchanging corners 0 and 2 also renumbers the sides.
    if (clockwise == reverse) {
      stNode* first = triangle.nodes.at(0);
      triangle.nodes.at(0) = triangle.nodes.at(2);
      triangle.nodes.at(2) = first;
    }
  }

  const std::size_t slots = std::size_t(count) * 3;
  element.vertices.reserve(slots);
  if (!planar) element.vertexNormals.reserve(slots);
  std::vector<OdUInt32> corners;
  corners.reserve(slots);
  std::vector<OdUInt8>& visibility = out.sideVisibility;
  // Invisible is the default, which a side without a graph edge keeps.
  visibility.assign(slots, kEdgeInvisible);
  OdCmEntityColor color;
  element.hasColor = face.getColor(color);
  if (element.hasColor) element.color = color;

  // A node's vertex index below z is the shared list's; from z on the face's own, made here.
  const OdInt32 z = OdInt32(sharedVertices.length());
  // Maps an index of the shared list to the face's own vertex, so that each shared point enters
  // the mesh once, however many nodes stand for it.
  std::unordered_map<OdInt32, OdUInt32> fromShared;
  fromShared.reserve(slots);  // one bucket array, no rehashing as the face's vertices come in
  OdGeVector3dArray derivatives;
  // Called right after each vertex is added, which keeps vertexNormals parallel to vertices. The
  // normal is turned against the surface's own unless the surface is marked reversed.
  auto appendNormal = [&](const OdGePoint2d& uv) {
    OdGeVector3d normal;
    geSurface->evalPoint(uv, 0, derivatives, normal);
    element.vertexNormals.push_back(surface.reversed ? normal : -normal);
  };
  for (OdUInt32 t = 0; t < count; ++t) {
    for (OdUInt32 k = 0; k < 3; ++k) {
      stNode* node = triangles[t].nodes.at(k);
      if (node->vertexIndex < 0) {
        const OdGePoint2d uv = node->point();
        element.vertices.push_back(geSurface->evalPoint(uv));
        if (!planar) appendNormal(uv);
        const OdUInt32 m = OdUInt32(element.vertices.size() - 1);
        // The offset marks the node as already placed: with z = 100, the node that makes vertex 7
        // gets 107, and the next triangle using it takes the last branch and reads 107 - 100 = 7.
        node->vertexIndex = z + OdInt32(m);
        corners.push_back(m);
      } else if (node->vertexIndex < z) {
        // The size is read before the vertex is added, so it is the index the vertex will get.
        // Nodes with the same shared index take the normal at the first one met.
        const auto inserted = fromShared.emplace(node->vertexIndex, OdUInt32(element.vertices.size()));
        if (inserted.second) {
          element.vertices.push_back(sharedVertices[OdUInt32(node->vertexIndex)]);
          if (!planar) appendNormal(node->point());
        }
        corners.push_back(inserted.first->second);
      } else {
        corners.push_back(OdUInt32(node->vertexIndex - z));
      }
    }
  }
  // A triangle of no (u,v) area stays when its corners are not in line in space: it is the sliver
  // between a side of its face's boundary and the samples of a curved edge along it (a circle
  // is a line in a cylinder's parameters), and without it the samples that the neighbouring
  // face shares would be left out of the mesh.
  if (!degenerate.empty()) {
    std::vector<std::size_t> flat;
    for (std::size_t t : degenerate) {
      const OdGePoint3d& a = element.vertices[corners[3 * t]];
      const OdGePoint3d& b = element.vertices[corners[3 * t + 1]];
      const OdGePoint3d& c = element.vertices[corners[3 * t + 2]];
      const double longest = std::max((b - a).lengthSqrd(), std::max((c - a).lengthSqrd(), (c - b).lengthSqrd()));
      // The cross product's length is the longest side times the height over it, so the test
      // compares height with length: a longest side of 1 needs a height above 1e-10. The negated
      // form also lists triangles whose values are not numbers.
      if (!((b - a).crossProduct(c - a).length() > 1e-10 * longest)) flat.push_back(t);
    }
    degenerate.swap(flat);
  }
  // A triangle with two corners at one point (two nodes of a pole side, an apex) has no area
  // on the surface, whatever its (u,v) area: it is kept out of the shell as well.
  for (OdUInt32 t = 0; t < count; ++t) {
    const OdGePoint3d& a = element.vertices[corners[3 * t]];
    const OdGePoint3d& b = element.vertices[corners[3 * t + 1]];
    const OdGePoint3d& c = element.vertices[corners[3 * t + 2]];
    // Inserting at the sorted position without repeats keeps the list in the form removeTriangles
    // takes. The triangles themselves stay in the mesh here.
    if ((a.isEqualTo(b) || b.isEqualTo(c) || c.isEqualTo(a)) &&
        !std::binary_search(degenerate.begin(), degenerate.end(), std::size_t(t)))
      degenerate.insert(std::upper_bound(degenerate.begin(), degenerate.end(), std::size_t(t)), std::size_t(t));
  }
  // The width is chosen from the number of vertices, which is above every index, and the size is
  // set first because assignFrom does not resize.
  element.triangles.setSizeForMax(corners.size(), OdUInt32(element.vertices.size()));
  element.triangles.assignFrom(corners);
  // The face's own numbering goes with the face.
  for (OdUInt32 t = 0; t < count; ++t)
    for (stNode* node : triangles[t].nodes)
      if (node->vertexIndex >= z) node->vertexIndex = -1;

  // Normals: the plane's, turned as the loops were, or one per triangle.
  OdGeVector3dArray triangleNormals;
  // The plane's one normal is repeated per triangle in the working list, because classifyMeshEdge
  // receives the same kind of list for both sorts of face. On a curved face the normals are
  // computed from the indices and vertices stored above.
  if (planar) {
    const OdGeVector3d normal = static_cast<const OdGePlane*>(geSurface)->normal();
    element.setSingleNormal(flipped ? normal : -normal);
    triangleNormals.resize(count, element.faceNormals.front());
  } else {
    element.computeFaceNormals();
    triangleNormals.reserve(count);
    for (const OdGeVector3d& normal : element.faceNormals) triangleNormals.append(normal);
  }

  if (count > 0) {
    // The largest possible entry is count, which is below slots, so the width chosen is enough.
    element.neighbours.setSizeForMax(slots, OdUInt32(slots));
    for (OdUInt32 t = 0; t < count; ++t) {
      const stLoop& triangle = triangles[t];
      for (OdUInt32 k = 0; k < 3; ++k) {
        stEdge* edge = nullptr;
        // Side k runs from corner k to the next one, with side 2 returning to corner 0; visibility
        // and neighbours use the same numbering.
        triangle.nodes.at(k)->findEdgeTo(triangle.nodes.at((k + 1) % 3), edge);
        if (!edge) continue;  // no graph edge along the side: invisible, no neighbour
        // An edge that already has a tag, such as the 1 that linkLoopEdges gives to boundary
        // sides, keeps it; the others are judged by the triangle normals, which must be ready by
        // now.
        if (edge->tag() == 0) classifyMeshEdge(*edge, triangleNormals);
        const OdUInt32 tag = edge->tag();
        visibility[std::size_t(t) * 3 + k] =
            tag == kMeshEdgeBorder ? kEdgeVisible : tag == kMeshEdgeCrease ? kEdgeSilhouette : kEdgeInvisible;
        OdInt32 a = -1, b = -1;
        edge->triangles(a, b);
        // A neighbour needs triangles on both sides of the edge. For t = 4 with a = 4 and b = 9
        // the entry is 10; with one side empty it is 0.
        const bool two = a != -1 && b != -1;
        const OdInt32 other = a == OdInt32(t) ? b : a;
        element.neighbours.setAt(std::size_t(t) * 3 + k, two ? OdUInt32(other + 1) : 0u);
      }
    }
  }
  // The packed copy goes into the mesh, while out.sideVisibility stays unpacked for a later
  // removeTriangles.
  element.edgeVisibility.pack(visibility);
  element.compactAll();
  return true;
}
