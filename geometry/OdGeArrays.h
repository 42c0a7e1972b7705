// Arrays of geometry values used across the geometry library's interfaces.
#pragma once
#include "runtime/OdArray.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"

typedef OdArray<double> OdGeDoubleArray;
typedef OdArray<OdGePoint2d> OdGePoint2dArray;
typedef OdArray<OdGePoint3d> OdGePoint3dArray;
typedef OdArray<OdGeVector2d> OdGeVector2dArray;
typedef OdArray<OdGeVector3d> OdGeVector3dArray;
