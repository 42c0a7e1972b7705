// OdGiClipBoundary: a clip boundary pushed around nested geometry (block reference clipping).
#pragma once
#include "geometry/OdGeArrays.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeVector3d.h"

struct OdGiClipBoundary
{
  OdGeVector3d m_vNormal = OdGeVector3d(0, 0, 1);  // normal of the clip plane
  OdGePoint3d m_ptPoint;                            // a point of the clip plane
  // Boundary in clip-plane coordinates; two points are opposite corners of a rectangle.
  OdGePoint2dArray m_Points;
  OdGeMatrix3d m_xToClipSpace;            // model space to clip space
  OdGeMatrix3d m_xInverseBlockRefXForm;   // inverse of the block reference's transform
  bool m_bClippingFront = false;
  bool m_bClippingBack = false;
  double m_dFrontClipZ = 0.0;
  double m_dBackClipZ = 0.0;
  bool m_bDrawBoundary = false;           // draw the boundary's frame
};
