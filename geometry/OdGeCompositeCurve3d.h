// OdGeCompositeCurve3d: the public chain of 3D curves, parameterised by arc length.
#pragma once
#include "geometry/OdGeCurve3d.h"
#include <memory>

class OdGeCompositeCurve3dImpl;
typedef std::shared_ptr<OdGeCurve3d> OdGeCurve3dSharedPtr;
typedef OdArray<OdGeCurve3dSharedPtr> OdGeCurve3dSharedPtrArray;

class OdGeCompositeCurve3d : public OdGeCurve3d
{
public:
  OdGeCompositeCurve3d();  // the unit segment along X
  OdGeCompositeCurve3d(const OdGeCompositeCurve3d& other);
  // Copies of the curves.
  OdGeCompositeCurve3d(const OdGeCurve3d* const* curves, int count);
  // Shares the curves.
  explicit OdGeCompositeCurve3d(const OdGeCurve3dSharedPtrArray& curves);
  OdGeCompositeCurve3d& operator=(const OdGeCompositeCurve3d& other);

  void getCurveList(OdGeCurve3dSharedPtrArray& curves) const;
  OdGeCompositeCurve3d& setCurveList(const OdGeCurve3d* const* curves, int count);
  OdGeCompositeCurve3d& setCurveList(const OdGeCurve3dSharedPtrArray& curves);
  double globalToLocalParam(double param, int& index) const;
  double localToGlobalParam(double param, int index) const;

private:
  const OdGeCompositeCurve3dImpl* impl() const;
  OdGeCompositeCurve3dImpl* impl();
};
