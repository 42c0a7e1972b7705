// Region loops from curves: curve entities chained into closed planar loops of lines, arcs of
// circles and ellipses and splines, and the planar region body bounded by one loop.
#pragma once
#include <string>
#include <vector>
#include "database/modeler/OdModelerGeometry.h"
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"

class OdDbEntity;

// One closed loop: its curves in chain order, each starting where the one before ended.
typedef std::vector<OdModelerEdge> OdModelerLoop;

// Chains the curves in the order given (each must start where the one before ended; a curve that
// ends where its loop started closes it) and appends every closed loop. Lines, arcs, circles,
// ellipses, splines, lightweight, 2D and 3D polylines are taken; objects of other kinds and
// polylines without vertices are skipped. The first gap ends the chaining (0, the loops closed
// before it kept). A closed loop that does not lie in one plane answers 5; a spline whose knots
// are not clamped (the first and last degree + 1 equal) answers 3, as the region body holds only
// clamped spline edges. Errors of the entities pass to the caller.
OdResult odModelerCollectLoops(const OdArray<OdDbEntity*>& curves, std::vector<OdModelerLoop>& loops);

// SAT text of version 700 of one region: one double-sided planar face bounded by the loop, run
// counter-clockwise about the face's normal; one edge per curve (a spline an exact interpolated
// curve on its NURBS form). False for a loop that spans no plane or has a curve out of it.
bool odModelerPlanarRegionSat(const OdModelerLoop& loop, std::string& sat);

// The edge's parameter range from its start to its end (an ellipse's angle, increasing; a
// spline's own range; 0 to 1 along a line), and its point at a parameter of that range.
void odModelerEdgeRange(const OdModelerEdge& edge, double& from, double& to);
OdGePoint3d odModelerEdgePointAt(const OdModelerEdge& edge, double t);

// Points along the edge from its start to its end, pieces + 1 of them (the same parameter step
// apart: an ellipse's angle, a spline's parameter).
void odModelerEdgePoints(const OdModelerEdge& edge, int pieces, std::vector<OdGePoint3d>& points);

// SAT text of version 700 of a region of planar faces in one plane: each face double-sided, a
// lump of its own and bounded by its loops (the outer one counter-clockwise about the normal,
// then its holes clockwise); one edge per curve. False for a face without loops, a loop without
// curves or a straight curve of no length.
bool odModelerPlanarFacesSat(const std::vector<std::vector<OdModelerLoop>>& faces, const OdGeVector3d& normal,
                             std::string& sat);

// SAT text of version 700 of the sheet a line, an arc or a circle sweeps along the vector: a
// parallelogram of a line (a double-sided planar face), part of a cylinder of an arc or all of it
// of a circle (one double-sided face facing out; the vector along the arc's axis). 5 for a vector
// of no length or along the line, or an arc of no radius; 3 for another entity, or an arc swept
// off its axis.
OdResult odModelerExtrudedSheetSat(const OdDbEntity* profile, const OdGeVector3d& sweep, std::string& sat);

// What the sweep above takes. A profile: a line (planarity 2, its start, its unit direction, open,
// its length), an arc or a circle (planarity 1, its centre, its unit normal, closed for the
// circle, its length); 5 for a line of no length or a curve of no radius, 3 for another entity. A
// path: a line, the straight way the sweep goes; 5 for one of no length, 3 for another entity.
OdResult odModelerSweepProfileCheck(const OdDbEntity* profile, OdInt32& planarity, OdGePoint3d& point,
                                    OdGeVector3d& normal, bool& closed, double& length);
OdResult odModelerSweepPathCheck(const OdDbEntity* path);
