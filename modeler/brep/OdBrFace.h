// OdBrFace: the handle of a face.
#pragma once
#include <cstdint>
#include "modeler/brep/OdBrEntity.h"

class OdBrShell;
class OdCmEntityColor;
class OdGeMatrix3d;
class OdGeNurbSurface;
class OdGeSurface;
namespace ACIS {
struct SurfaceGeometry;
}

class OdBrFace : public OdBrEntity
{
public:
  ~OdBrFace() override;
  // Everything below throws OdBrException (10) on a null handle unless it says otherwise.
  // True when the face normal agrees with its surface's normal.
  bool isSameSenseAsSurface() const;
  // The geometry kind of the face's surface (25 plane ... as OdIBrFace::surfaceKind) into
  // kind: status 0, or 2 when the model does not know it (kind 59); 10 (no throw) on a null
  // handle.
  int getSurfaceType(int& kind) const;
  // The face's surface as the model evaluates it; false without one.
  bool getSurface(ACIS::SurfaceGeometry& surface) const;
  // A new geometry-library surface of the face (the caller deletes it; a NURBS surface for a
  // spline face, analytic ones bounded to the face); null when the model gives none.
  OdGeSurface* createSurface() const;
  // The face's surface as NURBS into surface: a spline face's own, an analytic one's NURBS form
  // over the face's parameter box (a sphere and a torus whole); 0, or 2 when there is none (a
  // surface the model does not evaluate, a plane without edges).
  int getSurfaceAsNurbs(OdGeNurbSurface& surface) const;
  // The face's true colour, else its colour index (at most 256); false without either.
  bool getColor(OdCmEntityColor& color) const;
  // The material id of the face's material attribute; false without one.
  bool getMaterialId(std::uint64_t& id) const;
  // The face's material mapper: its 4x4 matrix (row by row) and its three settings in the
  // model's order (projection, tiling, automatic transform); false, and the settings
  // untouched, without one.
  bool getMaterialMapper(OdGeMatrix3d& matrix, int& projection, int& tiling, int& autoTransform) const;
  OdBrShell getShell() const;
  // The model face's two-argument query: 0 when it answers yes, 2 when no (an ACIS face always
  // answers no); 10 (no throw) on a null handle.
  int queryFacePair(int first, int second) const;
};
