// The notifications of the copy operations, sent to the reactors of the application event
// service. Nothing is sent when no service is registered.
#pragma once
#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbIdMapping;
class OdDbObjectId;
class OdGeMatrix3d;
class OdGePoint3d;

void odDbFireBeginDeepClone(OdDbDatabase* to, OdDbIdMapping& map);
void odDbFireBeginDeepCloneXlation(OdDbIdMapping& map);
void odDbFireAbortDeepClone(OdDbIdMapping& map);
void odDbFireEndDeepClone(OdDbIdMapping& map);
void odDbFireBeginWblockObjects(OdDbDatabase* from, OdDbIdMapping& map);
void odDbFireWblockNotice(OdDbDatabase* database);
void odDbFireBeginWblock(OdDbDatabase* to, OdDbDatabase* from);
void odDbFireBeginWblock(OdDbDatabase* to, OdDbDatabase* from, const OdDbObjectId& blockId);
void odDbFireBeginWblock(OdDbDatabase* to, OdDbDatabase* from, const OdGePoint3d& basePoint);
void odDbFireOtherWblock(OdDbDatabase* to, OdDbIdMapping& map, OdDbDatabase* from);
void odDbFireAbortWblock(OdDbDatabase* to);
void odDbFireEndWblock(OdDbDatabase* to);
void odDbFireBeginInsert(OdDbDatabase* to, const OdString& blockName, OdDbDatabase* from);
void odDbFireBeginInsert(OdDbDatabase* to, const OdGeMatrix3d& transform, OdDbDatabase* from);
void odDbFireOtherInsert(OdDbDatabase* to, OdDbIdMapping& map, OdDbDatabase* from);
void odDbFireAbortInsert(OdDbDatabase* to);
void odDbFireEndInsert(OdDbDatabase* to);
