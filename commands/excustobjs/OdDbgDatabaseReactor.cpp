// OdDbgDatabaseReactor: the lines of the database tracer. The event words are padded to 16
// characters, so that the descriptions line up.
#include "commands/excustobjs/OdDbgDatabaseReactor.h"

#include <cstdint>
#include "commands/excustobjs/OdDbgObjectReactor.h"

// Turns database notifications into aligned text lines and passes them to the subclass's
// traceMessage. Object events are described by odDbgDescribe and header variable events by the
// bracketed name; both then go through the local trace helper, which adds the database address.
// Nothing is stored between calls.
unsigned odDbgAddress(const void* address)
{
  // The mask keeps eight hex digits to fit the %08X fields: 0x00007FF612345678 shows as 12345678.
  // Two databases whose addresses differ just in the high half would look the same.
  return unsigned(reinterpret_cast<std::uintptr_t>(address) & 0xFFFFFFFFu);
}

namespace
{
void trace(OdDbgDatabaseReactor* tracer, const OdDbDatabase* database, const char16_t* event, const OdString& what)
{
  OdString line;
  // The padding is a minimum and cuts nothing. OpenedForModify has 15 characters and so leaves one
  // space before the description; a word of 16 or more would run into it.
  line.format(u"[DB 0x%08X  ] : %-16ls%ls", odDbgAddress(database), event, what.c_str());
  tracer->traceMessage(line);
}
OdString bracketed(const OdString& name)
{
  return OdString(u"<") + name + OdString(u">");
}
}  // namespace

void OdDbgDatabaseReactor::onObjectAppended(const OdDbDatabase* database, const OdDbObject* object)
{
  trace(this, database, u"Appended", odDbgDescribe(object));
}
void OdDbgDatabaseReactor::onObjectUnappended(const OdDbDatabase* database, const OdDbObject* object)
{
  trace(this, database, u"UnAppended", odDbgDescribe(object));
}
void OdDbgDatabaseReactor::onObjectReappended(const OdDbDatabase* database, const OdDbObject* object)
{
  trace(this, database, u"ReAppended", odDbgDescribe(object));
}
void OdDbgDatabaseReactor::onObjectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object)
{
  trace(this, database, u"OpenedForModify", odDbgDescribe(object));
}
void OdDbgDatabaseReactor::onObjectModified(const OdDbDatabase* database, const OdDbObject* object)
{
  trace(this, database, u"Modified", odDbgDescribe(object));
}
void OdDbgDatabaseReactor::onObjectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased)
{
  // One notification serves both directions, and the flag picks the word.
  trace(this, database, erased ? u"Erased  " : u"Unerased", odDbgDescribe(object));
}
void OdDbgDatabaseReactor::onHeaderVarWillChange(const OdDbDatabase* database, const OdString& name)
{
  trace(this, database, u"Will Change", bracketed(name));
}
void OdDbgDatabaseReactor::onHeaderVarChanged(const OdDbDatabase* database, const OdString& name)
{
  trace(this, database, u"Changed", bracketed(name));
}
