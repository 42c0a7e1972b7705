// Width evaluators of wide polylines: for a point of a dashed piece and its curve parameter,
// the half-width vector from the centre line to one edge of the stroke. The linetyper builds
// the outline of a wide piece as point plus and minus that vector. Evaluators borrow their
// curves, transforms, normals and width arrays from the linetyper's call.
#pragma once
#include <memory>
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeVector3d.h"

class OdGeCircArc3d;
class OdGeCompositeCurve3d;
class OdGeCurve3d;
class OdGeLineSeg3d;
class OdGePolyline3d;

class LinetypeWidthEvaluator
{
public:
  virtual OdGeVector3d evaluate(double param, const OdGePoint3d& point) = 0;
  virtual ~LinetypeWidthEvaluator() = default;
};

// A straight segment (parameter 0 to 1) whose width runs from the start to the end width.
class LineSegWidthEvaluator : public LinetypeWidthEvaluator
{
public:
  LineSegWidthEvaluator(double startWidth, double endWidth, const OdGeLineSeg3d& segment,
                        const OdGeMatrix3d* transform);
  OdGeVector3d evaluate(double param, const OdGePoint3d& point) override;

private:
  double m_startWidth, m_endWidth;
  OdGeVector3d m_halfDirection;
  const OdGeLineSeg3d& m_segment;
};

// A circular arc: the half width points away from the centre; widths are held to the arc's
// diameter and run from start to end over the parameter span of the curve that is dashed.
class CircArcWidthEvaluator : public LinetypeWidthEvaluator
{
public:
  CircArcWidthEvaluator(double startWidth, double endWidth, const OdGeCircArc3d& arc, const OdGeMatrix3d* transform,
                        double paramSpan);
  OdGeVector3d evaluate(double param, const OdGePoint3d& point) override;

private:
  double m_startWidth, m_endWidth;
  const OdGeCircArc3d& m_arc;
  const OdGeMatrix3d* m_pTransform;
  double m_paramSpan;
  OdGeMatrix3d m_inverse;
};

// A curve of constant width: tangent x normal, the tangent made unit in the curve's own space
// when there is a transform (so the stroke grows with the transform). A zero derivative gives
// a zero half width.
class CurveWidthEvaluator : public LinetypeWidthEvaluator
{
public:
  CurveWidthEvaluator(double width, const OdGeCurve3d& curve, const OdGeVector3d& normal,
                      const OdGeMatrix3d* transform);
  OdGeVector3d evaluate(double param, const OdGePoint3d& point) override;
  virtual double width() const { return m_width; }
  virtual const OdGeCurve3d& curve() const { return m_curve; }

protected:
  double m_width;
  const OdGeCurve3d& m_curve;
  const OdGeMatrix3d* m_pTransform;
  const OdGeVector3d& m_normal;
  OdGeVector3dArray m_derivatives;
  OdGeMatrix3d m_inverse;
};

// A polyline with one width per vertex: the width of a segment is the entry after its start.
// OdError eInvalidIndex when the array is too short.
class CurveVarWidthEvaluator : public CurveWidthEvaluator
{
public:
  CurveVarWidthEvaluator(const OdGePolyline3d& polyline, const OdGeDoubleArray& widths, const OdGeVector3d& normal,
                         const OdGeMatrix3d* transform);
  OdGeVector3d evaluate(double param, const OdGePoint3d& point) override;
  double width() const override { return m_currentWidth; }

private:
  const OdGePolyline3d& m_polyline;
  const OdGeDoubleArray& m_widths;
  double m_currentWidth = 0.0;
};

// A composite curve of constant width, evaluated on its sub-curve at the current index (which
// the linetyper sets as it descends). OdError eInvalidIndex for an index past the curves.
class CompositeCurveWidthEvaluatorBase : public CurveWidthEvaluator
{
public:
  CompositeCurveWidthEvaluatorBase(double width, const OdGeCompositeCurve3d& curve, const OdGeVector3d& normal,
                                   const OdGeMatrix3d* transform);
  const OdGeCurve3d& curve() const override;
  OdInt32 m_currentIndex = 0;

private:
  const OdGeCompositeCurve3d& m_composite;
  mutable OdArray<std::shared_ptr<OdGeCurve3d>> m_curves;
};

// As the base, with one width per sub-curve.
class CompositeCurveVarWidthEvaluator : public CompositeCurveWidthEvaluatorBase
{
public:
  CompositeCurveVarWidthEvaluator(const OdGeCompositeCurve3d& curve, const OdGeDoubleArray& widths,
                                  const OdGeVector3d& normal, const OdGeMatrix3d* transform);
  double width() const override;

private:
  const OdGeDoubleArray& m_widths;
};
