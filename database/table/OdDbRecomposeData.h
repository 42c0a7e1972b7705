// The drawing's list of objects that a save to an older release took apart and that are to
// be put together again: the xrecord "ACDB_RECOMPOSE_DATA" of the named-objects dictionary,
// holding 90 = 1 and one 330 item per object.
#pragma once

class OdDbDatabase;
class OdDbObjectId;

// Lists the object once (the xrecord is made when missing).
void odMarkForRecompose(OdDbDatabase* database, const OdDbObjectId& id);
// Whether the list holds the object.
bool odIsMarkedForRecompose(OdDbDatabase* database, const OdDbObjectId& id);
