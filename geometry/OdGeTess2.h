// The contour tessellator: cuts a planar region (an outer ring and hole rings over a point array
// owned by the caller) into convex rings that the caller emits as triangle fans.
//
// Usage: make an OptimizedHolder, createContour for the outer loop and addVertex its point
// indices, createContour for each hole linked as next of the previous contour, then tessellate
// (0, -1.0) on the first contour and read the result rings along next. The holder frees all.
#pragma once
#include "platform/PlatformTypes.h"

class OdGePoint2d;
struct OdGeTolerance;

namespace OdGeTess2
{
struct Contour;
class MemoryHolder;

struct Vertex
{
  Contour* contour;  // whose point array the index refers to (not updated by splitAt)
  Vertex* next;
  Vertex* prev;
  OdInt32 index;
  OdUInt32 flags;  // the caller's word for the edge that leaves this vertex
  OdUInt32 mark;   // the last search that met the vertex's edge

  // The point of the index (x and y only); the scratch vertex of a search answers its own point.
  OdGePoint2d point() const;
  // 1 when the ring turns left here, 2 when it turns right, 3 when straight.
  int classifyTurn() const;
  // Whether the direction towards the other vertex lies inside the region's angle here.
  bool isInCone(const Vertex* other) const;
};

// Flag bits of a contour.
enum
{
  kTessPoints2d = 1,      // the points are OdGePoint2d, else OdGePoint3d
  kTessClockwise = 2,     // set by updateOrientation and toggled by reverse
  kTessNeedsDiagonal = 4  // the partition met a ray vertex and has not split the ring yet
};

struct Contour
{
  MemoryHolder* holder;
  Vertex* head;
  Contour* next;
  const void* points;
  OdUInt32 flags;
  double tolerance;
  OdUInt32 state;  // 1 once the hole merging has left it out of the chain

  static Contour* createContour(const void* points, bool points2d, MemoryHolder* holder);
  Vertex* addVertex(OdInt32 index, OdUInt32 flags);
  void insertVertex(Vertex* vertex);
  void unlinkVertex(Vertex* vertex);
  void removeVertex(Vertex* vertex);
  bool isTriangle() const;
  bool isDegenerate() const;
  double clockwiseArea() const;
  void updateOrientation(bool wholeChain);
  void reverse();
  Vertex* duplicateBefore(Vertex* vertex);
  void mergeAt(Vertex* v, Contour* other, Vertex* w);
  void splitAt(Vertex* p, Vertex* q);
  void removeDuplicatePoints(const OdGeTolerance& tol);
  Contour* copyChain(bool wholeChain) const;
  void extentsDiagonal(double& diagonal) const;
  bool contains(const OdGePoint2d& point) const;
  Contour* lastContour();
  OdUInt32 vertexCount() const;
  // flags bit 0: work on a copy of the chain; bit 2: skip hole merging. relTol <= 0 gives 1e-9.
  Contour* tessellate(int flags, double relTol);

  // Steps of tessellate, public for their tests.
  void mergeHoles(double size);
  void partitionConvex(double size);
  bool splitAtTouchingVertex();
  OdGePoint2d pointAt(OdInt32 index) const;
};

class MemoryHolder
{
public:
  virtual Vertex* newVertex() = 0;
  virtual void freeVertex(Vertex* vertex) = 0;
  virtual Contour* newContour() = 0;
  virtual void freeContour(Contour* contour) = 0;
  virtual ~MemoryHolder();
};

// Hands out vertices and contours from blocks; memory comes back only when the holder goes.
class OptimizedHolder : public MemoryHolder
{
public:
  OptimizedHolder(OdInt32 vertexBlockSize, OdInt32 contourBlockSize);
  ~OptimizedHolder() override;
  OptimizedHolder(const OptimizedHolder&) = delete;
  OptimizedHolder& operator=(const OptimizedHolder&) = delete;

  Vertex* newVertex() override;
  void freeVertex(Vertex*) override {}
  Contour* newContour() override;
  void freeContour(Contour*) override {}

  // Blocks of elements; the first is made by the constructor, later ones are chained.
  template <class T>
  struct BlockPool
  {
    struct Block;
    bool usingFirst = true;
    T* first = nullptr;
    Block* more = nullptr;  // newest first
    OdInt32 blockSize = 0;
    OdInt32 used = 0;
    T* allocate();
    void freeAll();
  };

private:
  BlockPool<Vertex> m_vertices;
  BlockPool<Contour> m_contours;
};

}  // namespace OdGeTess2
