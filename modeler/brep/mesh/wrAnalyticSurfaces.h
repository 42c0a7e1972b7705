// The wrappers of the analytic surfaces: exact isolines (lines, circles and arcs), closed-form
// largest steps from the render parameters, seams at +-pi, poles at apices and sphere caps.
// Sphere: u the latitude, v the longitude; cylinders and cones: u along the axis, v the angle;
// torus: u round the tube, v round the axis.
#pragma once
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeCone.h"
#include "geometry/OdGeCylinder.h"
#include "geometry/OdGeEllipCone.h"
#include "geometry/OdGeEllipCylinder.h"
#include "geometry/OdGePlane.h"
#include "geometry/OdGeSphere.h"
#include "geometry/OdGeTorus.h"
#include "modeler/brep/mesh/wrSurface.h"

// Draws the arc through three points with the scratch arc; three collinear points as a
// polyline.
void wrDrawArcThrough(OdGeCircArc3d& scratch, const OdGePoint3d& start, const OdGePoint3d& middle,
                      const OdGePoint3d& end, wrCurveSink& geometry);
// The circle through three points; three collinear points as a polyline.
void wrDrawCircleThrough(OdGeCircArc3d& scratch, const OdGePoint3d& a, const OdGePoint3d& b,
                         const OdGePoint3d& c, wrCurveSink& geometry);

class wrPlane : public wrGeSurfaceImpl<OdGePlane>
{
public:
  explicit wrPlane(OdGePlane* surface) : wrGeSurfaceImpl<OdGePlane>(surface) {}
  bool hasPole(OdUInt32) const override { return false; }
  double seamJumpU() const override;
  double seamJumpV() const override;
  OdUInt32 isolineCountU(const wrIsolineSettings& settings) const override;
  OdUInt32 isolineCountV(const wrIsolineSettings& settings) const override;
  void drawIsolineAtV(double v, double uStart, double uEnd, wrCurveSink& draw) override;
  void drawIsolineAtU(double u, double vStart, double vEnd, wrCurveSink& draw) override;
  void computeMeshSteps(double& stepU, double& stepV) override;

  bool loopsFlipped = false;  // the boundary collection swapped the loop marks of the face
};

class wrSphere : public wrGeSurfaceImpl<OdGeSphere>
{
public:
  explicit wrSphere(OdGeSphere* surface) : wrGeSurfaceImpl<OdGeSphere>(surface) {}
  bool hasPole(OdUInt32 mask) const override;
  double seamJumpU() const override;
  double seamJumpV() const override;
  OdUInt32 isolineCountU(const wrIsolineSettings& settings) const override;
  OdUInt32 isolineCountV(const wrIsolineSettings& settings) const override;
  bool isolineGrid(const wrParamRect* rect, wrParamGrid& grid, const wrIsolineSettings& settings) override;
  void drawIsolineAtV(double v, double uStart, double uEnd, wrCurveSink& draw) override;
  void drawIsolineAtU(double u, double vStart, double vEnd, wrCurveSink& draw) override;
  void computeMeshSteps(double& stepU, double& stepV) override;

private:
  mutable OdInt32 m_poleFlags = -1;
  OdGeCircArc3d m_arc;
};

// What the ruled kinds (cylinders and cones, circular or elliptical) share: straight rulings,
// seams in v only, isoline counts and grids.
template <class T>
class wrRuledSurface : public wrGeSurfaceImpl<T>
{
public:
  explicit wrRuledSurface(T* surface) : wrGeSurfaceImpl<T>(surface) {}
  double seamJumpU() const override;
  double seamJumpV() const override;
  OdUInt32 isolineCountU(const wrIsolineSettings& settings) const override;
  OdUInt32 isolineCountV(const wrIsolineSettings& settings) const override;
  bool isolineGrid(const wrParamRect* rect, wrParamGrid& grid, const wrIsolineSettings& settings) override;
  void drawIsolineAtV(double v, double uStart, double uEnd, wrCurveSink& draw) override;
};

class wrCylinder : public wrRuledSurface<OdGeCylinder>
{
public:
  explicit wrCylinder(OdGeCylinder* surface) : wrRuledSurface<OdGeCylinder>(surface) {}
  bool hasPole(OdUInt32) const override { return false; }
  void drawIsolineAtU(double u, double vStart, double vEnd, wrCurveSink& draw) override;
  void computeMeshSteps(double& stepU, double& stepV) override;

private:
  OdGeCircArc3d m_arc;
};

class wrCone : public wrRuledSurface<OdGeCone>
{
public:
  explicit wrCone(OdGeCone* surface) : wrRuledSurface<OdGeCone>(surface) {}
  bool hasPole(OdUInt32 mask) const override;
  void addVertexLoop(const OdGePoint3d& point, OdGePoint2dArray* contour,
                     const wrIsolineSettings* settings) override;
  void drawIsolineAtU(double u, double vStart, double vEnd, wrCurveSink& draw) override;
  void computeMeshSteps(double& stepU, double& stepV) override;

private:
  mutable OdInt32 m_poleFlags = -1;
  OdGeCircArc3d m_arc;
};

class wrEllipCylinder : public wrRuledSurface<OdGeEllipCylinder>
{
public:
  explicit wrEllipCylinder(OdGeEllipCylinder* surface) : wrRuledSurface<OdGeEllipCylinder>(surface) {}
  bool hasPole(OdUInt32) const override { return false; }
  void computeMeshSteps(double& stepU, double& stepV) override;
};

class wrEllipCone : public wrRuledSurface<OdGeEllipCone>
{
public:
  explicit wrEllipCone(OdGeEllipCone* surface) : wrRuledSurface<OdGeEllipCone>(surface) {}
  bool hasPole(OdUInt32 mask) const override;
  void addVertexLoop(const OdGePoint3d& point, OdGePoint2dArray* contour,
                     const wrIsolineSettings* settings) override;
  void computeMeshSteps(double& stepU, double& stepV) override;

private:
  mutable OdInt32 m_poleFlags = -1;
};

class wrTorus : public wrGeSurfaceImpl<OdGeTorus>
{
public:
  explicit wrTorus(OdGeTorus* surface) : wrGeSurfaceImpl<OdGeTorus>(surface) {}
  bool hasPole(OdUInt32 mask) const override;
  double seamJumpU() const override;
  double seamJumpV() const override;
  OdUInt32 isolineCountU(const wrIsolineSettings& settings) const override;
  OdUInt32 isolineCountV(const wrIsolineSettings& settings) const override;
  bool isolineGrid(const wrParamRect* rect, wrParamGrid& grid, const wrIsolineSettings& settings) override;
  void addVertexLoop(const OdGePoint3d& point, OdGePoint2dArray* contour,
                     const wrIsolineSettings* settings) override;
  void drawIsolineAtV(double v, double uStart, double uEnd, wrCurveSink& draw) override;
  void drawIsolineAtU(double u, double vStart, double vEnd, wrCurveSink& draw) override;
  void computeMeshSteps(double& stepU, double& stepV) override;

private:
  mutable OdInt32 m_poleFlags = -1;
  OdGeCircArc3d m_arc;
};
