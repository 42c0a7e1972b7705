// wrFaceOutput: the triangles of one meshed face sent out as a shell (vertices, normals, the
// visibility of every side) and kept as a render cache element (with the triangles across each
// side, for silhouettes and replays).
#pragma once
#include "geometry/OdGeArrays.h"
#include "graphics/gi/OdGiTypes.h"
#include "modeler/brep/mesh/stLoop.h"

class OdBrFace;
class OdGiCommonDraw;
class wrRenderCache;
class wrSurface;

// Turns every triangle to run clockwise in (u,v) (counter-clockwise when the face's triangles
// must be reversed), gathers the face's own vertex array from the shared vertex list and the
// surface, gives it normals, classes each side as border, flat or crease and sends the shell to
// context (when given; triangles of no area are left out) and a copy of the element, with the
// triangles of no area, to cache (when given). The nodes evaluated here are reset to no vertex
// afterwards; shared vertex indices stay. marker is the face's selection marker; tolerance the
// face's (u,v) tolerance for triangles of no area.
void outputFace(OdGiCommonDraw* context, stLoopArray& triangles, const OdBrFace& face, wrSurface& surface,
                const OdGePoint3dArray& sharedVertices, wrRenderCache* cache, OdGsMarker marker, double tolerance);
