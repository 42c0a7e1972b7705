// wrFaceOutput: a face's triangles as a shell and as a render cache element.
#include "modeler/brep/render/wrFaceOutput.h"
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>
#include "geometry/OdGePlane.h"
#include "geometry/OdGeSurface.h"
#include "graphics/gi/OdGiCommonDraw.h"
#include "graphics/gi/OdGiEdgeData.h"
#include "graphics/gi/OdGiFaceData.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiVertexData.h"
#include "modeler/brep/OdBrFace.h"
#include "modeler/brep/mesh/stEdge.h"
#include "modeler/brep/mesh/wrAnalyticSurfaces.h"
#include "modeler/brep/mesh/wrCellTriangulation.h"
#include "modeler/brep/render/wrColorGuard.h"
#include "modeler/brep/render/wrRenderCache.h"
#include "modeler/brep/mesh/wrSurface.h"
#include "modeler/brep/mesh/wrSurfaceHelpers.h"

void outputFace(OdGiCommonDraw* context, stLoopArray& triangles, const OdBrFace& face, wrSurface& surface,
                const OdGePoint3dArray& sharedVertices, wrRenderCache* cache, OdGsMarker marker, double tolerance)
{
  const OdGeSurface* geSurface = surface.geSurface();
  if (!geSurface) return;
  const bool planar = surface.kind() == OdGe::kPlane;
  const wrPlane* plane = planar ? dynamic_cast<const wrPlane*>(&surface) : nullptr;
  const bool flipped = plane && plane->loopsFlipped;
  wrRenderCacheElement element;

  // One way round for every triangle; those of no area are listed.
  const bool reverse = planar ? flipped : mustReverseTriangles(surface);
  std::vector<std::size_t> degenerate;
  const OdUInt32 count = triangles.length();
  for (OdUInt32 t = 0; t < count; ++t) {
    stLoop& triangle = triangles[t];
    const OdInt32 kind = classifyLoop(triangle, tolerance);
    if (kind & kLoopDegenerate) degenerate.push_back(t);
    const bool clockwise = (kind & kLoopClockwise) != 0;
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
  std::vector<OdUInt8> visibility(slots, OdUInt8(kOdGiInvisible));
  OdCmEntityColor color;
  element.hasColor = face.getColor(color);
  if (element.hasColor) element.color = color;
  element.selectionMarker = marker;

  // A node's vertex index below z is the shared list's; from z on the face's own, made here.
  const OdInt32 z = OdInt32(sharedVertices.length());
  std::unordered_map<OdInt32, OdUInt32> fromShared;
  fromShared.reserve(slots);  // one bucket array, no rehashing as the face's vertices come in
  OdGeVector3dArray derivatives;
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
        node->vertexIndex = z + OdInt32(m);
        corners.push_back(m);
      } else if (node->vertexIndex < z) {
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
    if ((a.isEqualTo(b) || b.isEqualTo(c) || c.isEqualTo(a)) &&
        !std::binary_search(degenerate.begin(), degenerate.end(), std::size_t(t)))
      degenerate.insert(std::upper_bound(degenerate.begin(), degenerate.end(), std::size_t(t)), std::size_t(t));
  }
  element.triangles.setSizeForMax(corners.size(), OdUInt32(element.vertices.size()));
  element.triangles.assignFrom(corners);
  // The face's own numbering goes with the face.
  for (OdUInt32 t = 0; t < count; ++t)
    for (stNode* node : triangles[t].nodes)
      if (node->vertexIndex >= z) node->vertexIndex = -1;

  // Normals: the plane's, turned as the loops were, or one per triangle.
  OdGeVector3dArray triangleNormals;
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
    if (cache) {
      element.neighbours.setSizeForMax(slots, OdUInt32(slots));
      if (context) {
        OdGiSubEntityTraits& traits = context->subEntityTraits();
        if (traits.mapper()) element.mapper = std::make_shared<const OdGiMapperData>(*traits.mapper());
        element.material = traits.material();
      }
    }
    for (OdUInt32 t = 0; t < count; ++t) {
      const stLoop& triangle = triangles[t];
      for (OdUInt32 k = 0; k < 3; ++k) {
        stEdge* edge = nullptr;
        triangle.nodes.at(k)->findEdgeTo(triangle.nodes.at((k + 1) % 3), edge);
        if (!edge) continue;  // no graph edge along the side: invisible, no neighbour
        if (edge->tag() == 0) classifyMeshEdge(*edge, triangleNormals);
        const OdUInt32 tag = edge->tag();
        visibility[std::size_t(t) * 3 + k] =
            tag == kMeshEdgeBorder ? OdUInt8(kOdGiVisible) : tag == kMeshEdgeCrease ? kEdgeSilhouette : OdUInt8(kOdGiInvisible);
        if (cache) {
          OdInt32 a = -1, b = -1;
          edge->triangles(a, b);
          const bool two = a != -1 && b != -1;
          const OdInt32 other = a == OdInt32(t) ? b : a;
          element.neighbours.setAt(std::size_t(t) * 3 + k, two ? OdUInt32(other + 1) : 0u);
        }
      }
    }
  }
  if (cache) {
    element.edgeVisibility.pack(visibility);
    element.compactAll();
    cache->elements.push_back(element);
  }
  if (!degenerate.empty()) element.removeTriangles(degenerate, visibility, cache != nullptr);
  if (!context) return;

  const wrColorGuard colorGuard(face, context->subEntityTraits());
  std::vector<OdInt32> faceList;
  element.toShellFaceList(faceList);
  // Sides that may be silhouettes go out invisible, as on a replay from the cache: a shell's
  // sides are lines or nothing to the devices.
  for (OdUInt8& side : visibility)
    if (side == kEdgeSilhouette) side = OdUInt8(kOdGiInvisible);
  OdGiEdgeData edges;
  edges.setVisibility(visibility.data());
  OdGiFaceData faceData;
  OdGiVertexData vertexData;
  std::vector<OdGeVector3d> repeated;
  if (planar) {
    repeated.assign(element.triangles.count() / 3, element.faceNormals.front());
    faceData.setNormals(repeated.data());
  } else {
    vertexData.setNormals(element.vertexNormals.data());
    vertexData.setOrientationFlag(kOdGiCounterClockwise);
  }
  context->geometry().shell(OdInt32(element.vertices.size()), element.vertices.data(), OdInt32(faceList.size()),
                            faceList.data(), &edges, planar ? &faceData : nullptr, planar ? nullptr : &vertexData);
}
