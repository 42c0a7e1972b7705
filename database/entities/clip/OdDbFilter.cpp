// OdDbFilter: run-time class and the subclass marker of its DXF part.
#include "database/entities/clip/OdDbFilter.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbFilingEntryPoints.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbFilter)

OdDbFilter::OdDbFilter(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbFilter::~OdDbFilter() = default;

// The filter keeps no fields of its own: its DXF part is the subclass marker alone.
ODDB_IMPL_OF(OdDbFilter, OdDbObjectImpl);

namespace
{
const DxfTable<OdDbObjectImpl> kFilterDxf(OD_T("AcDbFilter"), {});
}  // namespace

ODDB_DEFINE_FILING_FORMS(OdDbFilter, OdDbObject, kFilterDxf, NONE, NONE, DEF, DEF, NONE, NONE)
