// Solids of planar faces and straight edges as the face editing, slicing and sectioning of the
// 3D solid see them: their faces' planes and corners read from the modeler body, and new bodies
// built from planes through the modeler's box and booleans. Internal to database/.
#pragma once
#include <string>
#include <vector>
#include "database/modeler/OdModelerGeometry.h"
#include "geometry/OdGeExtents3d.h"

// A plane: a point of it and its unit normal (out of the solid for a face's plane).
struct OdDbSolidPlane
{
  OdGePoint3d point;
  OdGeVector3d normal;
};

// One face: its plane, its loops' corners in loop order and, for a face bounded by one loop,
// that loop's corners (empty for a face with holes).
struct OdDbSolidFace
{
  OdDbSolidPlane plane;
  std::vector<std::vector<OdGePoint3d>> loops;
  std::vector<OdGePoint3d> corners;
};

// A solid's faces by face number (from 1: faces[number - 1]), the ends of its edges, its box and
// a length below which points are one. Convex: every corner lies inside every face's plane;
// only then are the face normals sure to point out of the solid.
struct OdDbPlanarSolidShape
{
  std::vector<OdDbSolidFace> faces;
  std::vector<OdGePoint3d> corners;
  OdGeExtents3d box;
  double tolerance = 0.0;
  bool convex = false;
};

// The shape of a solid body: 3 for a body that is not a solid, or has a face that is not planar
// or an edge that is not straight, or more faces or edges than the work bound; 144 when a face
// does not copy or read back.
OdResult odDbReadPlanarSolid(const OdModelerGeometry& body, OdDbPlanarSolidShape& shape);

// A new empty modeler body; null when no modeler is loaded.
OdModelerGeometryPtr odDbNewModelerBody();
// A copy of the body (through its SAT text); null when it does not write or read back.
OdModelerGeometryPtr odDbCopyModelerBody(const OdModelerGeometry& body);

// The body intersected with the half space behind the plane (the side the normal points away
// from). 144 when the modeler cannot make it; the body may be left empty (isEmpty).
OdResult odDbCutBehindPlane(OdModelerGeometry& body, const OdDbSolidPlane& plane, const OdGeExtents3d& box);

// The convex solid behind every plane, built inside a cube around the box (its edge four times
// the box's diagonal and more): 144 when the modeler cannot make it, when nothing is left or,
// with bounded, when the planes leave it open (it reaches the cube).
OdResult odDbConvexSolid(const std::vector<OdDbSolidPlane>& planes, const OdGeExtents3d& box, bool bounded,
                         OdModelerGeometryPtr& solid);

// The planes of the prism over a convex face: the face's corners moved along the direction
// (not in the face's plane); the face's own plane and the far one, then one plane per side,
// each leaning in by the taper angle (radians; out for a negative one). False for fewer than
// three corners, a direction along the face, or a taper that closes the prism before its far
// end.
bool odDbPrismPlanes(const std::vector<OdGePoint3d>& corners, const OdGeVector3d& direction,
                     std::vector<OdDbSolidPlane>& planes, double taper = 0.0);

// The prism over a convex polygon moved along the direction, its sides leaning in by the taper:
// 144 when the modeler cannot make it or odDbPrismPlanes refuses it.
OdResult odDbConvexPrism(const std::vector<OdGePoint3d>& corners, const OdGeVector3d& direction,
                         OdModelerGeometryPtr& prism, double taper = 0.0);

// The solid swept by a planar face bounded by straight loops (an outer one and its holes, in
// any sense) moved along the direction: the face cut into convex pieces (the strips between
// the corners' positions across the plane, each cut between pairs of edges into trapezoids),
// a prism over each, united. 3 for a face of more corners than the work bound, 144 when the
// modeler cannot make it.
OdResult odDbPrismOfFace(const std::vector<std::vector<OdGePoint3d>>& loops, const OdGeVector3d& normal,
                         const OdGeVector3d& direction, double tolerance, OdModelerGeometryPtr& solid);

// The loops of a planar face's body: its edges chained by their ends, which are one nearer than
// the tolerance (0: a millionth of the face's size and more, set on return). 3 for an edge that
// is not straight, 144 when they do not close.
OdResult odDbFaceLoops(const OdModelerGeometry& face, double& tolerance, std::vector<std::vector<OdGePoint3d>>& loops);

class OdDbEntity;
class OdDb3dSolid;

// The solid of a region of planar faces bounded by straight edges extruded along the region's
// normal by the height (odDbPrismOfFace per face, united): 3 for another region, 144 when the
// modeler cannot make it.
OdResult odDbExtrudePlanarRegion(const OdDbEntity* region, double height, OdModelerGeometryPtr& solid);

// The body made the solid's (open for write): its history dropped and the change counted; 144
// for an empty body or one that does not write.
OdResult odDbSolidTakeBody(OdDb3dSolid* solid, const OdModelerGeometry& body);
