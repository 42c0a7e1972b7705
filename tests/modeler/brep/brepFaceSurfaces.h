// Test helper: the surfaces of a B-rep's faces and how far a drawn point lies from the surface
// of the face whose marker it carries.
#pragma once
#include <vector>
#include "geometry/OdGePoint3d.h"
#include "graphics/gi/OdGiTypes.h"
#include "modeler/acis/AcisSurfaceGeometry.h"
#include "modeler/brep/OdBrBrep.h"
#include "modeler/brep/OdBrBrepFaceTraverser.h"
#include "modeler/brep/OdBrErrorStatus.h"
#include "modeler/brep/OdBrFace.h"

// The surfaces of the B-rep's faces, in the order of their markers 5, 9, 13, ...
inline std::vector<ACIS::SurfaceGeometry> faceSurfacesOf(const OdBrBrep& brep)
{
  std::vector<ACIS::SurfaceGeometry> surfaces;
  OdBrBrepFaceTraverser faces;
  if (faces.setBrep(brep) != odbrOK) return surfaces;
  for (; !faces.done(); faces.next()) {
    surfaces.emplace_back();
    faces.getFace().getSurface(surfaces.back());
  }
  return surfaces;
}

// How far p lies from the surface of the face of the marker given (very far without one).
inline double offFaceSurface(const std::vector<ACIS::SurfaceGeometry>& surfaces, OdGsMarker marker, const OdGePoint3d& p)
{
  const size_t k = size_t((marker - 5) / 4);
  const double xyz[3] = {p.x, p.y, p.z};
  double on[3];
  if (marker < 5 || k >= surfaces.size() || !surfaces[k].project(xyz, on)) return 1e300;
  return OdGePoint3d(on[0], on[1], on[2]).distanceTo(p);
}
