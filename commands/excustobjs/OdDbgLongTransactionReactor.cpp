// OdDbgLongTransactionReactor: the lines of the long-transaction tracer.
#include "commands/excustobjs/OdDbgLongTransactionReactor.h"

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/clone/OdDbIdMapping.h"
#include "database/objects/OdDbHandle.h"
#include "database/services/OdDbLongTransaction.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxClass.h"

namespace
{
// Writes long transactions out as text through the subclass's traceMessage. Every notification
// goes through traceEvent, which prints the event name and then calls dumpLongTransaction;
// beginCheckOut goes on to list the origin ids. The local helpers turn ids into handles and class
// names, opening objects for read at most. The dump can also be called by itself.
OdString handleText(const OdDbObjectId& id)
{
  return odDbHandleToStr(id.getHandle());
}
// The class name of the id's object (erased ones too), "?" when it does not open.
OdString classNameOf(const OdDbObjectId& id)
{
  OdDbObjectPtr object = id.openObject(OdDbObject::kForRead, true);
  return object.isNull() ? OdString(u"?") : object->isA()->getClassName();
}
OdString originName(const OdDbLongTransaction& longTransaction)
{
  // Opened with the default arguments, unlike in classNameOf, which asks for erased objects as
  // well.
  OdDbObjectPtr origin = longTransaction.originBlock().openObject();
  if (origin.isNull()) return OdString();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(origin.get());
  // The null test above must come first, because the error takes the real class from origin. It
  // carries the class found and the class expected.
  if (block.isNull()) throw OdError_NotThatKindOfClass(origin->isA(), OdDbBlockTableRecord::desc());
  return block->getName();
}
}  // namespace

void OdDbgLongTransactionReactor::dumpLongTransaction(OdDbLongTransaction& longTransaction)
{
  // The name is fetched before the line is sent, so when originName throws, the dump prints
  // nothing at all; an event line from traceEvent is already out by then.
  traceMessage(OdString(u"Long transaction \"") + originName(longTransaction) + OdString(u"\""));
  OdDbIdMapping* map = longTransaction.cloneMap();
  // Without a clone map the dump is the title line alone.
  if (!map) return;
  OdString line;
  line.format(u"IdMap: deepCloneContext() = %d, duplicateRecordCloning() = %d", int(map->deepCloneContext()),
              int(map->duplicateRecordCloning()));
  traceMessage(line);
  for (OdSmartPtr<OdDbIdMappingIter> it = map->newIterator(); !it->done(); it->next()) {
    OdDbIdMapEntry entry;
    it->getMap(entry);
    // The c_str() pointers come from temporaries that live until the end of this statement, so the
    // calls must stay inside it. The class shown is that of the key, the source side: a pair 2A to
    // 5F whose key is a line starts "(2A) => (5F), <AcDbLine>".
    line.format(u"(%ls) => (%ls), <%ls> %ls, %ls", handleText(entry.key()).c_str(), handleText(entry.value()).c_str(),
                classNameOf(entry.key()).c_str(), entry.isCloned() ? u"isCloned = true" : u"isCloned = false",
                entry.isOwnerXlated() ? u"isOwnerXlated = true" : u"isOwnerXlated = false");
    traceMessage(line);
  }
}

void OdDbgLongTransactionReactor::beginCheckOut(OdDbLongTransaction& longTransaction, OdArray<OdDbObjectId>& originList)
{
  traceEvent(u"beginCheckOut", longTransaction);
  // The heading is printed even when the list is empty. The list is passed as modifiable but is
  // just read here.
  traceMessage(OdString(u"Original checkout list:"));
  for (unsigned i = 0; i < originList.size(); ++i) {
    OdString line;
    line.format(u"<%ls> (%ls)", classNameOf(originList[i]).c_str(), handleText(originList[i]).c_str());
    traceMessage(line);
  }
}
void OdDbgLongTransactionReactor::traceEvent(const char16_t* event, OdDbLongTransaction& longTransaction)
{
  // The printed prefix is spelled DrxDbg, unlike the class name, so a search through a trace has
  // to use that spelling.
  traceMessage(OdString(u"DrxDbgLongTransactionReactor::") + OdString(event));
  dumpLongTransaction(longTransaction);
}
void OdDbgLongTransactionReactor::endCheckOut(OdDbLongTransaction& longTransaction) { traceEvent(u"endCheckOut", longTransaction); }
void OdDbgLongTransactionReactor::beginCheckIn(OdDbLongTransaction& longTransaction) { traceEvent(u"beginCheckIn", longTransaction); }
void OdDbgLongTransactionReactor::endCheckIn(OdDbLongTransaction& longTransaction) { traceEvent(u"endCheckIn", longTransaction); }
void OdDbgLongTransactionReactor::abortLongTransaction(OdDbLongTransaction& longTransaction)
{
  traceEvent(u"abortLongTransaction", longTransaction);
}
