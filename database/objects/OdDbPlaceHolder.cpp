// OdDbPlaceHolder: run-time class, construction and DXF filing.
#include "database/objects/OdDbPlaceHolder.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDxfFiler.h"

ODDB_DEFINE_MAP_CLASS(OdDbPlaceHolder, OdDbObjectImpl)

OdDbPlaceHolder::OdDbPlaceHolder(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbPlaceHolder::~OdDbPlaceHolder() = default;

namespace
{
const OdChar kPlaceHolderSubclass[] = u"AcDbPlaceHolder";
}  // namespace

OdResult OdDbPlaceHolder::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbObject::readDxfFields(filer);
  if (result != eOk) return result;
  if (!filer->atSubclass(OdString(kPlaceHolderSubclass))) return eOk;
  while (!filer->atEndOfObjectData()) filer->nextCode();
  return eOk;
}

void OdDbPlaceHolder::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbObject::writeDxfFields(filer);
  if (filer->fileVersion() <= 21) filer->writeSubclassMarker(OdString(kPlaceHolderSubclass));
}
