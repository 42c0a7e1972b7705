// CAseDLPNTableRecord: run-time class and construction; the filing is the object part's.
#include "database/objects/CAseDLPNTableRecord.h"
#include "database/classes/OdDbClassMacros.h"

ODDB_DEFINE_JOINED_CONSTRUCTION(CAseDLPNTableRecord, OdDbObjectImpl)
ODDB_DEFINE_LISTED_CLASS(CAseDLPNTableRecord, CAseDLPNTableRecord_pseudoConstructor)

CAseDLPNTableRecord::CAseDLPNTableRecord(OdDbObjectImpl* impl) : OdDbObject(impl) {}
CAseDLPNTableRecord::~CAseDLPNTableRecord() = default;
