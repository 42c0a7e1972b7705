// The general 2D polygon clipper: difference, intersection, exclusive or and union of two
// polygon sets, as contours with hole flags or as triangle strips. Each operand is read by the
// even-odd rule over all its contours (self-crossings resolved, hole flags not needed to read
// it). Result contours are simple and closed implicitly (no closing duplicate): outer contours
// counter-clockwise with hole flag 0, holes clockwise with hole flag 1. Vertex arrays live on
// the C heap and are released with the matching free function.
#pragma once

struct OdGeClipVertex
{
  double x, y;
};

struct OdGeClipContour
{
  int numVertices;
  OdGeClipVertex* vertices;
};

struct OdGeClipPolygon
{
  int numContours;
  int* holes;  // one flag per contour, 0 = outer
  OdGeClipContour* contours;
};

// Triangle strips: vertices k, k + 1, k + 2 of a strip form its triangle k; strips share no
// vertices.
struct OdGeTriangleStrips
{
  int numStrips;
  OdGeClipContour* strips;
};

enum OdGeClipOperation {
  kOdGeClipDifference = 0,
  kOdGeClipIntersection = 1,
  kOdGeClipXor = 2,
  kOdGeClipUnion = 3
};

// Both return eOk (0); eInvalidInput (5) for an unknown operation, a negative count, a missing
// array or a coordinate that is not finite or above 1e150 in magnitude; eOutOfMemory (9). On an
// error the result is empty. The result is overwritten without being freed first. Identical
// edges are merged first; the crossing search tests the pairs of edges whose ranges overlap
// along the axis in which the edges are shorter, so the work is near O((n + k) log n) for n
// edges and k crossings on ordinary outlines and never more than quadratic.
int clipPolygon(int operation, const OdGeClipPolygon* subject, const OdGeClipPolygon* clip,
                OdGeClipPolygon* result);
int clipPolygonToStrips(int operation, const OdGeClipPolygon* subject, const OdGeClipPolygon* clip,
                        OdGeTriangleStrips* result);

// Release every vertex array and reset the counts; null is ignored.
void freeClipPolygon(OdGeClipPolygon* polygon);
void freeTriangleStrips(OdGeTriangleStrips* strips);
