// OdDbgEditorReactor: the lines of the application-event and editor tracer.
#include "commands/excustobjs/OdDbgEditorReactor.h"

#include "commands/excustobjs/OdDbgDatabaseReactor.h"

namespace
{
// Formats application and editor events as single lines and sends them to the subclass's
// traceMessage. Each notification builds its text with traceLine, showing databases and id
// mappings through odDbgAddress, so the lines of one operation can be matched by address. The tag
// in front tells the two event families apart: RXEVENT_REACTOR for application events and
// EDITOR_REACTOR for external reference attachment. The methods keep no state and change none of
// their arguments.
template <class... Args>
OdString traceLine(const OdChar* format, Args... args)
{
  OdString line;
  // The arguments go straight to a printf-style format, so their number, order and types must
  // agree with the placeholders. Callers therefore pass unsigned addresses and c_str() pointers,
  // not OdString objects.
  line.format(format, args...);
  return line;
}
}  // namespace

void OdDbgEditorReactor::dwgFileOpened(OdDbDatabase* database, const OdString& fileName)
{
  // The c_str() pointer stays valid here because fileName belongs to the caller and the line is
  // complete before traceMessage is called.
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : dwgFileOpened DB = 0x%08X, fileName = %ls", odDbgAddress(database), fileName.c_str()));
}
void OdDbgEditorReactor::initialDwgFileOpenComplete(OdDbDatabase* database)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : initialDwgFileOpenComplete DB = 0x%08X", odDbgAddress(database)));
}
// An address identifies a database just between its databaseConstructed and databaseToBeDestroyed
// lines, since a later database may be given the same memory.
void OdDbgEditorReactor::databaseConstructed(OdDbDatabase* database)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : databaseConstructed DB = 0x%08X", odDbgAddress(database)));
}
void OdDbgEditorReactor::databaseToBeDestroyed(OdDbDatabase* database)
{
  // Uses the pointer's value alone and reads nothing from the database that is about to go.
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : databaseToBeDestroyed DB = 0x%08X", odDbgAddress(database)));
}
void OdDbgEditorReactor::beginSave(OdDbDatabase* database, const OdString& fileName)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : beginSave DB = 0x%08X, fileName = %ls", odDbgAddress(database), fileName.c_str()));
}
void OdDbgEditorReactor::saveComplete(OdDbDatabase* database, const OdString& fileName)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : saveComplete DB = 0x%08X, fileName = %ls", odDbgAddress(database), fileName.c_str()));
}
// The notification brings no file name, so the matching beginSave line has to be found by the DB
// address.
void OdDbgEditorReactor::abortSave(OdDbDatabase* database)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : abortSave DB = 0x%08X", odDbgAddress(database)));
}
void OdDbgEditorReactor::beginDxfIn(OdDbDatabase* database)
{
  // The DXF notifications carry no file name either; begin, abort and complete lines are tied
  // together by the address alone.
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : beginDxfIn DB = 0x%08X", odDbgAddress(database)));
}
void OdDbgEditorReactor::abortDxfIn(OdDbDatabase* database)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : abortDxfIn DB = 0x%08X", odDbgAddress(database)));
}
void OdDbgEditorReactor::dxfInComplete(OdDbDatabase* database)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : dxfInComplete DB = 0x%08X", odDbgAddress(database)));
}
void OdDbgEditorReactor::beginDxfOut(OdDbDatabase* database)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : beginDxfOut DB = 0x%08X", odDbgAddress(database)));
}
void OdDbgEditorReactor::abortDxfOut(OdDbDatabase* database)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : abortDxfOut DB = 0x%08X", odDbgAddress(database)));
}
void OdDbgEditorReactor::dxfOutComplete(OdDbDatabase* database)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : dxfOutComplete DB = 0x%08X", odDbgAddress(database)));
}
// This overload and the next print the same event name. What follows DB_TO tells them apart: the
// <xform> placeholder here, the block name there.
void OdDbgEditorReactor::beginInsert(OdDbDatabase* to, const OdGeMatrix3d&, OdDbDatabase* from)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : beginInsert DB_TO = 0x%08X, <xform>, DB_FROM = 0x%08X", odDbgAddress(to), odDbgAddress(from)));
}
void OdDbgEditorReactor::beginInsert(OdDbDatabase* to, const OdString& blockName, OdDbDatabase* from)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : beginInsert DB_TO = 0x%08X, BlockName = %ls, DB_FROM = 0x%08X", odDbgAddress(to), blockName.c_str(), odDbgAddress(from)));
}
void OdDbgEditorReactor::otherInsert(OdDbDatabase* to, OdDbIdMapping& map, OdDbDatabase* from)
{
  // The mapping arrives by reference, so its address is taken to give a value that can be compared
  // with other lines showing an IdMap.
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : otherInsert DB_TO = 0x%08X, IdMap = 0x%08X, DB_FROM = 0x%08X", odDbgAddress(to), odDbgAddress(&map), odDbgAddress(from)));
}
void OdDbgEditorReactor::abortInsert(OdDbDatabase* database)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : abortInsert DB = 0x%08X", odDbgAddress(database)));
}
// Gets a single database, shown as plain DB, whereas the begin lines name both DB_TO and DB_FROM.
void OdDbgEditorReactor::endInsert(OdDbDatabase* database)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : endInsert DB = 0x%08X", odDbgAddress(database)));
}
void OdDbgEditorReactor::wblockNotice(OdDbDatabase* database)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : wblockNotice DB = 0x%08X", odDbgAddress(database)));
}
void OdDbgEditorReactor::beginWblock(OdDbDatabase* to, OdDbDatabase* from)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : beginWblock DB_TO = 0x%08X, <xform>, DB_FROM = 0x%08X", odDbgAddress(to), odDbgAddress(from)));
}
// The unnamed block id shows up just as <blockId>, which marks this overload in the trace.
void OdDbgEditorReactor::beginWblock(OdDbDatabase* to, OdDbDatabase* from, const OdDbObjectId&)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : beginWblock DB_TO = 0x%08X, DB_FROM = 0x%08X, <blockId>", odDbgAddress(to), odDbgAddress(from)));
}
// The insertion point is likewise reduced to a placeholder; its coordinates are not in the trace.
void OdDbgEditorReactor::beginWblock(OdDbDatabase* to, OdDbDatabase* from, const OdGePoint3d&)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : beginWblock DB_TO = 0x%08X, DB_FROM = 0x%08X, <insertionPoint>", odDbgAddress(to), odDbgAddress(from)));
}
void OdDbgEditorReactor::otherWblock(OdDbDatabase* to, OdDbIdMapping& map, OdDbDatabase* from)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : otherWblock DB_TO = 0x%08X, IdMap = 0x%08X, DB_FROM = 0x%08X", odDbgAddress(to), odDbgAddress(&map), odDbgAddress(from)));
}
void OdDbgEditorReactor::abortWblock(OdDbDatabase* database)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : abortWblock DB = 0x%08X", odDbgAddress(database)));
}
void OdDbgEditorReactor::endWblock(OdDbDatabase* database)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : endWblock DB = 0x%08X", odDbgAddress(database)));
}
// The source database is the first parameter here, unlike in beginWblock, and the line is labelled
// DB_FROM to match.
void OdDbgEditorReactor::beginWblockObjects(OdDbDatabase* from, OdDbIdMapping& map)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : beginWblockObjects DB_FROM = 0x%08X, IdMap = 0x%08X", odDbgAddress(from), odDbgAddress(&map)));
}
void OdDbgEditorReactor::beginDeepClone(OdDbDatabase* to, OdDbIdMapping& map)
{
  // The destination database appears under the plain label DB, not DB_TO.
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : beginDeepClone DB = 0x%08X, IdMap = 0x%08X", odDbgAddress(to), odDbgAddress(&map)));
}
// From here to endDeepClone just the mapping is passed, so these lines are tied to their
// beginDeepClone line by the IdMap address.
void OdDbgEditorReactor::beginDeepCloneXlation(OdDbIdMapping& map)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : beginDeepCloneXlation IdMap = 0x%08X", odDbgAddress(&map)));
}
void OdDbgEditorReactor::abortDeepClone(OdDbIdMapping& map)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : abortDeepClone IdMap = 0x%08X", odDbgAddress(&map)));
}
void OdDbgEditorReactor::endDeepClone(OdDbIdMapping& map)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : endDeepClone IdMap = 0x%08X", odDbgAddress(&map)));
}
void OdDbgEditorReactor::partialOpenNotice(OdDbDatabase* database)
{
  traceMessage(traceLine(u"[RXEVENT_REACTOR] : partialOpenNotice DB = 0x%08X", odDbgAddress(database)));
}
void OdDbgEditorReactor::beginAttach(OdDbDatabase* host, const OdString& pathName, OdDbDatabase* xrefDatabase)
{
  // The arguments follow the format and not the parameter list: host, external reference, then the
  // path. The extra space in the tag makes it as wide as RXEVENT_REACTOR, so the colons line up.
  traceMessage(traceLine(u"[EDITOR_REACTOR ] : beginAttach HostDB = 0x%08X, XrefDB = 0x%08X, fileName = %ls", odDbgAddress(host), odDbgAddress(xrefDatabase), pathName.c_str()));
}
// Reports the external reference's database, so its address matches XrefDB of the beginAttach
// line.
void OdDbgEditorReactor::abortAttach(OdDbDatabase* xrefDatabase)
{
  traceMessage(traceLine(u"[EDITOR_REACTOR ] : abortAttach DB = 0x%08X", odDbgAddress(xrefDatabase)));
}
// Reports the host instead, so its address matches HostDB of the beginAttach line.
void OdDbgEditorReactor::endAttach(OdDbDatabase* host)
{
  traceMessage(traceLine(u"[EDITOR_REACTOR ] : endAttach DB = 0x%08X", odDbgAddress(host)));
}
