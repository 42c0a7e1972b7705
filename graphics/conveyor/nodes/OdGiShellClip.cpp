// odGiClipShell: the new vertex list starts as a copy of the input's, so that the indices of
// vertices that stay inside need no translation; points made by a cut are appended.
#include "graphics/conveyor/nodes/OdGiShellClip.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>
#include "geometry/OdGeNewellNormal.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/conveyor/OdGiConveyorGeometry.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiMapperData.h"
#include "graphics/gi/OdGiVertexData.h"
#include "runtime/OdError.h"
#include "runtime/color/OdCmEntityColor.h"

namespace
{
// Cuts a shell and rebuilds what is left as one new shell whose edge, face and vertex data line up
// with the new lists. A face list is a run of loops, each a count followed by that many vertex
// indices; a negative count marks a hole of the face before it. Both entry points run checkShell
// first, because the later walks index without bounds tests. odGiClipShell then calls
// keepAllVertices, run and send on a ShellClip, in that order, while odGiSliceShellByZ settles the
// simple cases itself and otherwise calls slice and send. Both routes append to the same output
// arrays, which stay parallel until m_lostData is set.
bool finiteClipPoint(const OdGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Newell's normal of a closed loop (zero for a loop without area).
OdGeVector3d loopNormal(const OdGePoint3dArray& loop)
{
  return odGeNewellNormal(loop.size(), [&](std::size_t i) -> const OdGePoint3d& { return loop[OdUInt32(i)]; });
}

// A loop without area (fewer than three points, all on a line, not all finite) is no face.
bool hasArea(const OdGePoint3dArray& loop)
{
  if (loop.size() < 3) return false;
  double scale = 0.0;
  for (const OdGePoint3d& p : loop) {
    if (!finiteClipPoint(p)) return false;
    scale = std::max({scale, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  }
  // The threshold grows with the square of the largest coordinate, as an area does, so rounding
  // noise far from the origin does not pass for area. With coordinates up to 1000 it is 1e-12 *
  // 1000 * 1000 = 1e-6; the floor of 1 keeps it from vanishing for tiny loops near the origin.
  scale = std::max(scale, 1.0);
  return loopNormal(loop).length() > 1e-12 * scale * scale;
}

// Weights of Q over the triangle a, b, c: linear over a triangle with area; on a line, the two
// vertices nearest Q share the weight in inverse proportion to their squared distances.
void weights(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, const OdGePoint3d& q, double w[3])
{
  const OdGeVector3d e1 = b - a, e2 = c - a, d = q - a;
  const double d00 = e1.dotProduct(e1), d01 = e1.dotProduct(e2), d11 = e2.dotProduct(e2);
  const double den = d00 * d11 - d01 * d01;
  // den is d00 * d11 times the squared sine of the angle at a, so the first test depends on the
  // angle and not on the size of the triangle. The second test rejects the case where two points
  // coincide and both sides are zero, which would otherwise divide by zero.
  if (den > 1e-20 * d00 * d11 && den > 0.0) {
    const double d20 = d.dotProduct(e1), d21 = d.dotProduct(e2);
    w[1] = (d11 * d20 - d01 * d21) / den;
    w[2] = (d00 * d21 - d01 * d20) / den;
    w[0] = 1.0 - w[1] - w[2];
    return;
  }
  const OdGePoint3d* v[3] = {&a, &b, &c};
  double s[3];
  for (int i = 0; i < 3; ++i) s[i] = (q - *v[i]).lengthSqrd();
  // The farthest vertex gets no weight and the other two share it crosswise. Squared distances of
  // 1 and 3 give weights 3/4 and 1/4, so the nearer vertex counts more.
  int far = 0;
  for (int i = 1; i < 3; ++i)
    if (s[i] > s[far]) far = i;
  const int i0 = (far + 1) % 3, i1 = (far + 2) % 3;
  w[far] = 0.0;
  const double sum = s[i0] + s[i1];
  // A zero sum means that both remaining vertices lie on q; the first then takes the whole weight.
  w[i0] = sum > 0.0 ? s[i1] / sum : 1.0;
  w[i1] = 1.0 - w[i0];
}

// Rounds to the nearest integer and clamps to 0..255 before narrowing. Weights can fall slightly
// outside 0..1, and a result such as 256 would otherwise wrap to 0.
OdUInt8 channel(double value)
{
  const double r = std::floor(value + 0.5);
  return OdUInt8(std::min(255.0, std::max(0.0, r)));
}

// The data of one output edge, held together while a face is being rebuilt. A default record is
// the one used for an edge made by a cut: its visibility of 0 makes it invisible, whereas
// inputEdge starts from 1.
struct EdgeRecord
{
  OdUInt16 color = 0;
  OdCmEntityColor trueColor = OdCmEntityColor(0, 0, 0);
  OdDbStub* layer = nullptr;
  OdDbStub* linetype = nullptr;
  OdGsMarker marker = 0;
  OdUInt8 visibility = 0;
};

// Builds the output shell for one call, by either run or slice. Output is appended face by face:
// one copyFace for each face and one copyEdge for each index of its loop, in the same order as
// m_faceList. Breaking that pairing shifts the data of everything that follows.
class ShellClip
{
public:
  ShellClip(OdInt32 numVertices, const OdGePoint3d* vertices, const OdGiEdgeData* edges, const OdGiFaceData* faces,
            const OdGiVertexData* vertexData)
      : m_count(numVertices), m_in(vertices), m_inEdges(edges), m_inFaces(faces), m_inVertices(vertexData)
  {
  }

  // The general cut starts with every input vertex, so that input indices stay valid.
  void keepAllVertices()
  {
    // This must come before run, which looks up face corners in m_points by their input index.
    // slice starts from an empty list instead and copies vertices as it meets them.
    m_points.assign(m_in, m_in + m_count);
    if (m_inVertices && m_inVertices->normals())
      m_normals.assign(m_inVertices->normals(), m_inVertices->normals() + m_count);
    if (m_inVertices && m_inVertices->trueColors())
      m_colors.assign(m_inVertices->trueColors(), m_inVertices->trueColors() + m_count);
  }

  // The faces between the planes; a vertex on a cut edge is made once for both its faces.
  void slice(const double* lower, const double* upper, OdInt32 faceListSize, const OdInt32* faceList)
  {
    // Both tests are strict, so a vertex exactly on a plane counts as inside. A null limit makes
    // its test false for every vertex.
    const auto below = [&](OdInt32 i) { return lower && m_in[i].z < *lower; };
    const auto above = [&](OdInt32 i) { return upper && m_in[i].z > *upper; };
    // Maps an input vertex to its output index, with -1 while it has not been copied. Faces that
    // share a vertex therefore still share it afterwards, and vertices used by no face are not
    // copied.
    std::vector<OdInt32> renumbered(size_t(m_count), -1);
    std::map<std::pair<OdInt32, OdInt32>, std::pair<OdInt32, OdInt32>> crossings;
    std::vector<OdInt32> indices;
    std::vector<EdgeRecord> records;
    OdInt32 edge = 0, face = 0;
    // Stepping by the plain count relies on the caller having turned away lists with holes, as a
    // negative count would move the position backwards.
    for (OdInt32 pos = 0; pos < faceListSize; pos += 1 + faceList[pos], ++face) {
      const OdInt32 n = faceList[pos];
      const OdInt32* loop = faceList + pos + 1;
      // indices and records grow in step: records[k] describes the edge that arrives at
      // indices[k].
      indices.clear();
      records.clear();
      for (OdInt32 k = 0; k < n; ++k, ++edge) {
        const OdInt32 a = loop[k], b = loop[(k + 1) % n];
        const EdgeRecord along = inputEdge(size_t(edge));
        if (below(a) != below(b) || above(a) != above(b)) {
          // Neighbouring faces usually run along a shared edge in opposite directions. Ordering
          // the pair gives 3-7 and 7-3 the same key, so the second face finds the points made for
          // the first.
          const std::pair<OdInt32, OdInt32> key(std::min(a, b), std::max(a, b));
          auto at = crossings.find(key);
          if (at == crossings.end()) {
            OdInt32 lo = -1, hi = -1;
            // Either point may be missing, and -1 stands for that. An edge from z = -5 to z = 15
            // with limits 0 and 10 crosses both planes, at a quarter and at three quarters of its
            // length.
            if (below(a) != below(b)) lo = crossing(key.first, key.second, *lower);
            if (above(a) != above(b)) hi = crossing(key.first, key.second, *upper);
            at = crossings.emplace(key, std::make_pair(lo, hi)).first;
          }
          // The stored pair is ordered by plane, not by direction, so the side of each end decides
          // which point is used. Going up from below, the edge enters at the lower crossing and
          // leaves at the upper one; going down from above, the reverse. An end inside needs no
          // crossing.
          const OdInt32 enter = below(a) ? at->second.first : above(a) ? at->second.second : -1;
          const OdInt32 leave = below(b) ? at->second.first : above(b) ? at->second.second : -1;
          if (enter >= 0) {
            indices.push_back(enter);
            records.push_back(EdgeRecord());   // from a leaving crossing along a plane
          }
          if (leave >= 0) {
            indices.push_back(leave);
            records.push_back(along);
          }
        }
        // Each step adds only the end vertex b, since a was added by the previous step or, for the
        // first step, will be added by the last.
        if (!below(b) && !above(b)) {
          if (renumbered[size_t(b)] < 0) renumbered[size_t(b)] = copyVertex(b);
          indices.push_back(renumbered[size_t(b)]);
          records.push_back(along);
        }
      }
      // Faces left with fewer than three points are dropped before copyFace and copyEdge run, so
      // they leave no data behind. The face and edge counters have still moved on, which keeps the
      // next face's input data lined up.
      if (indices.size() < 3) continue;
      m_faceList.push_back(OdInt32(indices.size()));
      m_faceList.insert(m_faceList.end(), indices.begin(), indices.end());
      copyFace(face);
      // Edge k runs from index k to k + 1: the record decided at k + 1, the last one that of the first.
      for (size_t k = 1; k <= records.size(); ++k) copyEdge(records[k % records.size()]);
    }
  }

  // Walks the list one face at a time together with the holes that follow it. edge counts the
  // indices of all loops, holes included, while face counts only loops that are not holes; these
  // are the positions at which the input edge and face data are read.
  void run(const OdGiPolygonCutter& cutter, OdInt32 faceListSize, const OdInt32* faceList)
  {
    OdInt32 edge = 0, face = 0;
    for (OdInt32 pos = 0; pos < faceListSize;) {
      const OdInt32 count = faceList[pos];
      // Holes after a face are consumed together with it below, so this branch is reached only by
      // holes at the very start of the list. Their edges still have to be counted.
      if (count < 0) {   // a hole without its face: nothing to cut from
        edge -= count;
        pos += 1 - count;
        continue;
      }
      OdInt32 end = pos + 1 + count;
      bool holes = false;
      while (end < faceListSize && faceList[end] < 0) {
        holes = true;
        end += 1 - faceList[end];
      }
      if (holes) faceWithHoles(cutter, faceList + pos, end - pos);
      else faceAlone(cutter, faceList + pos + 1, count, edge, face);
      // The edge counter moves on by every loop of the group, whether or not anything of it was
      // kept. A face of 4 with a hole of 3 advances it by 7.
      for (OdInt32 at = pos; at < end; at += 1 + std::abs(faceList[at])) edge += std::abs(faceList[at]);
      ++face;
      pos = end;
    }
  }

  void send(OdGiConveyorGeometry& destination)
  {
    if (m_faceList.empty()) return;
    OdGiEdgeData edges;
    OdGiFaceData faces;
    OdGiVertexData vertexData;
    // Once a face has been added without data, the arrays are shorter than the lists they belong
    // to, so none of them may be sent, not even for faces that were copied with data.
    const bool keep = !m_lostData;
    if (keep) {
      // Visibility is sent even when the input has no edge data, since it is what hides the edges
      // made by cuts. The other arrays are filled with defaults where the input lacks them and are
      // passed on only if the input had them.
      edges.setVisibility(m_edges.visibility.data());
      if (m_inEdges) {
        if (m_inEdges->colors()) edges.setColors(m_edges.colors.data());
        if (m_inEdges->trueColors()) edges.setTrueColors(m_edges.trueColors.data());
        if (m_inEdges->layerIds()) edges.setLayers(m_edges.layers.data());
        if (m_inEdges->linetypeIds()) edges.setLinetypes(m_edges.linetypes.data());
        if (m_inEdges->selectionMarkers()) edges.setSelectionMarkers(m_edges.markers.data());
      }
      if (m_inFaces) {
        if (m_inFaces->colors()) faces.setColors(m_faces.colors.data());
        if (m_inFaces->trueColors()) faces.setTrueColors(m_faces.trueColors.data());
        if (m_inFaces->layerIds()) faces.setLayers(m_faces.layers.data());
        if (m_inFaces->selectionMarkers()) faces.setSelectionMarkers(m_faces.markers.data());
        if (m_inFaces->visibility()) faces.setVisibility(m_faces.visibility.data());
        if (m_inFaces->normals()) faces.setNormals(m_faces.normals.data());
        if (m_inFaces->materials()) faces.setMaterials(m_faces.materials.data());
        if (m_inFaces->mappers()) faces.setMappers(m_faces.mappers.data());
        if (m_inFaces->transparency()) faces.setTransparency(m_faces.transparency.data());
      }
      if (m_inVertices) {
        vertexData.setOrientationFlag(m_inVertices->orientationFlag());
        if (!m_normals.empty()) vertexData.setNormals(m_normals.data());
        if (!m_colors.empty()) vertexData.setTrueColors(m_colors.data());
      }
    }
    // The pointers handed over refer to vectors owned by this object, so the call has to happen
    // while it is alive.
    destination.emitShell(OdInt32(m_points.size()), m_points.data(), OdInt32(m_faceList.size()), m_faceList.data(),
                          keep ? &edges : nullptr, keep && m_inFaces ? &faces : nullptr,
                          keep && m_inVertices ? &vertexData : nullptr);
  }

private:
  OdGePoint3dArray loopPoints(const OdInt32* indices, OdInt32 count) const
  {
    OdGePoint3dArray loop;
    loop.reserve(OdUInt32(count));
    for (OdInt32 i = 0; i < count; ++i) loop.append(m_points[size_t(indices[i])]);
    return loop;
  }

  // Cuts a face without holes. Every piece with area becomes a face of its own and repeats the
  // data of the face it came from; a face without area, or one the cutter returns no pieces for,
  // adds nothing.
  void faceAlone(const OdGiPolygonCutter& cutter, const OdInt32* indices, OdInt32 count, OdInt32 edgeBase,
                 OdInt32 face)
  {
    const OdGePoint3dArray loop = loopPoints(indices, count);
    if (!hasArea(loop)) return;
    OdArray<OdGePoint3dArray> pieces;
    cutter(loop, pieces);
    if (count > 4) {
      // A larger face kept whole keeps its indices and data; cut, its pieces get vertices of
      // their own and the shell goes on without data (matching points and edges of a large
      // face one by one would cost the square of its size).
      if (pieces.size() == 1 && sameLoop(pieces[0], loop)) {
        m_faceList.push_back(count);
        m_faceList.insert(m_faceList.end(), indices, indices + count);
        copyFace(face);
        for (OdInt32 k = 0; k < count; ++k) copyEdge(inputEdge(size_t(edgeBase + k)));
        return;
      }
      for (const OdGePoint3dArray& piece : pieces) {
        if (!hasArea(piece)) continue;
        // Set only when a piece is really added, so a large face that is cut away entirely does
        // not cost the rest of the shell its data.
        m_lostData = true;
        m_faceList.push_back(OdInt32(piece.size()));
        for (const OdGePoint3d& p : piece) {
          m_faceList.push_back(OdInt32(m_points.size()));
          m_points.push_back(p);
        }
      }
      return;
    }
    for (const OdGePoint3dArray& piece : pieces) {
      if (!hasArea(piece)) continue;
      const OdUInt32 m = piece.size();
      m_faceList.push_back(OdInt32(m));
      copyFace(face);
      // All indices of the piece are stored before its edges are matched, because edgeOn needs the
      // indices at both ends and the last edge returns to the first. The position is kept as a
      // number since m_faceList may reallocate as it grows.
      const size_t first = m_faceList.size();
      for (const OdGePoint3d& p : piece) m_faceList.push_back(vertexAt(p, indices, count));
      for (OdUInt32 k = 0; k < m; ++k)
        copyEdge(edgeOn(piece[k], piece[(k + 1) % m], m_faceList[first + k], m_faceList[first + (k + 1) % m],
                        indices, count, edgeBase));
    }
  }

  // The same points in the same cyclic order.
  static bool sameLoop(const OdGePoint3dArray& piece, const OdGePoint3dArray& loop)
  {
    const OdUInt32 n = loop.size();
    if (piece.size() != n) return false;
    // A cutter may return the loop starting at another point. For the loop A B C D E and the piece
    // D E A B C, start is 2 and the comparison wraps round from there. A loop in the opposite
    // direction does not match.
    OdUInt32 start = 0;
    while (start < n && !(piece[start] == loop[0])) ++start;
    if (start == n) return false;
    for (OdUInt32 k = 1; k < n; ++k)
      if (!(piece[(start + k) % n] == loop[k])) return false;
    return true;
  }

  // Each region of the cutter keeps the face's part and its holes' parts there.
  void faceWithHoles(const OdGiPolygonCutter& cutter, const OdInt32* loops, OdInt32 size)
  {
    // The pieces below get fresh vertices and no edge or face records, so the output arrays stop
    // matching the lists from here on.
    m_lostData = true;
    std::vector<OdArray<OdGePoint3dArray>> parts;
    for (OdInt32 at = 0; at < size; at += 1 + std::abs(loops[at])) {
      const OdGePoint3dArray loop = loopPoints(loops + at + 1, std::abs(loops[at]));
      // The entry is added before the area test, so a hole without area leaves an empty list,
      // which the loop over regions passes over.
      parts.emplace_back();
      if (!hasArea(loop)) {
        if (at == 0) return;   // a face without area has nothing to hold holes
        continue;
      }
      cutter(loop, parts.back());
    }
    // parts[l][r] is loop l within region r, with loop 0 the face itself. A region is skipped as a
    // whole when the face has no area there, so that no hole is written without a face before it.
    // A square with a triangular hole comes out as 4 and four indices, then -3 and three indices.
    for (OdUInt32 r = 0; r < parts[0].size(); ++r) {
      if (!hasArea(parts[0][r])) continue;
      for (size_t l = 0; l < parts.size(); ++l) {
        if (r >= parts[l].size() || !hasArea(parts[l][r])) continue;
        const OdGePoint3dArray& piece = parts[l][r];
        m_faceList.push_back(l == 0 ? OdInt32(piece.size()) : -OdInt32(piece.size()));
        for (const OdGePoint3d& p : piece) {
          m_faceList.push_back(OdInt32(m_points.size()));
          m_points.push_back(p);
        }
      }
    }
  }

  // The index of a face vertex at p, or a new vertex whose data is interpolated over the face.
  OdInt32 vertexAt(const OdGePoint3d& p, const OdInt32* indices, OdInt32 count)
  {
    // The cutter returns points, not indices, so corners it left in place are recognised by
    // distance. Reusing their index keeps them shared with neighbouring faces and keeps their own
    // data.
    for (OdInt32 i = 0; i < count; ++i)
      if (p.distanceTo(m_points[size_t(indices[i])]) <= 1e-8) return indices[i];
    if (!m_normals.empty() || !m_colors.empty()) {
      // The fan triangle of the face that holds p best (the face's own triangle for three).
      double w[3] = {1, 0, 0}, best = -1e300;
      OdInt32 corner[3] = {indices[0], indices[1], indices[2]};
      for (OdInt32 i = 1; i + 1 < count; ++i) {
        double t[3];
        weights(m_points[size_t(indices[0])], m_points[size_t(indices[i])], m_points[size_t(indices[i + 1])], p, t);
        // Inside a triangle no weight is negative, so the triangle with the largest smallest
        // weight is the best fit. Weights 0.2, 0.3, 0.5 win over 0.5, -0.2, 0.7. If p lies just
        // outside all of them through rounding, the nearest fit by this measure is still taken.
        const double worst = std::min({t[0], t[1], t[2]});
        if (worst > best) {
          best = worst;
          std::copy(t, t + 3, w);
          corner[1] = indices[i];
          corner[2] = indices[i + 1];
        }
      }
      if (!m_normals.empty()) {
        OdGeVector3d n(0, 0, 0);
        // The corners are input indices, which keepAllVertices has filled, so this lookup stays in
        // range even after points without normals have been appended.
        for (int k = 0; k < 3; ++k) n += m_normals[size_t(corner[k])] * w[k];
        m_normals.push_back(n);
      }
      if (!m_colors.empty()) {
        double rgb[3] = {0, 0, 0};
        for (int k = 0; k < 3; ++k) {
          const OdUInt32 c = m_colors[size_t(corner[k])].color();
          rgb[0] += w[k] * double((c >> 16) & 0xFF);
          rgb[1] += w[k] * double((c >> 8) & 0xFF);
          rgb[2] += w[k] * double(c & 0xFF);
        }
        m_colors.push_back(OdCmEntityColor(channel(rgb[0]), channel(rgb[1]), channel(rgb[2])));
      }
    }
    m_points.push_back(p);
    return OdInt32(m_points.size() - 1);
  }

  // The input edge whose line holds the piece's edge a-b (the last such edge of the face), or
  // the invisible record of a cut.
  EdgeRecord edgeOn(const OdGePoint3d& a, const OdGePoint3d& b, OdInt32 ia, OdInt32 ib, const OdInt32* indices,
                    OdInt32 count, OdInt32 edgeBase) const
  {
    OdInt32 found = -1;
    for (OdInt32 i = 0; i < count; ++i) {
      const OdInt32 s = indices[i], e = indices[(i + 1) % count];
      // Matching indices settle the question without arithmetic, in either direction, since a
      // piece may run against the face.
      if ((ia == s && ib == e) || (ia == e && ib == s)) {
        found = i;
        continue;
      }
      const OdGePoint3d& p = m_points[size_t(s)];
      const OdGeVector3d d = m_points[size_t(e)] - p;
      const double length = d.length();
      if (length == 0.0) continue;
      // The tolerance is a distance that grows with the coordinates and the edge length: near x =
      // 1000 with an edge of length 5 it is 1e-7. The cross product divided by the length is the
      // distance of a point from the edge's line; both ends must pass, or an edge that merely
      // touches the line would take its data.
      const double scale = 1e-10 * std::max({1.0, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z), length});
      if ((a - p).crossProduct(d).length() / length <= scale && (b - p).crossProduct(d).length() / length <= scale)
        found = i;
    }
    return found < 0 ? EdgeRecord() : inputEdge(size_t(edgeBase + found));
  }

  // The data of an input edge (visible when the input gives no visibility).
  EdgeRecord inputEdge(size_t at) const
  {
    EdgeRecord r;
    r.visibility = 1;
    if (!m_inEdges) return r;
    if (m_inEdges->colors()) r.color = m_inEdges->colors()[at];
    if (m_inEdges->trueColors()) r.trueColor = m_inEdges->trueColors()[at];
    if (m_inEdges->layerIds()) r.layer = m_inEdges->layerIds()[at];
    if (m_inEdges->linetypeIds()) r.linetype = m_inEdges->linetypeIds()[at];
    if (m_inEdges->selectionMarkers()) r.marker = m_inEdges->selectionMarkers()[at];
    if (m_inEdges->visibility()) r.visibility = m_inEdges->visibility()[at];
    return r;
  }

  // Adds an input vertex to the output with its normal and colour, so that m_points, m_normals and
  // m_colors stay equally long, and returns its new index. crossing keeps the same rule.
  OdInt32 copyVertex(OdInt32 i)
  {
    m_points.push_back(m_in[i]);
    if (m_inVertices && m_inVertices->normals()) m_normals.push_back(m_inVertices->normals()[i]);
    if (m_inVertices && m_inVertices->trueColors()) m_colors.push_back(m_inVertices->trueColors()[i]);
    return OdInt32(m_points.size() - 1);
  }

  // A new vertex where the edge from vertex s to vertex e meets the plane z = limit, its data
  // interpolated along the edge.
  OdInt32 crossing(OdInt32 s, OdInt32 e, double limit)
  {
    const OdGePoint3d& a = m_in[s];
    const OdGePoint3d& b = m_in[e];
    // The callers make sure that the two ends lie on different sides of the limit, so the divisor
    // is not zero and t stays between 0 and 1. From z = 2 to z = 10 with limit 4, t is 0.25.
    const double t = (limit - a.z) / (b.z - a.z);
    m_points.push_back(a + (b - a) * t);
    if (m_inVertices && m_inVertices->normals()) {
      const OdGeVector3d& na = m_inVertices->normals()[s];
      m_normals.push_back(na + (m_inVertices->normals()[e] - na) * t);
    }
    if (m_inVertices && m_inVertices->trueColors()) {
      const OdUInt32 ca = m_inVertices->trueColors()[s].color(), cb = m_inVertices->trueColors()[e].color();
      OdUInt8 rgb[3];
      for (int k = 0; k < 3; ++k) {
        // The shifts are 16, 8 and 0 for k = 0, 1 and 2, the same byte order as in vertexAt.
        const double va = double((ca >> (16 - 8 * k)) & 0xFF), vb = double((cb >> (16 - 8 * k)) & 0xFF);
        rgb[k] = channel(va + (vb - va) * t);
      }
      m_colors.push_back(OdCmEntityColor(rgb[0], rgb[1], rgb[2]));
    }
    return OdInt32(m_points.size() - 1);
  }

  // Adds to all arrays whatever the input holds, so they stay equally long; send picks those to
  // pass on.
  void copyEdge(const EdgeRecord& r)
  {
    m_edges.colors.push_back(r.color);
    m_edges.trueColors.push_back(r.trueColor);
    m_edges.layers.push_back(r.layer);
    m_edges.linetypes.push_back(r.linetype);
    m_edges.markers.push_back(r.marker);
    m_edges.visibility.push_back(r.visibility);
  }

  // Unlike copyEdge, fills only the arrays the input has, under the same tests that send uses.
  // face is the index of the input face and may be copied several times, once for each piece.
  void copyFace(OdInt32 face)
  {
    if (!m_inFaces) return;
    const size_t f = size_t(face);
    if (m_inFaces->colors()) m_faces.colors.push_back(m_inFaces->colors()[f]);
    if (m_inFaces->trueColors()) m_faces.trueColors.push_back(m_inFaces->trueColors()[f]);
    if (m_inFaces->layerIds()) m_faces.layers.push_back(m_inFaces->layerIds()[f]);
    if (m_inFaces->selectionMarkers()) m_faces.markers.push_back(m_inFaces->selectionMarkers()[f]);
    if (m_inFaces->visibility()) m_faces.visibility.push_back(m_inFaces->visibility()[f]);
    if (m_inFaces->normals()) m_faces.normals.push_back(m_inFaces->normals()[f]);
    if (m_inFaces->materials()) m_faces.materials.push_back(m_inFaces->materials()[f]);
    if (m_inFaces->mappers()) m_faces.mappers.push_back(m_inFaces->mappers()[f]);
    if (m_inFaces->transparency()) m_faces.transparency.push_back(m_inFaces->transparency()[f]);
  }

  // The input is borrowed from the caller and must outlive this object. The three data pointers
  // may be null.
  OdInt32 m_count;
  const OdGePoint3d* m_in;
  const OdGiEdgeData* m_inEdges;
  const OdGiFaceData* m_inFaces;
  const OdGiVertexData* m_inVertices;
  std::vector<OdGePoint3d> m_points;
  std::vector<OdGeVector3d> m_normals;
  std::vector<OdCmEntityColor> m_colors;
  std::vector<OdInt32> m_faceList;
  // Once set it is not cleared: one face without data is enough to send the whole shell without
  // data.
  bool m_lostData = false;
  struct
  {
    std::vector<OdUInt16> colors;
    std::vector<OdCmEntityColor> trueColors;
    std::vector<OdDbStub*> layers, linetypes;
    std::vector<OdGsMarker> markers;
    std::vector<OdUInt8> visibility;
  } m_edges;
  struct
  {
    std::vector<OdUInt16> colors;
    std::vector<OdCmEntityColor> trueColors;
    std::vector<OdDbStub*> layers, materials;
    std::vector<OdGsMarker> markers;
    std::vector<OdUInt8> visibility;
    std::vector<OdGeVector3d> normals;
    std::vector<OdGiMapperData> mappers;
    std::vector<OdUInt32> transparency;
  } m_faces;
};
}  // namespace

namespace
{
// Checks that every loop ends within the list and that every index names a vertex, so that the
// walks in run and slice need no tests of their own.
void checkShell(OdInt32 numVertices, OdInt32 faceListSize, const OdInt32* faceList)
{
  for (OdInt32 pos = 0; pos < faceListSize;) {
    const OdInt32 count = faceList[pos];
    // INT32_MIN is rejected first because its absolute value does not fit an OdInt32. In a list of
    // 5 entries, a first count of 4 or -4 just fits and 5 raises the error.
    if (count == INT32_MIN || std::abs(count) > faceListSize - pos - 1) throw OdError(eInvalidIndex);
    for (OdInt32 i = 1; i <= std::abs(count); ++i)
      if (faceList[pos + i] < 0 || faceList[pos + i] >= numVertices) throw OdError(eInvalidIndex);
    pos += 1 + std::abs(count);
  }
}
}  // namespace

void odGiClipShell(OdGiConveyorGeometry& destination, const OdGiPolygonCutter& cutter, OdInt32 numVertices,
                   const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
                   const OdGiEdgeData* edgeData, const OdGiFaceData* faceData, const OdGiVertexData* vertexData)
{
  if (numVertices <= 0 || !vertices || faceListSize <= 0 || !faceList) return;
  checkShell(numVertices, faceListSize, faceList);
  ShellClip clip(numVertices, vertices, edgeData, faceData, vertexData);
  clip.keepAllVertices();
  clip.run(cutter, faceListSize, faceList);
  clip.send(destination);
}

bool odGiSliceShellByZ(OdGiConveyorGeometry& destination, const double* lower, const double* upper,
                       OdInt32 numVertices, const OdGePoint3d* vertices, OdInt32 faceListSize,
                       const OdInt32* faceList, const OdGiEdgeData* edgeData, const OdGiFaceData* faceData,
                       const OdGiVertexData* vertexData)
{
  if (!lower && !upper) return false;
  if (numVertices <= 0 || !vertices || faceListSize <= 0 || !faceList) return true;
  checkShell(numVertices, faceListSize, faceList);
  OdInt32 below = 0, above = 0;
  for (OdInt32 i = 0; i < numVertices; ++i) {
    // A height that is not finite cannot be placed against the planes, so the call returns false
    // with nothing sent.
    if (!(std::isfinite(vertices[i].z))) return false;
    below += lower && vertices[i].z < *lower ? 1 : 0;
    above += upper && vertices[i].z > *upper ? 1 : 0;
  }
  if (below == numVertices || above == numVertices) return true;
  // This comes before the test for holes, so a shell with holes that lies wholly between the
  // planes is still sent on and reported as handled.
  if (!below && !above) {
    destination.emitShell(numVertices, vertices, faceListSize, faceList, edgeData, faceData, vertexData);
    return true;
  }
  // slice treats each loop as a face of its own, so any hole ends the call here, before anything
  // has been sent.
  for (OdInt32 pos = 0; pos < faceListSize; pos += 1 + std::abs(faceList[pos]))
    if (faceList[pos] < 0) return false;
  ShellClip clip(numVertices, vertices, edgeData, faceData, vertexData);
  clip.slice(lower, upper, faceListSize, faceList);
  clip.send(destination);
  return true;
}
