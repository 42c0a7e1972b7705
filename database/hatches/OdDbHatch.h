// OdDbHatch: the entity that fills a planar area bounded by loops with a pattern, a solid fill or a gradient.
#pragma once
#include "database/entities/OdDbEntity.h"

class OdGeEntity2d;
class OdGePoint2d;

class OdDbHatch : public OdDbEntity
{
public:
  KIT_RX_DECLARE(OdDbHatch);

  // The bits of a boundary loop's type word (DXF 92).
  enum HatchLoopType : OdInt32
  {
    kDefault = 0,
    kExternal = 0x1,
    kPolyline = 0x2,  // the loop is one polyline (its vertices), else a list of edges
    kDerived = 0x4,
    kTextbox = 0x8,
    kOutermost = 0x10,
    kNotClosed = 0x20,
    kSelfIntersecting = 0x40,
    kTextIsland = 0x80,
    kDuplicate = 0x100
  };
  // The kind of one edge of a loop that is not a polyline (DXF 72).
  enum HatchEdgeType
  {
    kLine = 1,
    kCirArc = 2,
    kEllArc = 3,
    kSpline = 4
  };
  enum GradientPatternType
  {
    kPreDefinedGradient = 0,
    kUserDefinedGradient = 1
  };

  // Always planar.
  bool isPlanar() const override;

  // Always kPreDefinedGradient; 61 unless read-enabled.
  GradientPatternType gradientType() const;
  // The gradient's weight at a point of the box [min, max] (plane coordinates) for a gradient
  // kind 1 to 5, with the hatch's gradient angle and shift: in [0, 1], 1 - value when
  // inverted. The fill colour lies at that weight between the gradient's two colours.
  // OdError eInvalidInput for another kind; eNotOpenedForRead unless read-enabled.
  double gradientValue(const OdGePoint2d& min, const OdGePoint2d& max, const OdGePoint2d& point, int kind,
                       bool inverted) const;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbHatch(OdDbObjectImpl* impl);
  ~OdDbHatch() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbHatch> OdDbHatchPtr;

// The edge type (OdDbHatch::HatchEdgeType) of a boundary curve: line segments, circular and
// elliptical arcs and NURBS curves have one; -1 for any other curve.
int odDbHatchEdgeType(const OdGeEntity2d& curve);

// The gradient weight of gradientValue for a box, a point, a kind 1 to 5, an angle (radians)
// and a shift; OdError eInvalidInput for another kind. A degenerate box still gives a value in [0, 1].
double odDbHatchGradientValue(const OdGePoint2d& min, const OdGePoint2d& max, const OdGePoint2d& point, int kind,
                              bool inverted, double angle, double shift);
