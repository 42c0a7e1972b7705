// What the DWG file loaders and writers do to an object around its own filing: its extended
// data, the proxy data of a proxy, the stored graphics of an entity, the completion after a
// read, the marks of a record just read, and the letting go of a partly read object.
// Answered by the object implementation, so that the filers need none of its Impl headers.
#pragma once
#include "database/filing/OdBinaryData.h"

class OdDbDatabase;
class OdDbDwgFiler;
class OdDbEntity;
class OdDbObject;
class OdDbStub;
class OdProxyStuff;

namespace OdDbRecordFiling
{
// The object's extended data, read and written through a DWG filer.
void readXData(OdDbObject* object, OdDbDwgFiler* filer);
void writeXData(const OdDbObject* object, OdDbDwgFiler* filer);
// The data of a proxy object or entity; null for any other object.
OdProxyStuff* proxyData(const OdDbObject* object);
// The stored graphics an entity keeps (written back for a proxy), for filling in.
OdBinaryData& entityGraphics(const OdDbEntity* entity);
// The same for reading: an entity that keeps none gives an empty buffer and is left without
// the record of its rarely used fields (a save asks every entity).
const OdBinaryData& keptEntityGraphics(const OdDbEntity* entity);
// Whether those graphics are current: a save writes them as read (a table as read).
bool keepsEntityGraphics(const OdDbEntity* entity);
// The object's class's step after its record was read (loadType 0: from a file).
void completeLoad(OdDbObject* object, int loadType, int version);
// A record just read is neither modified nor new.
void markRead(OdDbObject* object);
// A partly read object lets go of reading, writing and notification and, while the stub
// still names it, of its id, extension dictionary and database.
void detachPartial(OdDbObject* object, OdDbStub* stub);
// Undo recording of the database is held off while the count is above 0.
void suspendUndo(OdDbDatabase* database);
void resumeUndo(OdDbDatabase* database);
// Keeps where the loader read the object of the stub (for unloading); nothing without a pager.
void recordFilePosition(OdDbDatabase* database, OdDbStub* stub, OdUInt32 position);
}  // namespace OdDbRecordFiling
