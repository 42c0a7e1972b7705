// Exact boxes of circular and elliptical arcs, shared by the extents stages.
#pragma once

class OdGeExtents3d;
class OdGePoint3d;
class OdGeVector3d;

// Adds to `box` the points of C + a cos t + b sin t for t from startAngle to endAngle (radians,
// endAngle >= startAngle): both ends and every axis extreme between them. `a` and `b` carry the
// radii.
void odGiAddArcExtents(OdGeExtents3d& box, const OdGePoint3d& center, const OdGeVector3d& a, const OdGeVector3d& b,
                       double startAngle, double endAngle);
