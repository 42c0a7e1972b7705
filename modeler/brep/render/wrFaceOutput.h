// wrFaceOutput: the mesh of one face, as the mesher gave it, kept as a render cache element (with
// the triangles across each side, for silhouettes and replays) and sent out as a shell
// (vertices, normals, the visibility of every side).
#pragma once
#include "graphics/gi/OdGiTypes.h"

class OdBrFace;
class OdGiCommonDraw;
class OdGiMapperData;
class wrRenderCache;
struct wrMeshedFace;

// Keeps a copy of the face's mesh in cache (when given: every triangle, those of no area too)
// with the selection marker, the traits' material (a mesh with triangles, with a context) and
// the mapper (when given), and sends the shell to context (when given): the triangles of no
// area left out (meshed loses them), the face's colour on the traits, the sides that may be
// silhouettes invisible, the plane's normal on every triangle or the vertex normals.
void outputFace(OdGiCommonDraw* context, const OdBrFace& face, wrMeshedFace& meshed, wrRenderCache* cache,
                OdGsMarker marker, const OdGiMapperData* mapper);
