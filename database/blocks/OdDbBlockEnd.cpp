// OdDbBlockEnd: run-time class, construction, and its DXF subclass marker.
#include "database/blocks/OdDbBlockEnd.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "database/blocks/OdDbBlockEndImpl.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"

ODDB_DEFINE_MAP_CLASS(OdDbBlockEnd, OdDbBlockEndImpl)

OdDbBlockEnd::OdDbBlockEnd(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbBlockEnd::~OdDbBlockEnd() = default;

namespace
{
// R12 DWG: the record has no body.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbBlockEndImpl> fileR12Dwg(Io&, Self&)
{
}

// DXF: the subclass marker alone.
const DxfTable<OdDbBlockEndImpl> kBlockEndDxf(OD_T("AcDbBlockEnd"), {});
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbBlockEnd)
ODDB_DEFINE_FILING_FORMS(OdDbBlockEnd, OdDbEntity, kBlockEndDxf, NONE, NONE, DEF, DEF, NONE, NONE)

OdResult OdDbBlockEnd::subGetGeomExtents(OdGeExtents3d&) const
{
  assertReadEnabled();
  return eInvalidExtents;
}
