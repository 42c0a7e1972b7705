// OdIdVersion: registration and filing.
#include "modeler/enablers/OdIdVersion.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFiler.h"
#include "modeler/enablers/OdIdViewEntity.h"

// Registers the class on the plain OdDbObjectImpl, since it keeps no data of its own. Reading and
// writing each run the base class first and then move one 32-bit integer through the filer.
ODDB_IMPL_OF(OdIdVersion, OdDbObjectImpl);
ODDB_DEFINE_JOINED_CONSTRUCTION(OdIdVersion, OdDbObjectImpl)
ODDB_DEFINE_CLASS(OdIdVersion, OdDbObject, u"AcIdVersion", OdIdVersion_pseudoConstructor, 29, 4, 1024, u"ACIDVERSION",
                  kOdIdViewObjAppName)

OdIdVersion::OdIdVersion(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdIdVersion::~OdIdVersion() = default;

OdResult OdIdVersion::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult base = OdDbObject::readDwgFields(filer);
  if (base != eOk) return base;
  // The read has to happen although the value is dropped: it moves the filer past the integer that
  // writeDwgFields puts there.
  filer->readInt32();  // the version of the data: any value is taken
  return eOk;
}

void OdIdVersion::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbObject::writeDwgFields(filer);
  filer->writeInt32(1);
}
