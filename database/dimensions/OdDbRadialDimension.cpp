// OdDbRadialDimension: run-time class, construction and the groups of its R12 record.
#include "database/dimensions/OdDbRadialDimension.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/dimensions/OdDbRadialDimensionImpl.h"
#include "database/filing/OdDbDxfFiler.h"

ODDB_DEFINE_MAP_CLASS(OdDbRadialDimension, OdDbRadialDimensionImpl)

OdDbRadialDimension::OdDbRadialDimension(OdDbObjectImpl* impl) : OdDbDimension(impl) {}
OdDbRadialDimension::~OdDbRadialDimension() = default;

// R12: the chord point and the leader length (the diametric kind files the same).
bool OdDbRadialDimensionImpl::readR12Group(OdDbDxfFiler* filer, int code)
{
  if (readR12Point(filer, code, 15, m_chordPoint)) return true;
  if (code != 40) return false;
  m_leaderLength = filer->readDouble();
  return true;
}

void OdDbRadialDimensionImpl::writeR12Groups(OdDbDxfFiler* filer) const
{
  writeR12Point(filer, 15, m_chordPoint);
  filer->writeDouble(40, m_leaderLength);
}
