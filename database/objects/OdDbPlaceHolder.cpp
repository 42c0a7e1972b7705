// OdDbPlaceHolder: run-time class, construction and DXF filing.
#include "database/objects/OdDbPlaceHolder.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"

ODDB_DEFINE_MAP_CLASS(OdDbPlaceHolder, OdDbObjectImpl)
ODDB_IMPL_OF(OdDbPlaceHolder, OdDbObjectImpl);

OdDbPlaceHolder::OdDbPlaceHolder(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbPlaceHolder::~OdDbPlaceHolder() = default;

namespace
{
const OdChar kPlaceHolderSubclass[] = u"AcDbPlaceHolder";

// The marker alone: reading skips whatever follows it.
const DxfTable<OdDbObjectImpl> kPlaceHolderDxf(kPlaceHolderSubclass, {});
}  // namespace

// By hand: the marker is written only up to R14.
void OdDbPlaceHolder::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbObject::writeDxfFields(filer);
  if (filer->fileVersion() <= kDbRelease14) filer->writeSubclassMarker(OdString(kPlaceHolderSubclass));
}

ODDB_DEFINE_FILING_FORMS(OdDbPlaceHolder, OdDbObject, kPlaceHolderDxf, NONE, NONE, DEF, OWN, NONE, NONE)
