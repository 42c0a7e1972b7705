// OdDbOrdinateDimension: run-time class, construction and the groups of its R12 record.
#include "database/dimensions/OdDbOrdinateDimension.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbOrdinateDimensionImpl.h"
#include "database/filing/OdDbDxfFiler.h"

ODDB_DEFINE_MAP_CLASS(OdDbOrdinateDimension, OdDbOrdinateDimensionImpl)

OdDbOrdinateDimension::OdDbOrdinateDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDbOrdinateDimension::~OdDbOrdinateDimension() = default;

// R12: the defining point and the leader end point.
bool OdDbOrdinateDimensionImpl::readR12Group(OdDbDxfFiler* filer, int code)
{
  return readR12Point(filer, code, 13, m_definingPoint) || readR12Point(filer, code, 14, m_leaderEndPoint);
}

void OdDbOrdinateDimensionImpl::writeR12Groups(OdDbDxfFiler* filer) const
{
  writeR12Point(filer, 13, m_definingPoint);
  writeR12Point(filer, 14, m_leaderEndPoint);
}
