// OdDbgObjectReactor: the lines of the object tracer.
#include "commands/excustobjs/OdDbgObjectReactor.h"

#include "database/objects/OdDbObject.h"
#include "runtime/OdRxClass.h"

// Describes database objects as text and reports their notifications through the subclass's
// traceMessage. odDbgDescribe gives the class and handle of an object, and the database tracer
// uses it too, so a change of its format shows in both traces. Most notifications pass an event
// word to the local trace helper; those that need another layout build their own line. The object
// must not be null, as it is read without a test.
OdString odDbgDescribe(const OdDbObject* object)
{
  const OdUInt64 handle = object->handle();
  OdString text;
  // Names are filled up to 24 characters and handles to at least three hex digits' width, with
  // blanks and not zeros. Handle 0x2A of an AcDbLine gives the name, 16 blanks, a separating space
  // and " 2A"; longer values are not cut.
  text.format(u"<%-24ls %3I64X>", object->isA()->getClassName().c_str(), handle);
  return text;
}

namespace
{
// The line of an event about one object.
void trace(OdDbgObjectReactor* tracer, const char16_t* event, const OdDbObject* object)
{
  OdString line;
  line.format(u"[OBJECT_REACTOR ] : %ls %ls", event, odDbgDescribe(object).c_str());
  tracer->traceMessage(line);
}
}  // namespace

// The first notification carries no event word.
void OdDbgObjectReactor::cancelled(const OdDbObject* object) { trace(this, u"", object); }
// Two objects take part, so the line is built here and not by trace, which describes one.
void OdDbgObjectReactor::copied(const OdDbObject* object, const OdDbObject* newObject)
{
  OdString line;
  line.format(u"[OBJECT_REACTOR ] : copied %ls / new object %ls", odDbgDescribe(object).c_str(),
              odDbgDescribe(newObject).c_str());
  traceMessage(line);
}
void OdDbgObjectReactor::erased(const OdDbObject* object, bool erasing) { trace(this, erasing ? u"erased" : u"unerased", object); }
void OdDbgObjectReactor::goodbye(const OdDbObject* object) { trace(this, u"goodbye", object); }
void OdDbgObjectReactor::openedForModify(const OdDbObject* object) { trace(this, u"openedForModify", object); }
void OdDbgObjectReactor::modified(const OdDbObject* object) { trace(this, u"modified", object); }
void OdDbgObjectReactor::modifiedGraphics(const OdDbObject* object) { trace(this, u"modifiedGraphics", object); }
// The line describes the first object; the unnamed second argument is left out.
void OdDbgObjectReactor::subObjModified(const OdDbObject* object, const OdDbObject*) { trace(this, u"subObjModified", object); }
void OdDbgObjectReactor::modifyUndone(const OdDbObject* object) { trace(this, u"modifyUndone", object); }
void OdDbgObjectReactor::modifiedXData(const OdDbObject* object) { trace(this, u"modifiedXData", object); }
void OdDbgObjectReactor::unappended(const OdDbObject* object) { trace(this, u"unappended", object); }
void OdDbgObjectReactor::reappended(const OdDbObject* object) { trace(this, u"reappended", object); }
// Just an id is passed, so the line shows the handle without a class name and the object is not
// opened again for the trace.
void OdDbgObjectReactor::objectClosed(const OdDbObjectId& id)
{
  const OdUInt64 handle = id.getHandle();
  OdString line;
  line.format(u"[OBJECT_REACTOR ] : objectClosed <%3I64X>", handle);
  traceMessage(line);
}
