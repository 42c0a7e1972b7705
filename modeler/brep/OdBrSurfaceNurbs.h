// The NURBS form of a face's analytic surface over the face's parameter box: a plane as a
// bilinear patch over its box, a cylinder or cone (circular or elliptical) as a ruled patch of
// degree 1 along the generator between the sections at the ends of the face's height range
// (a row at the apex marked as a pole) and rational quadratic round the axis, a sphere as its
// meridian revolved, a torus as its tube circle revolved (a lemon or an apple over the part of
// the tube it keeps). Internal to modeler/brep/.
#pragma once

class OdGeNurbSurface;
class OdIBrFace;

// Fills nurbs with the face's surface; false for a spline or a surface the model does not
// evaluate, or when the face gives no parameter box (a plane without edges).
bool analyticSurfaceAsNurbs(const OdIBrFace& face, OdGeNurbSurface& nurbs);
