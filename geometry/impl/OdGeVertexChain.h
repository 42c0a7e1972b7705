// Vertex reads shared by the 2D and 3D polylines.
#pragma once
#include "runtime/OdError_InvalidIndex.h"

// The first (or last) vertex into `point`; false, with the point untouched, for no vertices.
template <class Points, class Point>
bool odGeChainEnd(const Points& vertices, bool last, Point& point)
{
  if (vertices.isEmpty()) return false;
  point = last ? vertices.last() : vertices.first();
  return true;
}

// The vertex at the index; OdError_InvalidIndex outside the vertices.
template <class Points>
typename Points::value_type odGeChainVertex(const Points& vertices, int index)
{
  if (index < 0) throw OdError_InvalidIndex();
  return vertices.at(typename Points::size_type(index));
}
