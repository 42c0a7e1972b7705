// wrRenderBrep: the shaded pass of the B-rep renderer. Every face becomes triangles: each edge
// is sampled once (within the deviation) and its samples are shared by the faces on both of its
// sides, so that the mesh of a closed body is closed; a face's loops are laid out in its
// surface's parameters, a face on a closed surface (a spline one too) cut open along a seam
// (and closed at a pole or an apex), triangulated with its holes and, on a curved surface,
// refined until every triangle lies within the deviation of the surface. Each face goes out as
// one shell with its colour and the marker 4k + 5 (k its place in the B-rep's face order). A
// face the pass cannot mesh (no loops on an open surface, a loop that does not close, a surface
// of another kind or a degenerate one, an edge the model does not evaluate or fails on) is
// skipped; the rest draw.
#pragma once
#include "modeler/brep/render/wrRenderParams.h"

class OdBrBrep;
class OdGiCommonDraw;
class wrRenderCache;

class wrRenderBrep
{
public:
  // deviation: the largest distance of a triangle from its surface; it is never taken below a
  // thousandth of the body's size (a pixel of a body a thousand pixels across, the most a
  // shaded view is rendered at for an export), so that a view of a fine device does not mesh
  // past what its picture shows. A
  // body gets at most maxPoints mesh points in all (a face refined at most to 40 times its
  // boundary points, or 4,000), so that the work stays bounded. cacheSlot (may be null: no
  // caching) holds the renderer's cache; an empty slot gets a new one, owned by the slot's
  // owner.
  wrRenderBrep(const wrRenderParams& params, wrRenderCache** cacheSlot, double deviation, int maxPoints = 200000);
  // Meshes and draws the B-rep (a null context draws nothing, the cache is filled all the same).
  // Returns the count of faces skipped: a face the model fails on is skipped as one that cannot
  // be meshed, and the rest draw.
  int render(const OdBrBrep& brep, OdGiCommonDraw* context);
  // Replays the cache when its parameters are the current ones (drawing into the context, if
  // given), with the count of faces the meshing skipped; false when the B-rep must be meshed.
  bool drawFromCache(OdGiCommonDraw* context, int* skipped = nullptr);

private:
  wrRenderParams m_params;
  wrRenderCache** m_cacheSlot;
  double m_deviation;
  int m_maxPoints;
};
