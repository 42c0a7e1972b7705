// OdDbSolid: run-time class, construction, corners and filing (the trace's).
#include "database/entities/OdDbSolid.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbSolidImpl.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "runtime/OdError.h"

// Gives the solid its run-time class, access to its four corners and its R12 DWG filing, which it
// hands on to the trace's routine. Both accessors check the index and the open state before they
// touch the corner array.
ODDB_DEFINE_MAP_CLASS(OdDbSolid, OdDbSolidImpl)

OdDbSolid::OdDbSolid(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbSolid::~OdDbSolid() = default;

OdGePoint3d OdDbSolid::getPointAt(int index) const
{
  assertReadEnabled();
  odDbCheckTraceCorner(index);
  return readImpl(this)->m_corners[index];
}

void OdDbSolid::setPointAt(int index, const OdGePoint3d& point)
{
  // The index is checked ahead of assertWriteEnabled, so an index above 3 is refused before the
  // solid is touched for writing.
  odDbCheckTraceCorner(index);
  assertWriteEnabled();
  implOf(this)->m_corners[index] = point;
}

// ---- filing: the trace's ---------------------------------------------------------------------

namespace
{
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbSolidImpl> fileR12Dwg(Io& io, Self& d)
{
  odDbFileR12DwgTrace(io, d);
}
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbSolid)
