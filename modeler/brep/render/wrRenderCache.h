// wrRenderCache: the face meshes of one B-rep as the shaded pass sent them out, with the render
// parameters and the placement they were made with, so that a later drawing with the same
// parameters replays them instead of meshing again, and a viewport's silhouettes are found on
// them without meshing.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"
#include "graphics/gi/OdGiMapperData.h"
#include "graphics/gi/OdGiTypes.h"
#include "modeler/brep/mesh/wrFaceMesh.h"
#include "modeler/brep/mesh/wrRenderParams.h"

class OdDbStub;
class OdGiCommonDraw;
class OdGiViewportDraw;

// The mesh of one face as the shaded pass keeps it: the mesher's mesh with its selection marker,
// its material and its material mapper (shared by copies of the element).
struct wrRenderCacheElement : public wrFaceMesh
{
  OdGsMarker selectionMarker = -1;
  OdDbStub* material = nullptr;
  std::shared_ptr<const OdGiMapperData> mapper;

  // Sends the mesh as one shell filled, with the visibility of its sides (the sides that may be
  // silhouettes go out invisible: a shell's sides are lines or nothing to the devices here) and
  // the vertex normals, when it has them. faceList and visibility are working buffers.
  void emitShell(OdGiCommonDraw& context, std::vector<OdInt32>& faceList, std::vector<OdUInt8>& visibility) const;
  // Sets the colour, the material, the mapper (its matrix after `placed` when one is given: the
  // placement pushed for a replay), the marker and the fill, emits the shell and puts back what
  // it changed.
  void draw(OdGiCommonDraw& context, std::vector<OdInt32>& faceList, std::vector<OdUInt8>& visibility,
            const OdGeMatrix3d* placed = nullptr) const;
};

class wrRenderCache
{
public:
  wrRenderParams params;                         // the key: the parameters the meshes were made with
  OdGeMatrix3d transform;                        // the B-rep's placement when they were made
  std::vector<wrRenderCacheElement> elements;    // one per face that gave triangles, in face order
  int skippedFaces = 0;                          // faces left unmeshed (their outlines stand for them)

  // True when the parameters are those of the key (the two flags aside) and a mesh is kept:
  // then every mesh is drawn into the context, if one is given. Otherwise the meshes are
  // dropped, the placement reset, and false returned.
  bool replay(const wrRenderParams& current, OdGiCommonDraw* context);
  // Draws the sides where the surface turns from facing the viewport's viewer to facing away:
  // sides that may be silhouettes whose two triangles' normals give view-direction products of
  // opposite signs (one within 1e-8 of zero counts with the other's sign being negative), each
  // as a two-point polyline (once, though both its triangles meet it) with its face's colour
  // and marker.
  void drawSilhouettes(OdGiViewportDraw& context);
};
