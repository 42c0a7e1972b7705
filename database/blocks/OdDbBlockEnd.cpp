// OdDbBlockEnd: run-time class, construction, and its DXF subclass marker.
#include "database/blocks/OdDbBlockEnd.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "database/blocks/OdDbBlockEndImpl.h"
#include "database/filing/OdDbDxfFiler.h"

ODDB_DEFINE_MAP_CLASS(OdDbBlockEnd, OdDbBlockEndImpl)

OdDbBlockEnd::OdDbBlockEnd(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbBlockEnd::~OdDbBlockEnd() = default;

namespace
{
// R12 DWG: the record has no body.
template <class Io, class Self>
void fileR12Dwg(Io&, Self&)
{
}

const OdChar* const kSubclass = OD_T("AcDbBlockEnd");
}  // namespace

ODDB_DEFINE_R12_DWG(OdDbBlockEnd)

void OdDbBlockEnd::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbEntity::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(kSubclass));
}

OdResult OdDbBlockEnd::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbEntity::readDxfFields(filer);
  if (result != eOk) return result;
  filer->atSubclass(OdString(kSubclass));
  return eOk;
}

OdResult OdDbBlockEnd::subGetGeomExtents(OdGeExtents3d&) const
{
  assertReadEnabled();
  return eInvalidExtents;
}
