// wrRenderBrep: the shaded pass of the B-rep renderer. It meshes the B-rep through the mesher
// (wrMeshBrep) and sends each face's mesh out as one shell with its colour, material, mapper and
// the marker 4k + 5 (k its place in the face table), keeping it in the render cache when one is
// given. A face that gives no loops is skipped; the rest draw.
#pragma once
#include "modeler/brep/mesh/wrRenderParams.h"

class OdBrBrep;
class OdGiCommonDraw;
class wrRenderCache;

class wrRenderBrep
{
public:
  // cacheSlot (may be null: no caching) holds the renderer's cache; an empty slot gets a new
  // one, owned by the slot's owner.
  wrRenderBrep(const wrRenderParams& params, wrRenderCache** cacheSlot);
  // Meshes and draws the B-rep (a null context draws nothing, the cache is filled all the same).
  // Returns the count of faces skipped (not in the face table, or without loops); when the whole
  // pass fails (no face table, the edges not sampled, an error of the model) every face counts.
  int render(const OdBrBrep& brep, OdGiCommonDraw* context);
  // Replays the cache when its parameters are the current ones (drawing into the context, if
  // given), with the count of faces the meshing skipped; false when the B-rep must be meshed.
  bool drawFromCache(OdGiCommonDraw* context, int* skipped = nullptr);

private:
  wrRenderParams m_params;
  wrRenderCache** m_cacheSlot;
};
