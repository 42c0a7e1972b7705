// The B-rep check of the ACIS tests: a whole model walked through the B-rep query interfaces
// and checked against its records, and its geometry against its vertices.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>
#include "geometry/OdGeCurve3d.h"
#include "geometry/OdGeInterval.h"
#include "geometry/OdGeSurface.h"
#include "modeler/acis/AcisCurveGeometry.h"
#include "modeler/acis/AcisFile.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/acis/OdIBrBrep.h"
#include "modeler/acis/OdIBrCoedge.h"
#include "modeler/acis/OdIBrComplex.h"
#include "modeler/acis/OdIBrEdge.h"
#include "modeler/acis/OdIBrFace.h"
#include "modeler/acis/OdIBrLoop.h"
#include "modeler/acis/OdIBrShell.h"
#include "modeler/acis/OdIBrVertex.h"

namespace acischeck {

using ACIS::CurveGeometry;
using ACIS::Entity;
using ACIS::File;
using ACIS::RecordKind;
using ACIS::SurfaceGeometry;

inline double distance(const double a[3], const double b[3])
{
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Walks a traversal to its end (the cursor back at first); the elements after first, in
// order. Fails after more steps than the File has entities.
template <class I, class Next>
std::vector<I*> walk(const File& file, I* first, Next next)
{
  std::vector<I*> seen;
  I* cursor = nullptr;
  for (std::size_t steps = 0; steps <= file.entityCount() + 1; ++steps) {
    next(first, cursor);
    if (cursor == first || !cursor) return seen;
    seen.push_back(cursor);
  }
  ADD_FAILURE() << "a walk does not come back to where it started";
  return seen;
}

inline std::size_t countKind(const File& file, RecordKind kind)
{
  std::size_t n = 0;
  for (std::size_t i = 0; i < file.entityCount(); ++i) n += file.entityAt(std::int64_t(i))->kind == kind;
  return n;
}

// What the checks met, for the figures.
struct BrepStats
{
  std::map<int, int> surfaceKinds, curveKinds;
  int surfacePointsChecked = 0, curvePointsChecked = 0, edgeMidpointsChecked = 0;
  // Through the geometry-library objects: vertices evaluated again from their surface
  // parameters, coedge and edge curve ends.
  int geSurfacePointsChecked = 0, geCurveEndsChecked = 0, geIntcurvesChecked = 0;

};

// A tolerance for positions of the model: 1e-6 of its size, at least 1e-6.
inline double toleranceOf(const File& file)
{
  double size = 1;
  for (std::size_t v = 1; v <= file.subentityCount(3); ++v) {
    double p[3];
    if (File::vertexPosition(file.entityBySubNumber(3, std::int64_t(v)), p))
      for (double c : p) size = std::max(size, std::fabs(c));
  }
  return 1e-6 * size;
}

// The geometry-library point at p's parameters is p, within tol; a cylinder's or cone's height
// range holds p (its first parameter within the envelope, tol of the model widened).
inline void checkOnGeSurface(const OdGeSurface& surface, const double p[3], double tol, int kind)
{
  const OdGePoint3d point(p[0], p[1], p[2]);
  const OdGePoint2d uv = surface.paramOf(point);
  EXPECT_LE(surface.evalPoint(uv).distanceTo(point), tol) << "a point off the geometry-library surface of kind " << kind;
  if (kind == SurfaceGeometry::kCylinder || kind == SurfaceGeometry::kCone || kind == SurfaceGeometry::kEllipticalCone ||
      kind == SurfaceGeometry::kEllipticalCylinder) {
    OdGeInterval u, v;
    surface.getEnvelope(u, v);
    ASSERT_TRUE(u.isBounded()) << "kind " << kind;
    const double slack = 1e-6 * (1 + u.length());
    EXPECT_GE(uv.x, u.lowerBound() - slack) << "a point below the height range of kind " << kind;
    EXPECT_LE(uv.x, u.upperBound() + slack) << "a point above the height range of kind " << kind;
  }
}

// The geometry-library curve runs from a to b over its interval, within tol.
inline void checkGeCurveEnds(const OdGeCurve3d& curve, const double a[3], const double b[3], double tol)
{
  OdGeInterval range;
  curve.getInterval(range);
  ASSERT_TRUE(range.isBounded());
  EXPECT_LE(curve.evalPoint(range.lowerBound()).distanceTo(OdGePoint3d(a[0], a[1], a[2])), tol) << "the curve's start";
  EXPECT_LE(curve.evalPoint(range.upperBound()).distanceTo(OdGePoint3d(b[0], b[1], b[2])), tol) << "the curve's end";
}

// The whole model walked through the interfaces and checked against its records: every
// walk ends, reaches what the records hold, and the geometry agrees with the vertices (also
// through the geometry-library objects the interfaces hand out).
inline void checkBrep(const File& file, BrepStats& stats)
{
  const double tol = toleranceOf(file);
  // The File's walks: bodies, lumps, shells and vertices in list order, faces and edges in
  // sub-entity order.
  OdIBrBrep* firstBody = dynamic_cast<OdIBrBrep*>(file.brEntity(file.firstBody()));
  ASSERT_NE(firstBody, nullptr);
  EXPECT_EQ(walk(file, firstBody, [&](OdIBrBrep* f, OdIBrBrep*& c) { file.nextBrep(f, c); }).size() + 1, countKind(file, RecordKind::kBody));
  OdIBrComplex* noLump = nullptr;
  OdIBrComplex* firstLump = file.nextComplex(nullptr, noLump);
  if (firstLump) {
    EXPECT_EQ(walk(file, firstLump, [&](OdIBrComplex* f, OdIBrComplex*& c) { file.nextComplex(f, c); }).size() + 1,
              countKind(file, RecordKind::kLump));
  }
  OdIBrVertex* noVertex = nullptr;
  if (OdIBrVertex* firstVertex = file.nextVertex(nullptr, noVertex)) {
    EXPECT_EQ(walk(file, firstVertex, [&](OdIBrVertex* f, OdIBrVertex*& c) { file.nextVertex(f, c); }).size() + 1,
              countKind(file, RecordKind::kVertex));
  }
  if (file.subentityCount(1) > 0) {
    OdIBrFace* face1 = dynamic_cast<OdIBrFace*>(file.brEntityBySubNumber(1, 1));
    ASSERT_NE(face1, nullptr);
    const auto faces = walk(file, face1, [&](OdIBrFace* f, OdIBrFace*& c) { file.nextFace(f, c); });
    ASSERT_EQ(faces.size() + 1, file.subentityCount(1));
    for (std::size_t i = 0; i < faces.size(); ++i) EXPECT_EQ(faces[i], file.brEntityBySubNumber(1, std::int64_t(i + 2)));
  }
  if (file.subentityCount(2) > 0) {
    OdIBrEdge* edge1 = dynamic_cast<OdIBrEdge*>(file.brEntityBySubNumber(2, 1));
    ASSERT_NE(edge1, nullptr);
    EXPECT_EQ(walk(file, edge1, [&](OdIBrEdge* f, OdIBrEdge*& c) { file.nextEdge(f, c); }).size() + 1, file.subentityCount(2));
  }

  // Down from every lump: shells, faces, loops, coedges; each element's owner is where it
  // was reached from.
  std::size_t shells = 0, faces = 0, loops = 0, loopCoedges = 0;
  for (std::size_t i = 0; i < file.entityCount(); ++i) {
    Entity* lumpEntity = file.entityAt(std::int64_t(i));
    if (lumpEntity->kind != RecordKind::kLump) continue;
    OdIBrComplex* lump = dynamic_cast<OdIBrComplex*>(file.brEntity(lumpEntity));
    ASSERT_NE(lump, nullptr);
    OdIBrShell* none = nullptr;
    OdIBrShell* shell1 = lump->nextShell(nullptr, none);
    if (!shell1) continue;
    std::vector<OdIBrShell*> shellList = walk(file, shell1, [&](OdIBrShell* f, OdIBrShell*& c) { lump->nextShell(f, c); });
    shellList.insert(shellList.begin(), shell1);
    for (OdIBrShell* shell : shellList) {
      ++shells;
      EXPECT_EQ(shell->owningLump(), lump);
      EXPECT_EQ(shell->owningBrFile(), &file);
      OdIBrFace* noFace = nullptr;
      OdIBrFace* face1 = shell->nextFace(nullptr, noFace);
      if (!face1) continue;
      std::vector<OdIBrFace*> faceList = walk(file, face1, [&](OdIBrFace* f, OdIBrFace*& c) { shell->nextFace(f, c); });
      faceList.insert(faceList.begin(), face1);
      for (OdIBrFace* face : faceList) {
        ++faces;
        EXPECT_EQ(face->owningShell(), shell);
        SurfaceGeometry surface;
        ASSERT_TRUE(face->surfaceGeometry(surface));
        int kind = 0;
        EXPECT_EQ(face->surfaceKind(kind), surface.kind != SurfaceGeometry::kExternal);
        EXPECT_EQ(kind, surface.kind);
        ++stats.surfaceKinds[surface.kind];
        const std::unique_ptr<OdGeSurface> ge(face->newBoundedSurface());
        EXPECT_EQ(ge != nullptr, surface.kind != SurfaceGeometry::kExternal) << "kind " << surface.kind;
        OdIBrLoop* noLoop = nullptr;
        OdIBrLoop* loop1 = face->nextLoop(nullptr, noLoop);
        if (!loop1) continue;
        std::vector<OdIBrLoop*> loopList = walk(file, loop1, [&](OdIBrLoop* f, OdIBrLoop*& c) { face->nextLoop(f, c); });
        loopList.insert(loopList.begin(), loop1);
        for (OdIBrLoop* loop : loopList) {
          ++loops;
          EXPECT_EQ(loop->owningFace(), face);
          OdIBrCoedge* noCoedge = nullptr;
          OdIBrCoedge* coedge1 = loop->nextCoedge(nullptr, noCoedge);
          if (!coedge1) continue;
          std::vector<OdIBrCoedge*> ring = walk(file, coedge1, [&](OdIBrCoedge* f, OdIBrCoedge*& c) { loop->nextCoedge(f, c); });
          ring.insert(ring.begin(), coedge1);
          // The loop's vertices are the coedges' start vertices, in ring order.
          std::vector<OdIBrVertex*> starts;
          for (OdIBrCoedge* coedge : ring) {
            ++loopCoedges;
            EXPECT_EQ(coedge->loop(), loop);
            OdIBrEdge* edge = coedge->edge();
            ASSERT_NE(edge, nullptr);
            EXPECT_EQ(loop->coedgeOnEdge(edge)->edge(), edge);
            starts.push_back(loop->coedgeSameSense(coedge) ? edge->startVertex() : edge->endVertex());
            // Every vertex of the face lies on its surface.
            double p[3], q[3];
            if (surface.evaluable() && starts.back() && starts.back()->point(p) && surface.project(p, q)) {
              EXPECT_LE(distance(p, q), tol) << "a vertex off the surface of kind " << surface.kind;
              ++stats.surfacePointsChecked;
            }
            if (ge && starts.back() && starts.back()->point(p)) {
              checkOnGeSurface(*ge, p, tol, surface.kind);
              // The vertex's surface parameters give it back.
              double uv[2];
              ASSERT_TRUE(starts.back()->surfaceParameters(uv, loop));
              EXPECT_LE(ge->evalPoint(OdGePoint2d(uv[0], uv[1])).distanceTo(OdGePoint3d(p[0], p[1], p[2])), tol);
              ++stats.geSurfacePointsChecked;
            }
            // The middle of the edge's curve lies on the face's surface too.
            CurveGeometry curve;
            const bool hasCoedgeCurve = loop->coedgeCurve(edge, curve);
            const std::unique_ptr<OdGeCurve3d> geCurve(loop->newCoedgeCurve(edge));
            if (hasCoedgeCurve && curve.evaluable()) {
              EXPECT_NE(geCurve, nullptr);
            } else if (!hasCoedgeCurve || curve.kind == CurveGeometry::kExternal) {
              EXPECT_EQ(geCurve, nullptr);
            }
            OdIBrVertex* end = loop->coedgeSameSense(coedge) ? edge->endVertex() : edge->startVertex();
            double b[3];
            // (A seam, an edge the loop runs along both ways, names two coedges: the loop's
            // curve of the edge is that of the one coedgeOnEdge gives.)
            if (geCurve && loop->coedgeOnEdge(edge) == coedge && starts.back() && starts.back()->point(p) && end && end->point(b)) {
              checkGeCurveEnds(*geCurve, p, b, tol);
              ++stats.geCurveEndsChecked;
            }
            // On a NURBS surface, the middle of the coedge's curve lies on it too.
            if (ge && geCurve && surface.kind == SurfaceGeometry::kNurbs) {
              OdGeInterval range;
              geCurve->getInterval(range);
              const OdGePoint3d m = geCurve->evalPoint(0.5 * (range.lowerBound() + range.upperBound()));
              const double middle[3] = {m.x, m.y, m.z};
              checkOnGeSurface(*ge, middle, tol, surface.kind);
              ++stats.edgeMidpointsChecked;
            }
            if (surface.evaluable() && hasCoedgeCurve && curve.evaluable()) {
              double m[3];
              curve.pointAt(0.5 * (curve.start + curve.end), m);
              if (surface.project(m, q)) {
                EXPECT_LE(distance(m, q), tol) << "an edge's middle off the surface of kind " << surface.kind << " (curve kind "
                                                << curve.kind << ")";
                ++stats.edgeMidpointsChecked;
              }
            }
          }
          std::vector<OdIBrVertex*> vertices;
          if (starts[0]) {
            vertices = walk(file, starts[0], [&](OdIBrVertex* f, OdIBrVertex*& c) { loop->nextVertex(f, c); });
            vertices.insert(vertices.begin(), starts[0]);
          }
          // (A ring that passes a vertex twice ends its vertex walk there.)
          for (std::size_t k = 0; k < vertices.size() && k < starts.size(); ++k) EXPECT_EQ(vertices[k], starts[k]);
        }
      }
    }
  }
  EXPECT_EQ(shells, countKind(file, RecordKind::kShell));
  EXPECT_EQ(faces, countKind(file, RecordKind::kFace));
  EXPECT_EQ(loops, countKind(file, RecordKind::kLoop));

  // Every edge: its coedges around it, its vertices on its curve at the ends of its range.
  std::map<const Entity*, std::size_t> coedgesOn, edgesAt;
  for (std::size_t i = 0; i < file.entityCount(); ++i) {
    const Entity* e = file.entityAt(std::int64_t(i));
    if (e->kind == RecordKind::kCoedge && e->ref[3]) ++coedgesOn[e->ref[3]];
    if (e->kind == RecordKind::kEdge) {
      if (e->ref[0]) ++edgesAt[e->ref[0]];
      if (e->ref[1] && e->ref[1] != e->ref[0]) ++edgesAt[e->ref[1]];
    }
  }
  for (std::size_t i = 0; i < file.entityCount(); ++i) {
    Entity* e = file.entityAt(std::int64_t(i));
    if (e->kind != RecordKind::kEdge) continue;
    OdIBrEdge* edge = dynamic_cast<OdIBrEdge*>(file.brEntity(e));
    ASSERT_NE(edge, nullptr);
    OdIBrCoedge* noCoedge = nullptr;
    if (OdIBrCoedge* c1 = edge->nextCoedge(nullptr, noCoedge)) {
      const auto around = walk(file, c1, [&](OdIBrCoedge* f, OdIBrCoedge*& c) { edge->nextCoedge(f, c); });
      EXPECT_EQ(around.size() + 1, coedgesOn[e]);
      // The coedge's own walk around the edge agrees.
      OdIBrCoedge* cursor = nullptr;
      EXPECT_EQ(c1->nextCoedgeAroundEdge(nullptr, cursor), c1);
      EXPECT_EQ(walk(file, c1, [&](OdIBrCoedge* f, OdIBrCoedge*& c) { c1->nextCoedgeAroundEdge(f, c); }), around);
    }
    CurveGeometry curve;
    const bool hasCurve = edge->curveGeometry(curve);
    EXPECT_EQ(hasCurve, e->ref[3] != nullptr);
    ++stats.curveKinds[edge->curveKind()];
    if (hasCurve && curve.kind == CurveGeometry::kNurbs) {
      // An intcurve's approximation from the edge's start to its end (along the curve).
      const std::unique_ptr<OdGeCurve3d> nurbs(edge->newCurve());
      double p0[3], p1[3];
      if (nurbs && edge->startVertex() && edge->startVertex()->point(p0) && edge->endVertex() && edge->endVertex()->point(p1)) {
        checkGeCurveEnds(*nurbs, edge->sameSenseAsCurve() ? p0 : p1, edge->sameSenseAsCurve() ? p1 : p0, tol);
        ++stats.geIntcurvesChecked;
      }
    }
    if (!hasCurve || !curve.evaluable()) continue;
    EXPECT_EQ(curve.kind, edge->curveKind());
    double p0[3], p1[3], a[3], b[3];
    ASSERT_TRUE(edge->startVertex() && edge->startVertex()->point(p0));
    ASSERT_TRUE(edge->endVertex() && edge->endVertex()->point(p1));
    EXPECT_LE(curve.distanceTo(p0), tol);
    EXPECT_LE(curve.distanceTo(p1), tol);
    // Along the curve the range runs from the start vertex to the end vertex (exchanged for a
    // reversed edge).
    curve.pointAt(curve.start, a);
    curve.pointAt(curve.end, b);
    EXPECT_LE(distance(a, edge->sameSenseAsCurve() ? p0 : p1), tol);
    EXPECT_LE(distance(b, edge->sameSenseAsCurve() ? p1 : p0), tol);
    stats.curvePointsChecked += 2;
    const std::unique_ptr<OdGeCurve3d> geCurve(edge->newCurve());
    ASSERT_NE(geCurve, nullptr);
    checkGeCurveEnds(*geCurve, a, b, tol);
    ++stats.geCurveEndsChecked;
  }
  // Every vertex: the edges at it, each starting or ending there.
  for (std::size_t i = 0; i < file.entityCount(); ++i) {
    Entity* e = file.entityAt(std::int64_t(i));
    if (e->kind != RecordKind::kVertex) continue;
    OdIBrVertex* vertex = dynamic_cast<OdIBrVertex*>(file.brEntity(e));
    OdIBrEdge* start = dynamic_cast<OdIBrEdge*>(file.brEntity(e->ref[0]));
    if (!start) continue;
    const auto around = walk(file, start, [&](OdIBrEdge* f, OdIBrEdge*& c) { vertex->nextEdge(f, c); });
    std::set<OdIBrEdge*> distinct(around.begin(), around.end());
    distinct.insert(start);
    EXPECT_EQ(distinct.size(), edgesAt[e]);
    for (OdIBrEdge* edge : around) EXPECT_TRUE(edge->startVertex() == vertex || edge->endVertex() == vertex);
  }
}

}  // namespace acischeck
