// Loop normalisation on closed and degenerate surfaces, and seam unwrapping: the operations the
// face loop context applies to each parameter-space loop of a face so that it lies inside the
// parameter rectangle, runs along pole sides consistently, holds no repeated points, is made
// continuous across seams where it can be, and carries a kind (counter-clockwise, clockwise,
// degenerate or winding round a closed direction).
#pragma once
#include "modeler/brep/mesh/stLoop.h"
#include "modeler/brep/mesh/wrSurface.h"

class stNodePool;

// Moves every node into the envelope: by whole periods in closed directions (then onto a bound
// within tol), clamped to a bound in open ones (within tol/2 inside, or anywhere outside), and
// snapped onto pole sides within tol.
void wrapIntoBox(stLoop& loop, const wrSurfaceParamInfo& info, double tol);

// Collapses each run of consecutive nodes whose coordinate k (0 u, 1 v) lies within 1e-10 of
// value to its two ends: the first takes the other coordinate from the node before the run, the
// last from the node after it (a one-node run gets a copy of its node first). A run that ends at
// the loop's last position is left as it is; nothing happens when every node is on the run.
void collapsePoleRun(stLoop& loop, double value, int k, stNodePool& pool);

// Places nodes at the corners of pole sides on the corner that keeps the loop running along the
// side in the face's orientation; on a surface closed both ways a corner node takes the corner
// nearest to the node before it.
void alignPoleCorners(stLoop& loop, const wrSurfaceParamInfo& info, bool reversed, double tol);

// Merges nodes equal (within (tol, tol)) to the node before them, and a last node equal to the
// first, into that node; a loop left with one node is emptied (the node released).
void removeDuplicates(stLoop& loop, double tol, stNodePool& pool);

// The (u, v) extents of one loop's nodes (empty box for an empty loop), and of several loops.
wrUvBox uvExtents(const stLoop& loop);
wrUvBox uvExtents(const stLoopArray& loops);

// Seam unwrapping: makes the loop continuous across the seams where it can (moving nodes by whole
// periods) and sets its kind: 5 or 6 for a loop that still jumps (it winds round a closed
// direction; not on planes and NURBS surfaces), else its orientation with the area tolerance.
// The flag byte is cleared.
void unwrapAndClassify(stLoop& loop, const wrSurfaceParamInfo& info, double tol, double areaTol);

// Moves nodes lying on a seam to the seam value that keeps them next to their neighbours.
void snapSeamPoints(stLoop& loop, const wrSurfaceParamInfo& info, double tol);

// Where a step jumps in u and v at once from or to a corner, inserts corner nodes so that the u
// crossing and the v crossing each get a loop position of their own.
void splitDiagonalJumps(stLoop& loop, const wrSurfaceParamInfo& info, stNodePool& pool);
