// ACIS::surfaceDerivatives: the point, the first derivatives and the unit normal of a
// geometry-library surface that the B-rep interfaces hand out, at a parameter pair: what a
// renderer or mesher asks of a face's surface, where the library's own evaluation gives the
// point and the normal but no derivatives.
#pragma once

class OdGePoint2d;
class OdGePoint3d;
class OdGeSurface;
class OdGeVector3d;

namespace ACIS {

// A NURBS surface's derivatives are its own (rational, exact); another surface's are central
// differences of its points (one-sided at the ends of a bounded parameter range), with a step of
// a millionth of the range (or of the parameter's size, at least 1e-6, where unbounded). The
// normal is the library's, or du x dv made unit (turned when the surface's normal is reversed)
// where the library gives none. False where no normal can be had (a degenerate point) or the
// NURBS surface does not evaluate there.
bool surfaceDerivatives(const OdGeSurface& surface, const OdGePoint2d& uv, OdGePoint3d& point, OdGeVector3d& du, OdGeVector3d& dv,
                        OdGeVector3d& normal);

}  // namespace ACIS
