// wrModelTransformGuard: the push and the pop.
#include "modeler/brep/render/wrModelTransformGuard.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiGeometry.h"
#include "modeler/brep/OdBrBrep.h"

wrModelTransformGuard::wrModelTransformGuard(const OdBrBrep& brep, OdGiGeometry& geometry) : m_geometry(geometry)
{
  OdGeMatrix3d placement;
  if (!brep.getTransformation(placement)) return;
  m_geometry.pushModelTransform(placement);
  m_pushed = true;
}

wrModelTransformGuard::~wrModelTransformGuard()
{
  if (m_pushed) m_geometry.popModelTransform();
}
