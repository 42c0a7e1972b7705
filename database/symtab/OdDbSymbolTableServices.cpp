// The default symbol-table services and their installation.
#include "database/symtab/OdDbSymbolTableServices.h"
#include "database/containers/OdDbDictionary.h"
#include "database/objects/OdDbDatabaseSeams.h"

namespace
{
// Answers what the symbol tables ask about a drawing, through one replaceable object shared by the
// whole program. Callers reach it through odDbSymbolTableServices(), which gives the installed
// object or, when none is installed, the static defaults. The default methods forward to the
// database link or give a fixed neutral answer.
OdDbSymbolTableServices s_defaults;
// Calls go straight through this pointer, so an installed object must stay alive until another one
// or null replaces it.
OdDbSymbolTableServices* s_current = nullptr;
}  // namespace

OdDbSymbolTableServices::~OdDbSymbolTableServices() = default;
// The defaults ask the database link.
bool OdDbSymbolTableServices::visRetain(OdDbDatabase* database) { return odDbLink().visRetain(database); }
bool OdDbSymbolTableServices::saveRoundTrip(OdDbDatabase* database) { return odDbLink().saveRoundTrip(database); }
OdDbObjectId OdDbSymbolTableServices::blockTableId(OdDbDatabase* database) { return odDbLink().blockTableId(database); }

OdDbObjectId OdDbSymbolTableServices::plotStyleNameDictionaryId(OdDbDatabase* database)
{
  if (!database) return OdDbObjectId();
  const OdDbObjectId rootId = odDbLink().namedObjectsDictionaryId(database);
  OdDbDictionaryPtr root = OdDbDictionary::castFrom(rootId.openObject(OdDbObject::kForRead).get());
  return root.isNull() ? OdDbObjectId() : root->getAt(OdString(OD_T("ACAD_PLOTSTYLENAME")));
}

bool OdDbSymbolTableServices::isPlotStyleColorDependent(OdDbDatabase*) { return false; }
OdDbObjectId OdDbSymbolTableServices::currentDimStyleId(OdDbDatabase*) { return OdDbObjectId(); }
void OdDbSymbolTableServices::setCurrentLayerId(OdDbDatabase*, const OdDbObjectId&) {}

void odDbSetSymbolTableServices(OdDbSymbolTableServices* services) { s_current = services; }
// The choice is made at each call; a reference kept from before an installation still names the
// earlier object.
OdDbSymbolTableServices& odDbSymbolTableServices() { return s_current ? *s_current : s_defaults; }
