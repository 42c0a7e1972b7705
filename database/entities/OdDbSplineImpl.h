// The implementation of the spline. Internal to database/.
#pragma once
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGeNurbCurve3d.h"

class OdDbSplineImpl : public OdDbCurveImpl, public OdGeNurbCurve3d
{
};
