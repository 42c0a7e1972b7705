// ACIS::SurfaceGeometry: a surface record of the model as values that can be evaluated: a
// plane (root point, unit normal, u axis; v is normal x u, reversed when reverseV), a cone
// record in its classified form (plane, circular or elliptical cylinder, circular or
// elliptical cone: base ellipse centre, unit axis, major axis whose length is the base major
// radius, ratio, sine and cosine of the half angle), a sphere (centre, signed radius, pole and
// reference axes) or a torus (centre, unit axis, signed radii, reference axis). A spline
// surface whose B-spline surface the model reads carries its kind (NURBS) and its sense only
// (its shape is handed out as a geometry-library NURBS surface); other surfaces their kind only.
#pragma once

namespace ACIS {

struct SurfaceGeometry
{
  // The geometry kinds of the B-rep interfaces.
  enum : int {
    kPlane = 25,
    kSphere = 30,
    kCylinder = 31,
    kTorus = 32,
    kCone = 33,
    kEllipticalCone = 74,
    kEllipticalCylinder = 75,
    kNurbs = 50,
    kExternal = 59
  };

  int kind = kExternal;
  double origin[3] = {0, 0, 0};     // root point or centre
  double normal[3] = {0, 0, 1};     // plane normal, cone, torus axis, sphere pole axis: unit
  double uAxis[3] = {1, 0, 0};      // plane u axis and sphere, torus reference axis (unit); cone major axis
  bool reverseV = false;
  double ratio = 1;                 // cone base minor / major radius
  double sine = 0, cosine = 1;      // cone half angle
  double scale = 1;                 // cone scale, as stored
  bool reversed = false;            // cone and spline sense
  double radius = 0;                // sphere radius, signed
  double majorRadius = 0, minorRadius = 0;  // torus radii, signed

  // Whether the kind is one whose points this model can project to.
  bool evaluable() const
  {
    return kind != kExternal && kind != kEllipticalCone && kind != kEllipticalCylinder && kind != kNurbs;
  }
  // The surface point nearest to xyz; false for a point where that is not defined (a sphere's
  // centre, a point on a cylinder's, torus's axis) or a surface not evaluated.
  bool project(const double xyz[3], double out[3]) const;
  // A plane's parameters of xyz (u along uAxis, v along normal x uAxis, negated when
  // reverseV); false for other kinds.
  bool planeParameters(const double xyz[3], double uv[2]) const;
};

}  // namespace ACIS
