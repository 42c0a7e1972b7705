// The UCS part shared by viewport entities, layouts and the view records.
#include "database/layouts/OdDbViewInfo.h"
#include "runtime/OdError.h"

void odDbSetUcsAxes(OdUCSInfo& ucs, const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
  const OdGeTolerance zero = {0.0, 0.0};
  OdGeVector3d x = xAxis;
  OdGeVector3d y = yAxis;
  x.normalize(zero);
  y.normalize(zero);
  if (!x.isPerpendicularTo(y)) throw OdError(eInvalidAxis);
  ucs.m_ucsOrigin = origin;
  ucs.m_ucsXAxis = x;
  ucs.m_ucsYAxis = y;
  ucs.m_namedUcsId.setNull();
  ucs.m_baseUcsId.setNull();
  ucs.m_orthoUcsType = 0;
}
