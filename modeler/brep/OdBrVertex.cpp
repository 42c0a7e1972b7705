// OdBrVertex: a vertex handle and its position.
#include "modeler/brep/OdBrVertex.h"
#include "geometry/OdGePoint3d.h"
#include "modeler/acis/OdIBrVertex.h"

OdBrVertex::~OdBrVertex() = default;

bool OdBrVertex::getPoint(OdGePoint3d& point) const
{
  const auto* vertex = dynamic_cast<const OdIBrVertex*>(checked());
  double xyz[3];
  if (!vertex || !vertex->point(xyz)) return false;
  point.set(xyz[0], xyz[1], xyz[2]);
  return true;
}
