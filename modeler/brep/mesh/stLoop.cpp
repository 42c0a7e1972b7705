// Measures of parameter-space loops: orientation, degeneracy and (u, v) extents.
#include "modeler/brep/mesh/stLoop.h"
#include <cmath>
#include <limits>
#include "modeler/brep/mesh/stNodePool.h"
#include "runtime/OdError_InvalidIndex.h"

void stLoop::appendPoints(const OdGePoint2d* begin, const OdGePoint2d* end, stNodePool& pool)
{
  if (!begin || end <= begin) return;
  const size_t count = size_t(end - begin);
  if (count > 0x7FFFFFFFu - nodes.length()) throw OdError(eInvalidInput);
  pool.raiseBlockSize(OdUInt32(count));
  // Doubled (from 8 on), so that a loop made of many edges is not copied once per edge.
  const OdUInt32 needed = nodes.length() + OdUInt32(count);
  if (needed > nodes.physicalLength()) {
    const OdUInt32 had = nodes.physicalLength();
    OdUInt32 grown = had < 4 ? 8 : had <= 0x3FFFFFFFu ? 2 * had : needed;
    if (grown < needed) grown = needed;
    nodes.reserve(grown);
  }
  for (const OdGePoint2d* p = begin; p != end; ++p) nodes.append(pool.newNodeAt(*p, -1));
}

double doubledSignedArea(const stLoop& loop)
{
  const OdUInt32 n = loop.nodes.length();
  if (n == 0) throw OdError_InvalidIndex();
  double sum = 0.0;
  for (OdUInt32 i = 0; i + 1 < n; ++i) {
    const stNode* p = loop.nodes[i];
    const stNode* q = loop.nodes[i + 1];
    sum += p->u * q->v - p->v * q->u;
  }
  const stNode* last = loop.nodes[n - 1];
  const stNode* first = loop.nodes[0];
  if (!last->isEqualTo(first->point(), odGeDefaultTolerance)) sum += last->u * first->v - last->v * first->u;
  return sum;
}

double triangleArea(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c)
{
  return ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
}

OdInt32 classifyLoop(const stLoop& loop, double tol)
{
  const double value = loop.nodes.length() == 3
                           ? triangleArea(loop.nodes[0]->point(), loop.nodes[1]->point(), loop.nodes[2]->point())
                           : doubledSignedArea(loop);
  // A loop with points that are not finite has no usable area: it goes as degenerate.
  if (!std::isfinite(value)) return kLoopClockwise | kLoopDegenerate;
  OdInt32 kind = orientationOf(value);
  if (std::fabs(value) <= tol) kind |= kLoopDegenerate;
  return kind;
}

void wrUvBox::setEmpty()
{
  minU = minV = maxU = maxV = -std::numeric_limits<double>::infinity();
}

bool wrUvBox::isEmpty() const
{
  const double none = -std::numeric_limits<double>::infinity();
  return minU == none || minV == none || maxU == none || maxV == none;
}

wrUvBox* appendEmptyBox(OdArray<wrUvBox>& boxes)
{
  boxes.append(wrUvBox());
  return &boxes[boxes.length() - 1];
}
