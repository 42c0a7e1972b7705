// OdGeTorus: the public torus value.
#pragma once
#include "geometry/OdGeSurface.h"

// Declares a torus value whose geometry lives behind the implementation pointer inherited through
// OdGeSurface. The implementation class is only forward declared, so code that includes this
// header does not depend on its layout. Angles in U and V are read and written as start and end
// pairs, and the shape tests are questions about the current state rather than stored kinds.
class OdGeLinearEnt3d;
class OdGeTorusImpl;

class OdGeTorus : public OdGeSurface
{
public:
  OdGeTorus();  // major 1, minor 0.5 about the Z axis through the origin
  OdGeTorus(const OdGeTorus& other);
  OdGeTorus(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axis);
  OdGeTorus(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axis,
            const OdGeVector3d& refAxis, double startU, double endU, double startV, double endV);
  // Needed beside the copy constructor because the data is behind a pointer.
  OdGeTorus& operator=(const OdGeTorus& other);

  double majorRadius() const;
  // Negated while the normal is reversed.
  double minorRadius() const;
  void getAnglesInU(double& start, double& end) const;
  void getAnglesInV(double& start, double& end) const;
  OdGePoint3d center() const;
  OdGeVector3d axisOfSymmetry() const;
  OdGeVector3d refAxis() const;
  bool isOuterNormal() const;
  // Changes this radius alone; use set() to replace radii, center and axis together.
  OdGeTorus& setMajorRadius(double radius);
  OdGeTorus& setMinorRadius(double radius);
  OdGeTorus& setAnglesInU(double start, double end);
  OdGeTorus& setAnglesInV(double start, double end);
  OdGeTorus& set(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axis);
  OdGeTorus& set(double majorRadius, double minorRadius, const OdGePoint3d& center, const OdGeVector3d& axis,
                 const OdGeVector3d& refAxis, double startU, double endU, double startV, double endV);
  // Up to four points in points4.
  bool intersectWith(const OdGeLinearEnt3d& line, int& count, OdGePoint3d* points4,
                     const OdGeTolerance& tol = odGeDefaultTolerance) const;
  bool isLemonShaped() const;
  bool isAppleShaped() const;
  bool isHornShaped() const;
  bool isRingShaped() const;
  bool isDegenerate() const;
  bool hasHole() const;

private:
  // The const pair keeps const methods from handing out a writable implementation.
  const OdGeTorusImpl* impl() const;
  OdGeTorusImpl* impl();
};
