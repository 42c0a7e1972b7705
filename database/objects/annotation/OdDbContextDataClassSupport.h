// What the context-data classes' sources share: the class definition of a listed kind and the
// DWG walkers run over a field sequence. Internal to database/.
#pragma once
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"

// Construction, run-time class and the constructors of a context-data kind of the class list.
#define ODDB_CONTEXT_DATA_CLASS(Class, Impl)                                  \
  ODDB_DEFINE_JOINED_CONSTRUCTION(Class, Impl)                                \
  ODDB_DEFINE_LISTED_CLASS(Class, Class##_pseudoConstructor)                  \
  Class::Class(OdDbObjectImpl* impl) : OdDbClassRow<Class>::Parent(impl) {}   \
  Class::~Class() = default;

// fn(io) over a reader of the filer; the reader's status.
template <class Fn>
OdResult odDbContextDataReadWith(OdDbDwgFiler* filer, const OdDbObject* object, Fn fn)
{
  DwgReader io(filer, object);
  fn(io);
  return io.status();
}

// fn(io) over a writer of the filer.
template <class Fn>
void odDbContextDataWriteWith(OdDbDwgFiler* filer, const OdDbObject* object, Fn fn)
{
  DwgWriter io(filer, object);
  fn(io);
}
