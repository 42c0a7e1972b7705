// wrRenderCache: the face meshes of one B-rep as the shaded pass sent them out, with the render
// parameters and the placement they were made with, so that a later drawing with the same
// parameters replays them instead of meshing again.
#pragma once
#include <vector>
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint3d.h"
#include "graphics/gi/OdGiTypes.h"
#include "modeler/brep/render/wrRenderParams.h"
#include "runtime/color/OdCmEntityColor.h"

class OdGiCommonDraw;

// The mesh of one face: its points, its triangles (three indices into the points each), its
// selection marker and its colour (when the model gives one).
struct wrRenderCacheElement
{
  std::vector<OdGePoint3d> points;
  std::vector<OdInt32> triangles;
  OdGsMarker marker = 0;
  bool hasColor = false;
  OdCmEntityColor color;

  // Sends the mesh as one shell with the face's marker and colour (the colour in force before
  // comes back afterwards).
  void draw(OdGiCommonDraw& context) const;
};

class wrRenderCache
{
public:
  wrRenderParams params;                         // the key: the parameters the meshes were made with
  OdGeMatrix3d transform;                        // the B-rep's placement when they were made
  std::vector<wrRenderCacheElement> elements;    // one per face that gave triangles, in face order

  // True when the parameters are those of the key (the two flags aside) and a mesh is kept:
  // then every mesh is drawn into the context, if one is given. Otherwise the meshes are
  // dropped, the placement reset, and false returned.
  bool replay(const wrRenderParams& current, OdGiCommonDraw* context);
};
