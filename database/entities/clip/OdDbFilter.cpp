// OdDbFilter: run-time class and the subclass marker of its DXF part.
#include "database/entities/clip/OdDbFilter.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDxfFiler.h"

ODDB_DEFINE_ABSTRACT_CLASS(OdDbFilter)

OdDbFilter::OdDbFilter(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbFilter::~OdDbFilter() = default;

OdResult OdDbFilter::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbObject::readDxfFields(filer);
  if (result != eOk) return result;
  filer->atSubclass(OdString(OD_T("AcDbFilter")));
  return eOk;
}

void OdDbFilter::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbObject::writeDxfFields(filer);
  filer->writeSubclassMarker(OdString(OD_T("AcDbFilter")));
}
