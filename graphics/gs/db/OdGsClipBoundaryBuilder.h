// ClippingBoundaryBuilder: the loops of a viewport's clip entity. The entity is drawn through a
// vectorizer into a collector of polylines: a piece that starts where the last loop ends (and
// is not closed by itself) continues that loop, any other starts a new one. Points are in the
// entity's world (paper) coordinates, in the order the entity draws them. Outlines count, not
// fills: a wide polyline gives its centre line, a thickness no sides, a mesh (a face) the loop of
// its first four vertices.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGeArrays.h"
#include "runtime/OdArray.h"

class OdGiContext;

class ClippingBoundaryBuilder
{
public:
  // Curves are tessellated within the deviation. True when at least one loop was collected;
  // an id that does not open gives no loop; an object that is not an entity raises
  // OdError_NotThatKindOfClass.
  bool build(OdGiContext* context, const OdDbObjectId& entityId, double deviation);
  const OdArray<int>& loopSizes() const { return m_sizes; }
  const OdGePoint3dArray& points() const { return m_points; }

private:
  OdArray<int> m_sizes;
  OdGePoint3dArray m_points;
};
