// The classes of the class list that do not file their own fields yet (the ODDB_FILING_PENDING
// rows of DbClasses.def). The loaders keep such records as proxies of their class, so that a
// save writes back what was read instead of a record with only the common part.
#pragma once
#include "runtime/OdSmartPtr.h"

class OdDbObject;
class OdRxClass;

// True for a class of the kit that a pending row names (by class name); false for null, for a
// proxy's stand-in class and for every class that files its fields.
bool odDbClassFilingPending(const OdRxClass* cls);
// How many times odDbClassFilingPending has compared a class's name with the rows, in this
// process (a measure of the passes that ask it).
unsigned long odDbClassFilingPendingLookups();

// For a class that does not file its own fields yet, a new proxy entity (for an entity class)
// or proxy object standing for it, with the class as its original class; otherwise null.
OdSmartPtr<OdDbObject> odDbPendingFilingProxy(OdRxClass* cls);

class OdDbDatabase;

// Before a save of the drawing as the save type (0 DWG, 1 DXF, 2 binary DXF) and release: the
// class of every kept proxy that this save writes as a proxy record (not as the record it was
// read from) joins the drawing's class list, which names a proxy record's class by number.
void odDbListClassesOfKeptProxies(OdDbDatabase* database, int saveType, int release);
// Before a save of the drawing as a release after R12: each object of such a class that is
// not kept as the record it was read from (one made in memory or read from R12 or older)
// would be written with its common part alone. A dimension whose block is there (one read
// from R12 keeps it) is replaced by a reference of that block at the origin, with its
// properties and extended data, in its place in its owner; any other is left out (erased).
// Both happen under the save's recording, which takes them back after the save. One host
// warning per class and outcome says how many.
void odDbLeaveOutUnfiledObjects(OdDbDatabase* database);
