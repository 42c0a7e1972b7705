// What the object model asks of an id map during deep clone and wblock, answered by the core's
// id map, and the clone filers whose collected references are cloned after each object.
#pragma once
#include "database/filers/OdDbDwgFiler.h"
#include "database/objects/OdDbDatabaseSeams.h"

bool odDbCloneLinkLookup(OdDbIdMapping* mapping, OdDbCloneIdPair& pair);
void odDbCloneLinkAssign(OdDbIdMapping* mapping, const OdDbCloneIdPair& pair);
OdDbDatabase* odDbCloneLinkDestination(OdDbIdMapping* mapping);
// 8 and 1 without a map.
int odDbCloneLinkContext(OdDbIdMapping* mapping);
int odDbCloneLinkDuplicateRecordCloning(OdDbIdMapping* mapping);
// A deep-clone filer (kind 6: it collects owned ids) or a wblock-clone filer (kind 9: owned ids
// and hard pointers) over memory, bound to the map's destination.
OdDbDwgFilerPtr odDbCloneLinkNewFiler(OdDbIdMapping* mapping, bool wblock);
// Clones every object that the filer collected and that is not in the map yet.
void odDbCloneLinkFinishFiler(OdDbIdMapping* mapping, OdDbDwgFiler* filer);
