// wrModelTransformGuard: the push and the pop.
#include "modeler/brep/render/wrModelTransformGuard.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiGeometry.h"
#include "modeler/brep/OdBrBrep.h"

// Keeps pushes and pops on one geometry balanced: m_pushed is set only after a push, and the
// destructor pops only then.
wrModelTransformGuard::wrModelTransformGuard(const OdBrBrep& brep, OdGiGeometry& geometry) : m_geometry(geometry)
{
  OdGeMatrix3d placement;
  if (!brep.getTransformation(placement)) return;
  // An identity placement is pushed here too; only the other constructor leaves it out.
  m_geometry.pushModelTransform(placement);
  m_pushed = true;
}

wrModelTransformGuard::wrModelTransformGuard(const OdGeMatrix3d& transform, OdGiGeometry& geometry) : m_geometry(geometry)
{
  if (transform.isEqualTo(OdGeMatrix3d(), OdGeTolerance{1e-10, 1e-10})) return;
  m_geometry.pushModelTransform(transform);
  m_pushed = true;
}

wrModelTransformGuard::~wrModelTransformGuard()
{
  if (m_pushed) m_geometry.popModelTransform();
}
