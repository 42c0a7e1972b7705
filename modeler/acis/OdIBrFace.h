// OdIBrFace: the B-rep query interface of a face.
#pragma once
#include <cstdint>
#include "modeler/acis/OdIBrEntity.h"

class OdGeSurface;
class OdIBrLoop;
class OdIBrShell;
namespace ACIS {
struct SurfaceGeometry;
}

class OdIBrFace : public OdIBrEntity
{
public:
  // The geometry kind of the face's surface (25 plane, 30 sphere, 31 cylinder, 32 torus, 33
  // cone, 50 NURBS: a spline surface whose B-spline surface the model reads, 74 elliptical
  // cone, 75 elliptical cylinder); kind is preset to 59 (a surface the model does not
  // evaluate); false without a surface or for kind 59.
  virtual bool surfaceKind(int& kind) const = 0;
  // The face's surface as the model evaluates it; false without a surface.
  virtual bool surfaceGeometry(ACIS::SurfaceGeometry& surface) const = 0;
  // The parameter box of a face on a plane: the u and v ranges that hold the face's boundary
  // (for each edge the corners of its ellipse's box, a line's two ends, else its start
  // vertex; the extreme ones along the plane's axes), widened on both sides by a hundredth of
  // their length; false for a face on another surface or without edges.
  virtual bool planeParameterBox(double u[2], double v[2]) const = 0;
  // A new geometry-library surface of the face's surface (ACIS::newGeSurface), owned by the
  // caller: a plane unbounded (planeParameterBox gives its box), a cylinder or cone with the
  // height range that holds the face's edges (the winners along the axis and against it among
  // the points of planeParameterBox, their first parameters widened on both sides by a
  // hundredth of their distance, a cone's end that comes that near the apex moved to it), a
  // sphere or torus whole, a spline surface as the NURBS surface of its B-spline surface
  // (ACIS::newGeSpline). Null without a surface or for one the model does not evaluate.
  virtual OdGeSurface* newBoundedSurface() const;
  // The caller's surface given newBoundedSurface's surface (it takes that surface's kind);
  // false without one.
  virtual bool fillBoundedSurface(OdGeSurface& surface) const;
  // True when the face's sense is forward.
  virtual bool sameSenseAsSurface() const = 0;
  virtual OdIBrShell* owningShell() const = 0;
  // The face's loops: the walk of OdIBrFile, over the chain from the face's first loop.
  virtual OdIBrLoop* nextLoop(OdIBrLoop* first, OdIBrLoop*& cursor) const = 0;
  // The face's first true colour and colour index attributes; false without one.
  virtual bool trueColor(std::uint32_t& color) const = 0;
  virtual bool colorIndex(std::uint16_t& index) const = 0;
  // The material id of the face's first material attribute, as its low and high halves;
  // false without one.
  virtual bool material(std::uint32_t& low, std::uint32_t& high) const = 0;
  // The face's first material mapper: its 4x4 matrix, row by row, and its three settings;
  // false without one.
  virtual bool materialMapping(double matrix[16], std::uint8_t settings[3]) const = 0;
  // A two-argument query that answers false.
  virtual bool faceQueryFalse(int first, int second) const = 0;
};
